/*
 * Follows the pointer from the click that starts a link to the release that ends it, and paints
 * the line between them. A press only emits clickStart; the start counts as set once a listener
 * answers with setStartPoint. From then on moves shift the end point and a release can emit
 * clickEnd.
 */
#include "WLinkCreatorWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

WLinkCreatorWidget::WLinkCreatorWidget(QWidget* parent) : QWidget(parent) {}

WLinkCreatorWidget::~WLinkCreatorWidget() = default;

void WLinkCreatorWidget::setLineColor(const QColor& colour)
{
    m_lineColor = colour;
    update();
}

void WLinkCreatorWidget::setStartPoint(const QPoint& globalPoint)
{
    m_start = mapFromGlobal(globalPoint);
    // The end begins on the start point, so a click released without moving measures 0 and is no
    // link.
    m_end = m_start;
    setMouseTracking(true);
    update();
}

void WLinkCreatorWidget::setEndPoint(const QPoint& globalPoint)
{
    m_end = mapFromGlobal(globalPoint);
    update();
}

void WLinkCreatorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !hasStart())
        emit clickStart(event->globalPosition().toPoint());
}

void WLinkCreatorWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (hasStart())
        setEndPoint(event->globalPosition().toPoint());
}

void WLinkCreatorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hasStart()) {
        // A short drag is a slip of the hand, not a link.
        if ((m_start - m_end).manhattanLength() > 20)
            emit clickEnd(event->globalPosition().toPoint());
    } else if (event->button() == Qt::RightButton) {
        // Deletion waits for the event loop, because this widget is still handling the mouse
        // event.
        emit linkCreationAbort();
        deleteLater();
    }
}

void WLinkCreatorWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) {
        emit linkCreationAbort();
        deleteLater();
    }
}

void WLinkCreatorWidget::paintEvent(QPaintEvent*)
{
    if (m_start.isNull() || m_end.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_lineColor, 1, Qt::DashLine));
    painter.drawLine(m_start, m_end);

    // The arrow head opens back towards the start.
    painter.setPen(QPen(m_lineColor, 1, Qt::SolidLine));
    // With the start 100 pixels straight below the end, dx is 1 and dy 101, so t is about 0.01 and
    // both strokes end some 7 pixels beside and 7 below the tip. For a start above the end the
    // arctangent alone points the wrong way, hence the added half turn.
    const double dx = m_start.x() - m_end.x() + 1;
    const double dy = m_start.y() - m_end.y() + 1;
    double t = qAtan(dx / dy);
    if (dy < 0)
        t += M_PI;
    QPainterPath head;
    head.moveTo(int(m_end.x() + 10 * qSin(t - M_PI / 4)), int(m_end.y() + 10 * qCos(t - M_PI / 4)));
    head.lineTo(m_end);
    head.lineTo(int(m_end.x() + 10 * qSin(t + M_PI / 4)), int(m_end.y() + 10 * qCos(t + M_PI / 4)));
    painter.drawPath(head);

    painter.setBrush(QBrush(m_lineColor, Qt::SolidPattern));
    painter.drawEllipse(QRect(QPoint(m_start.x() - 5, m_start.y() - 5), QPoint(m_start.x() + 5, m_start.y() + 5)));
}

// The meta-object code of this class, compiled with it.
#include "moc_WLinkCreatorWidget.cpp"

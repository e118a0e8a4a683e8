#include "WStageMarker.h"

#include "WStageResizeBar.h"

#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

WStageMarker::WStageMarker(QWidget* parent, WBorderLayout::Position position, bool enabled, Qt::WindowFlags flags,
                           QColor colour)
    : WStage(parent, position, flags, colour)
{
    m_alpha = 0;
    QPalette p = palette();
    p.setBrush(QPalette::Window, colour);
    setPalette(p);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(false);
    // The marker is see-through, so Qt has to paint what lies behind it first; an opaque widget
    // would skip that.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setEnabled(enabled);
    startFadeTimer(50);
    setAttribute(Qt::WA_DeleteOnClose);
}

WStageMarker::WStageMarker(const WStage& stage, QWidget* parent)
    : WStage(parent, stage.position(), stage.windowFlags(), stage.stageColour())
{
    // The same strength at which a fade-in ends, so no timer is needed here.
    m_alpha = 0.5;
    QPalette p = palette();
    p.setBrush(QPalette::Window, stageColour());
    setPalette(p);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setEnabled(true);
    resizeTo(stage.percentSize(), false);
    setAttribute(Qt::WA_DeleteOnClose);
}

WStageMarker::~WStageMarker() = default;

// Moves away from the stage's own default so that the marker stands out: a sum of up to 381 is
// lightened, a larger one darkened. Grey 100 (sum 300) becomes 150, and grey 200 (sum 600) becomes
// 100.
QColor WStageMarker::defaultColor()
{
    const QColor c = WStage::defaultColor();
    return c.red() + c.green() + c.blue() <= 381 ? c.lighter(150) : c.darker(200);
}

// percentSize() is used as a fraction. With 0.25 and a reference of 1200 by 800, a horizontal
// marker is 1200 by 200 and a vertical one 300 by 800.
QSize WStageMarker::recalculateSize() const
{
    const QWidget* p = sizeReference();
    if (!p)
        return size();
    if (orientation() == Qt::Horizontal)
        return QSize(p->width(), int(percentSize() * p->height()));
    return QSize(int(percentSize() * p->width()), p->height());
}

void WStageMarker::applySizeConstraints()
{
    const QWidget* p = sizeReference();
    if (!p)
        return;
    const QSize s = recalculateSize();
    // North and West start at the origin. South and East are pushed to the far edge, so a South
    // marker 200 high in a reference 800 high starts at y = 600.
    QPoint at(0, 0);
    if (position() == WBorderLayout::South)
        at = QPoint(0, p->height() - s.height());
    else if (position() == WBorderLayout::East)
        at = QPoint(p->width() - s.width(), 0);
    setGeometry(QRect(at, s));
}

void WStageMarker::setAlpha(double alpha)
{
    // Just the lower end is limited here; the painting code limits the value to 1 itself.
    m_alpha = qMax(0.0, alpha);
    if (WStageResizeBar* bar = resizeBar()) {
        bar->setOpacity(m_alpha);
        bar->update();
    }
}

void WStageMarker::startFadeTimer(int duration)
{
    // Replacing the old timer lets a fade-out start in the middle of a fade-in, carrying on from
    // the alpha reached so far.
    delete m_fadeTimer.data();
    m_fadeTimer = new QTimer(this);
    connect(m_fadeTimer, &QTimer::timeout, this, &WStageMarker::doFadeStep);
    // A duration of 50 gives a tick every 5 ms.
    m_fadeTimer->start(duration / 10);
}

void WStageMarker::doFadeStep()
{
    const int interval = m_fadeTimer ? m_fadeTimer->interval() : 5;
    if ((m_fadingOut && m_alpha > 0) || (!m_fadingOut && m_alpha < 0.5)) {
        // Whole thousandths, so that ten steps end exactly at the limit.
        const double next = m_alpha + (m_fadingOut ? -1 : 1) * interval * 0.01;
        setAlpha(std::round(next * 1000) / 1000);
    } else if (m_fadeTimer && m_fadeTimer->isActive()) {
        // Reached on the tick after the limit, so the last alpha value has been set before the
        // marker closes or settles.
        m_fadeTimer->stop();
        if (m_fadingOut) {
            close();
            // close() has asked for the marker's deletion, so no further repaint is requested.
            return;
        }
        setAutoFillBackground(true);
    }
    update();
}

void WStageMarker::startFadeOut()
{
    setAutoFillBackground(false);
    m_fadingOut = true;
    startFadeTimer(50);
}

void WStageMarker::fillBackground(const QRect& rect, QPainter& painter)
{
    QColor c;
    if (isEnabled()) {
        const QColor s = stageColour();
        // Each channel is raised by 40 and stopped at 255, so 230 becomes 255. A disabled marker
        // is painted in black instead.
        c = QColor(qMin(s.red() + 40, 255), qMin(s.green() + 40, 255), qMin(s.blue() + 40, 255));
    } else {
        c = QColor(0, 0, 0);
    }
    c.setAlphaF(float(qBound(0.0, m_alpha, 1.0)));
    painter.fillRect(rect, c);
}

void WStageMarker::paintEvent(QPaintEvent* e)
{
    QRect r(QPoint(0, 0), size());
    {
        QPainter painter(this);
        if (WStageResizeBar* bar = resizeBar()) {
            QColor barColour = bar->palette().color(QPalette::Window);
            barColour.setAlphaF(float(qBound(0.0, m_alpha, 1.0)));
            painter.fillRect(bar->geometry(), barColour);
            // The bar lies on the edge facing the centre, for example on top of a South marker.
            // Its strip is cut from the fill, because painting two translucent layers there would
            // make it darker.
            switch (position()) {
            case WBorderLayout::South: r.setTop(r.top() + bar->height()); break;
            case WBorderLayout::West: r.setRight(r.right() - bar->width()); break;
            case WBorderLayout::East: r.setLeft(r.left() + bar->width()); break;
            case WBorderLayout::North: r.setBottom(r.bottom() - bar->height()); break;
            default: break;
            }
        }
        fillBackground(r, painter);
    }
    WDrawableWidget::paintEvent(e);
}

void WStageMarker::showEvent(QShowEvent* e)
{
    // The setup runs on the first show alone; later shows keep the geometry and palette as they
    // are.
    if (!m_shown) {
        m_shown = true;
        applySizeConstraints();
        setContentsSize(size());
        positionResizeBar();
        if (WStageResizeBar* bar = resizeBar())
            bar->hide();
        QPalette p = palette();
        // A fully transparent window brush keeps the automatic background, switched on after the
        // fade-in, from adding a colour over what fillBackground controls.
        p.setBrush(QPalette::Window, QColor(255, 255, 255, 0));
        setPalette(p);
        setBackgroundRole(QPalette::Window);
    }
    QWidget::showEvent(e);
}

// The meta-object code of this class, compiled with it.
#include "moc_WStageMarker.cpp"

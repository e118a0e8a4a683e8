/*
 * Draws the preview from three numbers: tab stops, text lines and border. Each setter stores its
 * number and asks for a repaint, and positions are worked out from the current size at every
 * paint, so resizing needs no extra step.
 */
#include "WSimpleTabPreviewWidget.h"

#include <QPainter>

WSimpleTabPreviewWidget::WSimpleTabPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

WSimpleTabPreviewWidget::~WSimpleTabPreviewWidget() = default;

void WSimpleTabPreviewWidget::setNumberOfTabs(int tabs)
{
    m_tabs = tabs;
    update();
}

void WSimpleTabPreviewWidget::setParagraphLines(int lines)
{
    m_lines = lines;
    update();
}

void WSimpleTabPreviewWidget::setBorder(int border)
{
    m_border = border;
    update();
}

QRect WSimpleTabPreviewWidget::area() const
{
    return rect().adjusted(m_border, m_border, -m_border, -m_border);
}

QList<int> WSimpleTabPreviewWidget::tabPositions() const
{
    QList<int> out;
    const QRect a = area();
    if (m_tabs <= 0)
        return out;
    const int spacing = int(a.width() / (m_tabs + 1));
    for (int k = 1; k <= m_tabs; ++k)
        out.append(a.left() + k * spacing);
    return out;
}

void WSimpleTabPreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect a = area();
    // No lines asked for: nothing to divide the height by, so no bars.
    if (m_lines > 0) {
        const int pitch = int(a.height() / m_lines);
        // Three quarters bar, the rest gap: 160 high with 4 lines gives a pitch of 40 and bars of
        // 30.
        const int barHeight = int(pitch * 0.75);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(palette().color(QPalette::Text).lighter(150), Qt::Dense4Pattern));
        for (int i = 0; i < m_lines; ++i) {
            const int w = i == m_lines - 1 ? int(a.width() * 0.82) : a.width();
            painter.drawRect(QRect(a.left(), a.top() + i * pitch, w, barHeight));
        }
    }
    painter.setBrush(Qt::NoBrush);
    // Width 0 is a cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(QColor(255, 0, 0), 0));
    for (int x : tabPositions())
        painter.drawLine(x, a.top(), x, a.bottom());
}

#include "moc_WSimpleTabPreviewWidget.cpp"

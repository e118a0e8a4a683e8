/*
 * Paints a drag handle with a translucent fill and an opaque outline, as a rectangle in mode 0 and
 * as an ellipse in mode 1. The mode also sets the colour, so a colour of one's own has to be set
 * after the mode. The class registers itself with the drawable factory by name.
 */
#include "WDragPoint.h"

#include "WDrawableFactory.h"

#include <QPainter>
#include <QPainterPath>

namespace {
WDrawable* createWDragPoint(QObject* parent) { return new WDragPoint(parent); }
const bool registeredWDragPoint =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDragPoint"), createWDragPoint);
}

WDragPoint::WDragPoint(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWDragPoint)
    setMode(0);
}

WDragPoint::~WDragPoint() = default;

void WDragPoint::setMode(int mode)
{
    // Every value other than 0 is stored as 1.
    if (mode != 0) {
        m_colour = QColor(255, 0, 0, 190);
        m_mode = 1;
    } else {
        m_colour = QColor(90, 90, 255, 255);
        m_mode = 0;
    }
    m_foreground = QColor(0, 0, 0, 255);
}

void WDragPoint::setColor(const QColor& colour)
{
    m_colour = colour;
    damage(false);
}

void WDragPoint::drawContents(QPainter& painter)
{
    const QRectF r(QPointF(0, 0), QSizeF(contentsSize()));
    QColor pen = m_colour;
    pen.setAlphaF(1.0f);
    QColor fill = m_colour;
    fill.setAlphaF(0.6f);
    painter.setPen(pen);
    painter.setBrush(fill);
    if (m_mode == 0) {
        // The half-unit inset keeps the one-unit outline inside the contents: a size of 10 draws
        // from 0.5 to 9.5.
        painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        QPainterPath path;
        path.addEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.fillPath(path, fill);
        painter.drawPath(path);
    }
}

void WDragPoint::copyContents(const WDrawable* source)
{
    // The cast gives null for another kind of drawable, and nothing is copied.
    if (auto* o = qobject_cast<const WDragPoint*>(source)) {
        m_colour = o->m_colour;
        m_foreground = o->m_foreground;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WDragPoint.cpp"

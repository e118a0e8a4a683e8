/*
 * Paints a translucent bar with a darker line along each of its two long sides, and registers the
 * class with the drawable factory by name. The fill direction decides whether those sides run
 * vertically or horizontally.
 */
#include "WDragBar.h"

#include "WDrawableFactory.h"

#include <QPainter>

namespace {
WDrawable* createWDragBar(QObject* parent) { return new WDragBar(parent); }
// Initialising this constant performs the registration, before any WDragBar has to exist.
const bool registeredWDragBar = WDrawableFactory::instance().registerDrawable(QStringLiteral("WDragBar"), createWDragBar);
}

WDragBar::WDragBar(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWDragBar)
}

WDragBar::~WDragBar() = default;

void WDragBar::setColor(const QColor& colour)
{
    m_colour = colour;
    damage(false);
}

void WDragBar::drawContents(QPainter& painter)
{
    QRectF r(QPointF(0, 0), QSizeF(contentsSize()));
    QColor solid = m_colour;
    // The line colour ignores the alpha of m_colour, and the fill replaces it with 0.6.
    solid.setAlphaF(1.0f);
    QColor fill = m_colour;
    fill.setAlphaF(0.6f);
    painter.setPen(solid.darker(200));
    if (m_direction == Left || m_direction == Right) {
        // A bar 10 wide is filled from x = 2 to x = 8.
        r.adjust(2, 0, -2, 0);
        painter.fillRect(r, fill);
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
    } else if (m_direction == Top || m_direction == Bottom) {
        r.adjust(0, 2, 0, -2);
        painter.fillRect(r, fill);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

void WDragBar::copyContents(const WDrawable* source)
{
    if (auto* o = qobject_cast<const WDragBar*>(source)) {
        m_colour = o->m_colour;
        m_direction = o->m_direction;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WDragBar.cpp"

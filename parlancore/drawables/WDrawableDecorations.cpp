/*
 * Adds eight draggable bars to the selection frame, filling the gaps between its handles.
 * Positioning creates the bars on its first run and afterwards only moves them, measuring each
 * from the handles next to it. Clicks and cursor changes go to the base class first, so a bar
 * answers only for what the base class left. In a restricted frame a bar still takes the click but
 * starts no move.
 */
#include "WDrawableDecorations.h"

#include "WDragBar.h"
#include "WDragPoint.h"
#include "WDrawableWidget.h"

WDrawableDecorations::WDrawableDecorations(QObject* parent, WDrawable* target, int flag)
    : WDecorations(parent, target, flag != 0, 12)
{
}

WDrawableDecorations::~WDrawableDecorations() = default;

WDrawable* WDrawableDecorations::createOneOf(QObject* parent) const
{
    return new WDrawableDecorations(parent, target(), margin());
}

void WDrawableDecorations::positionControls()
{
    // The bars are laid out from the handles' geometry, so the base class has to run first.
    WDecorations::positionControls();
    if (m_bars.isEmpty()) {
        static const WDragBar::FillDirection directions[8] = {WDragBar::Left,  WDragBar::Left,  WDragBar::Top,
                                                              WDragBar::Top,   WDragBar::Right, WDragBar::Right,
                                                              WDragBar::Bottom, WDragBar::Bottom};
        for (int i = 0; i < 8; ++i) {
            auto* bar = new WDragBar(this);
            bar->clearUnrenderedFlag();
            if (restricted())
                bar->setColor(QColor(230, 230, 230, 255));
            bar->setFillDirection(directions[i]);
            bar->damage(false);
            m_bars.append(bar);
        }
    }
    const int m = realMargin();
    const QSize s = contentsSize();
    const auto& h = controls();
    const bool rotate = rotateMode();
    auto g = [&](int i) { return h.at(i)->geometry(); };
    // Handles 0, 3 and 5 run down the left side, and QRect's corners are inclusive. With handle 0
    // ending at row 11 and handle 3 starting at row 40, this bar covers rows 12 to 40; in rotate
    // mode it runs on to handle 5.
    m_bars[0]->setGeometry(QRect(QPoint(0, g(0).bottom() + 1), QPoint(m - 1, g(rotate ? 5 : 3).top())));
    m_bars[1]->setGeometry(QRect(QPoint(0, g(3).bottom() + 1), QPoint(m - 1, g(5).top())));
    m_bars[2]->setGeometry(QRect(QPoint(g(0).right() + 1, 0), QPoint(g(rotate ? 2 : 1).left(), m - 1)));
    m_bars[3]->setGeometry(QRect(QPoint(g(1).right() + 1, 0), QPoint(g(2).left(), m - 1)));
    m_bars[4]->setGeometry(
        QRect(QPoint(s.width() - m, g(2).bottom() + 1), QPoint(s.width() - 1, g(rotate ? 7 : 4).top())));
    m_bars[5]->setGeometry(QRect(QPoint(s.width() - m, g(4).bottom() + 1), QPoint(s.width() - 1, g(7).top())));
    m_bars[6]->setGeometry(
        QRect(QPoint(g(5).right() + 1, s.height() - m), QPoint(g(rotate ? 7 : 6).left(), s.height() - 1)));
    m_bars[7]->setGeometry(QRect(QPoint(g(6).right() + 1, s.height() - m), QPoint(g(7).left(), s.height() - 1)));
    // The even bars span whole sides in rotate mode, so the odd ones, each the second half of a
    // side, are hidden.
    for (int i : {1, 3, 5, 7})
        m_bars[i]->setVisible(!rotate);
    if (parentWidget())
        parentWidget()->update();
}

bool WDrawableDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    bool taken = WDecorations::handleClick(point, button, modifiers);
    if (!taken) {
        for (WDragBar* bar : std::as_const(m_bars)) {
            if (bar->visible() && bar->geometry().contains(point)) {
                taken = true;
                if (!restricted())
                    setDragMode(Move);
                break;
            }
        }
        if (dragMode() == Move)
            protectTargetWhileDragging(button);
    }
    return taken;
}

bool WDrawableDecorations::updateCursor(const QPoint& widgetPoint)
{
    const QPoint p = pointFromWidget(widgetPoint);
    if (!QRect(QPoint(0, 0), contentsSize()).contains(p))
        return false;
    if (WDecorations::updateCursor(widgetPoint))
        return true;
    // The bars exist only once positionControls() has run; until then there is nothing to test.
    if (m_bars.size() != 8 || restricted())
        return false;
    for (WDragBar* bar : std::as_const(m_bars)) {
        if (bar->geometry().contains(p)) {
            if (parentWidget())
                parentWidget()->setCursor(Qt::SizeAllCursor);
            return true;
        }
    }
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableDecorations.cpp"

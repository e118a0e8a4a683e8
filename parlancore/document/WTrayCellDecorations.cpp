/*
 * Places small controls on the selection frame of a tray cell and routes clicks to them.
 * positionControls discards the old controls and builds new ones from the cell's current geometry
 * and command box; handleClick tests those same rectangles before the base class sees the click.
 * Both work in frame coordinates, where the cell starts one margin in.
 */
#include "WTrayCellDecorations.h"

#include "WCellLinkAnchor.h"
#include "WCommandBox.h"
#include "WCommandBoxHotspot.h"
#include "WDrawableUserCommand.h"
#include "WTrayCell.h"
#include "WUserCommandIndicator.h"

WTrayCellDecorations::WTrayCellDecorations(QObject* parent, WDrawable* cell, int flag)
    : WDrawableDecorations(parent, cell, flag)
{
}

WTrayCellDecorations::~WTrayCellDecorations() = default;

WCommandBoxHotspot* WTrayCellDecorations::hotspot() const
{
    return m_hotspot.data();
}

void WTrayCellDecorations::positionControls()
{
    WDrawableDecorations::positionControls();
    // The QPointer turns null with the deletion, so an early return below leaves no hotspot
    // behind.
    delete m_hotspot.data();
    for (const QPointer<WDrawable>& c : std::as_const(m_controls))
        delete c.data();
    m_controls.clear();
    auto* cell = qobject_cast<WTrayCell*>(target());
    WCommandBox* box = cell ? cell->commandBox() : nullptr;
    if (!box)
        return;
    const int m = realMargin();
    const int w = cell->absoluteGeometry().width();
    // The cell lies m inside the frame.
    const QRect c(QPoint(m, m), cell->absoluteGeometry().size());
    const QRect hotspotSquare(QPoint(2 * m, 2 * m), QSize(m, m));
    if (c.contains(hotspotSquare)) {
        auto* hotspot = new WCommandBoxHotspot(box, this);
        hotspot->clearUnrenderedFlag();
        hotspot->setGeometry(hotspotSquare);
        // Queued, so the slot runs after the hotspot's signal has returned: positionControls
        // deletes the hotspot, which must not happen while it is still emitting.
        connect(hotspot, &WCommandBoxHotspot::targetModified, this, &WTrayCellDecorations::commandBoxContentsChanged,
                Qt::QueuedConnection);
        m_hotspot = hotspot;
    }
    // With m = 10 and w = 100 the hotspot spans 20 to 29 and this square 90 to 99. A placed send
    // indicator moves the square to 75 for the anchor; without one the anchor takes this place
    // itself.
    QRect square(QPoint(w - m, 2 * m), QSize(m, m));
    if (QObject* send = box->sendCommand()) {
        if (!square.intersects(hotspotSquare) && c.contains(square)) {
            auto* indicator = new WUserCommandIndicator(send, this);
            indicator->clearUnrenderedFlag();
            indicator->setGeometry(square);
            m_controls.append(indicator);
            square.moveLeft(int(square.left() - 1.5 * m));
        }
    }
    if (!square.intersects(hotspotSquare) && c.contains(square)) {
        auto* anchor = new WCellLinkAnchor(box, this);
        anchor->clearUnrenderedFlag();
        anchor->setGeometry(square);
        m_controls.append(anchor);
    }
}

bool WTrayCellDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (button == Qt::LeftButton) {
        if (m_hotspot && m_hotspot->geometry().contains(point))
            return true;
        for (const QPointer<WDrawable>& c : std::as_const(m_controls)) {
            // The point is passed relative to the control's corner, and the control's answer is
            // final: the base class is not asked.
            if (c && c->geometry().contains(point))
                return c->clicked(point - c->geometry().topLeft(), Qt::LeftButton, modifiers);
        }
    } else if (button == Qt::NoButton && m_hotspot && m_hotspot->geometry().contains(point)) {
        return true;
    }
    return WDrawableDecorations::handleClick(point, button, modifiers);
}

#include "moc_WTrayCellDecorations.cpp"

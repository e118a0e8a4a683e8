/*
 * Replaces the whole point list of one shape and flips its closed state when that is to change.
 * Redo and undo share one routine and differ only in the list they pass. The shape is looked up by
 * id each time, and an id that leads to no graphic changes nothing.
 */
#include "WCmdChangeGraphicPoints.h"

#include "WDrawableGraphic.h"
#include "WDrawableServices.h"

namespace nsCmdContainer {

WCmdChangeGraphicPoints::WCmdChangeGraphicPoints(WDrawableGraphic* graphic, const QList<QPoint>& newPoints,
                                                 bool closed)
    : m_new(newPoints)
{
    if (graphic) {
        m_drawable = graphic->guid();
        // Holds a difference, not the state asked for: closing an open shape gives true, closing a
        // closed one false.
        m_closedChange = graphic->isClosed() != closed;
        graphic->getGraphicPoints(m_old);
    }
    setCanMerge(true);
}

WCmdChangeGraphicPoints::~WCmdChangeGraphicPoints() = default;

void WCmdChangeGraphicPoints::apply(const QList<QPoint>& points) const
{
    auto* g = qobject_cast<WDrawableGraphic*>(drawableById(m_drawable));
    if (!g)
        return;
    WDrawableServices::current().setSelected(g, false, false);
    // Closing is a flip both ways: redo closes (opens), undo reverses it.
    if (m_closedChange)
        g->setClosed(!g->isClosed());
    g->setGraphicPoints(points);
}

void WCmdChangeGraphicPoints::redo() { apply(m_new); }

void WCmdChangeGraphicPoints::undo() { apply(m_old); }

bool WCmdChangeGraphicPoints::mergeWith(const QUndoCommand* other)
{
    auto* o = dynamic_cast<const WCmdChangeGraphicPoints*>(other);
    if (!o || o->m_drawable != m_drawable)
        return false;
    // m_old stays, so one undo goes back to the points before the first merged step.
    m_new = o->m_new;
    // Two flips of the closed state cancel out.
    m_closedChange = m_closedChange != o->m_closedChange;
    return true;
}

} // namespace nsCmdContainer

/*
 * Links a cell to a grid by working on XML copies of the grids. The first redo keeps both grids
 * and makes the link; the first undo keeps the linked state and puts the old one back; from then
 * on the two steps only exchange copies. Cells are held by guid and lead to their grids, because a
 * restore replaces the grid objects.
 */
#include "WCmdCreateSimpleGridLink.h"

#include "WDrawableEnvironments.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"

namespace nsCmdContainer {

namespace {
// Starts at the parent, so an object never finds itself.
template <class T> T* gridLinkEnclosing(const QObject* object)
{
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* found = qobject_cast<T*>(p))
            return found;
    return nullptr;
}
} // namespace

WCmdCreateSimpleGridLink::WCmdCreateSimpleGridLink(WGridCell* cell, WGrid* grid, QUndoCommand* parent)
    : WUndoCommand(parent)
{
    if (cell) {
        m_cell = cell->guid();
        if (WDrawable* holder = cell->parentDrawable())
            m_parent = holder->guid();
    }
    if (grid) {
        m_grid = grid->guid();
        // The target is reached through its cell at (0, 0); without one, redo finds no grid and
        // does nothing.
        if (auto* first = qobject_cast<WGridCell*>(grid->cellAt(0, 0)))
            m_targetCell = first->guid();
    }
}

WCmdCreateSimpleGridLink::~WCmdCreateSimpleGridLink() = default;

void WCmdCreateSimpleGridLink::redo()
{
    auto* cell = qobject_cast<WGridCell*>(drawableById(m_cell));
    auto* target = qobject_cast<WGridCell*>(drawableById(m_targetCell));
    WGrid* from = gridLinkEnclosing<WGrid>(cell);
    WGrid* to = gridLinkEnclosing<WGrid>(target);
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!from || !to || !environments)
        return;
    if (!m_firstAfter.isEmpty()) {
        restore(m_firstAfter, m_secondAfter);
        return;
    }
    const bool first = m_firstXml.isEmpty() && m_secondXml.isEmpty();
    if (first) {
        m_firstXml = drawableXml(from);
        // When the cell links to its own grid one copy serves for both, and the empty second copy
        // tells undo and restore so.
        m_secondXml = from == to ? QString() : drawableXml(to);
    }
    // Outside an environment nothing is linked, and there is nothing to
    // undo either.
    if (!environments->insertSimpleGridLink(cell, to) && first) {
        m_firstXml.clear();
        m_secondXml.clear();
    }
}

void WCmdCreateSimpleGridLink::undo()
{
    if (m_firstXml.isEmpty())
        return;
    // Taken once, before anything is put back, while the linked grids still stand.
    if (m_firstAfter.isEmpty()) {
        WGrid* from = gridLinkEnclosing<WGrid>(drawableById(m_cell));
        WGrid* to = gridLinkEnclosing<WGrid>(drawableById(m_targetCell));
        m_firstAfter = drawableXml(from);
        m_secondAfter = m_secondXml.isEmpty() ? QString() : drawableXml(to);
    }
    restore(m_firstXml, m_secondXml);
}

void WCmdCreateSimpleGridLink::restore(const QString& firstXml, const QString& secondXml) const
{
    // Grids and stacks are all looked up before the first replacement, which takes the old cells
    // away.
    WGrid* from = gridLinkEnclosing<WGrid>(drawableById(m_cell));
    WGrid* to = gridLinkEnclosing<WGrid>(drawableById(m_targetCell));
    WDrawableStack* fromStack = gridLinkEnclosing<WDrawableStack>(from);
    WDrawableStack* toStack = gridLinkEnclosing<WDrawableStack>(to);
    // If a second copy is due but its stack is not found, neither grid is touched.
    if (!fromStack || (!secondXml.isEmpty() && !toStack))
        return;
    replaceInStack(fromStack, from, firstXml, fromStack->drawableIndexAt(from));
    if (!secondXml.isEmpty() && to != from)
        replaceInStack(toStack, to, secondXml, toStack->drawableIndexAt(to));
}

} // namespace nsCmdContainer

/*
 * Finds the grid anew by guid in redo and undo, so no grid pointer is kept between calls. The
 * subclass's reshape does the change itself.
 */
#include "WCmdReshapeGrid.h"

#include "WDrawableStack.h"
#include "WGrid.h"

#include <QPointer>

namespace nsCmdContainer {

WCmdReshapeGrid::WCmdReshapeGrid(WGrid* grid)
{
    if (grid)
        m_grid = grid->guid();
}

WCmdReshapeGrid::~WCmdReshapeGrid() = default;

void WCmdReshapeGrid::redo()
{
    auto* grid = qobject_cast<WGrid*>(drawableById(m_grid));
    if (!grid)
        return;
    // An empty m_before means no copy exists yet; redo after an undo reuses the first one.
    if (m_before.isEmpty()) {
        if (!qobject_cast<WDrawableStack*>(grid->parent())) {
            setObsolete(true);
            return;
        }
        m_before = drawableXml(grid);
    }
    reshape(grid);
}

void WCmdReshapeGrid::undo()
{
    auto* grid = qobject_cast<WGrid*>(drawableById(m_grid));
    auto* stack = grid ? qobject_cast<WDrawableStack*>(grid->parent()) : nullptr;
    if (m_before.isEmpty() || !stack)
        return;
    // Read while the old grid still holds its place.
    const int index = int(stack->stackables().indexOf(QPointer<WAbstractStackable>(grid)));
    replaceInStack(stack, grid, m_before, index);
}

} // namespace nsCmdContainer

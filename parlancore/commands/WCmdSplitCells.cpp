/*
 * Splits the cells of a WFrameTable between the two table copies that the base command takes for
 * undo and redo.
 */
#include "WCmdSplitCells.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdSplitCells::~WCmdSplitCells() = default;

bool WCmdSplitCells::acceptsTable(WTable* table) const
{
    return table != nullptr;
}

void WCmdSplitCells::change(WTable* table)
{
    if (auto* t = qobject_cast<WFrameTable*>(table))
        t->splitCells();
}

} // namespace nsCmdContainer

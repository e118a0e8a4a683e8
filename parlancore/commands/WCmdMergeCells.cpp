/*
 * Turns down a null table and leaves the merging itself to WTable::mergeCells on the others.
 */
#include "WCmdMergeCells.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdMergeCells::~WCmdMergeCells() = default;

bool WCmdMergeCells::acceptsTable(WTable* table) const
{
    return table != nullptr;
}

void WCmdMergeCells::change(WTable* table)
{
    table->mergeCells();
}

} // namespace nsCmdContainer

/*
 * Deletes the current column of a frame table.
 */
#include "WCmdDeleteCol.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdDeleteCol::~WCmdDeleteCol() = default;

bool WCmdDeleteCol::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdDeleteCol::change(WTable* table)
{
    // The cast is not tested: the table must have passed acceptsTable.
    qobject_cast<WFrameTable*>(table)->deleteCurrentColumn();
}

} // namespace nsCmdContainer

/*
 * Removes the current row of a frame table; a table of another kind fails the cast and is refused.
 */
#include "WCmdDeleteRow.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdDeleteRow::~WCmdDeleteRow() = default;

bool WCmdDeleteRow::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdDeleteRow::change(WTable* table)
{
    qobject_cast<WFrameTable*>(table)->deleteCurrentRow();
}

} // namespace nsCmdContainer

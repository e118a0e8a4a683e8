/*
 * Inserts a column through WFrameTable. change() uses its cast unchecked, so the table must have
 * passed acceptsTable() first.
 */
#include "WCmdAddColLeft.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdAddColLeft::~WCmdAddColLeft() = default;

bool WCmdAddColLeft::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdAddColLeft::change(WTable* table)
{
    qobject_cast<WFrameTable*>(table)->insertColLeft();
}

} // namespace nsCmdContainer

/*
 * Inserts a column on the right; acceptsTable() refuses null and other table kinds, which change()
 * relies on.
 */
#include "WCmdAddColRight.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdAddColRight::~WCmdAddColRight() = default;

bool WCmdAddColRight::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdAddColRight::change(WTable* table)
{
    qobject_cast<WFrameTable*>(table)->insertColRight();
}

} // namespace nsCmdContainer

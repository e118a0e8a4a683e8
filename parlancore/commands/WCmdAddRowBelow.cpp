/*
 * Inserts a row below; acceptsTable() turns away null and other table kinds, so change() can use
 * its cast directly.
 */
#include "WCmdAddRowBelow.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdAddRowBelow::~WCmdAddRowBelow() = default;

bool WCmdAddRowBelow::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdAddRowBelow::change(WTable* table)
{
    qobject_cast<WFrameTable*>(table)->insertRowBelow();
}

} // namespace nsCmdContainer

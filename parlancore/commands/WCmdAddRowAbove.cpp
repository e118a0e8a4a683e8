/*
 * Inserts a row above through WFrameTable. change() doesn't test its cast, so it needs a table
 * acceptsTable() agreed to.
 */
#include "WCmdAddRowAbove.h"

#include "WFrameTable.h"

namespace nsCmdContainer {

WCmdAddRowAbove::~WCmdAddRowAbove() = default;

bool WCmdAddRowAbove::acceptsTable(WTable* table) const
{
    return qobject_cast<WFrameTable*>(table) != nullptr;
}

void WCmdAddRowAbove::change(WTable* table)
{
    qobject_cast<WFrameTable*>(table)->insertRowAbove();
}

} // namespace nsCmdContainer

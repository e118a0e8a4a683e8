/*
 * Supplies just the table test, the insertion and the class name. Redo and undo aren't overridden
 * here, so they are inherited through WCmdTableSnapshot.
 */
#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// A row above the current cell's row.
class WCmdAddRowAbove : public WCmdTableSnapshot
{
public:
    explicit WCmdAddRowAbove(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdAddRowAbove() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddRowAbove"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

/*
 * Only the insertion, the test for a fitting table and the class name are its own; redo and undo
 * are inherited through WCmdTableSnapshot.
 */
#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// A row below the current cell's row.
class WCmdAddRowBelow : public WCmdTableSnapshot
{
public:
    explicit WCmdAddRowBelow(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdAddRowBelow() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddRowBelow"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

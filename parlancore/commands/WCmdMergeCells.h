#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// The selected cells of a table become one cell.
class WCmdMergeCells : public WCmdTableSnapshot
{
public:
    explicit WCmdMergeCells(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdMergeCells() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdMergeCells"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

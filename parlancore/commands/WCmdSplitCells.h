#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// The merged cells of a table are split again (tables of frames only).
class WCmdSplitCells : public WCmdTableSnapshot
{
public:
    explicit WCmdSplitCells(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdSplitCells() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSplitCells"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

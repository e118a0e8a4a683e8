#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// A column left of the current cell's column.
class WCmdAddColLeft : public WCmdTableSnapshot
{
public:
    explicit WCmdAddColLeft(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdAddColLeft() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddColLeft"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

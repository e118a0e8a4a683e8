#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// A column right of the current cell's column.
class WCmdAddColRight : public WCmdTableSnapshot
{
public:
    explicit WCmdAddColRight(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdAddColRight() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddColRight"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

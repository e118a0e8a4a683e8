/*
 * Supplies the table test and the row change as overrides for the table snapshot command, which is
 * handed the table at construction.
 */
#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// The current cell's row is deleted.
class WCmdDeleteRow : public WCmdTableSnapshot
{
public:
    explicit WCmdDeleteRow(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdDeleteRow() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDeleteRow"); }

protected:
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

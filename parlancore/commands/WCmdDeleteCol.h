/*
 * Supplies the table check and the change itself for deleting a column; redo and undo are
 * inherited.
 */
#pragma once
#include "WCmdTableSnapshot.h"

namespace nsCmdContainer {

// The current cell's column is deleted.
class WCmdDeleteCol : public WCmdTableSnapshot
{
public:
    explicit WCmdDeleteCol(WTable* table) : WCmdTableSnapshot(table) {}
    ~WCmdDeleteCol() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDeleteCol"); }

protected:
    // True only for a WFrameTable; null is refused too.
    bool acceptsTable(WTable* table) const override;
    void change(WTable* table) override;
};

} // namespace nsCmdContainer

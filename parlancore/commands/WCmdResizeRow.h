#pragma once
#include "WUndoCommand.h"

class WTable;

namespace nsCmdContainer {

// One row's height in a table. The sizes a border drag sends one after another
// merge into one step, which undo takes back to the size before the drag.
class WCmdResizeRow : public WUndoCommand
{
public:
    WCmdResizeRow(WTable* table, int row, int newHeight);
    ~WCmdResizeRow() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdResizeRow"); }

private:
    void apply(int size) const;

    QUuid m_table;
    int m_index;
    int m_old;
    int m_new;
};

} // namespace nsCmdContainer

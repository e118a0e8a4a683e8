#pragma once
#include "WUndoCommand.h"

class WTable;

namespace nsCmdContainer {

// One column's width in a table. The sizes a border drag sends one after another
// merge into one step, which undo takes back to the size before the drag.
class WCmdResizeColumn : public WUndoCommand
{
public:
    WCmdResizeColumn(WTable* table, int column, int newWidth);
    ~WCmdResizeColumn() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdResizeColumn"); }

private:
    void apply(int size) const;

    QUuid m_table;
    int m_index;
    int m_old;
    int m_new;
};

} // namespace nsCmdContainer

#pragma once
#include "WUndoCommand.h"

class WTable;

namespace nsCmdContainer {

// The base of the commands that change a table's structure (merging and
// splitting cells, adding and deleting rows and columns). They do not
// record what changed: the first redo saves the whole table before and
// after the change, and every later step puts the right copy in the
// table's place in its stack. The copies carry the table's identifier, so
// the command finds the table again however often it is undone.
//
// A table outside a stack has no place a copy could go back to, so the
// change could never be undone: such a command refuses, changing nothing
// and leaving no step behind.
class WCmdTableSnapshot : public WUndoCommand
{
public:
    explicit WCmdTableSnapshot(WTable* table);
    ~WCmdTableSnapshot() override;

    void redo() override;
    void undo() override;

protected:
    // Whether the command can work on this table (its class).
    virtual bool acceptsTable(WTable* table) const = 0;
    // The change itself, made once, by the first redo.
    virtual void change(WTable* table) = 0;

private:
    void replaceTable(const QString& xml) const;

    QUuid m_table;
    QUuid m_stack;
    int m_index = -1;
    QString m_before;
    QString m_after;
};

} // namespace nsCmdContainer

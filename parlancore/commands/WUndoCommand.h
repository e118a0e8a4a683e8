#pragma once
#include <QString>
#include <QUndoCommand>

// The base of every undoable edit. It adds a merge id derived from the
// command's class name, so that all mergeable commands of one class share
// one id, and the switch that makes a command mergeable.
class WUndoCommand : public QUndoCommand
{
public:
    explicit WUndoCommand(QUndoCommand* parent = nullptr);
    ~WUndoCommand() override;

    int id() const override { return m_id; }
    // With true the id becomes the class's merge id; with false -1 (never
    // merges).
    void setCanMerge(bool on);
    bool canMerge() const { return m_canMerge; }
    // "namespace::Class" of the concrete command.
    virtual QString className() const = 0;

    // The merge id of a class name: its place in the list of names met so
    // far in this program, a new name taking the next number.
    static int commandId(const QString& className);

private:
    int m_id = -1;
    bool m_canMerge = false;
};

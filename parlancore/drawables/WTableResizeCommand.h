#pragma once
#include <QUndoCommand>
#include <QUuid>

class WTable;

// The undoable change of one column's width (or one row's height) of a
// table, found again by the table's identifier; the neighbour gives up what
// the column gains. Successive changes of the same column merge into one
// step, so a whole divider drag is undone at once.
class WTableResizeCommand : public QUndoCommand
{
public:
    enum Direction { Column, Row };
    WTableResizeCommand(WTable* table, Direction direction, int index, int size, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return 0x57524353; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(int size);

    QUuid m_table;
    Direction m_direction;
    int m_index;
    int m_oldSize = 0;
    int m_newSize;
};

#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class WCommandBox;
namespace nsUserCommand {
class WDrawableUserCommand;
}

// A cell's actions replaced by copies of a new list, and the old ones put
// back on undo. The box is found by its identifier each time, so a cell
// deleted meanwhile is skipped.
class WReplaceCellActionsCommand : public QUndoCommand
{
public:
    WReplaceCellActionsCommand(WCommandBox* target, const QList<QPointer<nsUserCommand::WDrawableUserCommand>>& actions,
                               QUndoCommand* parent = nullptr);
    ~WReplaceCellActionsCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(WCommandBox* from);

    QUuid m_box;
    // Copies of the old and new lists, kept in boxes of their own.
    WCommandBox* m_old;
    WCommandBox* m_new;
};

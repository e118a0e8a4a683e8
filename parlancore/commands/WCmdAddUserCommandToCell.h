#pragma once
#include "WUndoCommand.h"

class WCommandBox;
namespace nsUserCommand {
class WDrawableUserCommand;
}

namespace nsCmdContainer {

// A cell action added at the end of a cell's command box; undo removes the
// box's last action.
class WCmdAddUserCommandToCell : public WUndoCommand
{
public:
    WCmdAddUserCommandToCell(WCommandBox* box, nsUserCommand::WDrawableUserCommand* command);
    ~WCmdAddUserCommandToCell() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddUserCommandToCell"); }

private:
    QUuid m_box;
    QString m_command;
};

} // namespace nsCmdContainer

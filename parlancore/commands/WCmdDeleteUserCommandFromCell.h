#pragma once
#include "WUndoCommand.h"

class WCommandBox;
namespace nsUserCommand {
class WDrawableUserCommand;
}

namespace nsCmdContainer {

// One cell action taken out of its command box; undo puts it back at its
// old place in the box.
class WCmdDeleteUserCommandFromCell : public WUndoCommand
{
public:
    explicit WCmdDeleteUserCommandFromCell(nsUserCommand::WDrawableUserCommand* command,
                                           QUndoCommand* parent = nullptr);
    ~WCmdDeleteUserCommandFromCell() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDeleteUserCommandFromCell"); }

private:
    WCommandBox* box() const;
    void repaint(WCommandBox* box) const;

    QUuid m_box;
    QString m_command;
    int m_index = -1;
};

} // namespace nsCmdContainer

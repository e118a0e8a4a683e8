#pragma once
#include "WUndoCommand.h"

class WCommandBox;

namespace nsCmdContainer {

// Every cell action of a command box removed; undo gives them all back in
// their old order.
class WCmdClearCommandsFromCell : public WUndoCommand
{
public:
    explicit WCmdClearCommandsFromCell(WCommandBox* box);
    ~WCmdClearCommandsFromCell() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdClearCommandsFromCell"); }

private:
    QUuid m_box;
    QString m_commands;
};

} // namespace nsCmdContainer

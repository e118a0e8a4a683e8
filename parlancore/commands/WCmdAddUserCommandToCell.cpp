/*
 * Keeps a cell action as XML and the box by guid; each redo builds a new action from the XML, so
 * no pointer to an earlier one is needed.
 */
#include "WCmdAddUserCommandToCell.h"

#include "WCommandBox.h"
#include "WDrawableUserCommand.h"
#include "WXmlSerializer.h"

namespace nsCmdContainer {

WCmdAddUserCommandToCell::WCmdAddUserCommandToCell(WCommandBox* box, nsUserCommand::WDrawableUserCommand* command)
    : m_command(drawableXml(command))
{
    if (box)
        m_box = box->guid();
}

WCmdAddUserCommandToCell::~WCmdAddUserCommandToCell() = default;

void WCmdAddUserCommandToCell::redo()
{
    auto* box = qobject_cast<WCommandBox*>(drawableById(m_box));
    if (!box || m_command.isEmpty())
        return;
    QList<QPointer<WDrawable>> read;
    WXmlSerializer::deserializeDrawables(m_command, read, box);
    // Only XML that gives exactly one drawable, and that a user command, is accepted.
    auto* command = read.size() == 1 ? qobject_cast<nsUserCommand::WDrawableUserCommand*>(read.first().data())
                                     : nullptr;
    if (command) {
        box->addCommand(command, -1);
        return;
    }
    // What was read is not wanted, so it is deleted here rather than left behind.
    for (const QPointer<WDrawable>& d : std::as_const(read))
        delete d.data();
}

void WCmdAddUserCommandToCell::undo()
{
    auto* box = qobject_cast<WCommandBox*>(drawableById(m_box));
    // Empty XML means redo added nothing, so undo must not take an action that was there before.
    if (!box || box->listCommands().isEmpty() || m_command.isEmpty())
        return;
    delete box->listCommands().last().data();
    box->tidyCommandList();
}

} // namespace nsCmdContainer

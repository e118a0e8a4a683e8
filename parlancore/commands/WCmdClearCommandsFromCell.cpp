/*
 * Keeps a command box's commands as XML from construction, so redo only empties the box and undo
 * reads the commands back. The box is looked up by guid at each step, and nothing happens when it
 * is gone.
 */
#include "WCmdClearCommandsFromCell.h"

#include "WCommandBox.h"
#include "WDrawableUserCommand.h"
#include "WXmlSerializer.h"

namespace nsCmdContainer {

WCmdClearCommandsFromCell::WCmdClearCommandsFromCell(WCommandBox* box)
{
    if (!box)
        return;
    m_box = box->guid();
    QList<QPointer<WDrawable>> commands;
    for (const QPointer<nsUserCommand::WDrawableUserCommand>& c : box->listCommands())
        if (c)
            commands.append(c.data());
    // An empty box leaves m_commands empty, which undo takes as nothing to put back.
    if (!commands.isEmpty())
        WXmlSerializer::serializeDrawables(m_commands, commands);
}

WCmdClearCommandsFromCell::~WCmdClearCommandsFromCell() = default;

void WCmdClearCommandsFromCell::redo()
{
    if (auto* box = qobject_cast<WCommandBox*>(drawableById(m_box)))
        box->clearCommands();
}

void WCmdClearCommandsFromCell::undo()
{
    auto* box = qobject_cast<WCommandBox*>(drawableById(m_box));
    if (!box || m_commands.isEmpty())
        return;
    QList<QPointer<WDrawable>> read;
    WXmlSerializer::deserializeDrawables(m_commands, read, box);
    for (const QPointer<WDrawable>& d : std::as_const(read)) {
        // Whatever was read but is not a user command is deleted, since the box does not take it.
        if (auto* command = qobject_cast<nsUserCommand::WDrawableUserCommand*>(d.data()))
            box->addCommand(command, -1);
        else
            delete d.data();
    }
}

} // namespace nsCmdContainer

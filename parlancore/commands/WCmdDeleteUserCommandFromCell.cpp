/*
 * Takes one command out of its command box and puts it back from saved XML. The constructor
 * records only the box's id and the command's place in its list, and the box is looked up by that
 * id at each step. Redo saves the command as XML and deletes it; undo builds a new object from the
 * text and adds it at the same index.
 */
#include "WCmdDeleteUserCommandFromCell.h"

#include "WAbstractStackable.h"
#include "WCommandBox.h"
#include "WDrawableUserCommand.h"

namespace nsCmdContainer {

WCmdDeleteUserCommandFromCell::WCmdDeleteUserCommandFromCell(nsUserCommand::WDrawableUserCommand* command,
                                                             QUndoCommand* parent)
    : WUndoCommand(parent)
{
    WCommandBox* box = nullptr;
    // A null command, or one with no box above it, leaves m_index at -1, which makes redo and undo
    // do nothing.
    for (QObject* o = command ? command->parent() : nullptr; o && !box; o = o->parent())
        box = qobject_cast<WCommandBox*>(o);
    if (!box)
        return;
    m_box = box->guid();
    m_index = int(box->listCommands().indexOf(QPointer<nsUserCommand::WDrawableUserCommand>(command)));
}

WCmdDeleteUserCommandFromCell::~WCmdDeleteUserCommandFromCell() = default;

WCommandBox* WCmdDeleteUserCommandFromCell::box() const
{
    return qobject_cast<WCommandBox*>(drawableById(m_box));
}

void WCmdDeleteUserCommandFromCell::repaint(WCommandBox* box) const
{
    for (QObject* o = box->parent(); o; o = o->parent())
        if (auto* stackable = qobject_cast<WAbstractStackable*>(o)) {
            stackable->damage(false);
            return;
        }
}

void WCmdDeleteUserCommandFromCell::redo()
{
    WCommandBox* b = box();
    if (!b || m_index < 0 || m_index >= b->listCommands().size())
        return;
    nsUserCommand::WDrawableUserCommand* command = b->listCommands().at(m_index).data();
    if (!command)
        return;
    // The XML must be taken before the delete, as undo has nothing else to rebuild the command
    // from.
    m_command = drawableXml(command);
    delete command;
    b->tidyCommandList();
    repaint(b);
}

void WCmdDeleteUserCommandFromCell::undo()
{
    WCommandBox* b = box();
    if (!b || m_index < 0 || m_command.isEmpty())
        return;
    auto* command = qobject_cast<nsUserCommand::WDrawableUserCommand*>(drawableFromXml(m_command, nullptr));
    if (!command)
        return;
    b->addCommand(command, m_index);
    repaint(b);
}

} // namespace nsCmdContainer

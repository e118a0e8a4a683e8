/*
 * Redoes a change, through the current action target if there is one and otherwise through the
 * undo manager. The command is registered with the drawable factory while statics are initialised,
 * so it can be created from its key.
 */
#include "WSendRedoCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WUndoManager.h"

namespace {
WDrawable* createWSendRedoCommand(QObject* parent)
{
    return new nsUserCommand::WSendRedoCommand(parent);
}
const bool registeredWSendRedoCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendRedoCommand")), createWSendRedoCommand);
} // namespace

namespace nsUserCommand {

WSendRedoCommand::WSendRedoCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("redo-command")));
}

WSendRedoCommand::~WSendRedoCommand() = default;

QString WSendRedoCommand::shortlistDisplayName() const
{
    return tr("Redo a change");
}

QString WSendRedoCommand::displayName() const
{
    return tr("redo a change");
}

QString WSendRedoCommand::commandDescription() const
{
    return tr("Redo a change.");
}

WDrawable* WSendRedoCommand::createOneOf(QObject* parent) const
{
    return new WSendRedoCommand(parent);
}

void WSendRedoCommand::execute()
{
    // The target takes the redo alone. Without the return, the undo manager could redo a second
    // change for one command.
    if (auto* t = WCellActionTarget::current()) {
        t->perform(WCellActionTarget::Redo);
        return;
    }
    // There may be no manager, or nothing to redo; in both cases the command does nothing.
    if (auto* undo = WUndoManager::mgr(); undo && undo->canRedo())
        undo->redo();
}

} // namespace nsUserCommand

#include "moc_WSendRedoCommand.cpp"

/*
 * Undoes one change, in the document or, failing that, in the application. execute prefers the
 * current WCellActionTarget and turns to WUndoManager when there is none. The creator is
 * registered with WDrawableFactory during static initialisation.
 */
#include "WSendUndoCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WUndoManager.h"

namespace {
WDrawable* createWSendUndoCommand(QObject* parent)
{
    return new nsUserCommand::WSendUndoCommand(parent);
}
const bool registeredWSendUndoCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendUndoCommand")), createWSendUndoCommand);
} // namespace

namespace nsUserCommand {

WSendUndoCommand::WSendUndoCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("undo-command")));
}

WSendUndoCommand::~WSendUndoCommand() = default;

QString WSendUndoCommand::shortlistDisplayName() const
{
    return tr("Undo a change");
}

QString WSendUndoCommand::displayName() const
{
    return tr("undo a change");
}

QString WSendUndoCommand::commandDescription() const
{
    return tr("Undo a change.");
}

WDrawable* WSendUndoCommand::createOneOf(QObject* parent) const
{
    return new WSendUndoCommand(parent);
}

void WSendUndoCommand::execute()
{
    if (auto* t = WCellActionTarget::current()) {
        t->perform(WCellActionTarget::Undo);
        // Leaving here keeps one press from undoing twice, once in the target and once in the undo
        // manager.
        return;
    }
    // The manager may be absent or have nothing to undo; either way the command does nothing.
    if (auto* undo = WUndoManager::mgr(); undo && undo->canUndo())
        undo->undo();
}

} // namespace nsUserCommand

#include "moc_WSendUndoCommand.cpp"

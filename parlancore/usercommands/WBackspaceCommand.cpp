/*
 * Provides the backspace action and registers it with the drawable factory under its class name. A
 * run passes the request to the current cell action target, which does the deleting; the command
 * itself holds no text or cursor.
 */
#include "WBackspaceCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWBackspaceCommand(QObject* parent)
{
    return new nsUserCommand::WBackspaceCommand(parent);
}
// Initialising this constant does the registering during static initialisation, so no other code
// has to call it. The factory is therefore used before main in an ordinary program.
const bool registeredWBackspaceCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WBackspaceCommand")), createWBackspaceCommand);
} // namespace

namespace nsUserCommand {

WBackspaceCommand::WBackspaceCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("backspace-command")));
}

WBackspaceCommand::~WBackspaceCommand() = default;

QString WBackspaceCommand::shortlistDisplayName() const
{
    return tr("Backspace");
}

QString WBackspaceCommand::displayName() const
{
    return tr("backspace");
}

QString WBackspaceCommand::commandDescription() const
{
    return tr("Generally deletes a character to the left of the text cursor. This is the Backspace key on keyboard.");
}

WDrawable* WBackspaceCommand::createOneOf(QObject* parent) const
{
    return new WBackspaceCommand(parent);
}

void WBackspaceCommand::execute()
{
    // Without a current target the key press is dropped.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::Backspace);
}

} // namespace nsUserCommand

#include "moc_WBackspaceCommand.cpp"

/*
 * Passes a caps lock toggle to the current cell action target. A creator registered with the
 * drawable factory at static initialisation builds the command by name; execute() then sends one
 * action without arguments. The state of the lock is not kept here.
 */
#include "WToggleCapsLockCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWToggleCapsLockCommand(QObject* parent)
{
    return new nsUserCommand::WToggleCapsLockCommand(parent);
}
// Registration happens as a side effect of initialising this constant, whose value is not read
// here.
const bool registeredWToggleCapsLockCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WToggleCapsLockCommand")), createWToggleCapsLockCommand);
} // namespace

namespace nsUserCommand {

WToggleCapsLockCommand::WToggleCapsLockCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("togglecapslock-command")));
}

WToggleCapsLockCommand::~WToggleCapsLockCommand() = default;

QString WToggleCapsLockCommand::shortlistDisplayName() const
{
    return tr("Toggle caps lock");
}

QString WToggleCapsLockCommand::displayName() const
{
    return tr("toggle caps lock");
}

QString WToggleCapsLockCommand::commandDescription() const
{
    return tr("Toggles the caps lock.");
}

WDrawable* WToggleCapsLockCommand::createOneOf(QObject* parent) const
{
    return new WToggleCapsLockCommand(parent);
}

void WToggleCapsLockCommand::execute()
{
    // The target is looked up at each run; when there is none, the run does nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ToggleCapsLock);
}

} // namespace nsUserCommand

#include "moc_WToggleCapsLockCommand.cpp"

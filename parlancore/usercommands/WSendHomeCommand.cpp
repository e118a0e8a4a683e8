/*
 * Moves the cursor to the start of the line by sending CursorHome to the current cell action
 * target. Static initialisation registers a creator function with WDrawableFactory, so the command
 * can be built from a string key. The target is looked up afresh on each run and is not stored in
 * the command.
 */
#include "WSendHomeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHomeCommand(QObject* parent)
{
    return new nsUserCommand::WSendHomeCommand(parent);
}
const bool registeredWSendHomeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHomeCommand")), createWSendHomeCommand);
} // namespace

namespace nsUserCommand {

WSendHomeCommand::WSendHomeCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("home-command")));
}

WSendHomeCommand::~WSendHomeCommand() = default;

QString WSendHomeCommand::shortlistDisplayName() const
{
    return tr("To start of line");
}

QString WSendHomeCommand::displayName() const
{
    return tr("start of line");
}

QString WSendHomeCommand::commandDescription() const
{
    return tr("Moves to the start of line.");
}

WDrawable* WSendHomeCommand::createOneOf(QObject* parent) const
{
    return new WSendHomeCommand(parent);
}

// With no current target the command silently does nothing, so it may be run at any time.
void WSendHomeCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorHome, {0});
}

} // namespace nsUserCommand

#include "moc_WSendHomeCommand.cpp"

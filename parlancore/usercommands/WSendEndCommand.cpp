/*
 * Offers a user command that moves the cursor to the end of the line. It is registered with the
 * drawable factory by a creator function, and execute() sends the move to the current target.
 */
#include "WSendEndCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendEndCommand(QObject* parent)
{
    return new nsUserCommand::WSendEndCommand(parent);
}
// The registration runs when this constant is initialised.
const bool registeredWSendEndCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendEndCommand")), createWSendEndCommand);
} // namespace

namespace nsUserCommand {

WSendEndCommand::WSendEndCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("end-command")));
}

WSendEndCommand::~WSendEndCommand() = default;

QString WSendEndCommand::shortlistDisplayName() const
{
    return tr("To end of line");
}

QString WSendEndCommand::displayName() const
{
    return tr("end of line");
}

QString WSendEndCommand::commandDescription() const
{
    return tr("Moves to the end of line.");
}

WDrawable* WSendEndCommand::createOneOf(QObject* parent) const
{
    return new WSendEndCommand(parent);
}

void WSendEndCommand::execute()
{
    // No current target, no move. The action is shared with the end-of-document command, so the 0
    // is what limits it to the line.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorEnd, {0});
}

} // namespace nsUserCommand

#include "moc_WSendEndCommand.cpp"

/*
 * Goes to the last page of a document by sending LastPage to the current cell action target.
 * Static initialisation registers a creator function with the factory under a string key. The
 * command neither counts pages nor knows which one is showing, so finding the last page is up to
 * the target.
 */
#include "WSendPageEndCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendPageEndCommand(QObject* parent)
{
    return new nsUserCommand::WSendPageEndCommand(parent);
}
const bool registeredWSendPageEndCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendPageEndCommand")), createWSendPageEndCommand);
} // namespace

namespace nsUserCommand {

WSendPageEndCommand::WSendPageEndCommand(QObject* parent)
    : WPageNavigationCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("pageend-command")));
}

WSendPageEndCommand::~WSendPageEndCommand() = default;

QString WSendPageEndCommand::shortlistDisplayName() const
{
    return tr("Move to last page");
}

QString WSendPageEndCommand::displayName() const
{
    return tr("last page");
}

QString WSendPageEndCommand::commandDescription() const
{
    return tr("Moves to the last page of a document.");
}

WDrawable* WSendPageEndCommand::createOneOf(QObject* parent) const
{
    return new WSendPageEndCommand(parent);
}

// The action is sent without an argument list, unlike the cursor commands. No target means no
// move.
void WSendPageEndCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::LastPage);
}

} // namespace nsUserCommand

#include "moc_WSendPageEndCommand.cpp"

/*
 * Goes to the first page of a document by sending FirstPage to the current cell action target. The
 * factory can create the command by string key because a creator function is registered during
 * static initialisation. The move is absolute, so it does not depend on the page showing when the
 * command runs.
 */
#include "WSendPageStartCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendPageStartCommand(QObject* parent)
{
    return new nsUserCommand::WSendPageStartCommand(parent);
}
const bool registeredWSendPageStartCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendPageStartCommand")), createWSendPageStartCommand);
} // namespace

namespace nsUserCommand {

WSendPageStartCommand::WSendPageStartCommand(QObject* parent)
    : WPageNavigationCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("pagestart-command")));
}

WSendPageStartCommand::~WSendPageStartCommand() = default;

QString WSendPageStartCommand::shortlistDisplayName() const
{
    return tr("Move to start page");
}

QString WSendPageStartCommand::displayName() const
{
    return tr("start page");
}

QString WSendPageStartCommand::commandDescription() const
{
    return tr("Moves to the starting page of a document.");
}

WDrawable* WSendPageStartCommand::createOneOf(QObject* parent) const
{
    return new WSendPageStartCommand(parent);
}

// The labels say start page while the action is called FirstPage. With no current target the call
// does nothing.
void WSendPageStartCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::FirstPage);
}

} // namespace nsUserCommand

#include "moc_WSendPageStartCommand.cpp"

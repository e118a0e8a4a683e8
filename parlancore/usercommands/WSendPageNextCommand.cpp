/*
 * Goes to the next page by sending NextPage to the current cell action target. The command is made
 * known to the factory during static initialisation, through a creator function under a string
 * key. It holds no page number, so repeated runs each send the same request.
 */
#include "WSendPageNextCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendPageNextCommand(QObject* parent)
{
    return new nsUserCommand::WSendPageNextCommand(parent);
}
const bool registeredWSendPageNextCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendPageNextCommand")), createWSendPageNextCommand);
} // namespace

namespace nsUserCommand {

WSendPageNextCommand::WSendPageNextCommand(QObject* parent)
    : WPageNavigationCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("pagenext-command")));
}

WSendPageNextCommand::~WSendPageNextCommand() = default;

QString WSendPageNextCommand::shortlistDisplayName() const
{
    return tr("Move to next page");
}

QString WSendPageNextCommand::displayName() const
{
    return tr("next page");
}

QString WSendPageNextCommand::commandDescription() const
{
    return tr("Moves to the next page in a document.");
}

WDrawable* WSendPageNextCommand::createOneOf(QObject* parent) const
{
    return new WSendPageNextCommand(parent);
}

// No check is made for already being on the last page; that case is left to the target. A missing
// target ends the call quietly.
void WSendPageNextCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::NextPage);
}

} // namespace nsUserCommand

#include "moc_WSendPageNextCommand.cpp"

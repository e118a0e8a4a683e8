/*
 * Goes to the previous page by sending PreviousPage to the current cell action target. A creator
 * function registered during static initialisation lets the factory build the command from a
 * string key. Which page is current is known to the target and not to this command.
 */
#include "WSendPagePrevCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendPagePrevCommand(QObject* parent)
{
    return new nsUserCommand::WSendPagePrevCommand(parent);
}
const bool registeredWSendPagePrevCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendPagePrevCommand")), createWSendPagePrevCommand);
} // namespace

namespace nsUserCommand {

WSendPagePrevCommand::WSendPagePrevCommand(QObject* parent)
    : WPageNavigationCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("pageprev-command")));
}

WSendPagePrevCommand::~WSendPagePrevCommand() = default;

QString WSendPagePrevCommand::shortlistDisplayName() const
{
    return tr("Move to previous page");
}

QString WSendPagePrevCommand::displayName() const
{
    return tr("previous page");
}

QString WSendPagePrevCommand::commandDescription() const
{
    return tr("Moves to the previous page in a document.");
}

WDrawable* WSendPagePrevCommand::createOneOf(QObject* parent) const
{
    return new WSendPagePrevCommand(parent);
}

// Being on the first page is not tested for here, so the target has to deal with that request.
// Without a target nothing is sent.
void WSendPagePrevCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::PreviousPage);
}

} // namespace nsUserCommand

#include "moc_WSendPagePrevCommand.cpp"

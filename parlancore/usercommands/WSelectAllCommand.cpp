/*
 * Registers a user command that asks the current cell action target to highlight the whole text of
 * the document. The command keeps no selection itself; it sends one action without arguments.
 */
#include "WSelectAllCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSelectAllCommand(QObject* parent)
{
    return new nsUserCommand::WSelectAllCommand(parent);
}
// Initialising this constant performs the registration, so the command can be created by key
// without an explicit call here.
const bool registeredWSelectAllCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSelectAllCommand")), createWSelectAllCommand);
} // namespace

namespace nsUserCommand {

WSelectAllCommand::WSelectAllCommand(QObject* parent)
    : WSelectCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("selectall-command")));
}

WSelectAllCommand::~WSelectAllCommand() = default;

QString WSelectAllCommand::shortlistDisplayName() const
{
    return tr("Select all");
}

QString WSelectAllCommand::displayName() const
{
    return tr("select all");
}

QString WSelectAllCommand::commandDescription() const
{
    return tr("Selects all of the texts of the current document by highlighting it.");
}

WDrawable* WSelectAllCommand::createOneOf(QObject* parent) const
{
    return new WSelectAllCommand(parent);
}

void WSelectAllCommand::execute()
{
    // If there is no current target, the run does nothing and the selection stays as it was.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SelectAll);
}

} // namespace nsUserCommand

#include "moc_WSelectAllCommand.cpp"

/*
 * Registers a user command that asks the current cell action target to highlight the word at the
 * cursor. The word's limits are not determined here; the command sends the action with no
 * arguments.
 */
#include "WSelectWordCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSelectWordCommand(QObject* parent)
{
    return new nsUserCommand::WSelectWordCommand(parent);
}
// Initialising this constant registers the class as a side effect; the stored result is not read
// here.
const bool registeredWSelectWordCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSelectWordCommand")), createWSelectWordCommand);
} // namespace

namespace nsUserCommand {

WSelectWordCommand::WSelectWordCommand(QObject* parent)
    : WSelectCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("selectword-command")));
}

WSelectWordCommand::~WSelectWordCommand() = default;

QString WSelectWordCommand::shortlistDisplayName() const
{
    return tr("Select word");
}

QString WSelectWordCommand::displayName() const
{
    return tr("select word");
}

QString WSelectWordCommand::commandDescription() const
{
    return tr("Selects the current word at the cursor by highlighting it.");
}

WDrawable* WSelectWordCommand::createOneOf(QObject* parent) const
{
    return new WSelectWordCommand(parent);
}

void WSelectWordCommand::execute()
{
    // The current target is fetched on each run rather than stored, and a null one makes the run
    // do nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SelectWord);
}

} // namespace nsUserCommand

#include "moc_WSelectWordCommand.cpp"

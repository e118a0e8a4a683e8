/*
 * Registers a user command that asks the current cell action target to drop the highlight. It
 * shares the WSelectCommand base with the commands that set a selection, although it takes one
 * away.
 */
#include "WSelectNoneCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSelectNoneCommand(QObject* parent)
{
    return new nsUserCommand::WSelectNoneCommand(parent);
}
// The registration runs as a side effect of initialising this constant, which binds the key to the
// creator function above.
const bool registeredWSelectNoneCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSelectNoneCommand")), createWSelectNoneCommand);
} // namespace

namespace nsUserCommand {

WSelectNoneCommand::WSelectNoneCommand(QObject* parent)
    : WSelectCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("selectnone-command")));
}

WSelectNoneCommand::~WSelectNoneCommand() = default;

QString WSelectNoneCommand::shortlistDisplayName() const
{
    return tr("Remove highlight");
}

QString WSelectNoneCommand::displayName() const
{
    return tr("remove highlight");
}

QString WSelectNoneCommand::commandDescription() const
{
    return tr("Removes the highlight on the selected text(s) in current document.");
}

WDrawable* WSelectNoneCommand::createOneOf(QObject* parent) const
{
    return new WSelectNoneCommand(parent);
}

void WSelectNoneCommand::execute()
{
    // Without a current target there is nothing to act on, and the run ends with no effect.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SelectNone);
}

} // namespace nsUserCommand

#include "moc_WSelectNoneCommand.cpp"

/*
 * Registers a user command that passes the custom text action for a picword to the current cell
 * action target. No text is held or sent from here: the request carries just the action, and the
 * target does the rest.
 */
#include "WProcessF11Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWProcessF11Command(QObject* parent)
{
    return new nsUserCommand::WProcessF11Command(parent);
}
// The factory call is made while this constant is initialised, which ties the key string to the
// creator function above.
const bool registeredWProcessF11Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WProcessF11Command")), createWProcessF11Command);
} // namespace

namespace nsUserCommand {

WProcessF11Command::WProcessF11Command(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("processf11-command")));
}

WProcessF11Command::~WProcessF11Command() = default;

QString WProcessF11Command::shortlistDisplayName() const
{
    return tr("Insert custom text");
}

QString WProcessF11Command::displayName() const
{
    return tr("insert custom text");
}

QString WProcessF11Command::commandDescription() const
{
    return tr("Inserts or changes the text of a picword to a custom text. The picword will show the same symbol and the custom text. This is the F11 key on keyboard.");
}

WDrawable* WProcessF11Command::createOneOf(QObject* parent) const
{
    return new WProcessF11Command(parent);
}

void WProcessF11Command::execute()
{
    // The target is looked up anew at each run; if there is none, the run does nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ProcessF11);
}

} // namespace nsUserCommand

#include "moc_WProcessF11Command.cpp"

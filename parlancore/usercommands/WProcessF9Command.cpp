/*
 * Registers a user command that asks the current cell action target to change a symbol to an
 * alternative one. Which symbol comes next is not decided here; the command sends the action
 * without arguments.
 */
#include "WProcessF9Command.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWProcessF9Command(QObject* parent)
{
    return new nsUserCommand::WProcessF9Command(parent);
}
// Registration happens as a side effect of initialising this constant, so the class becomes known
// to the factory without an explicit call.
const bool registeredWProcessF9Command =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WProcessF9Command")), createWProcessF9Command);
} // namespace

namespace nsUserCommand {

WProcessF9Command::WProcessF9Command(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("processf9-command")));
}

WProcessF9Command::~WProcessF9Command() = default;

QString WProcessF9Command::shortlistDisplayName() const
{
    return tr("Change symbol");
}

QString WProcessF9Command::displayName() const
{
    return tr("change symbol");
}

QString WProcessF9Command::commandDescription() const
{
    return tr("Changes the symbol to alternative symbols within a set of symbols. This is the F9 key on keyboard.");
}

WDrawable* WProcessF9Command::createOneOf(QObject* parent) const
{
    return new WProcessF9Command(parent);
}

void WProcessF9Command::execute()
{
    // A null target is tolerated: the run then has no effect.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ProcessF9);
}

} // namespace nsUserCommand

#include "moc_WProcessF9Command.cpp"

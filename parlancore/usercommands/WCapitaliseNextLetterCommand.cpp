/*
 * Provides the action that capitalises the next letter and registers it with the drawable factory
 * under its class name. The command keeps no pending state of its own: it passes the request to
 * the current cell action target, and what follows is up to that target.
 */
#include "WCapitaliseNextLetterCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWCapitaliseNextLetterCommand(QObject* parent)
{
    return new nsUserCommand::WCapitaliseNextLetterCommand(parent);
}
// Registers during static initialisation, so the factory has the creator function without an
// explicit call from elsewhere.
const bool registeredWCapitaliseNextLetterCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WCapitaliseNextLetterCommand")), createWCapitaliseNextLetterCommand);
} // namespace

namespace nsUserCommand {

WCapitaliseNextLetterCommand::WCapitaliseNextLetterCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("capital-command")));
}

WCapitaliseNextLetterCommand::~WCapitaliseNextLetterCommand() = default;

QString WCapitaliseNextLetterCommand::shortlistDisplayName() const
{
    return tr("Capitalise next letter");
}

QString WCapitaliseNextLetterCommand::displayName() const
{
    return tr("capitalise next letter");
}

QString WCapitaliseNextLetterCommand::commandDescription() const
{
    return tr("Capitalises next letter.");
}

WDrawable* WCapitaliseNextLetterCommand::createOneOf(QObject* parent) const
{
    // A new command in its constructed state, not a copy of this one.
    return new WCapitaliseNextLetterCommand(parent);
}

void WCapitaliseNextLetterCommand::execute()
{
    // The target is looked up at each run, not stored, so the request goes to whichever is current
    // then, or nowhere if there is none.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CapitaliseNextLetter);
}

} // namespace nsUserCommand

#include "moc_WCapitaliseNextLetterCommand.cpp"

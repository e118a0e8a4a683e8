/*
 * Hands the deletion of the word left of the text cursor to the current WCellActionTarget. During
 * static initialisation the command enters itself in WDrawableFactory under its class name; a new
 * one then comes from the registered function or from createOneOf().
 */
#include "WDeleteLastWordCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWDeleteLastWordCommand(QObject* parent)
{
    return new nsUserCommand::WDeleteLastWordCommand(parent);
}
// The constant is there for its initialiser, which does the registration without a call from
// elsewhere.
const bool registeredWDeleteLastWordCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WDeleteLastWordCommand")), createWDeleteLastWordCommand);
} // namespace

namespace nsUserCommand {

WDeleteLastWordCommand::WDeleteLastWordCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WDeleteLastWordCommand::~WDeleteLastWordCommand() = default;

QString WDeleteLastWordCommand::shortlistDisplayName() const
{
    return tr("Delete last word");
}

QString WDeleteLastWordCommand::displayName() const
{
    return tr("last word");
}

QString WDeleteLastWordCommand::commandDescription() const
{
    return tr("Deletes the word to the left of the text cursor.");
}

WDrawable* WDeleteLastWordCommand::createOneOf(QObject* parent) const
{
    return new WDeleteLastWordCommand(parent);
}

void WDeleteLastWordCommand::execute()
{
    // With no current target the command does nothing and reports nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::DeleteLastWord);
}

} // namespace nsUserCommand

#include "moc_WDeleteLastWordCommand.cpp"

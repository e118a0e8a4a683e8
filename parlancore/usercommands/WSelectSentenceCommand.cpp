/*
 * Registers a user command that asks the current cell action target to highlight the sentence at
 * the cursor. Where a sentence starts and ends is for the target to decide; no text is read here.
 */
#include "WSelectSentenceCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSelectSentenceCommand(QObject* parent)
{
    return new nsUserCommand::WSelectSentenceCommand(parent);
}
// The key and the creator function are handed to the factory while this constant is initialised,
// without a call from other code.
const bool registeredWSelectSentenceCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSelectSentenceCommand")), createWSelectSentenceCommand);
} // namespace

namespace nsUserCommand {

WSelectSentenceCommand::WSelectSentenceCommand(QObject* parent)
    : WSelectCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("selectsentence-command")));
}

WSelectSentenceCommand::~WSelectSentenceCommand() = default;

QString WSelectSentenceCommand::shortlistDisplayName() const
{
    return tr("Select sentence");
}

QString WSelectSentenceCommand::displayName() const
{
    return tr("select sentence");
}

QString WSelectSentenceCommand::commandDescription() const
{
    return tr("Selects the current sentence at the cursor by highlighting it.");
}

WDrawable* WSelectSentenceCommand::createOneOf(QObject* parent) const
{
    return new WSelectSentenceCommand(parent);
}

void WSelectSentenceCommand::execute()
{
    // The pointer is checked because there may be no current target; the run then has no effect.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SelectSentence);
}

} // namespace nsUserCommand

#include "moc_WSelectSentenceCommand.cpp"

/*
 * Registers a user command that asks the current cell action target to highlight the paragraph at
 * the cursor. Neither the cursor position nor the paragraph's limits are worked out here; the
 * target gets the action alone.
 */
#include "WSelectParagraphCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSelectParagraphCommand(QObject* parent)
{
    return new nsUserCommand::WSelectParagraphCommand(parent);
}
// Registration is a side effect of initialising this constant, so a new command class of this kind
// needs its own key and creator function.
const bool registeredWSelectParagraphCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSelectParagraphCommand")), createWSelectParagraphCommand);
} // namespace

namespace nsUserCommand {

WSelectParagraphCommand::WSelectParagraphCommand(QObject* parent)
    : WSelectCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("selectparagraph-command")));
}

WSelectParagraphCommand::~WSelectParagraphCommand() = default;

QString WSelectParagraphCommand::shortlistDisplayName() const
{
    return tr("Select paragraph");
}

QString WSelectParagraphCommand::displayName() const
{
    return tr("select paragraph");
}

QString WSelectParagraphCommand::commandDescription() const
{
    return tr("Selects the current paragraph at the cursor by highlighting it.");
}

WDrawable* WSelectParagraphCommand::createOneOf(QObject* parent) const
{
    return new WSelectParagraphCommand(parent);
}

void WSelectParagraphCommand::execute()
{
    // A missing target is no error: the run simply leaves the selection alone.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SelectParagraph);
}

} // namespace nsUserCommand

#include "moc_WSelectParagraphCommand.cpp"

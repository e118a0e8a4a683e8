/*
 * Applies bold by passing a SetBold action to the current target. The command holds no on or off
 * state, and no text of its own: what is affected is up to the target. It becomes available to the
 * factory through the static registration below.
 */
#include "WSendTextBoldCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendTextBoldCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextBoldCommand(parent);
}
const bool registeredWSendTextBoldCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextBoldCommand")), createWSendTextBoldCommand);
} // namespace

namespace nsUserCommand {

WSendTextBoldCommand::WSendTextBoldCommand(QObject* parent)
    : WAbstractTextFormatCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textbold-command")));
}

WSendTextBoldCommand::~WSendTextBoldCommand() = default;

QString WSendTextBoldCommand::shortlistDisplayName() const
{
    return tr("Bold the text");
}

QString WSendTextBoldCommand::displayName() const
{
    return tr("bold the text");
}

QString WSendTextBoldCommand::commandDescription() const
{
    return tr("Bolds the highlighted text.");
}

WDrawable* WSendTextBoldCommand::createOneOf(QObject* parent) const
{
    return new WSendTextBoldCommand(parent);
}

void WSendTextBoldCommand::execute()
{
    // No argument goes with the action, so the command cannot ask for bold to be switched off.
    // Without a current target it does nothing.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetBold);
}

} // namespace nsUserCommand

#include "moc_WSendTextBoldCommand.cpp"

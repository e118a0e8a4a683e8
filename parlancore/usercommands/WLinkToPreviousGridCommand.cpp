/*
 * Returns the user to the previous grid by asking the current cell action target to show it. The
 * command has no settings of its own: its constructor sets up the icon, special type and per-cell
 * limit, and a static registration lets WDrawableFactory build it by key. Running it without a
 * current target does nothing.
 */
#include "WLinkToPreviousGridCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWLinkToPreviousGridCommand(QObject* parent)
{
    return new nsUserCommand::WLinkToPreviousGridCommand(parent);
}
// The constant exists for its initializer, which registers the creator during static
// initialization without a call from elsewhere.
const bool registeredWLinkToPreviousGridCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WLinkToPreviousGridCommand")), createWLinkToPreviousGridCommand);
} // namespace

namespace nsUserCommand {

WLinkToPreviousGridCommand::WLinkToPreviousGridCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("link-previous-command")));
    setSpecialCommandType(GotoSpecial);
    setPerCellLimit(1);
}

WLinkToPreviousGridCommand::~WLinkToPreviousGridCommand() = default;

QString WLinkToPreviousGridCommand::shortlistDisplayName() const
{
    return tr("Go to previous grid");
}

QString WLinkToPreviousGridCommand::displayName() const
{
    return tr("to previous grid");
}

QString WLinkToPreviousGridCommand::commandDescription() const
{
    return tr("Returns to the previous grid.");
}

WDrawable* WLinkToPreviousGridCommand::createOneOf(QObject* parent) const
{
    return new WLinkToPreviousGridCommand(parent);
}

void WLinkToPreviousGridCommand::execute()
{
    if (WCellActionTarget* target = WCellActionTarget::current())
        target->showPreviousStackable(this);
}

} // namespace nsUserCommand

#include "moc_WLinkToPreviousGridCommand.cpp"

/*
 * Offers a user command that moves the cursor down in a document. The drawable factory creates it
 * through a registered function, and execute() passes the move to the current action target.
 */
#include "WSendDownArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendDownArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendDownArrowCommand(parent);
}
// The initialiser registers the creator function, so the constant must stay even though nothing
// here reads it.
const bool registeredWSendDownArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendDownArrowCommand")), createWSendDownArrowCommand);
} // namespace

namespace nsUserCommand {

WSendDownArrowCommand::WSendDownArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("downarrow-command")));
}

WSendDownArrowCommand::~WSendDownArrowCommand() = default;

QString WSendDownArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor down");
}

QString WSendDownArrowCommand::displayName() const
{
    return tr("down");
}

QString WSendDownArrowCommand::commandDescription() const
{
    return tr("Moves cursor down in a document.");
}

WDrawable* WSendDownArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendDownArrowCommand(parent);
}

void WSendDownArrowCommand::execute()
{
    // The cursor belongs to the target's side; without a current target there is nothing to move.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorDown, {0});
}

} // namespace nsUserCommand

#include "moc_WSendDownArrowCommand.cpp"

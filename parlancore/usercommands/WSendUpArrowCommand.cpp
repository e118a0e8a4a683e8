/*
 * Moves the document cursor up through the current action target. WDrawableFactory learns of the
 * command during static initialisation and can then create it by key. A run sends one CursorUp
 * action with its argument list to WCellActionTarget, so cursor position is tracked there and not
 * in the command.
 */
#include "WSendUpArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendUpArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendUpArrowCommand(parent);
}
const bool registeredWSendUpArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendUpArrowCommand")), createWSendUpArrowCommand);
} // namespace

namespace nsUserCommand {

WSendUpArrowCommand::WSendUpArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("uparrow-command")));
}

WSendUpArrowCommand::~WSendUpArrowCommand() = default;

QString WSendUpArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor up");
}

QString WSendUpArrowCommand::displayName() const
{
    return tr("up");
}

QString WSendUpArrowCommand::commandDescription() const
{
    return tr("Moves cursor up in a document.");
}

WDrawable* WSendUpArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendUpArrowCommand(parent);
}

// Each run sends one action, so moving further takes further runs; without a target nothing moves.
void WSendUpArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorUp, {0});
}

} // namespace nsUserCommand

#include "moc_WSendUpArrowCommand.cpp"

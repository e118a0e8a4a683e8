/*
 * Moves the cursor right by passing a CursorRight action to the current target. The command keeps
 * no state of its own: the target is looked up afresh on each run, and the factory creates the
 * command from the key registered below.
 */
#include "WSendRightArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendRightArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendRightArrowCommand(parent);
}
// Registration happens while this constant is initialised, so the factory instance has to be
// usable at that stage of start-up.
const bool registeredWSendRightArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendRightArrowCommand")), createWSendRightArrowCommand);
} // namespace

namespace nsUserCommand {

WSendRightArrowCommand::WSendRightArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("rightarrow-command")));
}

WSendRightArrowCommand::~WSendRightArrowCommand() = default;

QString WSendRightArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor right");
}

QString WSendRightArrowCommand::displayName() const
{
    return tr("right");
}

QString WSendRightArrowCommand::commandDescription() const
{
    return tr("Moves cursor right in a document.");
}

WDrawable* WSendRightArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendRightArrowCommand(parent);
}

void WSendRightArrowCommand::execute()
{
    // With no current target the command silently does nothing. The action's argument is fixed
    // here, not a setting the user can change.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorRight, {0});
}

} // namespace nsUserCommand

#include "moc_WSendRightArrowCommand.cpp"

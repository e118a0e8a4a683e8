/*
 * Increases symbol and text size together with one ChangeAllSizeRelative action sent to the
 * current cell action target. The factory learns of the command during static initialisation,
 * through a creator function stored under a string key. Both sizes are covered by the single
 * action, so this command does not run the separate symbol and text commands.
 */
#include "WSendIncreasePicwordSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendIncreasePicwordSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendIncreasePicwordSizeCommand(parent);
}
const bool registeredWSendIncreasePicwordSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendIncreasePicwordSizeCommand")), createWSendIncreasePicwordSizeCommand);
} // namespace

namespace nsUserCommand {

WSendIncreasePicwordSizeCommand::WSendIncreasePicwordSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendIncreasePicwordSizeCommand::~WSendIncreasePicwordSizeCommand() = default;

QString WSendIncreasePicwordSizeCommand::shortlistDisplayName() const
{
    return tr("Increase symbol & text size");
}

QString WSendIncreasePicwordSizeCommand::displayName() const
{
    return tr("increase symbol & text size");
}

QString WSendIncreasePicwordSizeCommand::commandDescription() const
{
    return tr("Increases the size of the symbol and text of a paragraph.");
}

WDrawable* WSendIncreasePicwordSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendIncreasePicwordSizeCommand(parent);
}

// The request is relative and carries no size, so the outcome is left to the target. When there is
// no current target, the call has no effect.
void WSendIncreasePicwordSizeCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeAllSizeRelative, {true});
}

} // namespace nsUserCommand

#include "moc_WSendIncreasePicwordSizeCommand.cpp"

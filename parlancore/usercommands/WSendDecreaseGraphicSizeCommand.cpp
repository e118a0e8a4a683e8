/*
 * Offers a user command that makes floating graphics smaller. The drawable factory can create it
 * through a registered function, and execute() asks the current action target for the change; no
 * size is kept or computed here.
 */
#include "WSendDecreaseGraphicSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendDecreaseGraphicSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendDecreaseGraphicSizeCommand(parent);
}
// Initialising this constant performs the registration, so the command is available without an
// explicit set-up call.
const bool registeredWSendDecreaseGraphicSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendDecreaseGraphicSizeCommand")), createWSendDecreaseGraphicSizeCommand);
} // namespace

namespace nsUserCommand {

WSendDecreaseGraphicSizeCommand::WSendDecreaseGraphicSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("decreasegraphicsize-command")));
}

WSendDecreaseGraphicSizeCommand::~WSendDecreaseGraphicSizeCommand() = default;

QString WSendDecreaseGraphicSizeCommand::shortlistDisplayName() const
{
    return tr("Decrease graphic size");
}

QString WSendDecreaseGraphicSizeCommand::displayName() const
{
    return tr("decrease graphic size");
}

QString WSendDecreaseGraphicSizeCommand::commandDescription() const
{
    return tr("Decreases the size of floating graphics.");
}

WDrawable* WSendDecreaseGraphicSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendDecreaseGraphicSizeCommand(parent);
}

void WSendDecreaseGraphicSizeCommand::execute()
{
    // Nothing happens without a current target. The first argument is a signed number, -1 for
    // smaller, whereas the commands that shrink symbols and text pass booleans.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeWrapableGraphicSize, {-1, false});
}

} // namespace nsUserCommand

#include "moc_WSendDecreaseGraphicSizeCommand.cpp"

/*
 * Offers a user command that makes a symbol smaller and is separate from the ones for text and for
 * floating graphics. A creator function is registered with the drawable factory, and execute()
 * sends a relative size change to the current target.
 */
#include "WSendDecreasePicwordGraphicSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendDecreasePicwordGraphicSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendDecreasePicwordGraphicSizeCommand(parent);
}
// The factory call runs as part of static initialisation; its result is stored so that the call
// can stand at namespace scope.
const bool registeredWSendDecreasePicwordGraphicSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendDecreasePicwordGraphicSizeCommand")), createWSendDecreasePicwordGraphicSizeCommand);
} // namespace

namespace nsUserCommand {

WSendDecreasePicwordGraphicSizeCommand::WSendDecreasePicwordGraphicSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("decreasesymbolgraphicsize-command")));
}

WSendDecreasePicwordGraphicSizeCommand::~WSendDecreasePicwordGraphicSizeCommand() = default;

QString WSendDecreasePicwordGraphicSizeCommand::shortlistDisplayName() const
{
    return tr("Decrease symbol size");
}

QString WSendDecreasePicwordGraphicSizeCommand::displayName() const
{
    return tr("decrease symbol size");
}

QString WSendDecreasePicwordGraphicSizeCommand::commandDescription() const
{
    return tr("Decreases the size of the symbol.");
}

WDrawable* WSendDecreasePicwordGraphicSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendDecreasePicwordGraphicSizeCommand(parent);
}

void WSendDecreasePicwordGraphicSizeCommand::execute()
{
    // With no current target the command has no effect. The call carries two flags and no size, so
    // the new size has to be worked out by the target.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeGraphicSizeRelative, {false, false});
}

} // namespace nsUserCommand

#include "moc_WSendDecreasePicwordGraphicSizeCommand.cpp"

/*
 * Offers a user command that makes text smaller and sends no request about the symbol. The
 * drawable factory learns of it through a registered creator function, and execute() passes a
 * relative font size change to the current action target.
 */
#include "WSendDecreasePicwordTextSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendDecreasePicwordTextSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendDecreasePicwordTextSizeCommand(parent);
}
// This constant is initialised when the program or library loads, and that is when the creator
// function reaches the factory.
const bool registeredWSendDecreasePicwordTextSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendDecreasePicwordTextSizeCommand")), createWSendDecreasePicwordTextSizeCommand);
} // namespace

namespace nsUserCommand {

WSendDecreasePicwordTextSizeCommand::WSendDecreasePicwordTextSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("decreasesymboltextsize-command")));
}

WSendDecreasePicwordTextSizeCommand::~WSendDecreasePicwordTextSizeCommand() = default;

QString WSendDecreasePicwordTextSizeCommand::shortlistDisplayName() const
{
    return tr("Decrease text size");
}

QString WSendDecreasePicwordTextSizeCommand::displayName() const
{
    return tr("decrease text size");
}

QString WSendDecreasePicwordTextSizeCommand::commandDescription() const
{
    return tr("Decreases the highlighted text size.");
}

WDrawable* WSendDecreasePicwordTextSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendDecreasePicwordTextSizeCommand(parent);
}

void WSendDecreasePicwordTextSizeCommand::execute()
{
    // The request is dropped when no target is current. The flag gives a direction and not a size,
    // so the target has to know the present font size.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeFontSizeRelative, {false});
}

} // namespace nsUserCommand

#include "moc_WSendDecreasePicwordTextSizeCommand.cpp"

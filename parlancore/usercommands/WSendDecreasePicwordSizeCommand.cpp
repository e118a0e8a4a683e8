/*
 * Offers a user command that makes the symbol and the text of a paragraph smaller together. It is
 * created through a function registered with the drawable factory, and execute() covers both parts
 * with one action on the current target.
 */
#include "WSendDecreasePicwordSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendDecreasePicwordSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendDecreasePicwordSizeCommand(parent);
}
// The key must be distinct from those of the similarly named symbol and text commands, hence the
// full class name.
const bool registeredWSendDecreasePicwordSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendDecreasePicwordSizeCommand")), createWSendDecreasePicwordSizeCommand);
} // namespace

namespace nsUserCommand {

WSendDecreasePicwordSizeCommand::WSendDecreasePicwordSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("decreasesymbolsize-command")));
}

WSendDecreasePicwordSizeCommand::~WSendDecreasePicwordSizeCommand() = default;

QString WSendDecreasePicwordSizeCommand::shortlistDisplayName() const
{
    return tr("Decrease symbol & text size");
}

QString WSendDecreasePicwordSizeCommand::displayName() const
{
    return tr("decrease symbol & text size");
}

QString WSendDecreasePicwordSizeCommand::commandDescription() const
{
    return tr("Decreases the size of the symbol and text of a paragraph.");
}

WDrawable* WSendDecreasePicwordSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendDecreasePicwordSizeCommand(parent);
}

void WSendDecreasePicwordSizeCommand::execute()
{
    // No current target means no change. A single action covers symbol and text, so the command
    // does not send two separate requests.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeAllSizeRelative, {false});
}

} // namespace nsUserCommand

#include "moc_WSendDecreasePicwordSizeCommand.cpp"

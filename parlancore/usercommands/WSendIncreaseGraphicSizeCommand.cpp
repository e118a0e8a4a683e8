/*
 * Asks the current cell action target to change the size of floating graphics through
 * ChangeWrapableGraphicSize. Static initialisation hands the factory a creator function under a
 * string key, which lets the command be built without naming its type. Nothing about the graphic
 * is held here; the target is looked up when execute() runs.
 */
#include "WSendIncreaseGraphicSizeCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendIncreaseGraphicSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendIncreaseGraphicSizeCommand(parent);
}
const bool registeredWSendIncreaseGraphicSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendIncreaseGraphicSizeCommand")), createWSendIncreaseGraphicSizeCommand);
} // namespace

namespace nsUserCommand {

WSendIncreaseGraphicSizeCommand::WSendIncreaseGraphicSizeCommand(QObject* parent)
    : WAbstractPicwordSizingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasegraphicsize-command")));
}

WSendIncreaseGraphicSizeCommand::~WSendIncreaseGraphicSizeCommand() = default;

QString WSendIncreaseGraphicSizeCommand::shortlistDisplayName() const
{
    return tr("Increase graphic size");
}

QString WSendIncreaseGraphicSizeCommand::displayName() const
{
    return tr("increase graphic size");
}

QString WSendIncreaseGraphicSizeCommand::commandDescription() const
{
    return tr("Increases the size of floating graphics.");
}

WDrawable* WSendIncreaseGraphicSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendIncreaseGraphicSizeCommand(parent);
}

// The argument list is positional, -1 and then true, so the order must be kept. With no current
// target the command ends without effect and reports nothing.
void WSendIncreaseGraphicSizeCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::ChangeWrapableGraphicSize, {-1, true});
}

} // namespace nsUserCommand

#include "moc_WSendIncreaseGraphicSizeCommand.cpp"

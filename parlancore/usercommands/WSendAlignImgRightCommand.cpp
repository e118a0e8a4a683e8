/*
 * Offers a user command that aligns an image to the right. A creator function is registered with
 * the drawable factory under the class name, and execute() passes a single alignment request to
 * the current action target.
 */
#include "WSendAlignImgRightCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignImgRightCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignImgRightCommand(parent);
}
// Static initialisation of this constant does the registering; the bool itself is not read here.
const bool registeredWSendAlignImgRightCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignImgRightCommand")), createWSendAlignImgRightCommand);
} // namespace

namespace nsUserCommand {

WSendAlignImgRightCommand::WSendAlignImgRightCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignImgRightCommand::~WSendAlignImgRightCommand() = default;

QString WSendAlignImgRightCommand::shortlistDisplayName() const
{
    return tr("Align image right");
}

QString WSendAlignImgRightCommand::displayName() const
{
    return tr("align image right");
}

QString WSendAlignImgRightCommand::commandDescription() const
{
    return tr("Aligns image towards the right.");
}

WDrawable* WSendAlignImgRightCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignImgRightCommand(parent);
}

void WSendAlignImgRightCommand::execute()
{
    // With no current target nothing is sent. The side is chosen by the number alone: 2 is right,
    // where the left command sends 0.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignGraphics, {2});
}

} // namespace nsUserCommand

#include "moc_WSendAlignImgRightCommand.cpp"

/*
 * Offers a user command that aligns an image to the left. The code registers a creator function
 * with the drawable factory, and running the command sends one alignment action to the current
 * action target.
 */
#include "WSendAlignImgLeftCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignImgLeftCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignImgLeftCommand(parent);
}
// The registration is a side effect of initialising this constant, so it needs no call from
// elsewhere.
const bool registeredWSendAlignImgLeftCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignImgLeftCommand")), createWSendAlignImgLeftCommand);
} // namespace

namespace nsUserCommand {

WSendAlignImgLeftCommand::WSendAlignImgLeftCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignImgLeftCommand::~WSendAlignImgLeftCommand() = default;

QString WSendAlignImgLeftCommand::shortlistDisplayName() const
{
    return tr("Align image left");
}

QString WSendAlignImgLeftCommand::displayName() const
{
    return tr("align image left");
}

QString WSendAlignImgLeftCommand::commandDescription() const
{
    return tr("Aligns image towards the left.");
}

WDrawable* WSendAlignImgLeftCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignImgLeftCommand(parent);
}

void WSendAlignImgLeftCommand::execute()
{
    // Without a current target the command does nothing. The argument 0 means left; the command
    // for the right sends 2 with the same action.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignGraphics, {0});
}

} // namespace nsUserCommand

#include "moc_WSendAlignImgLeftCommand.cpp"

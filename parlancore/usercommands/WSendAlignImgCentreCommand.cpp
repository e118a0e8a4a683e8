/*
 * Registers a user command that asks the current cell action target to centre an image. The
 * alignment is sent as an argument of a general graphics action, so the target does the work and
 * the command stores no alignment itself.
 */
#include "WSendAlignImgCentreCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignImgCentreCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignImgCentreCommand(parent);
}
// The factory entry is made while this constant is initialised, so no other code has to register
// the command.
const bool registeredWSendAlignImgCentreCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignImgCentreCommand")), createWSendAlignImgCentreCommand);
} // namespace

namespace nsUserCommand {

WSendAlignImgCentreCommand::WSendAlignImgCentreCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignImgCentreCommand::~WSendAlignImgCentreCommand() = default;

QString WSendAlignImgCentreCommand::shortlistDisplayName() const
{
    return tr("Align image centre");
}

QString WSendAlignImgCentreCommand::displayName() const
{
    return tr("align image centre");
}

QString WSendAlignImgCentreCommand::commandDescription() const
{
    return tr("Aligns image towards the centre.");
}

WDrawable* WSendAlignImgCentreCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignImgCentreCommand(parent);
}

void WSendAlignImgCentreCommand::execute()
{
    // AlignGraphics takes its alignment from the argument list, so the value 1 must agree with
    // what the target expects. Without a current target nothing happens.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignGraphics, {1});
}

} // namespace nsUserCommand

#include "moc_WSendAlignImgCentreCommand.cpp"

/*
 * Supplies the command that clears text formatting. Static initialisation registers its creator
 * with WDrawableFactory, and from then on the factory can make instances from the key string.
 * Running one sends a single SetNormal action to the current WCellActionTarget, which does the
 * real work on the text.
 */
#include "WSendTextNormalCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendTextNormalCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextNormalCommand(parent);
}
const bool registeredWSendTextNormalCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextNormalCommand")), createWSendTextNormalCommand);
} // namespace

namespace nsUserCommand {

WSendTextNormalCommand::WSendTextNormalCommand(QObject* parent)
    : WAbstractTextFormatCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textnormal-command")));
}

WSendTextNormalCommand::~WSendTextNormalCommand() = default;

QString WSendTextNormalCommand::shortlistDisplayName() const
{
    return tr("Font normal");
}

QString WSendTextNormalCommand::displayName() const
{
    return tr("font normal");
}

QString WSendTextNormalCommand::commandDescription() const
{
    return tr("Removes text formatting, bold, underline, italic, shadow.");
}

// Gives back a new command with default settings; nothing is copied from this one.
WDrawable* WSendTextNormalCommand::createOneOf(QObject* parent) const
{
    return new WSendTextNormalCommand(parent);
}

// The target is fetched anew at each run, so the action goes to whichever one is current at that
// moment.
void WSendTextNormalCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetNormal);
}

} // namespace nsUserCommand

#include "moc_WSendTextNormalCommand.cpp"

/*
 * Provides the command that underlines text. Static initialisation gives WDrawableFactory a
 * creator under the class's key, which lets commands be built without including this class's
 * header. A run forwards SetUnderline to the current WCellActionTarget; the command itself neither
 * reads nor changes the text.
 */
#include "WSendTextUnderlineCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendTextUnderlineCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextUnderlineCommand(parent);
}
const bool registeredWSendTextUnderlineCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextUnderlineCommand")), createWSendTextUnderlineCommand);
} // namespace

namespace nsUserCommand {

WSendTextUnderlineCommand::WSendTextUnderlineCommand(QObject* parent)
    : WAbstractTextFormatCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textunderline-command")));
}

WSendTextUnderlineCommand::~WSendTextUnderlineCommand() = default;

QString WSendTextUnderlineCommand::shortlistDisplayName() const
{
    return tr("Underline the text");
}

QString WSendTextUnderlineCommand::displayName() const
{
    return tr("underline the text");
}

QString WSendTextUnderlineCommand::commandDescription() const
{
    return tr("Underlines the highlighted text.");
}

// Overridden so that a call through a base pointer yields this same class, not a base command.
WDrawable* WSendTextUnderlineCommand::createOneOf(QObject* parent) const
{
    return new WSendTextUnderlineCommand(parent);
}

// The pointer is tested because there may be no current target, in which case the run has no
// effect.
void WSendTextUnderlineCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::SetUnderline);
}

} // namespace nsUserCommand

#include "moc_WSendTextUnderlineCommand.cpp"

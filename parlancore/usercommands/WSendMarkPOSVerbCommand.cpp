/*
 * Provides the command that marks verbs in colour, supplying its icon, labels and factory
 * registration. The work of running it is inherited from WAbstractPOSMarkingCommand, so a change
 * to how marking proceeds belongs in that base class and would reach the noun and reset commands
 * too.
 */
#include "WSendMarkPOSVerbCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendMarkPOSVerbCommand(QObject* parent)
{
    return new nsUserCommand::WSendMarkPOSVerbCommand(parent);
}
// The key is a literal, so renaming the class does not change it.
const bool registeredWSendMarkPOSVerbCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendMarkPOSVerbCommand")), createWSendMarkPOSVerbCommand);
} // namespace

namespace nsUserCommand {

WSendMarkPOSVerbCommand::WSendMarkPOSVerbCommand(QObject* parent)
    : WAbstractPOSMarkingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("marksverb-command")));
}

WSendMarkPOSVerbCommand::~WSendMarkPOSVerbCommand() = default;

QString WSendMarkPOSVerbCommand::shortlistDisplayName() const
{
    return tr("Mark the verb");
}

QString WSendMarkPOSVerbCommand::displayName() const
{
    return tr("mark the verb");
}

QString WSendMarkPOSVerbCommand::commandDescription() const
{
    return tr("Marks the verbs of a paragraph in colour.");
}

WDrawable* WSendMarkPOSVerbCommand::createOneOf(QObject* parent) const
{
    return new WSendMarkPOSVerbCommand(parent);
}

} // namespace nsUserCommand

#include "moc_WSendMarkPOSVerbCommand.cpp"

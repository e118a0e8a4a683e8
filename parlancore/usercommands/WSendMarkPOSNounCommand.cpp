/*
 * Provides the command that marks nouns in colour, supplying its icon, labels and factory
 * registration. There is no execute() here: the running behaviour is inherited from
 * WAbstractPOSMarkingCommand, and the class contributes a part-of-speech tag and a colour through
 * overrides in its header.
 */
#include "WSendMarkPOSNounCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendMarkPOSNounCommand(QObject* parent)
{
    return new nsUserCommand::WSendMarkPOSNounCommand(parent);
}
const bool registeredWSendMarkPOSNounCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendMarkPOSNounCommand")), createWSendMarkPOSNounCommand);
} // namespace

namespace nsUserCommand {

WSendMarkPOSNounCommand::WSendMarkPOSNounCommand(QObject* parent)
    : WAbstractPOSMarkingCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("marksnoun-command")));
}

WSendMarkPOSNounCommand::~WSendMarkPOSNounCommand() = default;

QString WSendMarkPOSNounCommand::shortlistDisplayName() const
{
    return tr("Mark the noun");
}

QString WSendMarkPOSNounCommand::displayName() const
{
    return tr("mark the noun");
}

QString WSendMarkPOSNounCommand::commandDescription() const
{
    return tr("Marks the nouns of a paragraph in colour.");
}

// Builds a new noun command rather than a copy; the tag and colour are fixed by the type, so they
// need no transfer.
WDrawable* WSendMarkPOSNounCommand::createOneOf(QObject* parent) const
{
    return new WSendMarkPOSNounCommand(parent);
}

} // namespace nsUserCommand

#include "moc_WSendMarkPOSNounCommand.cpp"

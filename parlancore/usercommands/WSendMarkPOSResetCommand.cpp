/*
 * Provides the command that returns a paragraph's marking to black, with its icon, labels and
 * factory registration. It is built as one more marking command, not as a separate undo step: it
 * inherits its running behaviour and differs from the noun and verb commands by its tag and
 * colour.
 */
#include "WSendMarkPOSResetCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendMarkPOSResetCommand(QObject* parent)
{
    return new nsUserCommand::WSendMarkPOSResetCommand(parent);
}
const bool registeredWSendMarkPOSResetCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendMarkPOSResetCommand")), createWSendMarkPOSResetCommand);
} // namespace

namespace nsUserCommand {

WSendMarkPOSResetCommand::WSendMarkPOSResetCommand(QObject* parent)
    : WAbstractPOSMarkingCommand(parent)
{
    // The icon key mentions the noun, although the labels describe unmarking the whole paragraph.
    setIcon(WCommandIcon::get(QStringLiteral("unmarksnoun-command")));
}

WSendMarkPOSResetCommand::~WSendMarkPOSResetCommand() = default;

QString WSendMarkPOSResetCommand::shortlistDisplayName() const
{
    return tr("Unmark the paragraph");
}

QString WSendMarkPOSResetCommand::displayName() const
{
    return tr("unmark the paragraph");
}

QString WSendMarkPOSResetCommand::commandDescription() const
{
    return tr("Unmarks the paragraph colour to black.");
}

WDrawable* WSendMarkPOSResetCommand::createOneOf(QObject* parent) const
{
    return new WSendMarkPOSResetCommand(parent);
}

} // namespace nsUserCommand

#include "moc_WSendMarkPOSResetCommand.cpp"

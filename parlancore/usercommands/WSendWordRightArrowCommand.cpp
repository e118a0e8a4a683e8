/*
 * Moves the document cursor one word to the right, as the mirror image of
 * WSendWordLeftArrowCommand. The creator is registered with WDrawableFactory during static
 * initialisation. A run finds the current WCellActionTarget and sends it CursorRight with the same
 * argument as the left-hand command, so the two differ in direction alone.
 */
#include "WSendWordRightArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendWordRightArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendWordRightArrowCommand(parent);
}
const bool registeredWSendWordRightArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendWordRightArrowCommand")), createWSendWordRightArrowCommand);
} // namespace

namespace nsUserCommand {

WSendWordRightArrowCommand::WSendWordRightArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("wordrightarrow-command")));
}

WSendWordRightArrowCommand::~WSendWordRightArrowCommand() = default;

QString WSendWordRightArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor a word right");
}

QString WSendWordRightArrowCommand::displayName() const
{
    return tr("word right");
}

QString WSendWordRightArrowCommand::commandDescription() const
{
    return tr("Moves cursor a word right in a document.");
}

// The new command needs no settings copied to it, because direction and step are written into
// execute.
WDrawable* WSendWordRightArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendWordRightArrowCommand(parent);
}

// If no target is current, the run is skipped without a message.
void WSendWordRightArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorRight, {4});
}

} // namespace nsUserCommand

#include "moc_WSendWordRightArrowCommand.cpp"

/*
 * Moves the cursor up by a paragraph by sending CursorUp with the argument 4 to the current cell
 * action target. A creator function is registered with the factory during static initialisation,
 * under a string key. The command has no state of its own, so instances are interchangeable apart
 * from their parent.
 */
#include "WSendParaUpArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendParaUpArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendParaUpArrowCommand(parent);
}
const bool registeredWSendParaUpArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendParaUpArrowCommand")), createWSendParaUpArrowCommand);
} // namespace

namespace nsUserCommand {

WSendParaUpArrowCommand::WSendParaUpArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("parauparrow-command")));
}

WSendParaUpArrowCommand::~WSendParaUpArrowCommand() = default;

QString WSendParaUpArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor a paragraph up");
}

QString WSendParaUpArrowCommand::displayName() const
{
    return tr("paragraph up");
}

QString WSendParaUpArrowCommand::commandDescription() const
{
    return tr("Moves cursor a paragraph up in a document.");
}

WDrawable* WSendParaUpArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendParaUpArrowCommand(parent);
}

// The 4 matches the paragraph-down command; changing one alone would make the pair asymmetric. A
// missing target is skipped.
void WSendParaUpArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorUp, {4});
}

} // namespace nsUserCommand

#include "moc_WSendParaUpArrowCommand.cpp"

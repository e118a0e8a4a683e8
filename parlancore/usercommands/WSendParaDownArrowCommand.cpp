/*
 * Moves the cursor down by a paragraph by sending CursorDown with the argument 4 to the current
 * cell action target. Static initialisation registers a creator function with the factory under a
 * string key. Paragraph boundaries are not worked out here; the command passes on the request and
 * the target carries it out.
 */
#include "WSendParaDownArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendParaDownArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendParaDownArrowCommand(parent);
}
const bool registeredWSendParaDownArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendParaDownArrowCommand")), createWSendParaDownArrowCommand);
} // namespace

namespace nsUserCommand {

WSendParaDownArrowCommand::WSendParaDownArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("paradownarrow-command")));
}

WSendParaDownArrowCommand::~WSendParaDownArrowCommand() = default;

QString WSendParaDownArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor a paragraph down");
}

QString WSendParaDownArrowCommand::displayName() const
{
    return tr("paragraph down");
}

QString WSendParaDownArrowCommand::commandDescription() const
{
    return tr("Moves cursor a paragraph down in a document.");
}

WDrawable* WSendParaDownArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendParaDownArrowCommand(parent);
}

// The paragraph-up command sends the same 4 with CursorUp, so the two values need to stay in step.
// Nothing is sent without a target.
void WSendParaDownArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorDown, {4});
}

} // namespace nsUserCommand

#include "moc_WSendParaDownArrowCommand.cpp"

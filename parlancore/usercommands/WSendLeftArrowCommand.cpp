/*
 * Moves the cursor left by sending CursorLeft to the current cell action target. A creator
 * function is registered with the factory during static initialisation, so the command can be
 * created from its string key. The command tracks no cursor position; the target does the moving.
 */
#include "WSendLeftArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendLeftArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendLeftArrowCommand(parent);
}
const bool registeredWSendLeftArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendLeftArrowCommand")), createWSendLeftArrowCommand);
} // namespace

namespace nsUserCommand {

WSendLeftArrowCommand::WSendLeftArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("leftarrow-command")));
}

WSendLeftArrowCommand::~WSendLeftArrowCommand() = default;

QString WSendLeftArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor left");
}

QString WSendLeftArrowCommand::displayName() const
{
    return tr("left");
}

QString WSendLeftArrowCommand::commandDescription() const
{
    return tr("Moves cursor left in a document.");
}

WDrawable* WSendLeftArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendLeftArrowCommand(parent);
}

// The argument is 0, as for the start-of-line command, whereas the paragraph commands pass 4.
// Nothing happens without a current target.
void WSendLeftArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorLeft, {0});
}

} // namespace nsUserCommand

#include "moc_WSendLeftArrowCommand.cpp"

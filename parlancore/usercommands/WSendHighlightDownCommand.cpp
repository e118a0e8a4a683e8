/*
 * Performs CursorDown with argument 1 on the current cell action target, which the user-facing
 * texts present as highlighting downwards. The factory creates the command through a function
 * registered at static initialisation, and execute() does the work without keeping any state
 * between runs.
 */
#include "WSendHighlightDownCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightDownCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightDownCommand(parent);
}
// The initialiser is evaluated for its side effect, the registration; nothing else here reads the
// bool.
const bool registeredWSendHighlightDownCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightDownCommand")), createWSendHighlightDownCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightDownCommand::WSendHighlightDownCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightdownarrow-command")));
}

WSendHighlightDownCommand::~WSendHighlightDownCommand() = default;

QString WSendHighlightDownCommand::shortlistDisplayName() const
{
    return tr("Highlight downwards");
}

QString WSendHighlightDownCommand::displayName() const
{
    return tr("highlight down");
}

QString WSendHighlightDownCommand::commandDescription() const
{
    return tr("Highlights downwards in a document.");
}

WDrawable* WSendHighlightDownCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightDownCommand(parent);
}

void WSendHighlightDownCommand::execute()
{
    // The target is looked up on each run, and without one the command does nothing.
    // WSendHighlightNextParaCommand performs the same action with 5.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorDown, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightDownCommand.cpp"

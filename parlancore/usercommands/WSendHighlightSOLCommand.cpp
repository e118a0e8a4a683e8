/*
 * Performs CursorHome with argument 1 on the current cell action target, described as highlighting
 * to the start of the line. Static initialisation registers a creator function with the factory,
 * and execute() resolves the target each time it runs, so no pointer can go stale in between.
 */
#include "WSendHighlightSOLCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightSOLCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightSOLCommand(parent);
}
// Evaluated for its side effect: it makes the factory able to create this command from its key.
const bool registeredWSendHighlightSOLCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightSOLCommand")), createWSendHighlightSOLCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightSOLCommand::WSendHighlightSOLCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightstartofline-command")));
}

WSendHighlightSOLCommand::~WSendHighlightSOLCommand() = default;

QString WSendHighlightSOLCommand::shortlistDisplayName() const
{
    return tr("Highlight the beginning of line");
}

QString WSendHighlightSOLCommand::displayName() const
{
    return tr("highlight beginning of line");
}

QString WSendHighlightSOLCommand::commandDescription() const
{
    return tr("Highlights to the start of line.");
}

WDrawable* WSendHighlightSOLCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightSOLCommand(parent);
}

void WSendHighlightSOLCommand::execute()
{
    // Guards against there being no current target. WSendHighlightSODCommand sends the same action
    // with 5, so the argument is what separates them.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorHome, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightSOLCommand.cpp"

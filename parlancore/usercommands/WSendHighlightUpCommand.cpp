/*
 * Performs CursorUp with argument 1 on the current cell action target, which the texts present as
 * highlighting upwards. The factory builds the command through a creator function registered at
 * static initialisation, and execute() carries the whole behaviour.
 */
#include "WSendHighlightUpCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightUpCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightUpCommand(parent);
}
// Looks unused, but its initialiser is the one place where this class is registered.
const bool registeredWSendHighlightUpCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightUpCommand")), createWSendHighlightUpCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightUpCommand::WSendHighlightUpCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightuparrow-command")));
}

WSendHighlightUpCommand::~WSendHighlightUpCommand() = default;

QString WSendHighlightUpCommand::shortlistDisplayName() const
{
    return tr("Highlight upwards");
}

QString WSendHighlightUpCommand::displayName() const
{
    return tr("highlight up");
}

QString WSendHighlightUpCommand::commandDescription() const
{
    return tr("Highlights upwards in a document.");
}

WDrawable* WSendHighlightUpCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightUpCommand(parent);
}

void WSendHighlightUpCommand::execute()
{
    // Quietly does nothing when no target is current. WSendHighlightPrevParaCommand performs
    // CursorUp with 5, so changing the 1 would merge the two commands.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorUp, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightUpCommand.cpp"

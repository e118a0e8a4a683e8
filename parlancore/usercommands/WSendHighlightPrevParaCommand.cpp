/*
 * Performs CursorUp with argument 5 on the current cell action target, described to the user as
 * highlighting the previous paragraph. Its creator function is registered with the factory at
 * static initialisation, so other code can obtain the command by key without naming the class.
 */
#include "WSendHighlightPrevParaCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightPrevParaCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightPrevParaCommand(parent);
}
// Runs once, when this file's statics are initialised, and ties the key to the creator function
// above.
const bool registeredWSendHighlightPrevParaCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightPrevParaCommand")), createWSendHighlightPrevParaCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightPrevParaCommand::WSendHighlightPrevParaCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightprevpara-command")));
}

WSendHighlightPrevParaCommand::~WSendHighlightPrevParaCommand() = default;

QString WSendHighlightPrevParaCommand::shortlistDisplayName() const
{
    return tr("Highlight previous paragraph");
}

QString WSendHighlightPrevParaCommand::displayName() const
{
    return tr("highlight previous paragraph");
}

QString WSendHighlightPrevParaCommand::commandDescription() const
{
    return tr("Highlights the previous paragraph in a document.");
}

WDrawable* WSendHighlightPrevParaCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightPrevParaCommand(parent);
}

void WSendHighlightPrevParaCommand::execute()
{
    // With no current target the command ends without effect. WSendHighlightUpCommand performs
    // CursorUp too, but with 1, so the two arguments must not be swapped.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorUp, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightPrevParaCommand.cpp"

/*
 * Performs CursorLeft with argument 5 on the current cell action target, shown as highlighting the
 * previous word. A function registered at static initialisation lets the factory construct the
 * command, and execute() depends on nothing but the target that is current at that moment.
 */
#include "WSendHighlightPrevWordCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightPrevWordCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightPrevWordCommand(parent);
}
// Being const at namespace scope gives this internal linkage, as does the unnamed namespace, so it
// cannot clash with other files.
const bool registeredWSendHighlightPrevWordCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightPrevWordCommand")), createWSendHighlightPrevWordCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightPrevWordCommand::WSendHighlightPrevWordCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightprevword-command")));
}

WSendHighlightPrevWordCommand::~WSendHighlightPrevWordCommand() = default;

QString WSendHighlightPrevWordCommand::shortlistDisplayName() const
{
    return tr("Highlight previous word");
}

QString WSendHighlightPrevWordCommand::displayName() const
{
    return tr("highlight previous word");
}

QString WSendHighlightPrevWordCommand::commandDescription() const
{
    return tr("Highlights the previous word in a document.");
}

WDrawable* WSendHighlightPrevWordCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightPrevWordCommand(parent);
}

void WSendHighlightPrevWordCommand::execute()
{
    // A null target is tolerated and sends nothing. The 5 distinguishes this from
    // WSendHighlightLeftCharCommand, which performs CursorLeft with 1.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorLeft, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightPrevWordCommand.cpp"

/*
 * Performs CursorLeft with argument 1 on the current cell action target, shown to the user as
 * highlighting one character to the left. The factory reaches the class through a creator function
 * registered at static initialisation, and execute() fetches its target afresh instead of storing
 * one.
 */
#include "WSendHighlightLeftCharCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightLeftCharCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightLeftCharCommand(parent);
}
// The key is built from a string literal, so renaming the class does not change it by itself.
const bool registeredWSendHighlightLeftCharCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightLeftCharCommand")), createWSendHighlightLeftCharCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightLeftCharCommand::WSendHighlightLeftCharCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightleftarrow-command")));
}

WSendHighlightLeftCharCommand::~WSendHighlightLeftCharCommand() = default;

QString WSendHighlightLeftCharCommand::shortlistDisplayName() const
{
    return tr("Highlight a character left");
}

QString WSendHighlightLeftCharCommand::displayName() const
{
    return tr("highlight character left");
}

QString WSendHighlightLeftCharCommand::commandDescription() const
{
    return tr("Highlights a character left in a document.");
}

WDrawable* WSendHighlightLeftCharCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightLeftCharCommand(parent);
}

void WSendHighlightLeftCharCommand::execute()
{
    // Does nothing without a current target. The same CursorLeft with 5 belongs to
    // WSendHighlightPrevWordCommand, so the argument must stay distinct.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorLeft, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightLeftCharCommand.cpp"

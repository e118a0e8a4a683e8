/*
 * Performs CursorRight with argument 1 on the current cell action target, presented as
 * highlighting one character to the right. The class registers a creator with the factory at
 * static initialisation, and execute() passes the action straight on, without checking the
 * document or any selection itself.
 */
#include "WSendHighlightRightCharCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightRightCharCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightRightCharCommand(parent);
}
// The literal in the key and the creator function must name the same class, or the factory would
// build a different command for this key.
const bool registeredWSendHighlightRightCharCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightRightCharCommand")), createWSendHighlightRightCharCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightRightCharCommand::WSendHighlightRightCharCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightrightarrow-command")));
}

WSendHighlightRightCharCommand::~WSendHighlightRightCharCommand() = default;

QString WSendHighlightRightCharCommand::shortlistDisplayName() const
{
    return tr("Highlight a character right");
}

QString WSendHighlightRightCharCommand::displayName() const
{
    return tr("highlight character right");
}

QString WSendHighlightRightCharCommand::commandDescription() const
{
    return tr("Highlights a character right in a document.");
}

WDrawable* WSendHighlightRightCharCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightRightCharCommand(parent);
}

void WSendHighlightRightCharCommand::execute()
{
    // Nothing is sent when no target is current. WSendHighlightNextWordCommand uses CursorRight
    // with 5.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorRight, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightRightCharCommand.cpp"

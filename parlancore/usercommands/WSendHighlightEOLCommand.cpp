/*
 * Performs CursorEnd with argument 1 on the current cell action target, which the texts describe
 * as highlighting to the end of the line. The command registers its creator with the factory at
 * static initialisation, and execute() needs no setup beyond construction.
 */
#include "WSendHighlightEOLCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightEOLCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightEOLCommand(parent);
}
// Keeps the registration call alive as an initialiser, since a bare call cannot stand at namespace
// scope.
const bool registeredWSendHighlightEOLCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightEOLCommand")), createWSendHighlightEOLCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightEOLCommand::WSendHighlightEOLCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightendofline-command")));
}

WSendHighlightEOLCommand::~WSendHighlightEOLCommand() = default;

QString WSendHighlightEOLCommand::shortlistDisplayName() const
{
    return tr("Highlight the ending of line");
}

QString WSendHighlightEOLCommand::displayName() const
{
    return tr("highlight ending of line");
}

QString WSendHighlightEOLCommand::commandDescription() const
{
    return tr("Highlights to the end of line.");
}

WDrawable* WSendHighlightEOLCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightEOLCommand(parent);
}

void WSendHighlightEOLCommand::execute()
{
    // Skips quietly when there is no current target. The argument is the only difference from the
    // action in WSendHighlightEODCommand, which passes 5.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorEnd, {1});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightEOLCommand.cpp"

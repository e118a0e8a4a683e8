/*
 * Performs CursorEnd with argument 5 on the current cell action target, offered to the user as
 * highlighting to the end of the document. A creator function registered at static initialisation
 * lets the factory build the command by key, and execute() holds all of its behaviour.
 */
#include "WSendHighlightEODCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightEODCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightEODCommand(parent);
}
// Registration happens as a side effect of initialising this constant, before any code here asks
// for the command.
const bool registeredWSendHighlightEODCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightEODCommand")), createWSendHighlightEODCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightEODCommand::WSendHighlightEODCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlighttoendingofdocument-command")));
}

WSendHighlightEODCommand::~WSendHighlightEODCommand() = default;

QString WSendHighlightEODCommand::shortlistDisplayName() const
{
    return tr("Highlight to ending of doc");
}

QString WSendHighlightEODCommand::displayName() const
{
    return tr("highlight ending of doc");
}

QString WSendHighlightEODCommand::commandDescription() const
{
    return tr("Highlights to the ending of document.");
}

WDrawable* WSendHighlightEODCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightEODCommand(parent);
}

void WSendHighlightEODCommand::execute()
{
    // No current target means nothing happens. The 5 matters: WSendHighlightEOLCommand performs
    // the same CursorEnd with 1.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorEnd, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightEODCommand.cpp"

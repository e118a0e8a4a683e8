/*
 * Performs CursorHome with argument 5 on the current cell action target, offered as highlighting
 * to the beginning of the document. The factory learns of the class at static initialisation
 * through a creator function, and execute() sends one action per run.
 */
#include "WSendHighlightSODCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightSODCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightSODCommand(parent);
}
// The stored result is not examined here; the constant exists so that the registration runs
// without an explicit setup call.
const bool registeredWSendHighlightSODCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightSODCommand")), createWSendHighlightSODCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightSODCommand::WSendHighlightSODCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlighttobeginningofdocument-command")));
}

WSendHighlightSODCommand::~WSendHighlightSODCommand() = default;

QString WSendHighlightSODCommand::shortlistDisplayName() const
{
    return tr("Highlight to beginning of doc");
}

QString WSendHighlightSODCommand::displayName() const
{
    return tr("highlight beginning of doc");
}

QString WSendHighlightSODCommand::commandDescription() const
{
    return tr("Highlights to the beginning of document.");
}

WDrawable* WSendHighlightSODCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightSODCommand(parent);
}

void WSendHighlightSODCommand::execute()
{
    // When there is no current target, the command has no effect. The 5 sets it apart from
    // WSendHighlightSOLCommand, which performs CursorHome with 1.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorHome, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightSODCommand.cpp"

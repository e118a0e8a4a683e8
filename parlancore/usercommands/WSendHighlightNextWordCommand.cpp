/*
 * Performs CursorRight with argument 5 on the current cell action target, offered as highlighting
 * the next word. The factory gets a creator function at static initialisation, and each execute()
 * call looks up the target and sends one action, with no memory of earlier calls.
 */
#include "WSendHighlightNextWordCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightNextWordCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightNextWordCommand(parent);
}
// The bool is never read here; its initialiser has to stay because it performs the registration.
const bool registeredWSendHighlightNextWordCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightNextWordCommand")), createWSendHighlightNextWordCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightNextWordCommand::WSendHighlightNextWordCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightnextword-command")));
}

WSendHighlightNextWordCommand::~WSendHighlightNextWordCommand() = default;

QString WSendHighlightNextWordCommand::shortlistDisplayName() const
{
    return tr("Highlight next word");
}

QString WSendHighlightNextWordCommand::displayName() const
{
    return tr("highlight next word");
}

QString WSendHighlightNextWordCommand::commandDescription() const
{
    return tr("Highlights the next word in a document.");
}

WDrawable* WSendHighlightNextWordCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightNextWordCommand(parent);
}

void WSendHighlightNextWordCommand::execute()
{
    // The lookup may yield null, in which case nothing is sent. Passing 1 instead would give the
    // action of WSendHighlightRightCharCommand.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorRight, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightNextWordCommand.cpp"

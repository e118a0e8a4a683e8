/*
 * Performs CursorDown with argument 5 on the current cell action target, presented to the user as
 * highlighting the next paragraph. Registration at static initialisation gives the factory a
 * function that constructs the command, and execute() then sends the single action whenever it is
 * run.
 */
#include "WSendHighlightNextParaCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendHighlightNextParaCommand(QObject* parent)
{
    return new nsUserCommand::WSendHighlightNextParaCommand(parent);
}
// Initialising this constant is what makes the class known to the factory; removing it as unused
// would drop the registration.
const bool registeredWSendHighlightNextParaCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendHighlightNextParaCommand")), createWSendHighlightNextParaCommand);
} // namespace

namespace nsUserCommand {

WSendHighlightNextParaCommand::WSendHighlightNextParaCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("highlightnextpara-command")));
}

WSendHighlightNextParaCommand::~WSendHighlightNextParaCommand() = default;

QString WSendHighlightNextParaCommand::shortlistDisplayName() const
{
    return tr("Highlight next paragraph");
}

QString WSendHighlightNextParaCommand::displayName() const
{
    return tr("highlight next paragraph");
}

QString WSendHighlightNextParaCommand::commandDescription() const
{
    return tr("Highlights the next paragraph in a document.");
}

WDrawable* WSendHighlightNextParaCommand::createOneOf(QObject* parent) const
{
    return new WSendHighlightNextParaCommand(parent);
}

void WSendHighlightNextParaCommand::execute()
{
    // Without a current target the call is skipped. WSendHighlightDownCommand shares CursorDown
    // but passes 1, so only the argument separates the two.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorDown, {5});
}

} // namespace nsUserCommand

#include "moc_WSendHighlightNextParaCommand.cpp"

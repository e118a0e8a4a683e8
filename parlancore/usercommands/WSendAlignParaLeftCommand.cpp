/*
 * Offers a user command that aligns a paragraph to the left. It becomes known to the drawable
 * factory through a registered creator function, and execute() forwards the request to whichever
 * action target is current.
 */
#include "WSendAlignParaLeftCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignParaLeftCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignParaLeftCommand(parent);
}
// Registering happens while this constant is initialised, before anything has to ask for the
// command.
const bool registeredWSendAlignParaLeftCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignParaLeftCommand")), createWSendAlignParaLeftCommand);
} // namespace

namespace nsUserCommand {

WSendAlignParaLeftCommand::WSendAlignParaLeftCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignParaLeftCommand::~WSendAlignParaLeftCommand() = default;

QString WSendAlignParaLeftCommand::shortlistDisplayName() const
{
    return tr("Align paragraph left");
}

QString WSendAlignParaLeftCommand::displayName() const
{
    return tr("align paragraph left");
}

QString WSendAlignParaLeftCommand::commandDescription() const
{
    return tr("Aligns paragraph towards the left.");
}

WDrawable* WSendAlignParaLeftCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignParaLeftCommand(parent);
}

void WSendAlignParaLeftCommand::execute()
{
    // The target is looked up on each run, and no target means no action. The value 0 selects left
    // among the paragraph alignments.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignParagraph, {0});
}

} // namespace nsUserCommand

#include "moc_WSendAlignParaLeftCommand.cpp"

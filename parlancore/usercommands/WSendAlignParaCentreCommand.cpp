/*
 * Offers a user command that centres a paragraph. The factory gets a creator function for it
 * during static initialisation, and execute() turns a run of the command into one paragraph action
 * on the current target.
 */
#include "WSendAlignParaCentreCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignParaCentreCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignParaCentreCommand(parent);
}
// The key is built from a string, so renaming the class does not change the key by itself.
const bool registeredWSendAlignParaCentreCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignParaCentreCommand")), createWSendAlignParaCentreCommand);
} // namespace

namespace nsUserCommand {

WSendAlignParaCentreCommand::WSendAlignParaCentreCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignParaCentreCommand::~WSendAlignParaCentreCommand() = default;

QString WSendAlignParaCentreCommand::shortlistDisplayName() const
{
    return tr("Align paragraph centre");
}

QString WSendAlignParaCentreCommand::displayName() const
{
    return tr("align paragraph centre");
}

QString WSendAlignParaCentreCommand::commandDescription() const
{
    return tr("Aligns paragraph towards the centre.");
}

WDrawable* WSendAlignParaCentreCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignParaCentreCommand(parent);
}

void WSendAlignParaCentreCommand::execute()
{
    // A missing target makes this a no-op. The three paragraph commands share one action and
    // differ by its argument: 0 is left, 1 is centre and 2 is right.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignParagraph, {1});
}

} // namespace nsUserCommand

#include "moc_WSendAlignParaCentreCommand.cpp"

/*
 * Offers a user command that aligns a paragraph to the right. The command holds no alignment state
 * of its own here: the factory creates it through a registered function, and execute() sends a
 * fixed request to the current target.
 */
#include "WSendAlignParaRightCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendAlignParaRightCommand(QObject* parent)
{
    return new nsUserCommand::WSendAlignParaRightCommand(parent);
}
// The constant exists for its initialiser, which hands the key and the creator function to the
// factory.
const bool registeredWSendAlignParaRightCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendAlignParaRightCommand")), createWSendAlignParaRightCommand);
} // namespace

namespace nsUserCommand {

WSendAlignParaRightCommand::WSendAlignParaRightCommand(QObject* parent)
    : WAbstractDocAlignmentCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("increasesymbolsize-command")));
}

WSendAlignParaRightCommand::~WSendAlignParaRightCommand() = default;

QString WSendAlignParaRightCommand::shortlistDisplayName() const
{
    return tr("Align paragraph right");
}

QString WSendAlignParaRightCommand::displayName() const
{
    return tr("align paragraph right");
}

QString WSendAlignParaRightCommand::commandDescription() const
{
    return tr("Aligns paragraph towards the right.");
}

WDrawable* WSendAlignParaRightCommand::createOneOf(QObject* parent) const
{
    return new WSendAlignParaRightCommand(parent);
}

void WSendAlignParaRightCommand::execute()
{
    // The command is silently skipped when no target is current. The value 2 selects right; 0 and
    // 1 belong to the left and centre commands.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::AlignParagraph, {2});
}

} // namespace nsUserCommand

#include "moc_WSendAlignParaRightCommand.cpp"

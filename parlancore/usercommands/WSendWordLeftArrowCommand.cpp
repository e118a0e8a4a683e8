/*
 * Moves the document cursor one word to the left. The word move is not an action of its own:
 * execute sends the CursorLeft action, and the argument passed with it selects the word step.
 * WDrawableFactory receives the creator during static initialisation, and the command holds no
 * cursor state.
 */
#include "WSendWordLeftArrowCommand.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWSendWordLeftArrowCommand(QObject* parent)
{
    return new nsUserCommand::WSendWordLeftArrowCommand(parent);
}
const bool registeredWSendWordLeftArrowCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendWordLeftArrowCommand")), createWSendWordLeftArrowCommand);
} // namespace

namespace nsUserCommand {

WSendWordLeftArrowCommand::WSendWordLeftArrowCommand(QObject* parent)
    : WAbstractCursorCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("wordleftarrow-command")));
}

WSendWordLeftArrowCommand::~WSendWordLeftArrowCommand() = default;

QString WSendWordLeftArrowCommand::shortlistDisplayName() const
{
    return tr("Move cursor a word left");
}

QString WSendWordLeftArrowCommand::displayName() const
{
    return tr("word left");
}

QString WSendWordLeftArrowCommand::commandDescription() const
{
    return tr("Moves cursor a word left in a document.");
}

WDrawable* WSendWordLeftArrowCommand::createOneOf(QObject* parent) const
{
    return new WSendWordLeftArrowCommand(parent);
}

// The argument has to stay equal to the one in WSendWordRightArrowCommand, or the two commands
// would no longer move by matching steps.
void WSendWordLeftArrowCommand::execute()
{
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::CursorLeft, {4});
}

} // namespace nsUserCommand

#include "moc_WSendWordLeftArrowCommand.cpp"

/*
 * Speaks the text of the cell that holds the command. speak needs three things: the current
 * WCellActionTarget to read the cell, the WSpeechManager service to say the text, and the cell
 * itself. The base class calls for speech through speak and gets back whether it began. Static
 * initialisation registers the creator with WDrawableFactory.
 */
#include "WSpeakCellContentsCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"

namespace {
WDrawable* createWSpeakCellContentsCommand(QObject* parent)
{
    return new nsUserCommand::WSpeakCellContentsCommand(parent);
}
const bool registeredWSpeakCellContentsCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSpeakCellContentsCommand")), createWSpeakCellContentsCommand);
} // namespace

namespace nsUserCommand {

WSpeakCellContentsCommand::WSpeakCellContentsCommand(QObject* parent)
    : WAbstractSpeechCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("speakcopied-command")));
}

WSpeakCellContentsCommand::~WSpeakCellContentsCommand() = default;

QString WSpeakCellContentsCommand::shortlistDisplayName() const
{
    return tr("Speak cell text");
}

QString WSpeakCellContentsCommand::displayName() const
{
    return tr("cell text");
}

QString WSpeakCellContentsCommand::commandDescription() const
{
    return tr("Speaks the text visible in the selected cell.");
}

WDrawable* WSpeakCellContentsCommand::createOneOf(QObject* parent) const
{
    return new WSpeakCellContentsCommand(parent);
}

bool WSpeakCellContentsCommand::speak()
{
    WCellActionTarget* target = WCellActionTarget::current();
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    QObject* cell = WCommandCell::holdingCell(this);
    // All three are tested together before the text is read; a missing one counts as speech that
    // didn't start.
    if (!target || !speech || !cell)
        return false;
    const QString text = target->cellText(cell);
    // An empty cell returns false without calling the speech manager; otherwise the manager's own
    // answer is passed on.
    return !text.isEmpty() && speech->say(text, true);
}

} // namespace nsUserCommand

#include "moc_WSpeakCellContentsCommand.cpp"

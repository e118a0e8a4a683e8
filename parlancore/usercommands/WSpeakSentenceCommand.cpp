/*
 * Speaks the sentence at the cursor through the current cell action target, which is looked up
 * afresh when speech starts and again when it ends. speak() reports whether speech began; a later
 * status of false first tells the target that speaking ended and then goes on to the base class.
 */
#include "WSpeakSentenceCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSpeakSentenceCommand(QObject* parent)
{
    return new nsUserCommand::WSpeakSentenceCommand(parent);
}
const bool registeredWSpeakSentenceCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSpeakSentenceCommand")), createWSpeakSentenceCommand);
} // namespace

namespace nsUserCommand {

WSpeakSentenceCommand::WSpeakSentenceCommand(QObject* parent)
    : WAbstractSpeechCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("speaksentence-command")));
}

WSpeakSentenceCommand::~WSpeakSentenceCommand() = default;

QString WSpeakSentenceCommand::shortlistDisplayName() const
{
    return tr("Speak sentence");
}

QString WSpeakSentenceCommand::displayName() const
{
    return tr("sentence");
}

QString WSpeakSentenceCommand::commandDescription() const
{
    return tr("Speaks the text of the sentence containing the cursor (or immediately behind the cursor if the current sentence is empty).");
}

WDrawable* WSpeakSentenceCommand::createOneOf(QObject* parent) const
{
    return new WSpeakSentenceCommand(parent);
}

bool WSpeakSentenceCommand::speak()
{
    // Only speech that really started is waited for.
    WCellActionTarget* target = WCellActionTarget::current();
    // With no target or no cursor this is false and no speech is requested.
    return target && target->hasCursor() && target->speakSentenceAtCursor();
}

void WSpeakSentenceCommand::speechStatusChanged(bool speaking)
{
    // A report that speech began stops here: neither the target nor the base class gets it from
    // this slot.
    if (speaking)
        return;
    // Lets the key input held back while it spoke through.
    if (WCellActionTarget* target = WCellActionTarget::current())
        target->speakingEnded();
    // Reached even when no target is left, so the base class still learns of the end.
    WAbstractSpeechCommand::speechStatusChanged(false);
}

} // namespace nsUserCommand

#include "moc_WSpeakSentenceCommand.cpp"

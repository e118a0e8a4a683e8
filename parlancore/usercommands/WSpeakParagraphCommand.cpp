/*
 * Speaks the paragraph at the document cursor. Unlike the commands that pass text to the speech
 * manager themselves, this one leaves both finding and speaking the paragraph to the current
 * WCellActionTarget. The creator is registered with WDrawableFactory during static initialisation.
 */
#include "WSpeakParagraphCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSpeakParagraphCommand(QObject* parent)
{
    return new nsUserCommand::WSpeakParagraphCommand(parent);
}
const bool registeredWSpeakParagraphCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSpeakParagraphCommand")), createWSpeakParagraphCommand);
} // namespace

namespace nsUserCommand {

WSpeakParagraphCommand::WSpeakParagraphCommand(QObject* parent)
    : WAbstractSpeechCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("speakpara-command")));
}

WSpeakParagraphCommand::~WSpeakParagraphCommand() = default;

QString WSpeakParagraphCommand::shortlistDisplayName() const
{
    return tr("Speak paragraph");
}

QString WSpeakParagraphCommand::displayName() const
{
    return tr("paragraph");
}

QString WSpeakParagraphCommand::commandDescription() const
{
    return tr("Speaks the text of the paragraph containing the cursor (or immediately behind the cursor if the current paragraph is empty).");
}

WDrawable* WSpeakParagraphCommand::createOneOf(QObject* parent) const
{
    return new WSpeakParagraphCommand(parent);
}

bool WSpeakParagraphCommand::speak()
{
    // Only speech that really started is waited for.
    WCellActionTarget* target = WCellActionTarget::current();
    // The order matters: the target is tested before it is used, and the cursor before the
    // paragraph is asked for. The first failure ends the chain with false, and otherwise the
    // target's result is returned.
    return target && target->hasCursor() && target->speakParagraphAtCursor();
}

} // namespace nsUserCommand

#include "moc_WSpeakParagraphCommand.cpp"

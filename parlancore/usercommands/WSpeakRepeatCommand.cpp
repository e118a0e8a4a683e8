/*
 * Speaks the last speech again through the current cell action target. Static initialisation
 * registers a creator with the drawable factory under the class name; speak() later hands the work
 * to the target and reports whether speech began. The command keeps no data of its own.
 */
#include "WSpeakRepeatCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSpeakRepeatCommand(QObject* parent)
{
    return new nsUserCommand::WSpeakRepeatCommand(parent);
}
// The initialiser does the registering; the constant only gives that call a place at namespace
// scope.
const bool registeredWSpeakRepeatCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSpeakRepeatCommand")), createWSpeakRepeatCommand);
} // namespace

namespace nsUserCommand {

WSpeakRepeatCommand::WSpeakRepeatCommand(QObject* parent)
    : WAbstractSpeechCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("speakrepeat-command")));
}

WSpeakRepeatCommand::~WSpeakRepeatCommand() = default;

QString WSpeakRepeatCommand::shortlistDisplayName() const
{
    return tr("Speak repeat");
}

QString WSpeakRepeatCommand::displayName() const
{
    return tr("repeat");
}

QString WSpeakRepeatCommand::commandDescription() const
{
    return tr("Speaks the last spoken speech (i.e. repeats last speech).");
}

WDrawable* WSpeakRepeatCommand::createOneOf(QObject* parent) const
{
    return new WSpeakRepeatCommand(parent);
}

bool WSpeakRepeatCommand::speak()
{
    // Only speech that really started is waited for.
    WCellActionTarget* target = WCellActionTarget::current();
    // Tested left to right: without a target or a cursor nothing is asked to speak and the result
    // is false.
    return target && target->hasCursor() && target->repeatSpeech();
}

void WSpeakRepeatCommand::copyContents(const WDrawable*)
{
    // Nothing to copy: the constructor sets all it has.
}

} // namespace nsUserCommand

#include "moc_WSpeakRepeatCommand.cpp"

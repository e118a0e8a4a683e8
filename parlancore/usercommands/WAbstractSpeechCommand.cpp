/*
 * Runs speech as an asynchronous command: execute starts it through the subclass's speak and then
 * listens to the speech manager. Both early exits and the end of speech go through finishRun, so
 * executionFinished is emitted in each case, possibly while execute is still running.
 */
#include "WAbstractSpeechCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"

namespace nsUserCommand {

WAbstractSpeechCommand::WAbstractSpeechCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setAsynchronous(true);
}

WAbstractSpeechCommand::~WAbstractSpeechCommand() = default;

void WAbstractSpeechCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    if (!target || !target->speechOn() || !speech) {
        finishRun();
        return;
    }
    if (!speak()) {
        finishRun();
        return;
    }
    connect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WAbstractSpeechCommand::speechStatusChanged,
            Qt::UniqueConnection);
}

void WAbstractSpeechCommand::speechStatusChanged(bool speaking)
{
    if (!speaking)
        finishRun();
}

void WAbstractSpeechCommand::finishRun()
{
    // The null slot drops whatever connections this object has to the signal, so later speech
    // cannot finish the command again.
    if (WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>())
        disconnect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, nullptr);
    emit executionFinished();
}

} // namespace nsUserCommand

#include "moc_WAbstractSpeechCommand.cpp"

/*
 * Links the speech actions to slots of the user event manager and keeps them in step with the
 * program's state. Three inputs drive the updates: the speak-after settings decide the check
 * marks, an active environment together with speech being on decides whether the speaking actions
 * are enabled, and the application mode decides whether the speak-after switches are.
 * connectInterface() makes the links and also runs each update once, since signals report only
 * later changes.
 */
#include "WSpeechConnector.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

namespace nsConnectors {

namespace {
const QStringList speakingActionNames = {QStringLiteral("speechSpeakNow"), QStringLiteral("speechRepeat"),
                                         QStringLiteral("voice"), QStringLiteral("speechSpeed")};
// The order must match the checked array in updateActionsOnSpeechSettingsChange(), which pairs
// names with settings by index.
const QStringList speakAfterActionNames = {QStringLiteral("speechAfterLetter"), QStringLiteral("speechAfterWord"),
                                           QStringLiteral("speechAfterSentence")};
} // namespace

WSpeechConnector::WSpeechConnector() = default;
WSpeechConnector::~WSpeechConnector() = default;

void WSpeechConnector::connectInterface()
{
    bindToUserEvents({
        {"speechSpeakNow", "speakCurrentSentence()"},
        {"speechRepeat", "repeatSpeech()"},
        {"speechAfterLetter", "setSpeakAfterLetter(bool)"},
        {"speechAfterWord", "setSpeakAfterWord(bool)"},
        {"speechAfterSentence", "setSpeakAfterSentence(bool)"},
        {"voice", "selectVoice()"},
        {"speechSpeed", "voiceSpeed()"},
        {"speakSentence", "speakCurrentSentence()"},
    });
    updateActionsOnSpeechSettingsChange();
    WUserEventManager* events = WUserEventManager::mgr();
    listen(events, "speechAfterLetterChanged()", "updateActionsOnSpeechSettingsChange()");
    listen(events, "speechAfterWordChanged()", "updateActionsOnSpeechSettingsChange()");
    listen(events, "speechAfterSentenceChanged()", "updateActionsOnSpeechSettingsChange()");
    // An environment may be active already, and no signal would announce it; without this the
    // speaking actions would stay disabled until the next activation.
    m_environmentActive = currentEnvironment() != nullptr;
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "environmentActivated(WEnvironment*)");
    listen(events, "speechOnOffChanged()", "updateActions()");
    if (PellixGuiApp::exists())
        listen(&PellixGuiApp::app(), "applicationModeChanged()", "updateActionsOnApplicationModeChange()");
    updateActions();
    updateActionsOnApplicationModeChange();
}

void WSpeechConnector::sapi4Used(bool isSapi4)
{
    setActionsEnabled({QStringLiteral("voice"), QStringLiteral("speechSpeed")}, isSapi4);
}

void WSpeechConnector::updateActionsOnSpeechSettingsChange()
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    const WSettingsAndDefaults& settings = events->settings();
    // Value i belongs to name i: 0 is letter, 1 is word, 2 is sentence. A fourth name in the list
    // without a fourth value here would make the loop read past the end.
    const bool checked[] = {settings.speechAfterLetter(), settings.speechAfterWord(), settings.speechAfterSentence()};
    for (int i = 0; i < speakAfterActionNames.size(); ++i)
        if (WAction* action = findAction(speakAfterActionNames.at(i)))
            action->setChecked(checked[i]);
}

void WSpeechConnector::environmentActivated(WEnvironment* activated)
{
    m_environmentActive = documentRule(activated);
    updateActions();
}

void WSpeechConnector::updateActions()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // A null event manager counts as speech off, so the actions are disabled and not left as they
    // were.
    setActionsEnabled(speakingActionNames, m_environmentActive && events && events->speechOnOff() == 1);
}

void WSpeechConnector::updateActionsOnApplicationModeChange()
{
    // Without a PellixGuiApp there is no mode to ask, and the switches are enabled.
    setActionsEnabled(speakAfterActionNames, !PellixGuiApp::exists() || PellixGuiApp::app().useMode());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechConnector.cpp"

/*
 * Keeps four speech choices in step with the stored speech type. A click runs actionClicked, which
 * stores the type of the checked action; changes of type, language or program mode run
 * updateActions, which sets check marks and enabled states from the settings. A name's position in
 * the list is its type number, and both directions depend on that order.
 */
#include "WSampledSpeechConnector.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

#include <QActionGroup>

namespace nsConnectors {

namespace {
// In the order of their types: 0 none, 1 long vowels, 2 short vowels,
// 3 the speech engine.
const QStringList sampledActionNames = {QStringLiteral("speechNoSpeech"), QStringLiteral("speechLongVowel"),
                                        QStringLiteral("speechShortVowel"), QStringLiteral("speechUseSpeechAPI")};

// Without an application object the program counts as being in use mode.
bool inUseMode()
{
    return !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
}
} // namespace

WSampledSpeechConnector::WSampledSpeechConnector() = default;
WSampledSpeechConnector::~WSampledSpeechConnector() = default;

void WSampledSpeechConnector::connectInterface()
{
    QList<WAction*> actions;
    for (const QString& name : sampledActionNames)
        if (WAction* action = findAction(name))
            actions << action;
    // The actions exclude one another only when all four were found; those found are connected
    // below in either case.
    if (actions.size() == sampledActionNames.size()) {
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        for (WAction* action : std::as_const(actions))
            group->addAction(action);
    }
    // QAction sends triggered for a user's click but not for setChecked, so the marks set in
    // updateActions do not come back here as clicks.
    for (WAction* action : std::as_const(actions))
        connect(action, &QAction::triggered, this, &WSampledSpeechConnector::actionClicked);
    if (PellixGuiApp::exists())
        listen(&PellixGuiApp::app(), "applicationModeChanged()", "updateActions()");
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        WSettingsAndDefaults* settings = &events->settings();
        listen(settings, "sampledSpeechTypeChanged(WSettingsAndDefaults::SampledSpeechType)", "updateActions()");
        listen(settings, "languageChanged(int)", "updateActions()");
    }
    // Sets the first state, before any of the signals has come.
    updateActions();
}

void WSampledSpeechConnector::updateActions()
{
    const bool use = inUseMode();
    setActionsEnabled(sampledActionNames.mid(1), use);
    WUserEventManager* events = WUserEventManager::mgr();
    if (!use) {
        // Design mode shows no recorded speech; the setting stays.
        WAction* none = findAction(sampledActionNames.at(0));
        if (none && !none->isChecked())
            none->setChecked(true);
        return;
    }
    if (!events)
        return;
    WSettingsAndDefaults& settings = events->settings();
    const int type = int(settings.sampledSpeechType());
    // A stored value outside 1 to 3, such as 7, shows as none.
    const int shown = type >= 1 && type <= 3 ? type : 0;
    for (int i = 0; i < sampledActionNames.size(); ++i)
        if (WAction* action = findAction(sampledActionNames.at(i)))
            action->setChecked(i == shown);
    const bool recorded = events->sampledSpeechAvailable(settings.language());
    // Narrows the enabling done above: without recordings types 1 and 2 go grey, while the speech
    // engine stays available.
    setActionsEnabled({sampledActionNames.at(1), sampledActionNames.at(2)}, recorded);
    // Setting the type reports the change, which runs this again.
    if (!recorded && (type == 1 || type == 2))
        settings.setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(0));
}

void WSampledSpeechConnector::actionClicked()
{
    int type = 0;
    QList<WAction*> choices;
    for (int i = 1; i < sampledActionNames.size(); ++i)
        choices << findAction(sampledActionNames.at(i));
    // If a choice is missing, the type stays 0.
    if (!choices.contains(nullptr)) {
        for (int i = 0; i < choices.size(); ++i)
            if (choices.at(i)->isChecked()) {
                // The list leaves out "none", so index 1, the short vowels, gives type 2.
                type = i + 1;
                break;
            }
    }
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->settings().setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(type));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSampledSpeechConnector.cpp"

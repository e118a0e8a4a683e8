/*
 * Connects the spelling actions and makes the showErrors check mark follow the stored setting. A
 * click on showErrors sends the new state to the user event manager, after which updateActions()
 * reads the setting back, so the setting has the last word over the action. The same method asks
 * for the setting to be switched off when no loaded speller is there to serve it.
 */
#include "WSpellCheckConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeller.h"
#include "WUserEventManager.h"
#include "parlancore.h"

namespace nsConnectors {

namespace {
const QStringList spellActionNames = {QStringLiteral("checkSpelling"), QStringLiteral("showErrors"),
                                      QStringLiteral("editDictionary"), QStringLiteral("editExtraSpell"),
                                      QStringLiteral("learnWord")};
} // namespace

WSpellCheckConnector::WSpellCheckConnector() = default;
WSpellCheckConnector::~WSpellCheckConnector() = default;

void WSpellCheckConnector::connectInterface()
{
    bindToUserEvents({{"checkSpelling", "spellCheck()"}});
    // This action goes through a slot of this class so that updateActions() runs right after the
    // setting is sent.
    if (findAction(QStringLiteral("showErrors")))
        connect(findAction(QStringLiteral("showErrors")), &QAction::triggered, this,
                &WSpellCheckConnector::toggleShowSpellErrors);
    bindToUserEvents({
        {"editDictionary", "editDictionary()"},
        {"editExtraSpell", "editExtraSpell()"},
    });
    listen(WUserEventManager::mgr(), "spellErrorChanged()", "updateActions()");
    if (parlancore::pcl && parlancore::pcl->hasSpeller())
        listen(&parlancore::pcl->speller(), "spellerInitialised()", "updateActions()");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "environmentActivated(WEnvironment*)");
}


void WSpellCheckConnector::toggleShowSpellErrors()
{
    WAction* action = findAction(QStringLiteral("showErrors"));
    if (!action)
        return;
    // A checkable action has already changed its state when triggered() arrives, so isChecked() is
    // the state the user wants. The target is called by name, so a wrong name or parameter type
    // fails only at run time.
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setShowSpellErrors", Q_ARG(bool, action->isChecked()));
    updateActions();
}

void WSpellCheckConnector::environmentActivated(WEnvironment* activated)
{
    setActionsEnabled(spellActionNames, documentRule(activated));
    updateActions();
}

void WSpellCheckConnector::updateActions()
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    if (WAction* show = findAction(QStringLiteral("showErrors")))
        show->setChecked(events->settings().showSpellErrors());
    // The order of the tests matters: each one guards the access made by the next.
    const bool loaded = parlancore::pcl && parlancore::pcl->hasSpeller() && parlancore::pcl->speller().isLoaded();
    // Asking only while the setting is on ends the cycle: once it is off, a change signal that
    // leads back here finds nothing more to do.
    if (!loaded && events->settings().showSpellErrors())
        QMetaObject::invokeMethod(events, "setShowSpellErrors", Q_ARG(bool, false));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSpellCheckConnector.cpp"

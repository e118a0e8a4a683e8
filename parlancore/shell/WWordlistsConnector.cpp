/*
 * Binds the wordlist actions to slots named by string and updates their enabled state from two
 * sources: the activated environment, and the all-user access that the user event manager reports.
 * The document rule covers all three actions, the access flag only newTopicWordList.
 */
#include "WWordlistsConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WWordlistsConnector::WWordlistsConnector() = default;
WWordlistsConnector::~WWordlistsConnector() = default;

void WWordlistsConnector::connectInterface()
{
    bindToUserEvents({
        {"chooseWordlists", "showWordlistsDialog()"},
        {"saveWordlistChanges", "showSaveWordlistChangesDialog()"},
        {"newTopicWordList", "newWordList()"},
    });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    // The signal brings only later changes, so the present access is read from the settings once.
    // Without an event manager this part is skipped.
    setAccess(events->settings().hasAllUserAccess());
    listen(events, "allowAccessChanged(bool)", "setAccess(bool)");
}

void WWordlistsConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("chooseWordlists"), QStringLiteral("saveWordlistChanges"), QStringLiteral("newTopicWordList")}, documentRule(activated));
}

void WWordlistsConnector::setAccess(bool access)
{
    setActionsEnabled({QStringLiteral("newTopicWordList")}, access);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistsConnector.cpp"

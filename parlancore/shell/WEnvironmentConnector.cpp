/*
 * Hands the new, open and save commands for environments to the user event manager. The two save
 * actions are also put under the design rule and follow each environment activation; the new and
 * open actions are bound only.
 */
#include "WEnvironmentConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WEnvironmentConnector::WEnvironmentConnector() = default;
WEnvironmentConnector::~WEnvironmentConnector() = default;

void WEnvironmentConnector::connectInterface()
{
    bindToUserEvents({
        {"saveEnvironment", "saveEnvironment()"},
        {"saveEnvironmentAs", "saveEnvironmentAs()"},
        {"newBlankEnvironment", "newEnvironment()"},
        {"newTemplateEnvironment", "newEnvironmentFromTemplate()"},
        {"openEnvironment", "loadEnvironment()"},
    });
    followDesignRule({QStringLiteral("saveEnvironment"), QStringLiteral("saveEnvironmentAs")});
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "checkSaveActions(WEnvironment*)");
}

// Both save actions get the one answer of documentRule for the activated environment, so they are
// switched together here.
void WEnvironmentConnector::checkSaveActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("saveEnvironment"), QStringLiteral("saveEnvironmentAs")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WEnvironmentConnector.cpp"

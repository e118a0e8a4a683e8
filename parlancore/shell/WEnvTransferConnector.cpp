/*
 * Hands export and import to the user event manager and enables export to suit the environment
 * that has just become active.
 */
#include "WEnvTransferConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WEnvTransferConnector::WEnvTransferConnector() = default;
WEnvTransferConnector::~WEnvTransferConnector() = default;

void WEnvTransferConnector::connectInterface()
{
    bindToUserEvents({
        {"export", "exportEnvironment()"},
        {"import", "importEnvironment()"},
    });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

// Runs on each activation signal; documentRule decides for export, while import is left as it is.
void WEnvTransferConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("export")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WEnvTransferConnector.cpp"

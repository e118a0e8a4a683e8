/*
 * Connects the action for a new grid to the user event manager and keeps its enabled state in step
 * with the active environment. Each environmentActivated signal reaches updateActions(), which
 * applies documentRule() to the environment it carries.
 */
#include "WGridsConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WGridsConnector::WGridsConnector() = default;
WGridsConnector::~WGridsConnector() = default;

void WGridsConnector::connectInterface()
{
    bindToUserEvents({{"newGrid", "createGrid()"}});
    followDesignRule({QStringLiteral("newGrid")});
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WGridsConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("newGrid")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WGridsConnector.cpp"

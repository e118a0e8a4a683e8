/*
 * Binds the page navigation actions to their user event slots and keeps gotoPage in line with the
 * view mode.
 */
#include "WPageNavConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WPageNavConnector::WPageNavConnector() = default;
WPageNavConnector::~WPageNavConnector() = default;

void WPageNavConnector::connectInterface()
{
    bindToUserEvents({
        {"firstPage", "firstPage()"},
        {"nextPage", "nextPage()"},
        {"lastPage", "lastPage()"},
        {"previousPage", "previousPage()"},
        {"gotoPage", "gotoPage()"},
    });
    WUserEventManager* events = WUserEventManager::mgr();
    listen(events, "desktopViewModeChanged(int)", "updateGotoMenu(int)");
    // The signal reports only later changes, so the starting state is taken from the paper layout
    // in the settings.
    if (events)
        updateGotoMenu(events->settings().paperLayout());
}

void WPageNavConnector::updateGotoMenu(int viewMode)
{
    // Modes 0 and 1 enable the action and mode 2 disables it; the other four actions are not
    // affected.
    setActionsEnabled({QStringLiteral("gotoPage")}, viewMode != 2);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WPageNavConnector.cpp"

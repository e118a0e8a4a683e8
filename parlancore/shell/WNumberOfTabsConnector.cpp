/*
 * Ties the numberOfTabs action to its dialog slot and sets anew whether it is enabled when an
 * environment is activated.
 */
#include "WNumberOfTabsConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WNumberOfTabsConnector::WNumberOfTabsConnector() = default;
WNumberOfTabsConnector::~WNumberOfTabsConnector() = default;

void WNumberOfTabsConnector::connectInterface()
{
    bindToUserEvents({{"numberOfTabs", "numberOfTabsDialog()"}});
    // Signal and slot are named as text, so the compiler does not notice when updateActions() is
    // renamed.
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WNumberOfTabsConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("numberOfTabs")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WNumberOfTabsConnector.cpp"

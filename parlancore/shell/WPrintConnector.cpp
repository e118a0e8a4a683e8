/*
 * Ties the print and page set-up actions to slots of the user event manager, and works out their
 * enabled state again each time the window manager reports an activated environment.
 */
#include "WPrintConnector.h"

#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WPrintConnector::WPrintConnector() = default;
WPrintConnector::~WPrintConnector() = default;

void WPrintConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("print"), events, "printViaDialog()");
    bindAction(QStringLiteral("pageSetup"), events, "pageSetup()");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WPrintConnector::updateActions(WEnvironment* activated)
{
    // Both actions share one rule, taken from the environment the signal hands over.
    setActionsEnabled({QStringLiteral("print"), QStringLiteral("pageSetup")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WPrintConnector.cpp"

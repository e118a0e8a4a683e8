/*
 * Binds the design and writing actions to the user event manager's slots that restore the matching
 * interface; it listens to no signal, so the enabled state is not followed here.
 */
#include "WRestoreInterfaceConnector.h"

#include "WUserEventManager.h"

namespace nsConnectors {

WRestoreInterfaceConnector::WRestoreInterfaceConnector() = default;
WRestoreInterfaceConnector::~WRestoreInterfaceConnector() = default;

void WRestoreInterfaceConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("design"), events, "restoreDesignInterface()");
    bindAction(QStringLiteral("writing"), events, "restoreWriteInterface()");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WRestoreInterfaceConnector.cpp"

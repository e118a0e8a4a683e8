#include "WScreenLayoutConnector.h"

#include "WToolBarManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WScreenLayoutConnector::WScreenLayoutConnector() = default;
WScreenLayoutConnector::~WScreenLayoutConnector() = default;

void WScreenLayoutConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    // Without a user event manager the tool-bar service opens it itself.
    QObject* configurator = events ? static_cast<QObject*>(events) : WToolBarManager::mgr();
    bindAction(QStringLiteral("configurator"), configurator, "showConfigurator()");
    bindAction(QStringLiteral("whiteboardMode"), events, "setWhiteboardMode(bool)");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WScreenLayoutConnector.cpp"

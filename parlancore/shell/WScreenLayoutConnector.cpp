#include "WScreenLayoutConnector.h"

#include "WUserEventManager.h"

namespace nsConnectors {

WScreenLayoutConnector::WScreenLayoutConnector() = default;
WScreenLayoutConnector::~WScreenLayoutConnector() = default;

void WScreenLayoutConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("configurator"), events, "showConfigurator()");
    bindAction(QStringLiteral("whiteboardMode"), events, "setWhiteboardMode(bool)");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WScreenLayoutConnector.cpp"

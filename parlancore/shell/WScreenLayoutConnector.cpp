#include "WScreenLayoutConnector.h"

#include "WToolBarManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WScreenLayoutConnector::WScreenLayoutConnector() = default;
WScreenLayoutConnector::~WScreenLayoutConnector() = default;

void WScreenLayoutConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    // The tool-bar service opens the configurator itself when the user
    // event manager does not offer it.
    QObject* configurator = events;
    if (!events || events->metaObject()->indexOfMethod("showConfigurator()") < 0)
        configurator = WToolBarManager::mgr();
    bindAction(QStringLiteral("configurator"), configurator, "showConfigurator()");
    bindAction(QStringLiteral("whiteboardMode"), events, "setWhiteboardMode(bool)");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WScreenLayoutConnector.cpp"

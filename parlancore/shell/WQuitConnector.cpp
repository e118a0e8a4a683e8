#include "WQuitConnector.h"

#include "WUserEventManager.h"

#include <QMainWindow>

namespace nsConnectors {

WQuitConnector::WQuitConnector() = default;
WQuitConnector::~WQuitConnector() = default;

void WQuitConnector::connectInterface()
{
    bindAction(QStringLiteral("quit"), application(), "close()");
    bindAction(QStringLiteral("returntolauncher"), WUserEventManager::mgr(), "returnToLauncher()",
               Qt::QueuedConnection);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WQuitConnector.cpp"

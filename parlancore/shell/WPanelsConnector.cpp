#include "WPanelsConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WPanelsConnector::WPanelsConnector() = default;
WPanelsConnector::~WPanelsConnector() = default;

void WPanelsConnector::connectInterface()
{
    bindToUserEvents({{"choosePanels", "chooseSidePanels()"}});
    followDesignRule({QStringLiteral("choosePanels")});
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WPanelsConnector.cpp"

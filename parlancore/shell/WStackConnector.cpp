#include "WStackConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WStackConnector::WStackConnector() = default;
WStackConnector::~WStackConnector() = default;

void WStackConnector::connectInterface()
{
    bindToUserEvents({
        {"addGrid", "newGridInContainer()"},
        {"addFrame", "newFrameInContainer()"},
    });
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WStackConnector.cpp"

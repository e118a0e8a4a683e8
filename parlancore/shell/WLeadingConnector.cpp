#include "WLeadingConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WLeadingConnector::WLeadingConnector() = default;
WLeadingConnector::~WLeadingConnector() = default;

void WLeadingConnector::connectInterface()
{
    bindToUserEvents({{"leading", "leadingDialog()"}});
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WLeadingConnector.cpp"

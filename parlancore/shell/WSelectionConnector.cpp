/*
 * Ties the selectAll and selectParagraph actions to the user event manager's slots of the same
 * names, and sets whether both are enabled whenever the main window manager reports an activated
 * environment.
 */
#include "WSelectionConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WSelectionConnector::WSelectionConnector() = default;
WSelectionConnector::~WSelectionConnector() = default;

void WSelectionConnector::connectInterface()
{
    bindToUserEvents({
        {"selectAll", "selectAll()"},
        {"selectParagraph", "selectParagraph()"},
    });
    // The slot is named in a string, so the compiler does not notice if it is renamed.
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WSelectionConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("selectAll"), QStringLiteral("selectParagraph")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSelectionConnector.cpp"

/*
 * Binds the paragraph action to its settings dialog and recomputes whether it is available after a
 * window activation or a change of interaction mode.
 */
#include "WParagraphConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WParagraphConnector::WParagraphConnector() = default;
WParagraphConnector::~WParagraphConnector() = default;

void WParagraphConnector::connectInterface()
{
    bindToUserEvents({{"paragraph", "showBasicParagraphSettingsDialog()"}});
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions()");
    listen(WUserEventManager::mgr(), "interactModeChanged(WUserEventManager::InteractMode)", "updateActions()");
}

// Takes no argument because two signals with different arguments lead here; the state is read
// afresh instead. A missing event manager disables the action.
void WParagraphConnector::updateActions()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    setActionsEnabled({QStringLiteral("paragraph")}, events && events->textMode() && currentEnvironment());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WParagraphConnector.cpp"

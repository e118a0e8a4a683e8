/*
 * Binds the textOnTop action to the user event manager and keeps its mark and wording in line with
 * the text position. A click only calls the manager's toggle; the action changes when the style
 * monitor reports the new position. The starting state comes from the settings.
 */
#include "WTextPositionConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WTextPositionConnector::WTextPositionConnector() = default;
WTextPositionConnector::~WTextPositionConnector() = default;

void WTextPositionConnector::connectInterface()
{
    bindToUserEvents({{"textOnTop", "toggleTextOnTop()"}});
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::textOnTopChanged, this,
                &WTextPositionConnector::updateActionsOnStyleChange);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    if (const WUserEventManager* events = WUserEventManager::mgr())
        updateActionsOnStyleChange(events->settings().textOnTop());
}

void WTextPositionConnector::updateActionsOnStyleChange(bool textOnTop)
{
    WAction* action = findAction(QStringLiteral("textOnTop"));
    if (!action)
        return;
    // The mark shows the present state and the wording the opposite one: with the text on top the
    // action is checked and reads "Text below symbols".
    action->setChecked(textOnTop);
    action->setText(textOnTop ? tr("Text below symbols") : tr("Text above symbols"));
}

void WTextPositionConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("textOnTop")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WTextPositionConnector.cpp"

/*
 * Binds the symbol size dialog and the two size step actions to the user event manager, and keeps
 * their enabled state up to date. Activating an environment sets all three by the document rule,
 * while a size reported by the cursor's style monitor decides which of the two steps can still be
 * taken.
 */
#include "WSymbolSizeConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WPicword.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WSymbolSizeConnector::WSymbolSizeConnector() = default;
WSymbolSizeConnector::~WSymbolSizeConnector() = default;

void WSymbolSizeConnector::connectInterface()
{
    bindToUserEvents({
        {"symbolSize", "symbolSizeDialog()"},
        {"incSymSize", "changeGraphicSizeUp()"},
        {"decSymSize", "changeGraphicSizeDown()"},
    });
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::symbolSizeChanged, this,
                &WSymbolSizeConnector::updateActionsSymSizeChange);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WSymbolSizeConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("symbolSize"), QStringLiteral("incSymSize"), QStringLiteral("decSymSize")}, documentRule(activated));
}

void WSymbolSizeConnector::updateActionsSymSizeChange(int size)
{
    WAction* up = findAction(QStringLiteral("incSymSize"));
    WAction* down = findAction(QStringLiteral("decSymSize"));
    if (!up || !down)
        return;
    // Both steps are enabled first, so leaving one limit brings back the action that was disabled
    // there. Without a cursor subdocument both stay enabled.
    up->setEnabled(true);
    down->setEnabled(true);
    const WCursorManager* cursors = WCursorManager::mgr();
    if (!cursors || !cursors->cursorSubdocument())
        return;
    // The size comes as the words store a symbol's height; the limits are
    // the smallest and largest of the symbol size steps.
    const int step = int(size / WUserEventManager::symbolStepUnits + 0.5);
    // A size of exactly 8 steps gives 8.5, cut to 8, so only the way up remains; 9 steps leaves
    // both enabled, and 76 leaves only the way down.
    if (step <= 8)
        down->setEnabled(false);
    if (step >= 76)
        up->setEnabled(false);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolSizeConnector.cpp"

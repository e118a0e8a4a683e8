/*
 * Binds the two indent actions and updates them from two sources: window activation sets both
 * alike, while a change of the paragraph's indent sets each by its own limit. Whichever came last
 * decides.
 */
#include "WParaIndentConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WParaIndentConnector::WParaIndentConnector() = default;
WParaIndentConnector::~WParaIndentConnector() = default;

void WParaIndentConnector::connectInterface()
{
    bindToUserEvents({
        {"increaseIndent", "increaseParaIndent()"},
        {"decreaseIndent", "decreaseParaIndent()"},
    });
    // Without a cursor manager at this moment the connection is not made, and the actions then
    // follow window activation only.
    if (WCursorManager* cursors = WCursorManager::mgr())
        connect(cursors->styleMonitor(), &WCursorStyleMonitor::paraIndentChanged, this,
                &WParaIndentConnector::updateActionsOnStyleChange);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WParaIndentConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("increaseIndent"), QStringLiteral("decreaseIndent")}, documentRule(activated));
}

void WParaIndentConnector::updateActionsOnStyleChange(int indent)
{
    WAction* more = findAction(QStringLiteral("increaseIndent"));
    WAction* less = findAction(QStringLiteral("decreaseIndent"));
    const WUserEventManager* events = WUserEventManager::mgr();
    if (!more || !less || !events)
        return;
    // Both start enabled and each limit then takes one away. With a maximum of 5, indent 0 leaves
    // only increasing, 3 leaves both and 5 leaves only decreasing.
    more->setEnabled(true);
    less->setEnabled(true);
    if (indent == 0)
        less->setEnabled(false);
    if (indent >= events->getMaxIndent())
        more->setEnabled(false);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WParaIndentConnector.cpp"

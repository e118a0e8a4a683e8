/*
 * Ties the showBullets action to the toggleBullet() command and to two sources of state: the style
 * monitor sets its check mark, and the activated environment decides whether it is enabled.
 */
#include "WBulletsConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WBulletsConnector::WBulletsConnector() = default;
WBulletsConnector::~WBulletsConnector() = default;

void WBulletsConnector::connectInterface()
{
    bindToUserEvents({{"showBullets", "toggleBullet()"}});
    // Without the action or a cursor manager only the check mark goes without updates; the
    // enabling below does not depend on either.
    WAction* bullets = findAction(QStringLiteral("showBullets"));
    if (bullets && WCursorManager::mgr())
        connect(WCursorManager::mgr()->styleMonitor(), &WCursorStyleMonitor::paragraphBulletedChanged, bullets,
                &QAction::setChecked);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WBulletsConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("showBullets")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WBulletsConnector.cpp"

#include "WFramesConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WFramesConnector::WFramesConnector() = default;
WFramesConnector::~WFramesConnector() = default;

void WFramesConnector::connectInterface()
{
    bindToUserEvents({
        {"newFrame", "createTray()"},
        {"newButton", "createTrayButton()"},
        {"newTextBox", "createTrayTextBox()"},
    });
    followDesignRule({QStringLiteral("newFrame"), QStringLiteral("newButton"), QStringLiteral("newTextBox")});
    if (WAction* order = findAction(QStringLiteral("frameStackableScanOrder"))) {
        connect(order, &QAction::triggered, this, &WFramesConnector::changeFrameStackableScanOrder);
        order->setEnabled(false);
    }
    listen(WUserEventManager::mgr(), "userDefScanModeChanged(bool)", "frameStackableScanOrderModeChanged(bool)");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WFramesConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("newFrame"), QStringLiteral("newButton"), QStringLiteral("newTextBox")},
                      documentRule(activated));
    if (WAction* order = findAction(QStringLiteral("frameStackableScanOrder")))
        order->setEnabled(order->isEnabled() && documentRule(activated));
}

void WFramesConnector::frameStackableScanOrderModeChanged(bool on)
{
    if (WAction* order = findAction(QStringLiteral("frameStackableScanOrder")))
        order->setChecked(on);
}

void WFramesConnector::changeFrameStackableScanOrder()
{
    if (!findAction(QStringLiteral("frameStackableScanOrder")))
        return;
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setUserDefScanOrder");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WFramesConnector.cpp"

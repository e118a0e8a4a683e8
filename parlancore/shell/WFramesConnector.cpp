/*
 * Connects the commands that create trays, buttons and text boxes, and manages the scan-order
 * action, which applies to one selected tray. followSelectedTray decides on each selection change
 * whether that action is offered. Its check mark follows the mode reported by the user event
 * manager, and triggering it passes the request back there.
 */
#include "WFramesConnector.h"

#include "WAction.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WSelectionManager.h"
#include "WTray.h"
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
        // Off until a selection change finds a single tray.
        order->setEnabled(false);
    }
    listen(WUserEventManager::mgr(), "userDefScanModeChanged(bool)", "frameStackableScanOrderModeChanged(bool)");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    listen(WSelectionManager::mgr(), "selectionChanged()", "followSelectedTray()");
}

void WFramesConnector::followSelectedTray()
{
    WAction* order = findAction(QStringLiteral("frameStackableScanOrder"));
    const WSelectionManager* selection = WSelectionManager::mgr();
    WUserEventManager* events = WUserEventManager::mgr();
    if (!order || !selection)
        return;
    const QList<QPointer<WDrawable>> selected = selection->selection();
    // Exactly one selected stack whose current drawable is a tray qualifies. Two selected stacks,
    // or one showing something else, leave tray null and the action off.
    const auto* stack = selected.size() == 1 ? qobject_cast<WDrawableStack*>(selected.first().data()) : nullptr;
    auto* tray = stack ? qobject_cast<WTray*>(stack->currentDrawable()) : nullptr;
    // Every tray of the environment ends its scan-order mode when the
    // selection moves; the one selected stays offered.
    if (WEnvironment* environment = WEnvironment::current())
        for (WTray* each : environment->findChildren<WTray*>())
            if (each->userDefScanOrderMode())
                each->frameStackableSelectionFocusChanged();
    // The same tray can be selected many times, and UniqueConnection keeps its signal from being
    // connected again each time. The connection is not undone here when the selection moves on.
    if (tray && events)
        connect(tray, &WTray::userDefScanModeChanged, events, &WUserEventManager::userDefScanModeChangedWrapper,
                Qt::UniqueConnection);
    order->setEnabled(tray != nullptr);
}

void WFramesConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("newFrame"), QStringLiteral("newButton"), QStringLiteral("newTextBox")},
                      documentRule(activated));
    if (WAction* order = findAction(QStringLiteral("frameStackableScanOrder")))
        order->setEnabled(order->isEnabled() && documentRule(activated));
}

// Setting the check mark emits toggled but not triggered, so it does not start
// changeFrameStackableScanOrder again.
void WFramesConnector::frameStackableScanOrderModeChanged(bool on)
{
    if (WAction* order = findAction(QStringLiteral("frameStackableScanOrder")))
        order->setChecked(on);
}

void WFramesConnector::changeFrameStackableScanOrder()
{
    if (!findAction(QStringLiteral("frameStackableScanOrder")))
        return;
    // The slot is looked up by name at run time, so renaming it would not be noticed by the
    // compiler.
    if (WUserEventManager* events = WUserEventManager::mgr())
        QMetaObject::invokeMethod(events, "setUserDefScanOrder");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WFramesConnector.cpp"

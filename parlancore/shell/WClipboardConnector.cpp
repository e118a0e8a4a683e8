/*
 * Connects the clipboard and delete actions to the clipboard manager and the user event manager,
 * then keeps their enabled state current. Cut, copy and paste follow the activated environment,
 * while duplicate and delete follow the interaction mode. Copying as a picture also gets a fixed
 * shortcut through a hidden helper action.
 */
#include "WClipboardConnector.h"

#include "WAction.h"
#include "WClipboardManager.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"

#include <QMainWindow>

namespace nsConnectors {

WClipboardConnector::WClipboardConnector() = default;
WClipboardConnector::~WClipboardConnector() = default;

void WClipboardConnector::connectInterface()
{
    WClipboardManager* clipboard = WClipboardManager::mgr();
    bindAction(QStringLiteral("clipboardCut"), clipboard, "clipboardCut()");
    bindAction(QStringLiteral("clipboardCopy"), clipboard, "clipboardCopy()");
    bindAction(QStringLiteral("clipboardPaste"), clipboard, "clipboardPaste()");
    bindAction(QStringLiteral("clipboardImageCopy"), clipboard, "clipboardImageCopy()");
    // Duplicate copies the selected drawables beside them, as delete
    // removes them: both only in object mode.
    bindAction(QStringLiteral("clipboardDuplicate"), clipboard, "clipboardDuplicate()");
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("deleteDrawables"), events, "deleteObjects()");

    // The signal below tells only of later changes, so the mode in force now has to be applied by
    // hand.
    if (events)
        setActionsEnabled({QStringLiteral("clipboardDuplicate")}, events->interactMode() == WUserEventManager::ArrowMode);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    listen(events, "interactModeChanged(WUserEventManager::InteractMode)",
           "updateActionsOnInteractModeChange(WUserEventManager::InteractMode)");
    // The signal is looked up by name at run time, and the connection is made only when the
    // interface manager has it. Delete then has two sources for its enabled state, this signal and
    // the interaction mode; the last one to arrive wins.
    if (WAction* remove = findAction(QStringLiteral("deleteDrawables"))) {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        if (interface && interface->metaObject()->indexOfSignal("enableDesignInterface(bool)") >= 0)
            connect(interface, SIGNAL(enableDesignInterface(bool)), remove, SLOT(setEnabled(bool)));
    }

    // Ctrl+Shift+C always copies as a picture, whatever the interface gives
    // the visible action.
    const QKeySequence pictureCopy(QStringLiteral("Ctrl+Shift+C"));
    if (WAction* image = findAction(QStringLiteral("clipboardImageCopy"))) {
        // Two enabled actions with the same shortcut in one window are ambiguous to Qt and neither
        // would be triggered, so no helper is made when the visible action already has these keys.
        if (image->shortcut() != pictureCopy) {
            auto* shortcut = new QAction(this);
            shortcut->setShortcut(pictureCopy);
            // A shortcut works only once its action is added to a widget or to the application;
            // being a child of this connector is not enough.
            if (WMainWindowManager* windows = WMainWindowManager::mgr(); windows && windows->mainWindow())
                windows->mainWindow()->addAction(shortcut);
            else if (application())
                application()->addAction(shortcut);
            // Signal to signal: whatever listens to the visible action runs, with no second
            // binding to keep in step.
            connect(shortcut, &QAction::triggered, image, &QAction::triggered);
        }
    }
}

void WClipboardConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("clipboardCut"), QStringLiteral("clipboardCopy"),
                       QStringLiteral("clipboardPaste")},
                      documentRule(activated));
}

void WClipboardConnector::updateActionsOnInteractModeChange(WUserEventManager::InteractMode mode)
{
    setActionsEnabled({QStringLiteral("deleteDrawables"), QStringLiteral("clipboardDuplicate")},
                      mode == WUserEventManager::ArrowMode);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WClipboardConnector.cpp"

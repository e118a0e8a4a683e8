/*
 * Switches the program between use and design mode from three actions and keeps those actions
 * enabled to match. connectInterface routes the actions and the application's own mode signal to
 * changeApplicationMode, which tells them apart by sender(). Access and interface changes go
 * straight to manageDesignModeActions, which works everything out afresh from the present state
 * and so needs no argument.
 */
#include "WDesignConnector.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WEnvironment.h"
#include "WInterfaceManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WDesignConnector::WDesignConnector() = default;
WDesignConnector::~WDesignConnector() = default;

void WDesignConnector::connectInterface()
{
    bindAction(QStringLiteral("designModeConfirm"), this, "changeApplicationMode()", Qt::QueuedConnection);
    bindAction(QStringLiteral("designMode"), this, "changeApplicationMode()", Qt::QueuedConnection);
    bindAction(QStringLiteral("exitDesigner"), this, "changeApplicationMode()", Qt::QueuedConnection);
    listen(WUserEventManager::mgr(), "allowAccessChanged(bool)", "manageDesignModeActions()");
    // Queued, so the slot runs later from the event loop and not inside the call that changes the
    // mode. The sender is then the application, not an action, so the slot only re-applies the
    // rule.
    if (PellixGuiApp::exists())
        connect(&PellixGuiApp::app(),
                qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                    &PellixGuiApp::applicationModeChanged),
                this, &WDesignConnector::changeApplicationMode, Qt::QueuedConnection);
    listen(WInterfaceManager::mgr(), "enableDesignInterface(bool)", "manageDesignModeActions()");
    // Sets the starting state: called directly and not by one of the actions, it falls through to
    // manageDesignModeActions.
    changeApplicationMode();
}

void WDesignConnector::changeApplicationMode()
{
    WAction* confirm = findAction(QStringLiteral("designModeConfirm"));
    WAction* design = findAction(QStringLiteral("designMode"));
    WAction* exit = findAction(QStringLiteral("exitDesigner"));
    if (!confirm || !design || !exit || !PellixGuiApp::exists())
        return;
    PellixGuiApp& app = PellixGuiApp::app();
    const QObject* from = sender();
    // Entering counts only in use mode and leaving only in design mode, so a second queued click
    // that arrives once the mode has changed starts no further switch.
    if ((from == design || from == confirm) && app.useMode()) {
        confirm->setEnabled(false);
        design->setEnabled(false);
        exit->setEnabled(true);
        app.setApplicationMode(PellixGuiApp::DesignMode);
    } else if (from == exit && app.designMode()) {
        confirm->setEnabled(true);
        design->setEnabled(true);
        exit->setEnabled(false);
        app.setApplicationMode(PellixGuiApp::UseMode);
    } else {
        manageDesignModeActions();
    }
}

void WDesignConnector::manageDesignModeActions()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // A writing document has nothing to design: design needs full access
    // and either no window at all or an environment that is more than a
    // document.
    const WEnvironment* environment = WEnvironment::current();
    // Without an event manager nothing is allowed. With full access, having no environment allows
    // design, while a document-only one forbids it.
    const bool allowed = events && events->hasAllUserAccess() && (!environment || !environment->isDocumentOnly());
    setActionsEnabled({QStringLiteral("designModeConfirm"), QStringLiteral("designMode")}, allowed);
    setActionsEnabled({QStringLiteral("exitDesigner")}, PellixGuiApp::exists() && PellixGuiApp::app().designMode());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WDesignConnector.cpp"

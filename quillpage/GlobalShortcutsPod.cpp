/*
 * Gives a window an action whose application-wide shortcut flips the program between use and
 * design mode.
 */
#include "GlobalShortcutsPod.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"

#include <QAction>
#include <QMainWindow>

GlobalShortcutsPod::GlobalShortcutsPod() = default;
GlobalShortcutsPod::~GlobalShortcutsPod() = default;

void GlobalShortcutsPod::createGlobalShortcuts(QMainWindow* window)
{
    W_CALLSTACK("GlobalShortcutsPod::createGlobalShortcuts");
    if (!window)
        return;
    auto* toggle = new QAction(window);
    toggle->setObjectName(QStringLiteral("toggleEnvironmentMode"));
    toggle->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    toggle->setShortcutContext(Qt::ApplicationShortcut);
    // The action sits in no menu, so it must be added to a widget for its shortcut to work.
    window->addAction(toggle);
    connect(toggle, &QAction::triggered, this, &GlobalShortcutsPod::toggleEnvironmentMode);
}

void GlobalShortcutsPod::toggleEnvironmentMode()
{
    W_CALLSTACK("GlobalShortcutsPod::toggleEnvironmentMode");
    // Checked first because app() hands back a reference, which leaves no null to test.
    if (!PellixGuiApp::exists())
        return;
    PellixGuiApp& app = PellixGuiApp::app();
    app.setApplicationMode(app.designMode() ? PellixGuiApp::UseMode : PellixGuiApp::DesignMode);
}

#include "moc_GlobalShortcutsPod.cpp"

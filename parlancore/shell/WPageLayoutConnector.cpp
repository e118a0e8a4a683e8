/*
 * Keeps three layout actions and the view mode of the current desktop in step. A click goes
 * through the signal mapper as a number to setViewModeFromInteger(), which asks the event manager
 * for the change. The marks are set on the way back, in updateActionsOnViewModeChange(), when the
 * new mode is reported.
 */
#include "WPageLayoutConnector.h"

#include "WAction.h"
#include "WDesktop.h"
#include "WMainWindowManager.h"
#include "WPrintManager.h"
#include "WUserEventManager.h"

#include <QDebug>
#include <QSignalMapper>

namespace nsConnectors {

namespace {
// The position of a name is its view mode, both when clicks are mapped and when marks are set, so
// the order must not change.
const char* const layoutActionNames[] = {"pageBreakLayout", "printLayout", "continuousLayout"};
} // namespace

WPageLayoutConnector::WPageLayoutConnector() : m_mapper(new QSignalMapper(this)) {}

WPageLayoutConnector::~WPageLayoutConnector() = default;

void WPageLayoutConnector::connectInterface()
{
    for (int mode = 0; mode < 3; ++mode) {
        WAction* action = findAction(QString::fromLatin1(layoutActionNames[mode]));
        if (!action)
            continue;
        // map() without an argument finds the action through sender(), so the action has to be
        // connected to the mapper directly.
        connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, mode);
    }
    // Gives the group a mark before a mode has been reported.
    if (WAction* pageBreak = findAction(QStringLiteral("pageBreakLayout")))
        pageBreak->setChecked(true);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WPageLayoutConnector::setViewModeFromInteger);
    WUserEventManager* events = WUserEventManager::mgr();
    listen(events, "desktopViewModeChanged(int)", "updateActionsOnViewModeChange(int)");
    listen(events, "desktopViewModeStartup(int)", "setViewModeFromInteger(int)");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)",
           "setViewModeFromWindowsActivation(WEnvironment*)");
}

void WPageLayoutConnector::setViewModeFromInteger(int mode)
{
    // The manager lays out the current document's pages and announces the
    // layout, which sets the marks; without a document nothing changes.
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->changeViewMode(mode);
}

void WPageLayoutConnector::updateActionsOnViewModeChange(int mode)
{
    WAction* actions[3] = {};
    // Without all three actions no mark is touched, so the group is not updated halfway.
    for (int i = 0; i < 3; ++i)
        if (!(actions[i] = findAction(QString::fromLatin1(layoutActionNames[i]))))
            return;
    // An unknown mode, such as 3, leaves the present marks as they are.
    if (mode < 0 || mode > 2) {
        qWarning("Unknown view mode reported");
        return;
    }
    // Mode 1 gives false, true, false. setChecked() does not emit triggered(), so setting the
    // marks does not start another mode change.
    for (int i = 0; i < 3; ++i)
        actions[i]->setChecked(i == mode);
}

// The environment passed in is not used; the mode comes from the print manager's current desktop.
// If there is none, the marks stay as they were.
void WPageLayoutConnector::setViewModeFromWindowsActivation(WEnvironment*)
{
    // The marks show the layout of the document now in front.
    if (const WDesktop* desktop = WPrintManager::currentDesktop())
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->changeViewMode(desktop->viewMode());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WPageLayoutConnector.cpp"

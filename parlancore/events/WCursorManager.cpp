#include "WCursorManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WUserEventManager.h"

WCursorManager* WCursorManager::mgr()
{
    return WServiceRegistry::get<WCursorManager>();
}

WCursorManager::WCursorManager(QObject* parent) : QObject(parent) {}

WCursorManager::~WCursorManager() = default;

void WCursorManager::handleInteractModeChange()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->textMode())
        m_focusLost = false;
    else
        clearCursor();
}

void WCursorManager::clearCursor()
{
    // The cursor is held only inside a text region; with none there is no
    // position to clear.
}

void WCursorManager::recheckStyles()
{
    // The styles are read at the cursor's position; with no position there
    // is nothing to re-read.
}

// The meta-object code of this class, compiled with it.
#include "moc_WCursorManager.cpp"

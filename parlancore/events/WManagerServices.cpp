#include "WManagerServices.h"

#include "WCursorManager.h"
#include "WInputManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QUndoCommand>

WManagerServices::WManagerServices(QObject* parent) : QObject(parent) {}

WManagerServices::~WManagerServices() = default;

void WManagerServices::action(QUndoCommand* command)
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->action(command);
    else
        WDrawableServices::action(command);
}

void WManagerServices::macroBegin(const QString& text)
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroBegin(text);
}

void WManagerServices::macroEnd()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroEnd();
}

bool WManagerServices::processInput(QKeyEvent* event)
{
    return WInputManager::mgr()->processInput(event);
}

bool WManagerServices::ctrlPressed() const
{
    return WInputManager::mgr()->ctrlPressed();
}

bool WManagerServices::altPressed() const
{
    return WInputManager::mgr()->altPressed();
}

bool WManagerServices::shiftPressed() const
{
    return WInputManager::mgr()->shiftPressed();
}

bool WManagerServices::altGrPressed() const
{
    return WInputManager::mgr()->altGrPressed();
}

int WManagerServices::interactMode() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    return events ? int(events->interactMode()) : 1;
}

WDrawable* WManagerServices::firstTextInputParent()
{
    WCursorManager* cursor = WCursorManager::mgr();
    return cursor ? cursor->firstTextInputParent() : nullptr;
}

#include "moc_WManagerServices.cpp"

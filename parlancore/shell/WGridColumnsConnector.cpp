/*
 * Wires the three column actions to the user event manager and switches them on or off together.
 * The decision combines the table passed in with the cursor position, so it depends on the cursor
 * manager as well as on the argument.
 */
#include "WGridColumnsConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WMainWindowManager.h"
#include "WTable.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WGridColumnsConnector::WGridColumnsConnector() = default;
WGridColumnsConnector::~WGridColumnsConnector() = default;

void WGridColumnsConnector::connectInterface()
{
    bindToUserEvents({
        {"addColumnLeft", "addGridColumnLeft()"},
        {"addColumnRight", "addGridColumnRight()"},
        {"deleteColumn", "deleteGridColumn()"},
    });
    followDesignRule({QStringLiteral("addColumnLeft"), QStringLiteral("addColumnRight"), QStringLiteral("deleteColumn")});
    WAbstractGridConnector::connectInterface();
}

void WGridColumnsConnector::setActionsEnabled(WTable* table)
{
    const WCursorManager* cursors = WCursorManager::mgr();
    // True for a valid cursor position with no table at it. In that case the actions are enabled
    // even when table is null; otherwise the table needs at least one selected cell.
    const bool outsideGrids = !tableAtCursor() && cursors && cursors->cursorPosition().isValid();
    const bool enabled = outsideGrids || (table && !table->selectedCells().isEmpty());
    WInterfaceConnector::setActionsEnabled({QStringLiteral("addColumnLeft"), QStringLiteral("addColumnRight"), QStringLiteral("deleteColumn")}, enabled);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WGridColumnsConnector.cpp"

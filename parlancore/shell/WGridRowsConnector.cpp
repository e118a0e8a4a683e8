/*
 * Wires the three row actions to the user event manager and gives them one common enabled state.
 * That state comes from the table's selection or, where no table lies at the cursor, from the
 * cursor position alone.
 */
#include "WGridRowsConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WMainWindowManager.h"
#include "WTable.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WGridRowsConnector::WGridRowsConnector() = default;
WGridRowsConnector::~WGridRowsConnector() = default;

void WGridRowsConnector::connectInterface()
{
    bindToUserEvents({
        {"addRowAbove", "addGridRowAbove()"},
        {"addRowBelow", "addGridRowBelow()"},
        {"deleteRow", "deleteGridRow()"},
    });
    followDesignRule({QStringLiteral("addRowAbove"), QStringLiteral("addRowBelow"), QStringLiteral("deleteRow")});
    WAbstractGridConnector::connectInterface();
}

void WGridRowsConnector::setActionsEnabled(WTable* table)
{
    const WCursorManager* cursors = WCursorManager::mgr();
    // The manager is tested before its position is read, so without one this is false and the
    // selection decides: a table with no selected cells, or no table, leaves all three actions
    // off.
    const bool outsideGrids = !tableAtCursor() && cursors && cursors->cursorPosition().isValid();
    const bool enabled = outsideGrids || (table && !table->selectedCells().isEmpty());
    WInterfaceConnector::setActionsEnabled({QStringLiteral("addRowAbove"), QStringLiteral("addRowBelow"), QStringLiteral("deleteRow")}, enabled);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WGridRowsConnector.cpp"

/*
 * Wires the four cell actions to the user event manager by slot name and decides which of them a
 * given table allows. Connecting happens once through connectInterface(); setActionsEnabled() then
 * applies a separate condition to each kind of action.
 */
#include "WGridCellsConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WMainWindowManager.h"
#include "WTable.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WGridCellsConnector::WGridCellsConnector() = default;
WGridCellsConnector::~WGridCellsConnector() = default;

void WGridCellsConnector::connectInterface()
{
    bindToUserEvents({
        {"mergeCells", "mergeGridCells()"},
        {"tidyCells", "tidyGridCells()"},
        {"splitCells", "splitGridCells()"},
        {"expandToFit", "expandToFitGridCells()"},
    });
    followDesignRule({QStringLiteral("mergeCells"), QStringLiteral("tidyCells"), QStringLiteral("splitCells"), QStringLiteral("expandToFit")});
    WAbstractGridConnector::connectInterface();
}

void WGridCellsConnector::setActionsEnabled(WTable* table)
{
    // The base class name is needed because this override hides the overload taking a list of
    // names. With one cell selected, tidying and expanding are on but merging is off; a null table
    // switches all four off.
    WInterfaceConnector::setActionsEnabled({QStringLiteral("tidyCells"), QStringLiteral("expandToFit")}, table != nullptr);
    WInterfaceConnector::setActionsEnabled({QStringLiteral("mergeCells")}, table && table->selectedCells().size() > 1);
    WInterfaceConnector::setActionsEnabled({QStringLiteral("splitCells")}, table && table->canSplit());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WGridCellsConnector.cpp"

/*
 * Supplies the builder functions that grids and trays call for their switch scanners. For a grid,
 * the scan mode decides the order of the cells and whether they are scanned singly or in groups; a
 * tray's cells come ready ordered. In both cases the cells are turned into their scan adapters and
 * handed to a cell scanner.
 */
#include "WSwitchScannerFactory.h"

#include "WAccessibilityStore.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridCellScanAdapter.h"
#include "WGridCellScanner.h"
#include "WGroupScanner.h"
#include "WAccessibilityManager.h"
#include "WScanController.h"
#include "WTray.h"

namespace {
// Cells without a scan adapter are left out; the others keep their order.
QList<WScannableCell*> scannableCells(const QList<WGridCell*>& cells)
{
    QList<WScannableCell*> list;
    for (WGridCell* c : cells) {
        if (WGridCellScanAdapter* adapter = WGridCellScanAdapter::of(c))
            list.append(adapter);
    }
    return list;
}

WGridCellScanner* cellScannerOver(const QList<WGridCell*>& cells, QObject* parent)
{
    auto* scanner = new WGridCellScanner(parent);
    scanner->setScanList(scannableCells(cells));
    return scanner;
}
} // namespace

void WSwitchScannerFactory::install()
{
    WGrid::setScannerBuilder(&WSwitchScannerFactory::buildGridScanner);
    WTray::setScannerBuilder(&WSwitchScannerFactory::buildTrayScanner);
}

void WSwitchScannerFactory::uninstall()
{
    WGrid::setScannerBuilder(nullptr);
    WTray::setScannerBuilder(nullptr);
}

QObject* WSwitchScannerFactory::buildGridScanner(WGrid* grid)
{
    if (!grid)
        return nullptr;
    // A current controller decides the mode; without one the accessibility manager's setting does,
    // and without either the scan is horizontal.
    WScanController::ScanMode mode = WScanController::HorizontalScan;
    if (WScanController* controller = WScanController::current()) {
        mode = controller->scanMode();
    } else if (WAccessibilityManager* manager = WAccessibilityManager::mgr()) {
        // The program's switch settings: the grid follows a change of order.
        mode = WScanController::ScanMode(int(manager->scanMode()));
        // The builder may run again for the same grid, and the unique connection keeps a mode
        // change from calling createSwitchScanner() several times.
        QObject::connect(manager, &WAccessibilityManager::scanModeChanged, grid, &WGrid::createSwitchScanner,
                         Qt::UniqueConnection);
    }
    if (mode == WScanController::RowColumnScan || mode == WScanController::ColumnRowScan) {
        QList<QList<WGridCell*>> groups;
        if (mode == WScanController::RowColumnScan)
            grid->scanRowCol(groups);
        else
            grid->scanColRow(groups);
        // Each group gets its own cell scanner, owned by the group scanner, which the grid owns in
        // turn. Three rows of four scannable cells give a group scanner with three children of
        // four cells each.
        auto* scanner = new WGroupScanner(grid);
        WGroupScanner::ScannerList children;
        for (const QList<WGridCell*>& group : std::as_const(groups))
            children.append(cellScannerOver(group, scanner));
        scanner->setScannerList(children);
        return scanner;
    }
    QList<WGridCell*> cells;
    // Any mode other than vertical that reaches this point is scanned horizontally.
    if (mode == WScanController::VerticalScan)
        grid->scanVertical(cells);
    else
        grid->scanHorizontal(cells);
    return cellScannerOver(cells, grid);
}

QObject* WSwitchScannerFactory::buildTrayScanner(WTray* tray, const QList<WGridCell*>& scanList)
{
    return tray ? cellScannerOver(scanList, tray) : nullptr;
}

#pragma once
#include <QList>

class QObject;
class WGrid;
class WGridCell;
class WTray;

// Makes the switch scanners of grids and trays. The document model asks
// for them through the builders install() puts in place: a grid gets the
// scanner of the controller's scan mode over its scannable cells, a tray
// one cell scanner over its scan list.
class WSwitchScannerFactory
{
public:
    // Puts the builders in place (again: harmless).
    static void install();
    // Takes them away; grids and trays keep the scanners they have.
    static void uninstall();

    // The scanner for the grid in the current scan mode (a cell scanner,
    // or a group scanner over one cell scanner per row or column that has
    // scannable cells), a child of the grid.
    static QObject* buildGridScanner(WGrid* grid);
    // A cell scanner over the cells in the order given, a child of the tray.
    static QObject* buildTrayScanner(WTray* tray, const QList<WGridCell*>& scanList);
};

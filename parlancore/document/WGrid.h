#pragma once
#include "WFrameTable.h"

#include <QList>
#include <QPointer>
#include <functional>

class WGridCell;

// The frame table of grid cells that environments show in their stacks: a
// user fills its cells with words and pictures, clicks run the cells'
// actions, and a switch user operates it by scanning. On top of the frame
// table it gives the scan orders of its cells, moves the text cursor to
// the next cell on a tab, pushes display defaults into every cell's text,
// remembers and restores its cell selection, fills its stack and scales
// the stack's other contents when rows or columns come and go.
//
// The switch scanners live with the environments above; they install a
// builder that makes the scanner for the current scan mode from the scan
// orders given here.
class WGrid : public WFrameTable
{
    Q_OBJECT
public:
    // Makes the scanner for a grid (null: keep the one it has).
    using ScannerBuilder = std::function<QObject*(WGrid* grid)>;
    static void setScannerBuilder(ScannerBuilder builder);

    explicit WGrid(QObject* parent = nullptr);
    WGrid(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
          const QList<double>& rowHeights, WGridCell* templateCell);
    WGrid(QObject* parent, int columns, int rows, int cellWidth, int cellHeight, WGridCell* templateCell);
    ~WGrid() override;

    // The scan orders: the scannable cells, each once, row by row or column
    // by column; and the groups of row/column and column/row scanning, one
    // per row (column) that has a cell not taken by an earlier group.
    void scanHorizontal(QList<WGridCell*>& cells) const;
    void scanVertical(QList<WGridCell*>& cells) const;
    void scanRowCol(QList<QList<WGridCell*>>& groups) const;
    void scanColRow(QList<QList<WGridCell*>>& groups) const;
    static bool alreadyInserted(const WGridCell* cell, const QList<QList<WGridCell*>>& groups);

    // Every distinct grid cell, row by row.
    QList<WGridCell*> gridCells() const;
    // Moves the text cursor to the start of the cell after the one holding
    // it (the first after the last).
    void focusNextCell();
    void updateShowSymbols(bool show);
    void updateDefaultsForDocs(bool seePlurals, bool seeErEst, bool seeTense, bool seeInColor, int skinTone,
                               const QColor& lineColor, bool seePronouns, bool seeDims, bool seeDemos);
    void storeSelectedCells();
    void restoreSelectedCells();
    QList<QPointer<WDocumentFrame>> storedSelection() const { return m_storedSelection; }

    double getContainerAspectRow(int row, bool referenceAtIndex) override;
    double getContainerAspectCol(int column, bool referenceAtIndex) override;
    double getContainerAspectDeleteCol(int column) override;
    double getContainerAspectDeleteRow(int row) override;
    void fillContainer() override;

    void finalizeLoad() override;
    void addDefaultCommands() override;
    // A grid of the same layout that keeps the text and actions (less the
    // go-to action) of this grid's selected cells; the other cells are new.
    WAbstractStackable* makeExtra() const override;
    void prepareAfterStackLoad() override { scaleFrames(); }
    WDecorations* decorationsInStack(QObject* parent, WDrawable* stack) const override;
    WDrawable* createOneOf(QObject* parent) const override { return new WGrid(parent); }

public slots:
    void changeInteractMode(int mode);
    void doRecreateSwitchScanner();
    void createSwitchScanner();

protected:
    void copyContents(const WDrawable* source) override;

private:
    void connectGrid();
    void scanLines(bool byRows, QList<WGridCell*>& cells) const;
    void scanGroups(bool byRows, QList<QList<WGridCell*>>& groups) const;
    double containerAspect(bool rows, int index, bool inserting, bool referenceAtIndex) const;

    QList<QPointer<WDocumentFrame>> m_storedSelection;
};

#pragma once
#include "WTable.h"

class WDocumentFrame;

// A table whose cells are document frames: rows and columns of bordered
// text boxes, some merged to cover several positions. It makes its cells
// from a template cell, keeps each cell's covered positions, tracks which
// cells are selected (through the frames' highlight), finds the current
// row and column from the text cursor or the selection, inserts and
// deletes rows and columns keeping the table's total size, splits merged
// cells and evens out the text sizes of its cells. Grids derive from it.
class WFrameTable : public WTable
{
    Q_OBJECT
public:
    explicit WFrameTable(QObject* parent = nullptr);
    WFrameTable(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
                const QList<double>& rowHeights, WDocumentFrame* templateCell);
    WFrameTable(QObject* parent, int columns, int rows, int cellWidth, int cellHeight, WDocumentFrame* templateCell);
    ~WFrameTable() override;

    bool tidy() const { return m_tidy; }

    // The current cell's position, -1 for none: the cell holding the text
    // cursor in text mode, else the last row holding a selected cell and
    // its first selected column.
    void getCurrentRowCol(int* row, int* column) const;
    void insertRowAbove();
    void insertRowBelow();
    void insertColLeft();
    void insertColRight();
    // Inserts a row that gets the index (0 to the row count); the reference
    // row whose size the new one takes is the one at the index or before it.
    void insertRow(int index, bool referenceAtIndex, WDocumentFrame* currentCell);
    void insertColumn(int index, bool referenceAtIndex, WDocumentFrame* currentCell);
    // False, changing nothing, when a merged cell crosses the row (column)
    // or it is the last one.
    bool deleteRow(int row);
    bool deleteColumn(int column);
    bool deleteCurrentRow();
    bool deleteCurrentColumn();
    void splitCells();
    void setFrameExtents();
    void expandToFit();
    void tidyTable();
    void scaleFrames();
    void setFramesToScale() {}
    WDocumentFrame* getSmallestSizes(int* symbolSize, int* fontSize) const;
    bool isInSubDoc(const QPoint& point) const override;

    QList<WDrawable*> selectedCells() const override;
    bool canSplit() const override;
    WDrawable* mergeCellContents(int c1, int r1, int c2, int r2) override;
    void repositionCells() override;
    void highlightCells(int c1, int r1, int c2, int r2) override;

    void finalizeLoad() override;
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WFrameTable(parent); }

    // The factor by which the existing rows (columns) are scaled when one
    // is inserted or deleted; a grid makes room in its stack with it.
    virtual double getContainerAspectRow(int row, bool referenceAtIndex);
    virtual double getContainerAspectCol(int column, bool referenceAtIndex);
    virtual double getContainerAspectDeleteCol(int column);
    virtual double getContainerAspectDeleteRow(int row);
    virtual void fillContainer() {}

signals:
    void tableLayoutChanged();

public slots:
    void clearCellSelection() override;

protected:
    void copyContents(const WDrawable* source) override;
    bool isHighlightedAt(int column, int row) const override;
    bool isTableCell(const WDrawable* child) const override;
    // The layout has changed once the merge is done, not when the kept
    // cell is chosen: a scanner rebuilt then would still see the old cells.
    void cellsMerged() override { emit tableLayoutChanged(); }
    // A new cell like the template, with its text and send action, for a
    // position of the given size.
    WDocumentFrame* makeCell(WDocumentFrame* templateCell, const QSize& size, WDocumentFrame* currentCell);
    void adoptCell(WDocumentFrame* cell, int column, int row);

private:
    void insertLine(bool rows, int index, bool referenceAtIndex, WDocumentFrame* currentCell);
    bool deleteLine(bool rows, int index);
    // The cells the text sizing works on: the selected ones, or all, a
    // merged cell once per position.
    QList<WDocumentFrame*> consideredCells() const;
    void buildFromTemplate(WDocumentFrame* templateCell, bool uniform, int cellWidth, int cellHeight);

    bool m_tidy = false;
};

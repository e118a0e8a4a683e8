#pragma once
#include "WAbstractStackable.h"

#include <QList>
#include <QMap>
#include <QPointer>

// A drawable that lays child cells out on a grid of columns and rows: the
// column widths and row heights, a position map from (column, row) to the
// cell covering it (a merged cell covers a block of positions), placing,
// resizing and merging. The frame tables and grids of documents and
// environments derive from it and bring real cells and cell selection.
class WTable : public WAbstractStackable
{
    Q_OBJECT
public:
    using RowMap = QMap<int, QPointer<WDrawable>>;

    explicit WTable(QObject* parent = nullptr);
    WTable(QObject* parent, int columns, int rows, double columnWidth, double rowHeight);
    WTable(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
           const QList<double>& rowHeights);
    ~WTable() override;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    void setRows(int rows) { m_rows = rows; }
    void setColumns(int columns) { m_columns = columns; }
    const QList<double>& colWidths() const { return m_colWidths; }
    const QList<double>& rowHeights() const { return m_rowHeights; }
    void setColWidths(const QList<double>& widths) { m_colWidths = widths; }
    void setRowHeights(const QList<double>& heights) { m_rowHeights = heights; }
    int oldWidth() const { return m_oldWidth; }
    int oldHeight() const { return m_oldHeight; }
    void setOldWidth(int w) { m_oldWidth = w; }
    void setOldHeight(int h) { m_oldHeight = h; }

    // (column, row); creates a missing position with no cell.
    WDrawable* drawableAt(int column, int row);
    void setTableListCols(int column, int row, WDrawable* cell);
    virtual RowMap& operator[](int column) { return m_listCols[column]; }
    // (row, column); read only, null for a missing position.
    WDrawable* cellAt(int row, int column) const;
    // Every distinct cell, column by column, each once.
    QList<WDrawable*> listCells() const;

    virtual QList<WDrawable*> selectedCells() const { return {}; }
    virtual bool canSplit() const { return true; }
    virtual WDrawable* mergeCellContents(int c1, int r1, int c2, int r2);
    virtual void repositionCells();
    virtual void highlightCells(int, int, int, int) {}
    void mergeCells(int c1, int r1, int c2, int r2);
    // Merges the block that holds every selected cell.
    void mergeCells();
    // The table's whole saved form (sizes and cells), and putting it back
    // in place: the same table object, wherever it lies, gets those sizes
    // and cells again with their identifiers. An undoable merge, split or
    // row change of a table that is in no stack undoes itself with these.
    QString layoutState() const;
    bool restoreLayoutState(const QString& state);
    // The smallest and largest column and row of the selected cells' positions
    // (1000, 1000, -1, -1 when none is selected).
    void getCellSelectionLimits(int& c1, int& r1, int& c2, int& r2) const;
    // The column and row under a point of the table (the last one beyond them).
    int columnAt(int x) const;
    int rowAt(int y) const;
    // Whether a point (table coordinates) lies in the inner, text area of a
    // cell, where a press never grabs a divider. Tables of frames say.
    virtual bool isInSubDoc(const QPoint&) const { return false; }
    // A merged cell's first position and its size.
    void dealWithDrawableAt(int column, int row, int& c0, int& r0, int& w, int& h) const;
    bool noTallerCellsOnRow(int row) const;
    bool noWiderCellsOnColumn(int column) const;

    QSize contentsSize() const override { return absoluteGeometry().size(); }
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void finalizeLoad() override { rebuildListCols(); }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return true; }
    // A left drag across the table of a stack selects the block of cells
    // between the press and the pointer.
    bool dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button,
                 ModifierState modifiers) override;
    void resized(const QSize& size) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTable(parent); }

signals:
    void decorationsChanged();
    void cellSelectionChanged();

public slots:
    void resizeColumn(int column, int width);
    void resizeRow(int row, int height);
    virtual void clearCellSelection() {}

protected slots:
    void childContentsChanged() override { emit contentsChanged(); }
    void rebuildListCols();

protected:
    void copyContents(const WDrawable* source) override;
    // Whether the cell at a position takes part in the cell selection;
    // tables of frames answer from the frames' highlighted flag.
    virtual bool isHighlightedAt(int column, int row) const;
    // Called when a merge has been applied to the map and the cells placed.
    virtual void cellsMerged() {}
    // Whether a child drawable is one of the table's cells.
    virtual bool isTableCell(const WDrawable* child) const;

private:
    void relayCellSelection();
    // The first and last index of a band of highlighted columns (or rows),
    // or false when there is none.
    bool findBand(bool columnsBand, int& first, int& last) const;
    QPointer<WDrawable> entry(int column, int row) const;

    QMap<int, RowMap> m_listCols;
    int m_rows = 0;
    int m_columns = 0;
    QList<double> m_colWidths;
    QList<double> m_rowHeights;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
};

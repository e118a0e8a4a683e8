#pragma once
#include <QList>
#include <QMap>
#include <QPointer>

class WToolBar;

// An arrangement of tool bars as rows per tool-bar area (area codes 1 left,
// 2 right, 4 top, 8 bottom), each row a sequence of slots. Inserting may
// leave empty rows and slots; normalize() closes the gaps. The layout
// refers to tool bars without owning them.
class WToolBarLayout
{
public:
    WToolBarLayout();

    // A negative position appends; any other fills (and replaces) that slot.
    void insertToolBar(int area, int row, int position, WToolBar* toolBar);
    void appendToolBar(int area, int row, WToolBar* toolBar) { insertToolBar(area, row, -1, toolBar); }
    WToolBar* toolBarAt(int area, int row, int position) const;
    // The first slot holding the tool bar, by area, row and position.
    bool findToolBar(const WToolBar* toolBar, int& area, int& row, int& position) const;
    QList<int> areasUsed() const;
    int countRows(int area) const;
    int countBars(int area, int row) const;
    void normalize();
    bool isNormalized() const { return m_normalized; }
    // Every slot in area, row and position order (warns when not normalised).
    QList<WToolBar*> listToolBars() const;

private:
    using Row = QList<QPointer<WToolBar>>;
    bool m_normalized = true;
    QMap<int, QList<Row>> m_areas;
};

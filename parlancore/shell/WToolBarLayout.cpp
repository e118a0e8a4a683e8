/*
 * Stores tool bars in a grid of area, row and slot, where a gap is a null guarded pointer.
 * insertToolBar() grows the grid as needed and marks it as not normalized; normalize() then
 * rebuilds the rows without null slots, and listToolBars() expects that to have happened first. A
 * guarded pointer turns null when its tool bar is destroyed, so a filled slot can become empty
 * later.
 */
#include "WToolBarLayout.h"

#include "WToolBar.h"

#include <QDebug>

WToolBarLayout::WToolBarLayout() = default;

void WToolBarLayout::insertToolBar(int area, int row, int position, WToolBar* toolBar)
{
    if (!toolBar || row < 0)
        return;
    QList<Row>& rows = m_areas[area];
    // In an untouched area, row 2 and position 3 create rows 0 to 2 and then four slots in row 2,
    // of which slots 0 to 2 stay null.
    while (rows.size() <= row)
        rows.append(Row());
    Row& cells = rows[row];
    if (position < 0) {
        cells.append(toolBar);
    } else {
        while (cells.size() <= position)
            cells.append(QPointer<WToolBar>());
        cells[position] = toolBar;
    }
    m_normalized = false;
}

WToolBar* WToolBarLayout::toolBarAt(int area, int row, int position) const
{
    const auto it = m_areas.constFind(area);
    if (it == m_areas.constEnd() || row < 0 || row >= it->size())
        return nullptr;
    const Row& cells = it->at(row);
    if (position < 0 || position >= cells.size())
        return nullptr;
    return cells.at(position).data();
}

bool WToolBarLayout::findToolBar(const WToolBar* toolBar, int& area, int& row, int& position) const
{
    // A null argument would otherwise match the first empty slot. When the result is false, the
    // three output arguments keep their old values.
    if (!toolBar)
        return false;
    for (auto it = m_areas.constBegin(); it != m_areas.constEnd(); ++it)
        for (int r = 0; r < it->size(); ++r)
            for (int p = 0; p < it->at(r).size(); ++p)
                if (it->at(r).at(p).data() == toolBar) {
                    area = it.key();
                    row = r;
                    position = p;
                    return true;
                }
    return false;
}

QList<int> WToolBarLayout::areasUsed() const
{
    return m_areas.keys();
}

int WToolBarLayout::countRows(int area) const
{
    return int(m_areas.value(area).size());
}

int WToolBarLayout::countBars(int area, int row) const
{
    // For an unknown area value() gives an empty list without adding the area to the map. The
    // count includes empty slots.
    const QList<Row> rows = m_areas.value(area);
    return row >= 0 && row < rows.size() ? int(rows.at(row).size()) : 0;
}

void WToolBarLayout::normalize()
{
    if (m_normalized)
        return;
    for (auto& rows : m_areas) {
        QList<Row> kept;
        for (const Row& cells : std::as_const(rows)) {
            if (cells.isEmpty())
                continue;
            Row filled;
            for (const QPointer<WToolBar>& slot : cells)
                if (slot)
                    filled.append(slot);
            kept.append(filled);
        }
        rows = kept;
    }
    m_normalized = true;
}

QList<WToolBar*> WToolBarLayout::listToolBars() const
{
    if (!m_normalized)
        qWarning("WToolBarLayout should be normalized before calling listToolBars!");
    // Bars destroyed since the last normalize() come out as null, so callers have to check the
    // entries.
    QList<WToolBar*> all;
    for (const auto& rows : m_areas)
        for (const Row& cells : rows)
            for (const QPointer<WToolBar>& slot : cells)
                all.append(slot.data());
    return all;
}

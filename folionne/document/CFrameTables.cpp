// Tables: a table frame's members are its cells, laid on the grid of
// their edges. The commands work in the table's content coordinates, in
// which the edges are collected; they add, move, resize and remove cells
// and leave the table fitted round them.
#include "CFrame.h"
#include "CGeneralFunctions.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The edge a cell side lies on: one within the distance that merges
// edges, or else the first edge not before it.
int edgeIndex(const QList<int>& edges, int value)
{
    const int n = int(edges.size());
    for (int i = 0; i < n; ++i)
        if (std::abs(edges.at(i) - value) < 100)
            return i;
    for (int i = 0; i < n; ++i)
        if (edges.at(i) >= value)
            return i;
    return n - 1;
}

int roundedQuotient(int whole, int part)
{
    if (part <= 0)
        return 0;
    return CGeneralFunctions::RoundToNearest(double(whole) / part);
}

} // namespace

CFrame* CFrame::OwnerTable() const
{
    CFrame* owner = m_pParent ? m_pParent->OwnerFrame() : nullptr;
    return owner && owner->m_bTable ? owner : nullptr;
}

int CFrame::TableColumnCount(const CFrame* cell) const
{
    if (m_nColumns > 0)
        return m_nColumns;
    return cell ? roundedQuotient(m_nWidth, cell->m_nWidth) : 0;
}

int CFrame::TableRowCount(const CFrame* cell) const
{
    if (m_nRows > 0)
        return m_nRows;
    return cell ? roundedQuotient(m_nHeight, cell->m_nHeight) : 0;
}

bool CFrame::CellCrossesLine(int value, bool vertical) const
{
    if (!m_pSubDoc)
        return false;
    for (const CFrame* c : m_pSubDoc->Frames()) {
        const int from = vertical ? c->m_nLeft : c->m_nTop;
        const int to = from + (vertical ? c->m_nWidth : c->m_nHeight);
        // A side within the distance that merges edges lies on the line.
        if (from < value - 99 && to > value + 99)
            return true;
    }
    return false;
}

CFrame* CFrame::EmptyCellCopy(const CFrame& cell, int left, int top, int width, int height)
{
    auto* copy = new CFrame;
    copy->CopyFrom(cell, cell.m_nPage);
    copy->m_pParent = m_pSubDoc;
    copy->m_nLeft = left;
    copy->m_nTop = top;
    copy->m_nWidth = copy->m_nLastWidth = width;
    copy->m_nHeight = copy->m_nLastHeight = height;
    copy->m_nSelState = 1;
    // The copy keeps the cell's look and its first paragraph's settings,
    // and holds one empty word in the format of the cell's first run.
    CSubDocument* text = copy->m_pSubDoc;
    if (text && !text->Paragraphs().isEmpty()) {
        CParagraph* first = text->Paragraphs().first();
        CLogFont font = text->CurrentFont();
        int colour = text->CurrentTextColour();
        if (!first->Words().isEmpty() && !first->Words().first()->Runs().isEmpty()) {
            const CText* run = first->Words().first()->Runs().first();
            font = run->m_logFont;
            colour = run->m_crColour;
        }
        while (text->Paragraphs().size() > 1)
            delete text->TakeParagraph(text->Paragraphs().size() - 1);
        first->DeleteWords();
        CPicsWord* word = first->NewWord(true, font);
        if (!word->Runs().isEmpty())
            word->Runs().first()->m_crColour = colour;
        word->SetPageIndex(copy->m_nPage);
        first->AppendWord(word);
        text->Cursor().Reset();
        text->SelectionStart().Reset();
        text->SelectionEnd().Reset();
    }
    copy->UpdateContentBounds();
    m_pSubDoc->AppendFrame(copy);
    return copy;
}

void CFrame::FitTableToCells(int columns, int rows)
{
    m_nColumns = columns;
    m_nRows = rows;
    if (!m_pSubDoc || m_pSubDoc->Frames().isEmpty())
        return;
    // The drawing closes up small gaps between cells taken column by
    // column, top to bottom: the cells are kept in that order.
    m_pSubDoc->SortFrames([](const CFrame* a, const CFrame* b) {
        return a->m_nLeft != b->m_nLeft ? a->m_nLeft < b->m_nLeft : a->m_nTop < b->m_nTop;
    });
    m_pSubDoc->Frames().first()->FitGroupToChildren();
}

QList<CFrame*> CFrame::InsertTableLine(CFrame* cell, bool columns, bool after)
{
    QList<CFrame*> added;
    if (!cell || cell->m_pParent != m_pSubDoc)
        return added;
    CollectGuideLines();
    const QList<int>& along = columns ? m_edgesY : m_edgesX; // the new cells follow these edges
    const QList<int>& across = columns ? m_edgesX : m_edgesY;
    const int lines = columns ? TableColumnCount(cell) : TableRowCount(cell);
    const int others = columns ? TableRowCount(cell) : TableColumnCount(cell);
    if (lines <= 0)
        return added;
    const int size = (columns ? m_nWidth : m_nHeight) / lines;
    const int cellFrom = columns ? cell->m_nLeft : cell->m_nTop;
    const int line = after ? cellFrom + (columns ? cell->m_nWidth : cell->m_nHeight) : cellFrom;
    if (across.isEmpty())
        return added;
    const int k = edgeIndex(across, line);
    const int at = across.at(k);
    // Everything from the line on moves aside by one line's size.
    for (CFrame* c : m_pSubDoc->Frames()) {
        int& from = columns ? c->m_nLeft : c->m_nTop;
        if (from > at - 100)
            from += size;
    }
    const int spans = qMin(others, int(along.size()) - 1);
    for (int i = 0; i < spans; ++i) {
        const int start = along[i], extent = along[i + 1] - along[i];
        added << (columns ? EmptyCellCopy(*cell, at, start, size, extent) : EmptyCellCopy(*cell, start, at, extent, size));
    }
    const int c = TableColumnCount(cell), r = TableRowCount(cell);
    FitTableToCells(columns ? c + 1 : c, columns ? r : r + 1);
    return added;
}

QList<CFrame*> CFrame::DeleteTableLine(CFrame* cell, bool columns)
{
    QList<CFrame*> removed;
    if (!cell || cell->m_pParent != m_pSubDoc)
        return removed;
    CollectGuideLines();
    const int c = TableColumnCount(cell), r = TableRowCount(cell);
    const int from = columns ? cell->m_nLeft : cell->m_nTop;
    // The band is one grid line's, also where a merged cell hides the
    // edge below it.
    const QList<int> lines = GridLines(columns, cell);
    int k = 0;
    for (int i = 1; i < lines.size(); ++i)
        if (std::abs(lines.at(i) - from) < std::abs(lines.at(k) - from))
            k = i;
    const int band = k + 1 < lines.size() ? lines.at(k + 1) - lines.at(k) : (columns ? cell->m_nWidth : cell->m_nHeight);
    for (CFrame* f : std::as_const(m_pSubDoc->Frames())) {
        int& start = columns ? f->m_nLeft : f->m_nTop;
        int& extent = columns ? f->m_nWidth : f->m_nHeight;
        int& lastExtent = columns ? f->m_nLastWidth : f->m_nLastHeight;
        if (std::abs(start - from) < 100) {
            // A cell reaching over more than the band loses only the band,
            // or its other rows (columns) would be left as a hole.
            if (extent - band >= 100) {
                extent = lastExtent = extent - band;
                f->UpdateContentBounds();
            } else {
                removed << f;
            }
        } else if (start > from) {
            start -= band;
        }
    }
    for (CFrame* f : std::as_const(removed))
        m_pSubDoc->RemoveFrame(f);
    FitTableToCells(columns ? c - 1 : c, columns ? r : r - 1);
    return removed;
}

QList<CFrame*> CFrame::MergeTableCells(const QList<CFrame*>& selected)
{
    QList<CFrame*> removed;
    if (!m_pSubDoc || selected.size() < 2)
        return removed;
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const CFrame* f : selected) {
        if (f->m_pParent != m_pSubDoc)
            return removed;
        l = qMin(l, f->m_nLeft);
        t = qMin(t, f->m_nTop);
        r = qMax(r, f->m_nLeft + f->m_nWidth);
        b = qMax(b, f->m_nTop + f->m_nHeight);
    }
    CFrame* merged = nullptr;
    for (CFrame* f : std::as_const(m_pSubDoc->Frames())) {
        const int cx = f->m_nLeft + f->m_nWidth / 2, cy = f->m_nTop + f->m_nHeight / 2;
        if (cx < l || cx >= r || cy < t || cy >= b)
            continue;
        if (!merged)
            merged = f;
        else
            removed << f;
    }
    if (!merged)
        return removed;
    merged->m_nLeft = l;
    merged->m_nTop = t;
    merged->m_nWidth = merged->m_nLastWidth = r - l;
    merged->m_nHeight = merged->m_nLastHeight = b - t;
    for (CFrame* f : std::as_const(removed))
        m_pSubDoc->RemoveFrame(f);
    merged->UpdateContentBounds();
    FitTableToCells(m_nColumns, m_nRows);
    return removed;
}

// The grid lines of one direction: the collected edges when every one of
// the table's lines has its edge, else as many equal lines over the
// cells' extent (a merged cell hides the edges it covers).
QList<int> CFrame::GridLines(bool columns, const CFrame* cell) const
{
    const QList<int>& edges = columns ? m_edgesX : m_edgesY;
    const int n = int(edges.size());
    const int count = columns ? TableColumnCount(cell) : TableRowCount(cell);
    QList<int> lines;
    if (n < 2)
        return lines;
    if (count <= 0 || n - 1 == count) {
        for (int i = 0; i < n; ++i)
            lines << edges[i];
        return lines;
    }
    const double step = double(edges[n - 1] - edges[0]) / count;
    for (int i = 0; i <= count; ++i)
        lines << edges[0] + CGeneralFunctions::RoundToNearest(i * step);
    return lines;
}

QList<CFrame*> CFrame::SplitTableCell(CFrame* cell)
{
    QList<CFrame*> added;
    if (!cell || cell->m_pParent != m_pSubDoc)
        return added;
    SnapChildrenToGuides();
    const QList<int> xs = GridLines(true, cell), ys = GridLines(false, cell);
    const int columns = int(xs.size()) - 1, rows = int(ys.size()) - 1;
    if (columns <= 0 || rows <= 0 || m_pSubDoc->Frames().size() >= columns * rows)
        return added;
    const auto nearest = [](const QList<int>& lines, int value) {
        int best = 0;
        for (int i = 1; i < lines.size(); ++i)
            if (std::abs(lines.at(i) - value) < std::abs(lines.at(best) - value))
                best = i;
        return best;
    };
    const int j0 = qMin(nearest(xs, cell->m_nLeft), columns - 1), i0 = qMin(nearest(ys, cell->m_nTop), rows - 1);
    const int j1 = qMax(j0 + 1, nearest(xs, cell->m_nLeft + cell->m_nWidth));
    const int i1 = qMax(i0 + 1, nearest(ys, cell->m_nTop + cell->m_nHeight));
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            const int x = xs.at(j), y = ys.at(i);
            const int w = xs.at(j + 1) - x, h = ys.at(i + 1) - y;
            if (i == i0 && j == j0) {
                cell->m_nLeft = x;
                cell->m_nTop = y;
                cell->m_nWidth = cell->m_nLastWidth = w;
                cell->m_nHeight = cell->m_nLastHeight = h;
                continue;
            }
            added << EmptyCellCopy(*cell, x, y, w, h);
        }
    }
    if (!added.isEmpty())
        cell->UpdateContentBounds();
    FitTableToCells(columns, rows);
    return added;
}

void CFrame::SyncLinkedTable()
{
    if (m_nMasterId < 0 || !m_pParent || !m_pSubDoc)
        return;
    for (CFrame* copy : std::as_const(m_pParent->Frames())) {
        if (copy == this || copy->m_nMasterId != m_nMasterId || !copy->m_pSubDoc)
            continue;
        // Each copy keeps its own locks; its cells take them as they had.
        const int lockPosition = copy->m_bLockPosition, lockContent = copy->m_bLockContent;
        copy->m_pSubDoc->DeleteFrames();
        for (const CFrame* cell : std::as_const(m_pSubDoc->Frames())) {
            auto* c = new CFrame;
            c->CopyFrom(*cell, copy->m_nPage);
            c->m_pParent = copy->m_pSubDoc;
            c->m_bLockPosition = lockPosition;
            c->m_bLockContent = lockContent;
            copy->m_pSubDoc->AppendFrame(c);
        }
        copy->m_nWidth = m_nWidth;
        copy->m_nHeight = m_nHeight;
        copy->m_nLastWidth = m_nLastWidth;
        copy->m_nLastHeight = m_nLastHeight;
        copy->m_nColumns = m_nColumns;
        copy->m_nRows = m_nRows;
        copy->SetPageIndex();
        copy->UpdateContentBounds();
    }
}

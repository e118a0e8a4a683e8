/*
 * Lays child cells out from two lists of sizes and a map in which a merged cell stands at each
 * position of its block. repositionCells turns sizes and map into cell geometry, while
 * rebuildListCols goes the other way and finds the map from the geometry after a load or a copy.
 * Resizing and merging change the lists or the map first and then call repositionCells. The old
 * width and height are the size the lists were last fitted to; resized() measures its change from
 * them, so code that sets a new width or height itself has to record it there too.
 */
#include "WTable.h"

#include "WDecorations.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WXmlSerializer.h"

#include <QDomElement>

namespace {
WDrawable* createWTable(QObject* parent) { return new WTable(parent); }
// Registered during static initialisation, so that the factory can make a table from its class
// name.
const bool registeredWTable = WDrawableFactory::instance().registerDrawable(QStringLiteral("WTable"), createWTable);

int sumCut(const QList<double>& sizes)
{
    double total = 0;
    for (double s : sizes)
        total = int(total + s);
    return int(total);
}
} // namespace

// The lists start with one size of 0 while both counts and the old size stay 0, so a first
// resized() changes no size.
WTable::WTable(QObject* parent) : WAbstractStackable(parent), m_colWidths({0.0}), m_rowHeights({0.0})
{
    Q_UNUSED(registeredWTable)
    relayCellSelection();
}

void WTable::relayCellSelection()
{
    // Whatever offers actions on selected cells hears of every change,
    // whichever table it happens in.
    connect(this, &WTable::cellSelectionChanged, this, [] { WDrawableServices::current().cellSelectionChanged(); });
}

WTable::WTable(QObject* parent, int columns, int rows, double columnWidth, double rowHeight)
    : WAbstractStackable(parent), m_rows(rows), m_columns(columns)
{
    for (int r = 0; r < rows; ++r)
        m_rowHeights.append(rowHeight);
    for (int c = 0; c < columns; ++c) {
        m_colWidths.append(columnWidth);
        // Each position is entered with no cell, so the map has its full shape before cells are
        // set.
        for (int r = 0; r < rows; ++r)
            m_listCols[c][r] = nullptr;
    }
    // The sizes given count as fitted already, so the first resized() scales them from this total.
    m_oldWidth = sumCut(m_colWidths);
    m_oldHeight = sumCut(m_rowHeights);
    setClickable(true);
    setDragable(true);
    relayCellSelection();
}

// The map stays empty here; entry() reads a missing position as no cell. The counts are not
// compared with the lengths of the lists, and a size beyond the end of a list reads as 0.
WTable::WTable(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
               const QList<double>& rowHeights)
    : WAbstractStackable(parent), m_rows(rows), m_columns(columns), m_colWidths(columnWidths),
      m_rowHeights(rowHeights)
{
    m_oldWidth = sumCut(m_colWidths);
    m_oldHeight = sumCut(m_rowHeights);
    setClickable(true);
    setDragable(true);
    relayCellSelection();
}

WTable::~WTable() = default;

QPointer<WDrawable> WTable::entry(int column, int row) const
{
    // Looks the column up without the index operator, which would insert a missing column; reading
    // must leave the map as it is.
    auto c = m_listCols.constFind(column);
    if (c == m_listCols.constEnd())
        return nullptr;
    return c->value(row);
}

WDrawable* WTable::drawableAt(int column, int row)
{
    return m_listCols[column][row].data();
}

void WTable::setTableListCols(int column, int row, WDrawable* cell)
{
    m_listCols[column][row] = cell;
}

WDrawable* WTable::cellAt(int row, int column) const
{
    return entry(column, row).data();
}

QList<WDrawable*> WTable::listCells() const
{
    QList<WDrawable*> cells;
    for (auto c = m_listCols.constBegin(); c != m_listCols.constEnd(); ++c) {
        for (auto r = c->constBegin(); r != c->constEnd(); ++r) {
            // A merged cell is met once for each position it covers, so it is added only the first
            // time. The map is sorted by key, which gives the order: columns from the left, each
            // from the top.
            if (r->data() && !cells.contains(r->data()))
                cells.append(r->data());
        }
    }
    return cells;
}

// Finds the block by comparing neighbours: first left and up to its corner, then right along the
// top row and down the last column. This relies on blocks being rectangles. Empty positions
// compare equal to each other as well, so the result describes a cell only when the given position
// holds one, as repositionCells makes sure.
void WTable::dealWithDrawableAt(int column, int row, int& c0, int& r0, int& w, int& h) const
{
    const WDrawable* cell = entry(column, row).data();
    c0 = column;
    while (c0 > 0 && entry(c0 - 1, row).data() == cell)
        --c0;
    r0 = row;
    while (r0 > 0 && entry(column, r0 - 1).data() == cell)
        --r0;
    double width = m_colWidths.value(c0);
    int last = c0;
    while (last + 1 < m_columns && entry(last + 1, r0).data() == cell)
        width += m_colWidths.value(++last);
    double height = m_rowHeights.value(r0);
    int bottom = r0;
    while (bottom + 1 < m_rows && entry(last, bottom + 1).data() == cell)
        height += m_rowHeights.value(++bottom);
    // The sizes are added up with their fractions and cut once: columns of 10.5 and 10.5 give a
    // width of 21.
    w = int(width);
    h = int(height);
}

void WTable::repositionCells()
{
    double y = 0;
    for (int r = 0; r < m_rows; ++r) {
        double x = 0;
        for (int c = 0; c < m_columns; ++c) {
            if (WDrawable* cell = entry(c, r).data()) {
                int c0, r0, w, h;
                dealWithDrawableAt(c, r, c0, r0, w, h);
                // A merged cell turns up at each of its positions but is placed only from its
                // first one, where x and y are the corner of the block. QRect takes its second
                // point as inside the rectangle, hence the 1 taken off: x 20 with width 30 covers
                // 20 to 49.
                if (c0 == c && r0 == r)
                    cell->setGeometry(QRect(QPoint(int(x), int(y)), QPoint(int(x) + w - 1, int(y) + h - 1)));
            }
            x += m_colWidths.value(c);
        }
        y += m_rowHeights.value(r);
    }
}

bool WTable::isTableCell(const WDrawable* child) const
{
    return child && !child->selectionRelated();
}

bool WTable::isHighlightedAt(int, int) const
{
    // With this answer findBand finds no band, so a table that does not override it scales as a
    // whole in resized().
    return false;
}

// Gives each position to the child whose rectangle meets it. The sizes and counts must be set
// before, since the grid is computed from them. If several children meet one position, the last
// one keeps it.
void WTable::rebuildListCols()
{
    for (const QPointer<WDrawable>& child : childDrawables()) {
        if (!isTableCell(child))
            continue;
        QRect g = child->absoluteGeometry();
        // The rectangle is drawn in on each side by a quarter of its size, at most 10, so that a
        // cell overlapping its neighbour by a rounding error does not claim the neighbour's
        // position. A cell 100 wide loses 10 on each side, one 20 wide loses 5.
        const int dx = qMin(10, g.width() / 4);
        const int dy = qMin(10, g.height() / 4);
        g.adjust(dx, dy, -dx, -dy);
        // An empty rectangle could meet no position, and its cell would drop out of the map.
        if (g.width() <= 0)
            g.setWidth(1);
        if (g.height() <= 0)
            g.setHeight(1);
        int y = 0;
        for (int j = 0; j < m_rows; ++j) {
            const int height = int(m_rowHeights.value(j));
            int x = 0;
            for (int k = 0; k < m_columns; ++k) {
                const int width = int(m_colWidths.value(k));
                if (g.intersects(QRect(x, y, width, height)))
                    m_listCols[k][j] = child.data();
                x = int(x + m_colWidths.value(k));
            }
            y = int(y + m_rowHeights.value(j));
        }
    }
}

bool WTable::findBand(bool columnsBand, int& first, int& last) const
{
    const int count = columnsBand ? m_columns : m_rows;
    const int across = columnsBand ? m_rows : m_columns;
    auto highlighted = [&](int i, int j) { return columnsBand ? isHighlightedAt(i, j) : isHighlightedAt(j, i); };
    auto occupied = [&](int i, int j) { return columnsBand ? entry(i, j).data() : entry(j, i).data(); };
    first = -1;
    for (int i = 0; i < count && first < 0; ++i) {
        if (!highlighted(i, 0))
            continue;
        bool passOver = false;
        // An index cannot start the band if the one before it is highlighted further along, since
        // the highlighted area then began earlier with a ragged edge.
        for (int j = 1; j < across && i > 0; ++j) {
            if (occupied(i, j) && highlighted(i - 1, j))
                passOver = true;
        }
        if (!passOver)
            first = i;
    }
    if (first < 0)
        return false;
    last = first;
    while (last + 1 < count && highlighted(last + 1, 0))
        ++last;
    for (int i = first; i <= last; ++i) {
        for (int j = 1; j < across; ++j) {
            if (occupied(i, j) && highlighted(i, j) != highlighted(i, 0))
                return false;
        }
    }
    return true;
}

// When one direction alone changes and a band is highlighted in it, the band takes the whole
// change and the other sizes stay. Otherwise the selection is cleared and both lists are scaled in
// proportion: from 200 to 300 wide, each column becomes 1.5 times as wide.
void WTable::resized(const QSize& size)
{
    const int newWidth = size.width();
    const int newHeight = size.height();
    const bool widthChanged = newWidth != m_oldWidth;
    const bool heightChanged = newHeight != m_oldHeight;
    int first = -1;
    int last = -1;
    bool band = false;
    if (widthChanged && !heightChanged)
        band = findBand(true, first, last);
    else if (!widthChanged)
        band = findBand(false, first, last);
    if (band) {
        QList<double>& sizes = widthChanged ? m_colWidths : m_rowHeights;
        const double change = widthChanged ? newWidth - m_oldWidth : newHeight - m_oldHeight;
        double total = 0;
        for (int i = first; i <= last; ++i)
            total += sizes.value(i);
        if (total > 0) {
            // The change is shared out by size: columns of 30 and 60 in a table growing from 200
            // to 230 get k = 30 / 90 and become 40 and 80. A band of total 0 has no proportions to
            // share by and is left alone.
            const double k = change / total;
            for (int i = first; i <= last && i < sizes.size(); ++i)
                sizes[i] += sizes[i] * k;
        }
    } else {
        clearCellSelection();
        // A table never fitted to a size keeps its sizes.
        if (m_oldWidth > 0)
            for (double& w : m_colWidths)
                w *= double(newWidth) / m_oldWidth;
        if (m_oldHeight > 0)
            for (double& h : m_rowHeights)
                h *= double(newHeight) / m_oldHeight;
    }
    m_oldWidth = newWidth;
    m_oldHeight = newHeight;
    repositionCells();
}

// Moves the divider to the right of the column: what the column gains its right neighbour loses,
// so 40 and 60 with a new width of 55 become 55 and 45. The last column has no such neighbour and
// is refused. No smallest size is enforced here; WTableDecorations::handleDrag limits the width
// before it asks.
void WTable::resizeColumn(int column, int width)
{
    if (column < 0 || column + 1 >= m_colWidths.size())
        return;
    const double d = width - m_colWidths.at(column);
    m_colWidths[column] += d;
    m_colWidths[column + 1] -= d;
    repositionCells();
    const QSize c = contentsSize();
    if (c.height() > 0) {
        const int w = int(double(absoluteGeometry().height()) * c.width() / c.height());
        // Recorded before setWidth, so that a resized() brought about by it sees no change of
        // width and does not scale the columns again.
        m_oldWidth = w;
        setWidth(w);
    }
    emit decorationsChanged();
}

void WTable::resizeRow(int row, int height)
{
    if (row < 0 || row + 1 >= m_rowHeights.size())
        return;
    const double d = height - m_rowHeights.at(row);
    m_rowHeights[row] += d;
    m_rowHeights[row + 1] -= d;
    repositionCells();
    const QSize c = contentsSize();
    if (c.width() > 0) {
        const int h = int(double(absoluteGeometry().width()) * c.height() / c.width());
        m_oldHeight = h;
        setHeight(h);
    }
    emit decorationsChanged();
}

WDrawable* WTable::mergeCellContents(int c1, int r1, int c2, int r2)
{
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            // The first cell found is the one that survives, going down each column before the
            // next; null when the whole block is empty.
            if (WDrawable* cell = entry(c, r).data())
                return cell;
        }
    }
    return nullptr;
}

void WTable::mergeCells(int c1, int r1, int c2, int r2)
{
    WDrawable* keep = mergeCellContents(c1, r1, c2, r2);
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            WDrawable* found = entry(c, r).data();
            m_listCols[c][r] = keep;
            if (found && found != keep) {
                // A cell merged earlier may reach out of the block. Its positions outside go to
                // the kept cell too, before it is deleted, as the guarded pointers there would
                // otherwise turn null and leave holes.
                for (auto col = m_listCols.begin(); col != m_listCols.end(); ++col) {
                    for (auto row = col->begin(); row != col->end(); ++row) {
                        if (row->data() == found)
                            *row = keep;
                    }
                }
                delete found;
            }
        }
    }
    repositionCells();
    cellsMerged();
    WDrawableServices::current().redecorate(this);
}

// A merged cell counts at each position it covers, so the limits take in its whole block even
// where it reaches past the other selected cells.
void WTable::getCellSelectionLimits(int& c1, int& r1, int& c2, int& r2) const
{
    c1 = 1000;
    r1 = 1000;
    c2 = -1;
    r2 = -1;
    const QList<WDrawable*> selected = selectedCells();
    for (int c = 0; c < m_columns; ++c) {
        for (int r = 0; r < m_rows; ++r) {
            WDrawable* cell = entry(c, r).data();
            if (!cell || !selected.contains(cell))
                continue;
            c1 = qMin(c1, c);
            r1 = qMin(r1, r);
            c2 = qMax(c2, c);
            r2 = qMax(r2, r);
        }
    }
}

void WTable::mergeCells()
{
    int c1, r1, c2, r2;
    getCellSelectionLimits(c1, r1, c2, r2);
    if (c2 < 0 || r2 < 0)
        return;
    mergeCells(c1, r1, c2, r2);
}

QString WTable::layoutState() const
{
    WXmlSerializer s;
    serialize(s);
    return s.toString();
}

bool WTable::restoreLayoutState(const QString& state)
{
    WXmlSerializer s(state);
    if (!s.isValid())
        return false;
    const QDomElement node = s.firstChildDrawableNode();
    // The type must be the real class of this object, so a derived table takes only a state of its
    // own class. Both checks come before any cell is deleted: a refused state leaves the table as
    // it was.
    if (node.isNull() || node.attribute(QStringLiteral("type")) != QLatin1String(metaObject()->className()))
        return false;
    // The cells now in the table go first, so that the restored ones take
    // back their saved identifiers.
    const QList<QPointer<WDrawable>> children = childDrawables();
    // Works on a copy of the list, since deleting a child changes the table's own; the guarded
    // pointers turn null if a child goes together with another one.
    for (const QPointer<WDrawable>& c : children) {
        if (c && !c->selectionRelated())
            delete c.data();
    }
    m_listCols.clear();
    s.setCurrentNode(node);
    // The state may bring the geometry it was saved with, so the present place is kept and put
    // back after reading.
    const QRect place = geometry();
    const bool ok = deserialize(s);
    setGeometry(place);
    emit decorationsChanged();
    WDrawableServices::current().redecorate(this);
    return ok;
}

// A column ends just before its edge: with widths 20 and 30, x = 19 gives column 0 and x = 20
// column 1. A point left of the table gives column 0, and a table with no columns gives -1.
int WTable::columnAt(int x) const
{
    int edge = 0;
    for (int c = 0; c < m_columns; ++c) {
        edge = int(edge + m_colWidths.value(c));
        if (edge > x)
            return c;
    }
    return m_columns - 1;
}

int WTable::rowAt(int y) const
{
    int edge = 0;
    for (int r = 0; r < m_rows; ++r) {
        edge = int(edge + m_rowHeights.value(r));
        if (edge > y)
            return r;
    }
    return m_rows - 1;
}

bool WTable::dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button, ModifierState)
{
    const WDrawable* stack = nullptr;
    for (WDrawable* d = parentDrawable(); d && !stack; d = d->parentDrawable()) {
        if (d->inherits("WDrawableStack"))
            stack = d;
    }
    if (!stack)
        return false;
    WDrawableServices& services = WDrawableServices::current();
    QObject* found = services.decorations(this);
    // The table's own decorations come first, then those of the stack around it; only decorations
    // of a table count.
    if (!found || !found->inherits("WTableDecorations"))
        found = services.decorations(const_cast<WDrawable*>(stack));
    auto* decorations = found && found->inherits("WTableDecorations") ? qobject_cast<WDecorations*>(found) : nullptr;
    // Dragging a divider, or selecting text, is no cell selection.
    if ((decorations && decorations->dragMode() == WDecorations::Move) || services.interactMode() == 1) {
        clearCellSelection();
        return false;
    }
    if (button != Qt::LeftButton)
        return false;
    int c1 = columnAt(pressPoint.x());
    int c2 = columnAt(point.x());
    int r1 = rowAt(pressPoint.y());
    int r2 = rowAt(point.y());
    // The pointer may be left of or above the press, while the block is given from its smallest to
    // its largest position.
    if (c1 > c2)
        std::swap(c1, c2);
    if (r1 > r2)
        std::swap(r1, r2);
    // A drag within one cell is taken but selects nothing.
    if ((c1 == c2 && r1 == r2) || !decorations)
        return true;
    if (decorations->dragMode() == WDecorations::None) {
        // The block is built anew at each step, so cells drop out again when the pointer moves
        // back.
        clearCellSelection();
        highlightCells(c1, r1, c2, r2);
    }
    return true;
}

// A cell reaches over several rows when the same drawable stands directly above or below it. Two
// empty positions compare equal too and also give false.
bool WTable::noTallerCellsOnRow(int row) const
{
    for (int c = 0; c < m_columns; ++c) {
        const WDrawable* here = entry(c, row).data();
        if (row > 0 && entry(c, row - 1).data() == here)
            return false;
        if (row + 1 < m_rows && entry(c, row + 1).data() == here)
            return false;
    }
    return true;
}

bool WTable::noWiderCellsOnColumn(int column) const
{
    for (int r = 0; r < m_rows; ++r) {
        const WDrawable* here = entry(column, r).data();
        if (column > 0 && entry(column - 1, r).data() == here)
            return false;
        if (column + 1 < m_columns && entry(column + 1, r).data() == here)
            return false;
    }
    return true;
}

void WTable::saveData(WXmlSerializer& s) const
{
    WAbstractStackable::saveData(s);
    const QDomElement node = s.currentNode();
    for (int i = 0; i < m_colWidths.size(); ++i) {
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("columnDim"), i));
        s.addDataItem(QStringLiteral("width"), m_colWidths.at(i));
        // Back to the table's node, so that the next size is added beside this one and not inside
        // it.
        s.setCurrentNode(node);
    }
    for (int i = 0; i < m_rowHeights.size(); ++i) {
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("rowDim"), i));
        s.addDataItem(QStringLiteral("height"), m_rowHeights.at(i));
        s.setCurrentNode(node);
    }
}

bool WTable::loadData(WXmlSerializer& s)
{
    const bool ok = WAbstractStackable::loadData(s);
    const QDomElement node = s.currentNode();
    m_colWidths.clear();
    m_rowHeights.clear();
    // The loop ends at the first index without a tag, so the indexes must run from 0 without gaps.
    // An item that is not read leaves its size at 0.
    for (int i = 0; s.loadIndexedTag(QStringLiteral("columnDim"), i); ++i) {
        double w = 0;
        s.loadDataItem(QStringLiteral("width"), w);
        m_colWidths.append(w);
        s.setCurrentNode(node);
    }
    for (int i = 0; s.loadIndexedTag(QStringLiteral("rowDim"), i); ++i) {
        double h = 0;
        s.loadDataItem(QStringLiteral("height"), h);
        m_rowHeights.append(h);
        s.setCurrentNode(node);
    }
    // The counts are not saved by themselves; they follow from the sizes read. The map is filled
    // later, when finalizeLoad calls rebuildListCols.
    m_columns = int(m_colWidths.size());
    m_rows = int(m_rowHeights.size());
    m_oldWidth = absoluteGeometry().width();
    m_oldHeight = absoluteGeometry().height();
    return ok;
}

void WTable::copyContents(const WDrawable* source)
{
    WAbstractStackable::copyContents(source);
    auto* o = qobject_cast<const WTable*>(source);
    if (!o)
        return;
    m_rows = o->m_rows;
    m_columns = o->m_columns;
    m_colWidths = o->m_colWidths;
    m_rowHeights = o->m_rowHeights;
    // The source's map points to the source's cells, so it is not copied but found again from this
    // table's own children, once the counts and sizes above are in place.
    rebuildListCols();
    m_oldWidth = o->m_oldWidth;
    m_oldHeight = o->m_oldHeight;
}

// The meta-object code of this class, compiled with it.
#include "moc_WTable.cpp"

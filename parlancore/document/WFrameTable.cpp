/*
 * Builds and edits a table whose cells are document frames, on top of the slot grid kept by
 * WTable. A merged cell is one frame whose pointer sits in several neighbouring slots, so the code
 * finds its extent by comparing pointers between slots. User commands first ask getCurrentRowCol
 * for the current slot, then insertLine, deleteLine or splitCells rewrites the slots and calls
 * repositionCells, which also recomputes the cells' recorded corners. Rows and columns share one
 * routine each for insertion and deletion, chosen by a flag. Argument order differs between calls:
 * cellAt takes row then column, while setTableListCols and drawableAt take column then row.
 */
#include "WFrameTable.h"

#include "WAbstractSubdocument.h"
#include "WCommandBox.h"
#include "WDocumentFrame.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableUserCommand.h"
#include "WParagraph.h"

namespace {
WDrawable* createWFrameTable(QObject* parent) { return new WFrameTable(parent); }
// Registration runs as this constant is initialised, which lets the factory make a table from its
// class name. The constructor mentions the constant just to count as a use of it.
const bool registeredWFrameTable =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WFrameTable"), createWFrameTable);

// The total of a list of sizes, cut to a whole number after each addition.
int frameTableSumCut(const QList<double>& sizes)
{
    // Cutting at each step matches laying lines out at whole-pixel sizes: 10.6 and 10.6 give 10,
    // then int(20.6) = 20, not 21.
    int total = 0;
    for (double s : sizes)
        total = int(total + s);
    return total;
}

// The frame of a drawable: itself when it is one, else its nearest
// ancestor that is one.
template <class T> T* frameTableNearest(WDrawable* d)
{
    // The search starts at the drawable itself, and a null argument falls straight through to
    // null.
    for (; d; d = d->parentDrawable()) {
        if (auto* found = qobject_cast<T*>(d))
            return found;
    }
    return nullptr;
}

// The drawable holding the text cursor in text mode, or null.
WDrawable* frameTableCursorDrawable()
{
    WDrawableServices& services = WDrawableServices::current();
    // The rectangle is required by the call but not used here; what matters is the drawable it
    // reports.
    QRect r;
    WDrawable* at = nullptr;
    if (services.textCursorGeometry(r, at))
        return at;
    return nullptr;
}
} // namespace

WFrameTable::WFrameTable(QObject* parent) : WTable(parent) { Q_UNUSED(registeredWFrameTable) }

WFrameTable::WFrameTable(QObject* parent, int columns, int rows, const QList<double>& columnWidths,
                         const QList<double>& rowHeights, WDocumentFrame* templateCell)
    : WTable(parent, columns, rows, columnWidths, rowHeights)
{
    buildFromTemplate(templateCell, false, 0, 0);
    // In this mode buildFromTemplate marks the cells ScaleFit, which is the sizing type
    // scaleFrames looks for, so this has to come second.
    scaleFrames();
}

WFrameTable::WFrameTable(QObject* parent, int columns, int rows, int cellWidth, int cellHeight,
                         WDocumentFrame* templateCell)
    : WTable(parent, columns, rows, double(cellWidth), double(cellHeight))
{
    buildFromTemplate(templateCell, true, cellWidth, cellHeight);
}

WFrameTable::~WFrameTable() = default;

// Fills the slots with copies of the template and sizes the table around them. A null template
// gives a table of the right size with no cells made here. It runs from the constructors, so any
// virtual call in it reaches this class's version and not that of a subclass.
void WFrameTable::buildFromTemplate(WDocumentFrame* templateCell, bool uniform, int cellWidth, int cellHeight)
{
    int totalWidth = uniform ? columns() * cellWidth : frameTableSumCut(colWidths());
    int totalHeight = uniform ? rows() * cellHeight : frameTableSumCut(rowHeights());
    if (templateCell) {
        // The caller's template itself is moved to the origin, so copies made from it start
        // without an offset.
        templateCell->moveBy(-templateCell->left(), -templateCell->top());
        int top = 0;
        for (int r = 0; r < rows(); ++r) {
            int left = 0;
            for (int c = 0; c < columns(); ++c) {
                auto* cell = qobject_cast<WDocumentFrame*>(templateCell->createOneOf(this));
                if (!cell)
                    continue;
                if (uniform) {
                    cell->setGeometry(QRect(0, 0, cellWidth, cellHeight));
                    cell->assignFrom(templateCell);
                    // The step is the cell's own size after the assignment from the template, so
                    // the cell in column 2 moves right by twice its width.
                    cell->moveBy(cell->width() * c, cell->height() * r);
                } else {
                    // Edges advance by whole pixels: widths 40.7 and 30.2 put the cells at 0 and
                    // 40 and make the table 70 wide, in agreement with frameTableSumCut.
                    const QRect place(left, top, int(colWidths().value(c)), int(rowHeights().value(r)));
                    cell->setGeometry(place);
                    cell->assignFrom(templateCell);
                    // Set again so that the place holds whatever geometry the assignment from the
                    // template may have brought.
                    cell->setGeometry(place);
                    cell->setSizingType(WDocumentFrame::ScaleFit);
                }
                cell->setSelectable(false);
                setTableListCols(c, r, cell);
                cell->setTopLeftCell(QPoint(c, r));
                cell->setBottomRightCell(QPoint(c, r));
                // The unique connection lets finalizeLoad and copyContents run the same connect
                // without the slot firing twice for one change.
                connect(cell, &WFrame::highlightChanged, this, &WTable::cellSelectionChanged, Qt::UniqueConnection);
                left += int(colWidths().value(c));
            }
            top += int(rowHeights().value(r));
        }
    }
    setGeometry(QRect(0, 0, totalWidth, totalHeight));
    setClickable(true);
    setSelectable(true);
    repositionCells();
    // The cells have not been brought to common sizes yet; tidyTable sets this once it has done
    // so.
    m_tidy = false;
    setFramesToScale();
}

bool WFrameTable::isTableCell(const WDrawable* child) const
{
    return qobject_cast<const WDocumentFrame*>(child) != nullptr;
}

bool WFrameTable::isHighlightedAt(int column, int row) const
{
    auto* frame = qobject_cast<WFrame*>(cellAt(row, column));
    return frame && frame->isHighlighted();
}

// Corners are recomputed along with positions, so code that changes slots has to end here or the
// cells keep stale extents.
void WFrameTable::repositionCells()
{
    WTable::repositionCells();
    setFrameExtents();
}

// Derives the top-left and bottom-right slot of the cells from the grid. The scan goes row by row
// from the top, so the first slot met for a frame is its top-left one, and later slots push the
// other corner outwards. A frame over columns 1 to 2 and rows 0 to 1 gets top-left (1,0); its
// other corner goes (1,0), (2,0), then (2,1).
void WFrameTable::setFrameExtents()
{
    const QPoint unset(-1, -1);
    // Old corners must be cleared first, as the scan below takes a set corner to mean the frame
    // was already met.
    for (WDrawable* d : listCells()) {
        if (auto* f = qobject_cast<WDocumentFrame*>(d)) {
            f->setTopLeftCell(unset);
            f->setBottomRightCell(unset);
        }
    }
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* x = qobject_cast<WDocumentFrame*>(cellAt(r, c));
            if (!x)
                continue;
            if (x->topLeftCell() == unset)
                x->setTopLeftCell(QPoint(c, r));
            if (x->bottomRightCell() == unset)
                x->setBottomRightCell(QPoint(c, r));
            if (c > 0 && cellAt(r, c - 1) == x)
                x->setBottomRightCell(QPoint(c, x->bottomRightCell().y()));
            if (r > 0 && cellAt(r - 1, c) == x)
                x->setBottomRightCell(QPoint(x->bottomRightCell().x(), r));
        }
    }
}

// Reports the current slot, or -1 for both when there is none. A text cursor inside this table
// decides it; otherwise highlighted cells do. Either output pointer may be null.
void WFrameTable::getCurrentRowCol(int* row, int* column) const
{
    int foundRow = -1;
    int foundColumn = -1;
    WDrawable* cursorAt = WDrawableServices::current().interactMode() == 1 ? frameTableCursorDrawable() : nullptr;
    const WFrame* cursorFrame = nullptr;
    // The nearest table must be this one: a cursor in a table nested inside a cell belongs to that
    // inner table, and this one then goes by its highlighted cells.
    if (cursorAt && frameTableNearest<WFrameTable>(cursorAt) == this)
        cursorFrame = frameTableNearest<WFrame>(cursorAt);
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* f = qobject_cast<WFrame*>(cellAt(r, c));
            const bool hit = cursorFrame ? f == cursorFrame : (f && f->isHighlighted());
            if (hit) {
                foundRow = r;
                foundColumn = c;
                // This leaves the inner loop alone, so later rows still override earlier ones. The
                // result is the lowest matching row and the leftmost match in it, which for a
                // merged cell is its bottom-left slot. The insert commands depend on that corner.
                break;
            }
        }
    }
    if (row)
        *row = foundRow;
    if (column)
        *column = foundColumn;
}

void WFrameTable::insertRowAbove()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    if (row < 0)
        return;
    WDrawable* current = cellAt(row, column);
    // The current slot is the lowest of a merged cell, so walk up to its first row. For a cell
    // over rows 1 to 3 this goes from 3 to 1 and the new row lands above the whole cell.
    int top = row;
    while (top > 0 && cellAt(top - 1, column) == current)
        --top;
    insertRow(top, true, qobject_cast<WDocumentFrame*>(current));
}

void WFrameTable::insertRowBelow()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    if (row < 0)
        return;
    // No walk is needed, because getCurrentRowCol already gives the lowest row of a merged cell.
    insertRow(row + 1, false, qobject_cast<WDocumentFrame*>(cellAt(row, column)));
}

void WFrameTable::insertColLeft()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    if (row < 0)
        return;
    // The column is already the leftmost one of a merged cell, so the new column goes in right
    // there.
    insertColumn(column, true, qobject_cast<WDocumentFrame*>(cellAt(row, column)));
}

void WFrameTable::insertColRight()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    if (row < 0)
        return;
    WDrawable* current = cellAt(row, column);
    // The current column is the leftmost of a merged cell, so walk to its last one to insert
    // beyond the whole cell.
    int last = column;
    while (last + 1 < columns() && cellAt(row, last + 1) == current)
        ++last;
    insertColumn(last + 1, false, qobject_cast<WDocumentFrame*>(current));
}

void WFrameTable::insertRow(int index, bool referenceAtIndex, WDocumentFrame* currentCell)
{
    insertLine(true, index, referenceAtIndex, currentCell);
}

void WFrameTable::insertColumn(int index, bool referenceAtIndex, WDocumentFrame* currentCell)
{
    insertLine(false, index, referenceAtIndex, currentCell);
}

// Makes a cell of the template's class, owned by this table but not yet in a slot; adoptCell does
// that. The current cell may be null and supplies just the see-symbols setting. Returns null when
// the template's class does not yield a document frame.
WDocumentFrame* WFrameTable::makeCell(WDocumentFrame* templateCell, const QSize& size, WDocumentFrame* currentCell)
{
    auto* cell = qobject_cast<WDocumentFrame*>(templateCell->createOneOf(this));
    if (!cell)
        return nullptr;
    // A new cell sends its text when chosen, as a new cell of a grid does.
    if (WCommandBox* box = cell->commandBox()) {
        // The command is made without a parent, so one of an unexpected type has to be deleted
        // here or it would leak.
        QPointer<WDrawable> made =
            WDrawableFactory::instance().constructDrawable(QStringLiteral("nsUserCommand::WSendCellContentsCommand"), nullptr);
        if (auto* send = qobject_cast<nsUserCommand::WDrawableUserCommand*>(made.data()))
            box->addCommand(send);
        else
            delete made.data();
    }
    // The position is provisional; callers run repositionCells once the cell is in its slot.
    cell->setGeometry(QRect(QPoint(0, 0), size));
    cell->createSubdocument(true);
    WAbstractSubdocument* text = cell->subdocument();
    if (text && currentCell && currentCell->subdocument())
        text->setSeeSymbols(currentCell->subdocument()->seeSymbols());
    cell->setSizingType(templateCell->sizingType());
    if (text) {
        text->setSizingType(templateCell->sizingType());
        text->setAcceptTabs(false);
    }
    cell->setSelectable(false);
    return cell;
}

// Overwrites the slot without deleting what it held, since that pointer may belong to a merged or
// neighbouring cell still shown in other slots.
void WFrameTable::adoptCell(WDocumentFrame* cell, int column, int row)
{
    setTableListCols(column, row, cell);
    connect(cell, &WFrame::highlightChanged, this, &WTable::cellSelectionChanged, Qt::UniqueConnection);
}

// Inserts a row or column before index i, where i equal to the count appends one. Existing lines
// are scaled, slots from i on shift by one, and the new line takes over the pointers of the line
// before it. Those pointers are then replaced by new cells, except where a merged cell runs across
// the gap.
void WFrameTable::insertLine(bool inRows, int i, bool referenceAtIndex, WDocumentFrame* currentCell)
{
    const int count = inRows ? rows() : columns();
    const int across = inRows ? columns() : rows();
    if (i < 0 || i > count)
        return;
    // These two hide the direction: the first argument is the index along the inserted or deleted
    // line's axis, the second the position across it.
    auto at = [&](int line, int a) { return inRows ? drawableAt(a, line) : drawableAt(line, a); };
    auto put = [&](int line, int a, WDrawable* d) { inRows ? setTableListCols(a, line, d) : setTableListCols(line, a, d); };

    QList<double> sizes = inRows ? rowHeights() : colWidths();
    const int oldTotal = frameTableSumCut(sizes);
    // The scale factor frees the room for the new line. With a factor of 0.75, sizes 40, 40, 40
    // become 30, 30, 30, and the total falls from 120 to 90, leaving 30 for the new line.
    const double f = inRows ? getContainerAspectRow(i, referenceAtIndex) : getContainerAspectCol(i, referenceAtIndex);
    for (double& s : sizes)
        s = qRound(s * f);
    const int newTotal = frameTableSumCut(sizes);
    sizes.append(0);
    // Runs from the end backwards so that a line is copied on before it is overwritten. The first
    // pass writes at index count, before the table's own count is raised further down.
    for (int line = count; line > i; --line) {
        sizes[line] = sizes[line - 1];
        for (int a = 0; a < across; ++a)
            put(line, a, at(line - 1, a));
    }
    if (i > 0) {
        for (int a = 0; a < across; ++a)
            put(i, a, at(i - 1, a));
    }
    // The table keeps its total size.
    sizes[i] = oldTotal - newTotal;
    inRows ? setRowHeights(sizes) : setColWidths(sizes);
    const QList<double>& acrossSizes = inRows ? colWidths() : rowHeights();
    // Picks the line whose size the new cells start with: the new line itself when the reference
    // is at the index, else the line before it.
    const int s = referenceAtIndex ? i : qMax(0, i - 1);

    for (int a = 0; a < across; ++a) {
        // A merged cell that covers the lines on both sides covers the new
        // one too.
        const bool needed = i == 0 || i == count || at(i + 1, a) != at(i, a);
        if (!needed)
            continue;
        auto* templateCell = qobject_cast<WDocumentFrame*>(i == count ? at(i - 1, a) : at(i, a));
        if (!templateCell)
            continue;
        const QSize size = inRows ? QSize(int(acrossSizes.value(a)), int(sizes.value(s)))
                                  : QSize(int(sizes.value(s)), int(acrossSizes.value(a)));
        if (WDocumentFrame* cell = makeCell(templateCell, size, currentCell))
            inRows ? adoptCell(cell, a, i) : adoptCell(cell, i, a);
    }
    // The count goes up after the slots are filled and before repositionCells, which loops over
    // rows() and columns() and must see the new line.
    inRows ? setRows(count + 1) : setColumns(count + 1);
    repositionCells();
    fillContainer();
    emit decorationsChanged();
}

bool WFrameTable::deleteRow(int row)
{
    return deleteLine(true, row);
}

bool WFrameTable::deleteColumn(int column)
{
    return deleteLine(false, column);
}

// Removes one line and its cells, keeping the table's total size. Returns false with nothing
// changed for an index out of range, for the last remaining line, or when the check on cells
// reaching beyond the line fails.
bool WFrameTable::deleteLine(bool inRows, int r)
{
    const int count = inRows ? rows() : columns();
    const int across = inRows ? columns() : rows();
    if (r < 0 || r >= count || count <= 1)
        return false;
    if (!(inRows ? noTallerCellsOnRow(r) : noWiderCellsOnColumn(r)))
        return false;
    auto at = [&](int line, int a) { return inRows ? drawableAt(a, line) : drawableAt(line, a); };
    auto put = [&](int line, int a, WDrawable* d) { inRows ? setTableListCols(a, line, d) : setTableListCols(line, a, d); };

    // Collected before the shift overwrites the slots. A merged cell fills several slots of the
    // line, and listing it once prevents a double delete.
    QList<WDrawable*> doomed;
    for (int a = 0; a < across; ++a) {
        WDrawable* cell = at(r, a);
        if (cell && !doomed.contains(cell))
            doomed.append(cell);
    }
    // Runs forwards, the reverse of insertion, so that the next line is read before it is
    // overwritten.
    for (int line = r; line + 1 < count; ++line) {
        for (int a = 0; a < across; ++a)
            put(line, a, at(line + 1, a));
    }
    for (int a = 0; a < across; ++a)
        put(count - 1, a, nullptr);
    // Deleted after the shift, once the line's pointers have been replaced in the slots.
    qDeleteAll(doomed);

    QList<double> sizes = inRows ? rowHeights() : colWidths();
    const int oldTotal = frameTableSumCut(sizes);
    const double f = inRows ? getContainerAspectDeleteRow(r) : getContainerAspectDeleteCol(r);
    sizes.removeAt(r);
    inRows ? setRows(count - 1) : setColumns(count - 1);
    for (double& s : sizes)
        s = qRound(s * f);
    // The removed size goes to the others a pixel at a time from the first.
    const int n = int(sizes.size());
    // Deleting 30 from sizes 40, 30, 50 at factor 1 leaves 40 and 50; thirty single pixels dealt
    // in turn make 55 and 65, again 120. The count check above keeps n at least 1, so the modulo
    // is valid, and the cap on k bounds both loops.
    for (int k = 0; frameTableSumCut(sizes) > oldTotal && k < 1000000; ++k)
        sizes[k % n] -= 1;
    for (int k = 0; frameTableSumCut(sizes) < oldTotal && k < 1000000; ++k)
        sizes[k % n] += 1;
    inRows ? setRowHeights(sizes) : setColWidths(sizes);
    repositionCells();
    fillContainer();
    emit decorationsChanged();
    return true;
}

bool WFrameTable::deleteCurrentRow()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    return row >= 0 && deleteRow(row);
}

bool WFrameTable::deleteCurrentColumn()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    return column >= 0 && deleteColumn(column);
}

// Breaks the current merged cell into one cell per slot. The original frame keeps its contents and
// shrinks to the top-left slot, while the others get new cells modelled on it. A cell over 2
// columns and 2 rows therefore gains three new cells.
void WFrameTable::splitCells()
{
    int row, column;
    getCurrentRowCol(&row, &column);
    if (row < 0)
        return;
    auto* x = qobject_cast<WDocumentFrame*>(cellAt(row, column));
    if (!x)
        return;
    // Scanning one column and one row is enough to find the bounds, given that a merged cell fills
    // a rectangle.
    int top = row, left = column, bottom = row, right = column;
    while (top > 0 && cellAt(top - 1, column) == x)
        --top;
    while (left > 0 && cellAt(row, left - 1) == x)
        --left;
    while (bottom + 1 < rows() && cellAt(bottom + 1, column) == x)
        ++bottom;
    while (right + 1 < columns() && cellAt(row, right + 1) == x)
        ++right;
    if (top == bottom && left == right)
        return;
    for (int c = left; c <= right; ++c) {
        for (int r = top; r <= bottom; ++r) {
            const QRect place(0, 0, int(colWidths().value(c)), int(rowHeights().value(r)));
            if (c == left && r == top) {
                x->setGeometry(place);
                // The available space follows from the frame's geometry, so the text is resized
                // after the frame.
                if (x->subdocument())
                    x->subdocument()->setGeometry(x->getAvailableSpace());
                continue;
            }
            WDocumentFrame* cell = makeCell(x, place.size(), x);
            if (!cell)
                continue;
            if (cell->subdocument())
                cell->subdocument()->setGeometry(cell->getAvailableSpace());
            adoptCell(cell, c, r);
        }
    }
    repositionCells();
    emit tableLayoutChanged();
}

QList<WDrawable*> WFrameTable::selectedCells() const
{
    QList<WDrawable*> selected;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* f = qobject_cast<WFrame*>(cellAt(r, c));
            // A merged cell is met once per slot, so it is listed the first time and skipped after
            // that.
            if (f && f->isHighlighted() && !selected.contains(f))
                selected.append(f);
        }
    }
    return selected;
}

bool WFrameTable::canSplit() const
{
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* f = qobject_cast<WFrame*>(cellAt(r, c));
            if (!f || !f->isHighlighted())
                continue;
            // Looking down and right is enough: in a merged cell the top-left slot has the same
            // frame in at least one of those directions.
            if ((r + 1 < rows() && cellAt(r + 1, c) == f) || (c + 1 < columns() && cellAt(r, c + 1) == f))
                return true;
        }
    }
    return false;
}

void WFrameTable::clearCellSelection()
{
    for (WDrawable* d : listCells()) {
        if (auto* f = qobject_cast<WFrame*>(d))
            f->setHighlighted(false);
    }
}

// Both corners are included, and the first must not lie beyond the second or nothing is
// highlighted. Existing highlights stay, and a merged cell touched by the range is highlighted as
// a whole.
void WFrameTable::highlightCells(int c1, int r1, int c2, int r2)
{
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (auto* f = qobject_cast<WFrame*>(cellAt(r, c)))
                f->setHighlighted(true);
        }
    }
}

WDrawable* WFrameTable::mergeCellContents(int c1, int r1, int c2, int r2)
{
    return WTable::mergeCellContents(c1, r1, c2, r2);
}

// Gives the highlighted cells, or all of them when none is highlighted. Cells come in row order,
// and a merged cell appears once per slot, so work done on the list must bear repeating.
QList<WDocumentFrame*> WFrameTable::consideredCells() const
{
    QList<WDocumentFrame*> all;
    QList<WDocumentFrame*> selected;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            if (auto* f = qobject_cast<WDocumentFrame*>(cellAt(r, c))) {
                all.append(f);
                if (f->isHighlighted())
                    selected.append(f);
            }
        }
    }
    return selected.isEmpty() ? all : selected;
}

void WFrameTable::expandToFit()
{
    WDrawable* cursorAt = frameTableCursorDrawable();
    const WDocumentFrame* cursorFrame = cursorAt ? frameTableNearest<WDocumentFrame>(cursorAt) : nullptr;
    auto scale = [](WDocumentFrame* f) {
        if (f->subdocument())
            f->subdocument()->setSizingType(WDocumentFrame::ScaleFit);
        f->setSizingType(WDocumentFrame::ScaleFit);
        f->frameScaleFit();
    };
    for (WDocumentFrame* f : consideredCells()) {
        // Reaching the cell with the cursor ends the run, after any highlighted cells that come
        // before it.
        if (cursorFrame == f) {
            scale(f);
            return;
        }
        // Needed because the list falls back to all cells: without a highlight or a cursor in a
        // cell, nothing is scaled.
        if (f->isHighlighted())
            scale(f);
    }
}

// Finds the smallest symbol and font size among the considered cells, each on its own, so they can
// come from different cells. A size nobody reports is given as 0. The returned frame is the last
// one whose text reported sizes, or null, and need not hold the smallest.
WDocumentFrame* WFrameTable::getSmallestSizes(int* symbolSize, int* fontSize) const
{
    int smallestSymbol = 10000;
    int smallestFont = 10000;
    WDocumentFrame* reporter = nullptr;
    for (WDocumentFrame* f : consideredCells()) {
        WAbstractSubdocument* text = f->subdocument();
        if (!text)
            continue;
        int symbol = -1;
        int font = -1;
        if (text->getSymFontSizes(&symbol, &font))
            reporter = f;
        // Dividing by the ratio makes differently scaled cells comparable: a font of 30 at ratio
        // 1.5 counts as 20. Unreported sizes start at -1 and stay at or below 0, so the checks
        // below pass over them.
        const double ratio = text->scalingRatio() > 0 ? text->scalingRatio() : 1.0;
        symbol = int(symbol / ratio);
        font = int(font / ratio);
        if (symbol > 0 && symbol < smallestSymbol)
            smallestSymbol = symbol;
        if (font > 0 && font < smallestFont)
            smallestFont = font;
    }
    if (symbolSize)
        *symbolSize = smallestSymbol == 10000 ? 0 : smallestSymbol;
    if (fontSize)
        *fontSize = smallestFont == 10000 ? 0 : smallestFont;
    return reporter;
}

// Gives the considered cells one common symbol and font size, the smallest found. Cells without
// text, or whose first paragraph is empty, are left alone.
void WFrameTable::tidyTable()
{
    int symbol = 0;
    int font = 0;
    // Both minimums are taken before any cell changes, so all cells receive the same pair.
    getSmallestSizes(&symbol, &font);
    for (WDocumentFrame* f : consideredCells()) {
        WAbstractSubdocument* text = f->subdocument();
        if (!text)
            continue;
        WParagraph* first = text->getNextParagraph(nullptr);
        if (!first || first->getAllText().isEmpty())
            continue;
        f->frameNoScaleNoFit();
        text->setSymFontSizes(symbol, font, -1, -1, -1, -1, QColor(), QString());
    }
    m_tidy = true;
}

void WFrameTable::scaleFrames()
{
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto* f = qobject_cast<WDocumentFrame*>(cellAt(r, c));
            if (f && f->sizingType() == WDocumentFrame::ScaleFit)
                f->frameScaleFit();
        }
    }
}

// Tells whether a point, in absolute coordinates, lies well inside some cell. The margin is 15 at
// the left and top and 30 at the right and bottom: a 100 by 100 cell at the origin, whose right()
// is 99, accepts 15 to 69 both ways.
bool WFrameTable::isInSubDoc(const QPoint& point) const
{
    for (WDrawable* d : listCells()) {
        const QRect g = d->absoluteGeometry();
        const QRect inner(QPoint(g.left() + 15, g.top() + 15), QPoint(g.right() - 30, g.bottom() - 30));
        if (inner.contains(point))
            return true;
    }
    return false;
}

// Factors of 1 apply no scaling, so in insertLine and deleteLine the existing sizes are merely
// rounded before the totals are evened out.
double WFrameTable::getContainerAspectRow(int, bool) { return 1.0; }
double WFrameTable::getContainerAspectCol(int, bool) { return 1.0; }
double WFrameTable::getContainerAspectDeleteCol(int) { return 1.0; }
double WFrameTable::getContainerAspectDeleteRow(int) { return 1.0; }

bool WFrameTable::clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    // The table handles clicks in mode 0 alone; returning false passes the click on.
    if (button == Qt::NoButton || WDrawableServices::current().interactMode() != 0)
        return false;
    return WTable::clicked(point, button, modifiers);
}

void WFrameTable::finalizeLoad()
{
    WTable::finalizeLoad();
    for (WDrawable* d : listCells()) {
        // Loaded cells do not come through buildFromTemplate or adoptCell, so their highlight
        // signal is connected here.
        if (auto* f = qobject_cast<WFrame*>(d))
            connect(f, &WFrame::highlightChanged, this, &WTable::cellSelectionChanged, Qt::UniqueConnection);
        if (auto* df = qobject_cast<WDocumentFrame*>(d); df && df->subdocument())
            df->subdocument()->setAcceptTabs(false);
    }
}

void WFrameTable::copyContents(const WDrawable* source)
{
    // A source of another class leaves this table untouched.
    if (!qobject_cast<const WFrameTable*>(source))
        return;
    WTable::copyContents(source);
    for (WDrawable* d : listCells()) {
        // Signal connections are not carried over by copying a QObject's data, so the copied cells
        // need their own to this table.
        if (auto* f = qobject_cast<WFrame*>(d))
            connect(f, &WFrame::highlightChanged, this, &WTable::cellSelectionChanged, Qt::UniqueConnection);
    }
}

#include "moc_WFrameTable.cpp"

/*
 * Lays out a two-level model as a wrapped grid: the children of a top-level row are cells, and
 * each top-level row (a category) begins on a new line without being drawn itself. visualRect()
 * and indexAt() are the two directions of one calculation, built on along(), across(),
 * itemsPerLine() and linesOf(), so a change to one must be matched in the other. Painting also
 * counts the lines, from which setScrollBars() takes the scroll range. With LeftToRight the lines
 * run across and scroll vertically; otherwise they run down and scroll horizontally.
 */
#include "WNestedListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

WNestedListView::WNestedListView(QWidget* parent)
    : QAbstractItemView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

WNestedListView::~WNestedListView() = default;

void WNestedListView::setFlow(Flow flow)
{
    m_flow = flow;
    viewport()->update();
}

void WNestedListView::setSpacing(int spacing)
{
    // A cell size already stored takes up the new spacing at the next painting or in
    // layoutCategories().
    m_spacing = spacing;
    viewport()->update();
}

// Cell extent along the line and across the lines.
int WNestedListView::along() const
{
    // As long as no cell size is stored, the same sum of icon size and spacing stands in for it.
    // The result is at least 1 because other methods divide by it.
    const int w = m_itemWidth > 0 ? m_itemWidth : iconSize().width() + m_spacing;
    const int h = m_itemHeight > 0 ? m_itemHeight : iconSize().height() + m_spacing;
    return m_flow == LeftToRight ? qMax(1, w) : qMax(1, h);
}

int WNestedListView::across() const
{
    const int w = m_itemWidth > 0 ? m_itemWidth : iconSize().width() + m_spacing;
    const int h = m_itemHeight > 0 ? m_itemHeight : iconSize().height() + m_spacing;
    return m_flow == LeftToRight ? qMax(1, h) : qMax(1, w);
}

int WNestedListView::scrollValue() const
{
    return m_flow == LeftToRight ? verticalScrollBar()->value() : horizontalScrollBar()->value();
}

int WNestedListView::itemsPerLine() const
{
    const int extent = m_flow == LeftToRight ? width() : height();
    // Whole cells only: an extent of 320 with cells of 100 gives 3. A view smaller than one cell
    // still gets 1, which keeps the divisions by this number valid.
    return qMax(1, extent / along());
}

QRect WNestedListView::visualRect(const QModelIndex& index) const
{
    // An item without a valid parent, such as a category under an invalid root, has no rectangle.
    if (!index.isValid() || !index.parent().isValid())
        return QRect();
    const int category = index.parent().row();
    int lineOffset = 0;
    for (int j = 0; j < category; ++j)
        lineOffset += linesOf(j);
    const int n = itemsPerLine();
    const int r = index.row();
    // With LeftToRight, cells of 100 by 50, 3 per line and a first category of 7 children (3
    // lines), row 4 of the second category gets a = (4 % 3) * 100 = 100 and b = 1 * 50 + 3 * 50 =
    // 200, less the scroll value.
    const int a = (r % n) * along();
    const int b = (r / n) * across() + lineOffset * across() - scrollValue();
    const QSize size(m_itemWidth > 0 ? m_itemWidth : iconSize().width() + m_spacing,
                     m_itemHeight > 0 ? m_itemHeight : iconSize().height() + m_spacing);
    return m_flow == LeftToRight ? QRect(QPoint(a, b), size) : QRect(QPoint(b, a), size);
}

QModelIndex WNestedListView::indexAt(const QPoint& point) const
{
    if (!model())
        return QModelIndex();
    const int pa = m_flow == LeftToRight ? point.x() : point.y();
    const int pb = (m_flow == LeftToRight ? point.y() : point.x()) + scrollValue();
    const double line = double(pb) / across();
    if (line < 0)
        return QModelIndex();
    int total = 0;
    const int categories = model()->rowCount(rootIndex());
    for (int j = 0; j < categories; ++j) {
        const int lines = linesOf(j);
        if (total + lines > line) {
            const int lineInCategory = int(line - total);
            const int column = pa / along();
            const int row = column + lineInCategory * itemsPerLine();
            const QModelIndex category = model()->index(j, 0, rootIndex());
            // The last line of a category may be only partly filled; a point beyond its last child
            // hits nothing.
            if (pa < 0 || row >= model()->rowCount(category))
                return QModelIndex();
            return model()->index(row, 0, category);
        }
        total += lines;
    }
    return QModelIndex();
}

// Taken from the model as it is now, not from the last painting: a click
// or a look-up made after the model changed and before the view was painted
// again (a slow machine, a hidden view) would otherwise go by the old
// lines and find another item, or none.
int WNestedListView::linesOf(int category) const
{
    if (!model())
        return 0;
    const int children = model()->rowCount(model()->index(category, 0, rootIndex()));
    const int n = itemsPerLine();
    // Rounds up: 7 children at 3 per line give 9 / 3 = 3 lines, and no children give 2 / 3 = 0.
    return (children + n - 1) / n;
}

void WNestedListView::scrollTo(const QModelIndex&, ScrollHint)
{
}

QModelIndex WNestedListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // An invalid index leaves the current item where it is when a cursor key is pressed.
    return QModelIndex();
}

int WNestedListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int WNestedListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool WNestedListView::isIndexHidden(const QModelIndex& index) const
{
    // Decided by geometry alone: an item scrolled out of view counts as hidden too.
    return !visualRect(index).intersects(rect());
}

void WNestedListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags)
{
    // Only the middle of the rectangle counts, and the flags are not used: at most one item is
    // selected, and a miss leaves the selection as it was.
    const QModelIndex hit =
        indexAt(QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2));
    if (hit.isValid() && selectionModel())
        selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect);
}

QRegion WNestedListView::visualRegionForSelection(const QItemSelection&) const
{
    // The whole view is reported, so a selection change repaints more than the items concerned but
    // leaves none out.
    return QRegion(rect());
}

void WNestedListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    option->displayAlignment = Qt::AlignCenter;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationSize = iconSize();
    option->showDecorationSelected = false;
}

void WNestedListView::layoutCategories()
{
    // Refreshes the cell size and line counts without painting. The size has to come first, since
    // itemsPerLine() depends on it.
    m_itemWidth = iconSize().width() + m_spacing;
    m_itemHeight = iconSize().height() + m_spacing;
    if (!model())
        return;
    const int n = itemsPerLine();
    const int categories = model()->rowCount(rootIndex());
    m_linesPerCategory.clear();
    for (int j = 0; j < categories; ++j) {
        const int children = model()->rowCount(model()->index(j, 0, rootIndex()));
        m_linesPerCategory.insert(j, (children + n - 1) / n);
    }
}

void WNestedListView::paintEvent(QPaintEvent*)
{
    if (!model())
        return;
    m_itemWidth = iconSize().width() + m_spacing;
    m_itemHeight = iconSize().height() + m_spacing;
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const int categories = model()->rowCount(rootIndex());
    m_linesPerCategory.clear();
    for (int j = 0; j < categories; ++j) {
        const bool shade = alternatingRowColors() && (j % 2 == 1);
        int lines = 0;
        m_linesPerCategory.insert(j, 0);
        const QModelIndex category = model()->index(j, 0, rootIndex());
        const int children = model()->rowCount(category);
        // The loop visits children outside the view as well, because their lines count towards the
        // scroll range.
        for (int i = 0; i < children; ++i) {
            const QModelIndex child = model()->index(i, 0, category);
            const QRect r = visualRect(child);
            const int lead = m_flow == LeftToRight ? r.left() : r.top();
            // The first cell of a line has offset 0 along it, so each such cell marks a new line.
            // The shade is filled here, before the cells of the line are painted, or it would
            // cover them.
            if (r.isValid() && lead <= 0) {
                ++lines;
                m_linesPerCategory[j] = lines;
                if (shade)
                    shadeRow(&painter, m_flow == LeftToRight ? r.top() : r.left());
            }
            if (r.intersects(rect())) {
                QStyleOptionViewItem option;
                initViewItemOption(&option);
                option.rect = r;
                if (selectionModel() && selectionModel()->isSelected(child))
                    option.state |= QStyle::State_Selected;
                itemDelegateForIndex(child)->paint(&painter, option, child);
            }
        }
    }
    // Comes last because it adds up the line counts gathered in the loop above.
    setScrollBars();
}

void WNestedListView::shadeRow(QPainter* painter, int position)
{
    const QBrush brush = palette().alternateBase();
    // A QRect made from two points includes both, hence the -1: position 100 with a line extent of
    // 50 covers 100 to 149.
    if (m_flow == LeftToRight)
        painter->fillRect(QRect(QPoint(0, position), QPoint(width() - 1, position + across() - 1)), brush);
    else
        painter->fillRect(QRect(QPoint(position, 0), QPoint(position + across() - 1, height() - 1)), brush);
}

void WNestedListView::setScrollBars()
{
    if (!model())
        return;
    int total = 0;
    for (int lines : std::as_const(m_linesPerCategory))
        total += lines;
    const int extent = m_flow == LeftToRight ? height() : width();
    const int h = across();
    // Example: 10 lines of 40 in an extent of 100 give 40 * (10 - 2) = 320. Counting only whole
    // visible lines lets the last line scroll fully into view.
    const int maximum = qMax(0, h * (total - extent / h));
    QScrollBar* bar = m_flow == LeftToRight ? verticalScrollBar() : horizontalScrollBar();
    bar->setRange(0, maximum);
    bar->setSingleStep(h / 4);
    bar->setPageStep(h);
}

void WNestedListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // The number of cells per line follows the view's size, so a resize can move any item.
    viewport()->update();
}

void WNestedListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // New children can push all later lines down, so the whole viewport is repainted and not just
    // the new cells.
    if (parent.isValid())
        viewport()->update();
    QAbstractItemView::rowsInserted(parent, start, end);
}

#include "moc_WNestedListView.cpp"

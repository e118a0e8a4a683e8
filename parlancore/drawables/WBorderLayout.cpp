/*
 * Lays out items in a centre and four side strips. The add methods collect items with a position;
 * setGeometry first measures the strips from the size hints and then places the items. Where two
 * strips meet, the corner preference decides which gets the corner: Horizontal gives it to North
 * or South, Vertical to West or East. The layout owns its items from add until takeAt hands them
 * back.
 */
#include "WBorderLayout.h"

#include <QWidget>

WBorderLayout::WBorderLayout(QWidget* parent, int margin, int spacing) : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
    setDefaultPreferences();
}

WBorderLayout::WBorderLayout(int spacing)
{
    setSpacing(spacing);
    setDefaultPreferences();
}

WBorderLayout::~WBorderLayout()
{
    // takeAt gives null on an empty list, which ends the loop. Deleting a widget item does not
    // delete its widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WBorderLayout::setDefaultPreferences()
{
    // Needs the four corners to be consecutive enum values, with SouthWest first and NorthEast
    // last.
    for (int c = SouthWest; c <= NorthEast; ++c)
        m_preferences.insert(c, Qt::Horizontal);
}

void WBorderLayout::addWidget(QWidget* widget, Position position)
{
    // A QLayout subclass must do this itself: it makes the widget a child of the widget that the
    // layout manages.
    addChildWidget(widget);
    add(new QWidgetItem(widget), position);
}

void WBorderLayout::add(QLayoutItem* item, Position position)
{
    m_items.append({item, position});
    invalidate();
}

void WBorderLayout::addItem(QLayoutItem* item)
{
    // Items that arrive through the general QLayout interface carry no position, so they go West.
    add(item, West);
}

QLayoutItem* WBorderLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).item : nullptr;
}

QLayoutItem* WBorderLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index).item;
}

void WBorderLayout::setCornerPreference(CornerPosition corner, Qt::Orientation orientation)
{
    m_preferences.insert(corner, orientation);
    update();
}

Qt::Orientation WBorderLayout::cornerPreference(CornerPosition corner) const
{
    return m_preferences.value(corner, Qt::Orientation(0));
}

WBorderLayout::CornerPosition WBorderLayout::cornerPosition(Position a, Position b)
{
    if (a == South && b == West) return SouthWest;
    if (a == South && b == East) return SouthEast;
    if (a == West && b == North) return NorthWest;
    if (a == East && b == South) return SouthEast;
    if (a == East && b == North) return NorthEast;
    if (a == North && b == West) return NorthWest;
    if (a == North && b == East) return NorthEast;
    // Serves West with South, and is also the answer for pairs that share no corner, such as North
    // with South.
    return SouthWest;
}

void WBorderLayout::getIntersections(Position position, QList<Position>& result) const
{
    result.clear();
    auto has = [this](Position p) {
        for (const Entry& e : m_items) {
            if (e.position == p)
                return true;
        }
        return false;
    };
    // Stays empty for Center, which therefore reports no neighbours.
    QList<Position> candidates;
    if (position == North || position == South)
        candidates = {East, West};
    else if (position == West || position == East)
        candidates = {North, South};
    for (Position p : candidates) {
        if (has(p))
            result.append(p);
    }
}

void WBorderLayout::relayout()
{
    if (QWidget* w = parentWidget())
        setGeometry(w->geometry());
}

void WBorderLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int L = rect.left();
    const int T = rect.top();
    const int Wd = rect.width();
    const int Ht = rect.height();
    const int s = qMax(0, spacing());
    int N = 0, S = 0, W = 0, E = 0;
    // All strips are measured before an item is placed, because a rectangle also depends on the
    // strips of other sides. A side without an item keeps the size 0.
    for (const Entry& e : std::as_const(m_items)) {
        const QSize hint = e.item->sizeHint();
        switch (e.position) {
        case North: N = hint.height() + s; break;
        case South: S = hint.height() + s; break;
        case West: W = hint.width() + s; break;
        case East: E = hint.width() + s; break;
        default: break;
        }
    }
    auto vertical = [this](CornerPosition c) { return cornerPreference(c) == Qt::Vertical; };
    auto horizontal = [this](CornerPosition c) { return cornerPreference(c) == Qt::Horizontal; };
    // For a rectangle of 200 by 100 at 0,0 with N = 25, W = 35 and no other sides, the centre gets
    // 165 by 75 at 35,25. By default North takes the full width of 200 and West starts at 25 with
    // height 75; with a Vertical NorthWest corner North starts at 35 with width 165 and West gets
    // the full height of 100.
    for (const Entry& e : std::as_const(m_items)) {
        QRect r;
        switch (e.position) {
        case Center: r = QRect(W, N, Wd - W - E, Ht - N - S); break;
        case South: {
            const int x = vertical(SouthWest) ? W : L;
            r = QRect(x, Ht - S, Wd - x - (vertical(SouthEast) ? E : 0), S);
            break;
        }
        case West: {
            const int y = horizontal(NorthWest) ? T + N : T;
            r = QRect(L, y, W, Ht - y - (horizontal(SouthWest) ? S : 0));
            break;
        }
        case East: {
            const int y = horizontal(NorthEast) ? T + N : T;
            r = QRect(Wd - E, y, E, Ht - y - (horizontal(SouthEast) ? S : 0));
            break;
        }
        case North: {
            const int x = vertical(NorthWest) ? W : L;
            r = QRect(x, T, Wd - x - (vertical(NorthEast) ? E : 0), N);
            break;
        }
        }
        e.item->setGeometry(r);
    }
}

QSize WBorderLayout::calculateSize(SizeType type) const
{
    QSize total(-1, -1);
    for (const Entry& e : m_items) {
        // Heights are added for North, Center and South, widths for West, Center and East; the
        // width of a North or South item has no effect on the result.
        const QSize s = type == MinimumSize ? e.item->minimumSize() : e.item->sizeHint();
        if (e.position == Center || e.position == South || e.position == North)
            total.rheight() += s.height();
        if (e.position == Center || e.position == West || e.position == East)
            total.rwidth() += s.width();
    }
    return total;
}

// The meta-object code of this class, compiled with it.
#include "moc_WBorderLayout.cpp"

/*
 * Puts invisible grab strips over the inner dividers of the tables in a stack and turns dragging
 * them into resize commands. positionCellControls makes the strips anew whenever the controls are
 * placed or a table reports a change, and dividerAt finds the strip under a point for both
 * pressing and hovering. A press stores the divider's index and the two sizes beside it;
 * handleDrag computes each new size from these stored values, so handleClick has to come before
 * it.
 */
#include "WTableDecorations.h"

#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WHorzGridLine.h"
#include "WTable.h"
#include "WTableResizeCommand.h"
#include "WVertGridLine.h"

WTableDecorations::WTableDecorations(QObject* parent, WDrawable* stack, int flag)
    : WDrawableDecorations(parent, stack, flag)
{
    // WTable emits this after resizeColumn, resizeRow and restoreLayoutState, and the strips must
    // then follow the new edges.
    for (WTable* t : tables())
        connect(t, &WTable::decorationsChanged, this, &WTableDecorations::positionCellControls);
}

WTableDecorations::~WTableDecorations() = default;

WDrawable* WTableDecorations::createOneOf(QObject* parent) const
{
    return new WTableDecorations(parent, target(), margin());
}

QList<WTable*> WTableDecorations::tables() const
{
    QList<WTable*> found;
    if (WDrawable* stack = target()) {
        // Looks only at the stack's direct children and leaves hidden tables out, so these get no
        // strips. The order is that of the children, and handleClick takes its sizes from the
        // first.
        for (const QPointer<WDrawable>& c : stack->childDrawables()) {
            auto* t = qobject_cast<WTable*>(c.data());
            if (t && t->visible())
                found.append(t);
        }
    }
    return found;
}

void WTableDecorations::positionControls()
{
    WDrawableDecorations::positionControls();
    positionCellControls();
}

void WTableDecorations::positionCellControls()
{
    // The old strips are deleted rather than moved, since the number of dividers may have changed.
    // Reading the lists as const keeps the loop from copying them.
    for (const QPointer<WVertGridLine>& l : std::as_const(m_columnLines))
        delete l.data();
    for (const QPointer<WHorzGridLine>& l : std::as_const(m_rowLines))
        delete l.data();
    m_columnLines.clear();
    m_rowLines.clear();
    WDrawable* stack = target();
    if (!stack)
        return;
    const int m = realMargin();
    const int stackWidth = stack->absoluteGeometry().width();
    const int stackHeight = stack->absoluteGeometry().height();
    for (WTable* t : tables()) {
        if (t->columns() >= 2) {
            int x = 0;
            // Strip i lies between columns i and i + 1, so the outer edge gets none and a table of
            // one column has no strip.
            for (int i = 0; i + 1 < t->columns(); ++i) {
                x = int(x + t->colWidths().value(i));
                auto* line = new WVertGridLine(this, QColor(0, 255, 0, 0));
                line->clearUnrenderedFlag();
                // The strip is 20 wide around the edge, both ends included: with margin 5 and an
                // edge at 40 it covers 35 to 54. It is as high as the stack, and its colour is
                // fully transparent.
                line->setGeometry(QRect(QPoint(m + x - 10, m), QPoint(m + x + 9, m + stackHeight - 1)));
                m_columnLines.append(line);
            }
        }
        if (t->rows() >= 2) {
            int y = 0;
            for (int i = 0; i + 1 < t->rows(); ++i) {
                y = int(y + t->rowHeights().value(i));
                auto* line = new WHorzGridLine(this, QColor(0, 255, 0, 0));
                line->clearUnrenderedFlag();
                line->setGeometry(QRect(QPoint(m, m + y - 10), QPoint(m + stackWidth - 1, m + y + 9)));
                m_rowLines.append(line);
            }
        }
    }
    if (parentWidget())
        parentWidget()->update();
}

bool WTableDecorations::dividerAt(const QPoint& point, bool& column, int& index) const
{
    const int m = realMargin();
    for (WTable* t : tables()) {
        // The point includes the margin of the decorations, while the table counts from its own
        // corner. Inside the text area of a cell the press belongs to the text, even where a strip
        // overlaps it.
        if (t->isInSubDoc(point - QPoint(m, m)))
            continue;
        // Columns are tried first, so where two strips cross the column divider is the one
        // grabbed.
        for (int i = 0; i < m_columnLines.size(); ++i) {
            if (m_columnLines.at(i) && m_columnLines.at(i)->geometry().contains(point)) {
                column = true;
                index = i;
                return true;
            }
        }
        for (int i = 0; i < m_rowLines.size(); ++i) {
            if (m_rowLines.at(i) && m_rowLines.at(i)->geometry().contains(point)) {
                column = false;
                index = i;
                return true;
            }
        }
    }
    return false;
}

bool WTableDecorations::handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    // Forgets the last divider first: if the base class takes this press, handleDrag must pass the
    // drag on to it.
    m_column = -1;
    m_row = -1;
    if (WDrawableDecorations::handleClick(point, button, modifiers))
        return true;
    bool column = false;
    int index = -1;
    if (!dividerAt(point, column, index))
        return false;
    const QList<WTable*> found = tables();
    WTable* t = found.isEmpty() ? nullptr : found.first();
    if (!t)
        return false;
    if (column) {
        m_column = index;
        // The sizes at the press stay fixed during the drag, because the offset is measured from
        // the press as well. The neighbour at index + 1 exists, since strips are made only between
        // two columns or rows.
        m_startSize = int(t->colWidths().value(index));
        m_neighbourStartSize = int(t->colWidths().value(index + 1));
    } else {
        m_row = index;
        m_startSize = int(t->rowHeights().value(index));
        m_neighbourStartSize = int(t->rowHeights().value(index + 1));
    }
    if (parentWidget())
        parentWidget()->setCursor(column ? Qt::SplitHCursor : Qt::SplitVCursor);
    // WTable::dragged looks for this mode and then selects no cells.
    setDragMode(Move);
    protectTargetWhileDragging(button);
    return true;
}

bool WTableDecorations::handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                                   ModifierState modifiers)
{
    if (m_column < 0 && m_row < 0)
        return WDrawableDecorations::handleDrag(point, origin, button, modifiers);
    const QPoint d = point - origin;
    for (WTable* t : tables()) {
        if (m_column >= 0) {
            // Neither side may become narrower than a strip. With sizes 50 and 60 and a minimum of
            // 20, dragging by -40 is held at -30 and gives 20, while dragging by 50 is held at 40,
            // giving 90 and leaving 20 to the neighbour.
            const int minimum = m_columnLines.isEmpty() || !m_columnLines.first() ? 0 : m_columnLines.first()->width();
            int dx = d.x();
            if (m_startSize + dx < minimum)
                dx = minimum - m_startSize;
            else if (m_neighbourStartSize - dx < minimum)
                dx = m_neighbourStartSize - minimum;
            // The command carries the resulting size, not the step, so repeated drag events do not
            // add up.
            if (dx != 0)
                WDrawableServices::current().action(
                    new WTableResizeCommand(t, WTableResizeCommand::Column, m_column, m_startSize + dx));
        } else {
            // The same limits for rows, with the height of a strip as the minimum.
            const int minimum = m_rowLines.isEmpty() || !m_rowLines.first() ? 0 : m_rowLines.first()->height();
            int dy = d.y();
            if (m_startSize + dy < minimum)
                dy = minimum - m_startSize;
            else if (m_neighbourStartSize - dy < minimum)
                dy = m_neighbourStartSize - minimum;
            if (dy != 0)
                WDrawableServices::current().action(
                    new WTableResizeCommand(t, WTableResizeCommand::Row, m_row, m_startSize + dy));
        }
    }
    positionControls();
    return false;
}

bool WTableDecorations::updateCursor(const QPoint& widgetPoint)
{
    if (WDrawableDecorations::updateCursor(widgetPoint))
        return true;
    const QPoint p = pointFromWidget(widgetPoint);
    bool column = false;
    int index = -1;
    // Uses the same search as handleClick, so the split cursor appears over the strips that a
    // press would grab.
    if (!dividerAt(p, column, index))
        return false;
    if (parentWidget())
        parentWidget()->setCursor(column ? Qt::SplitHCursor : Qt::SplitVCursor);
    return true;
}

#include "moc_WTableDecorations.cpp"

/*
 * Ties the builder's flat list to the environment in both directions. Selecting rows brings the
 * matching stackables to the front of their stacks, while a selection change in the environment
 * only clears the list's own selection. A dragged cell link is resolved from its id to a command
 * box, and the row under the pointer gives the stackable to link to. Model changes are held back
 * as one pending range, which the timer, or a change of another range, flushes into thumbnail
 * invalidation, a repaint and a new layout.
 */
#include "WEnvironmentBuilderListView.h"

#include "WAbstractStackable.h"
#include "WCellLinkAnchor.h"
#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WEnvironmentBuilderItemDelegate.h"
#include "WEnvironmentBuilderProxyModel.h"
#include "WEnvironmentFiles.h"
#include "WGridCell.h"
#include "WSelectionManager.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QUuid>

namespace {
// The grid or tray holding a drawable: the nearest stackable whose parent is
// a stack (the cells of a grid are stackables too).
WAbstractStackable* builderStackableOf(WDrawable* d)
{
    // The walk starts above d, so d itself is never the answer. A null d gives null.
    for (WDrawable* p = d ? d->parentDrawable() : nullptr; p; p = p->parentDrawable()) {
        auto* s = qobject_cast<WAbstractStackable*>(p);
        if (s && qobject_cast<WDrawableStack*>(s->parentDrawable()))
            return s;
    }
    return nullptr;
}

// The nearest grid cell above a drawable. Null when there is none or when d is null, which lets
// the drop code pass on a failed lookup unchecked.
WGridCell* builderCellOf(WDrawable* d)
{
    for (WDrawable* p = d ? d->parentDrawable() : nullptr; p; p = p->parentDrawable()) {
        if (auto* cell = qobject_cast<WGridCell*>(p))
            return cell;
    }
    return nullptr;
}

// The id of the dragged box. A missing format and text that is no UUID both give the null id,
// which the caller takes as nothing to link.
QUuid builderDroppedBox(const QMimeData* data)
{
    if (!data || !data->hasFormat(WCellLinkAnchor::userLinkMimeType()))
        return QUuid();
    return QUuid(QString::fromUtf8(data->data(WCellLinkAnchor::userLinkMimeType())).trimmed());
}
} // namespace

WEnvironmentBuilderListView::WEnvironmentBuilderListView(QWidget* parent)
    : QListView(parent), m_delegate(new WEnvironmentBuilderItemDelegate(this))
{
    setItemDelegate(m_delegate);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setSpacing(0);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Starting a running timer begins its interval again, so a burst of changes leads to one
    // timeout, 500 ms after the last.
    m_timer.setSingleShot(true);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &WEnvironmentBuilderListView::actionDataChanged);
    connect(this, &WEnvironmentBuilderListView::itemSelectionChanged, this,
            &WEnvironmentBuilderListView::listSelectionChanged);
    if (WSelectionManager* selection = WSelectionManager::mgr())
        connect(selection, &WSelectionManager::selectionChanged, this,
                &WEnvironmentBuilderListView::environmentSelectionChanged);
}

WEnvironmentBuilderListView::~WEnvironmentBuilderListView() = default;

WEnvironmentBuilderItemDelegate* WEnvironmentBuilderListView::itemDelegate() const { return m_delegate; }

// Hides the base's accessor to return the proxy type. The result is null for a model of any other
// class, so code that must work with any model calls QListView::model().
WEnvironmentBuilderProxyModel* WEnvironmentBuilderListView::model() const
{
    return qobject_cast<WEnvironmentBuilderProxyModel*>(QListView::model());
}

// The pending range belongs to the old model. It is dropped before the switch, or the timer would
// apply its row numbers to the new model.
void WEnvironmentBuilderListView::setModel(QAbstractItemModel* proxy)
{
    m_timer.stop();
    m_pendingTopLeft = m_pendingBottomRight = QPersistentModelIndex();
    QListView::setModel(proxy);
}

WAbstractStackable* WEnvironmentBuilderListView::stackableAt(const QModelIndex& index) const
{
    return index.isValid() ? m_delegate->stackableFromIndex(index) : nullptr;
}

WAbstractStackable* WEnvironmentBuilderListView::stackableAtPoint(const QPoint& point) const
{
    return stackableAt(indexAt(point));
}

// The stackable a dragged link would go to, or null. The id must name a live command box that sits
// inside a grid cell, and the pointer must be over the row of a stackable other than the one
// holding that cell.
WAbstractStackable* WEnvironmentBuilderListView::getStackableForLinkDrop(QDropEvent* event) const
{
    const QUuid id = builderDroppedBox(event->mimeData());
    if (id.isNull())
        return nullptr;
    auto* box = qobject_cast<WCommandBox*>(WDrawableFactory::instance().getDrawableByGUID(id).data());
    WGridCell* cell = builderCellOf(box);
    if (!cell)
        return nullptr;
    WAbstractStackable* source = builderStackableOf(box);
    WAbstractStackable* target = stackableAtPoint(event->position().toPoint());
    if (!target || target == source)
        return nullptr;
    return target;
}

// Only the format is checked here, since Qt sends move events only after the enter is accepted,
// and those judge the row. The base runs first so that its own verdict on the event is overruled.
void WEnvironmentBuilderListView::dragEnterEvent(QDragEnterEvent* event)
{
    QListView::dragEnterEvent(event);
    if (event->mimeData()->hasFormat(WCellLinkAnchor::userLinkMimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WEnvironmentBuilderListView::dragMoveEvent(QDragMoveEvent* event)
{
    QListView::dragMoveEvent(event);
    if (getStackableForLinkDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The base's handler is not called, so the drop never reaches the model as moved or inserted data.
void WEnvironmentBuilderListView::dropEvent(QDropEvent* event)
{
    if (!linkDrop(event))
        event->ignore();
}

bool WEnvironmentBuilderListView::linkDrop(QDropEvent* event)
{
    WAbstractStackable* target = getStackableForLinkDrop(event);
    // Looked up again because getStackableForLinkDrop hands back the target alone.
    auto* box = qobject_cast<WCommandBox*>(
        WDrawableFactory::instance().getDrawableByGUID(builderDroppedBox(event->mimeData())).data());
    if (!target || !box)
        return false;
    // The cell's link is pointed at the target, or one is added, as one
    // step of the undo history.
    WEnvironmentFiles::linkFrom(box, target);
    event->acceptProposedAction();
    return true;
}

void WEnvironmentBuilderListView::showEvent(QShowEvent* event)
{
    selectStackables();
    QListView::showEvent(event);
}

void WEnvironmentBuilderListView::reset()
{
    QListView::reset();
    selectStackables();
}

// Selects nothing, in spite of its name: the list is left without a selection. Clearing a filled
// selection comes back through selectionChanged to listSelectionChanged, which then finds no rows
// and does nothing. There is no selection model before a model is set.
void WEnvironmentBuilderListView::selectStackables()
{
    if (!selectionModel())
        return;
    selectionModel()->clearSelection();
    viewport()->update();
}

void WEnvironmentBuilderListView::environmentSelectionChanged() { selectStackables(); }

void WEnvironmentBuilderListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}

// The base goes first, so the selection and any editor it opens are settled before the name is
// tested. When an editor is already open, no second one is asked for.
void WEnvironmentBuilderListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || !stackableAt(index)
        || state() == QAbstractItemView::EditingState)
        return;
    // The rectangles are computed for the row's place in the viewport, the same coordinates the
    // mouse position uses.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    if (m_delegate->calculateRects(option, index).text.contains(event->position().toPoint()))
        edit(index);
}

// Shows one stackable for each stack: the first selected one met wins. With A and B of one stack
// and C of another selected in that order, A and C are shown and B is skipped.
void WEnvironmentBuilderListView::listSelectionChanged()
{
    if (!selectionModel())
        return;
    QList<WDrawableStack*> shown;
    // A copy, so the ranges being walked stay the same even if a call in the loop changes the
    // selection.
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (const QModelIndex& index : range.indexes()) {
            WAbstractStackable* stackable = stackableAt(index);
            auto* stack = stackable ? qobject_cast<WDrawableStack*>(stackable->parentDrawable()) : nullptr;
            if (!stack || shown.contains(stack))
                continue;
            shown.append(stack);
            // Focus moves only to a stack whose widget belongs to the current environment. A stack
            // elsewhere is still switched.
            WEnvironment* current = WEnvironment::current();
            if (stack->parentWidget() && current && WEnvironment::owner(stack->parentWidget()) == current)
                stack->parentWidget()->setFocus(Qt::ActiveWindowFocusReason);
            stack->setCurrentDrawable(stackable, false);
            WDrawableServices::current().setSelected(stack, false, false);
        }
    }
}

// Holds one range at a time. If row 3 changes at 0 ms and again at 300 ms, it is repainted once at
// 800 ms. If row 5 changes at 300 ms instead, row 3 is flushed at once and row 5 waits until 800
// ms.
void WEnvironmentBuilderListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QList<int>& roles)
{
    Q_UNUSED(roles)
    if (m_pendingTopLeft.isValid() && (topLeft != m_pendingTopLeft || bottomRight != m_pendingBottomRight))
        actionDataChanged();
    m_pendingTopLeft = topLeft;
    m_pendingBottomRight = bottomRight;
    m_timer.start();
}

// Runs from the timer and directly from dataChanged, hence the stop. Thumbnails are invalidated
// before the base repaints, or the old pictures would be drawn again. The base's dataChanged is
// named explicitly, since the override would only queue the range once more.
void WEnvironmentBuilderListView::actionDataChanged()
{
    m_timer.stop();
    if (m_pendingTopLeft.isValid() && m_pendingBottomRight.isValid() && model()) {
        for (int r = m_pendingTopLeft.row(); r <= m_pendingBottomRight.row(); ++r)
            m_delegate->invalidate(model()->index(r, 0));
        // The rows may have changed height (a first stackable of a stack).
        QListView::dataChanged(m_pendingTopLeft, m_pendingBottomRight);
        scheduleDelayedItemsLayout();
    }
    m_pendingTopLeft = m_pendingBottomRight = QPersistentModelIndex();
}

// Done before the rows go, because an index leads to its stackable only while its row exists.
void WEnvironmentBuilderListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    if (QAbstractItemModel* m = QListView::model()) {
        for (int r = start; r <= end; ++r)
            m_delegate->invalidate(m->index(r, 0, parent));
    }
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

#include "moc_WEnvironmentBuilderListView.cpp"

/*
 * Handles mouse dragging, drag-and-drop hovering and the context menu for a tab bar that sits
 * directly in a QTabWidget. A press remembers its point and tab, moves swap neighbouring tabs
 * through the owning widget, and the release reports where the drag began and ended. A separate
 * path uses m_hoverIndex and a one-shot timer to switch tabs while data is dragged over the bar.
 * Without a QTabWidget as direct parent this code reorders nothing.
 */
#include "WTabBar.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>

WTabBar::WTabBar(QWidget* parent)
    : QTabBar(parent)
    , m_switchTimer(new QTimer(this))
{
    m_switchTimer->setSingleShot(true);
    m_switchTimer->setInterval(1000);
    connect(m_switchTimer, &QTimer::timeout, this, &WTabBar::dragSwitchTimeout);
    setAcceptDrops(true);
    setAutoFillBackground(true);
}

WTabBar::~WTabBar() = default;

int WTabBar::tabAtPoint(const QPoint& point) const
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(point))
            return i;
    return -1;
}

void WTabBar::moveTab(int from, int to)
{
    auto* tabs = qobject_cast<QTabWidget*>(parentWidget());
    if (!tabs || from < 0 || from >= tabs->count() || to < 0 || to >= tabs->count())
        return;
    QWidget* current = tabs->currentWidget();
    QWidget* page = tabs->widget(from);
    const QIcon icon = tabs->tabIcon(from);
    const QString text = tabs->tabText(from);
    // Reordering is not a change of the page shown.
    const bool blocked = tabs->blockSignals(true);
    // Removal drops the icon and text, hence the copies above. The target counts places after the
    // removal: with A B C, moving 0 to 1 leaves B C and then gives B A C.
    tabs->removeTab(from);
    tabs->insertTab(to, page, icon, text);
    tabs->setCurrentWidget(current);
    tabs->blockSignals(blocked);
}

// Moves the left neighbour to this place, so the tab itself ends one place further left. With A B
// C, shiftLeft(2) moves B and gives A C B.
void WTabBar::shiftLeft(int index)
{
    if (index > 0 && qobject_cast<QTabWidget*>(parentWidget()))
        moveTab(index - 1, index);
}

void WTabBar::shiftRight(int index)
{
    if (qobject_cast<QTabWidget*>(parentWidget()) && index + 1 < count() && index >= 0)
        moveTab(index + 1, index);
}

void WTabBar::resetSrcDstTabIndex()
{
    m_srcIndex = -1;
    m_dstIndex = -1;
}

void WTabBar::broadcastSwappedTabIndex()
{
    if (m_srcIndex >= 0 && m_dstIndex >= 0 && m_srcIndex != m_dstIndex) {
        emit swappedOnRelease(m_srcIndex, m_dstIndex);
        resetSrcDstTabIndex();
    }
}

void WTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int tab = tabAtPoint(event->position().toPoint());
        if (tab >= 0) {
            resetSrcDstTabIndex();
            m_pressPos = event->position().toPoint();
            m_srcIndex = tab;
            setMouseTracking(true);
        }
    }
    QTabBar::mousePressEvent(event);
}

void WTabBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The point (-1, -1) means that no tab is pressed. Moves shorter than four pixels in all stay
    // ordinary mouse moves.
    if (m_pressPos == QPoint(-1, -1) || (pos - m_pressPos).manhattanLength() < 4) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    const int from = tabAtPoint(m_pressPos);
    const int to = tabAtPoint(pos);
    if (from < 0 || to < 0 || to == from || !qobject_cast<QTabWidget*>(parentWidget()))
        return;
    const QRect r = tabRect(to);
    // A tab from x = 100 to 179 has its middle at 139, so a drag to the right swaps from x = 140
    // on.
    const int mid = (r.left() + r.right()) / 2;
    if (pos.x() > mid && to > from)
        shiftRight(from);
    else if (pos.x() < mid && to < from)
        shiftLeft(from);
    else
        return;
    // The next swap is measured from here, while m_srcIndex keeps the tab where the drag began.
    m_pressPos = pos;
    emit swappedOnMove(from, to);
}

void WTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Must be read before m_pressPos is cleared. Without a swap it is still the press point,
        // so source and destination agree and nothing is emitted.
        m_dstIndex = tabAtPoint(m_pressPos);
        broadcastSwappedTabIndex();
        m_pressPos = QPoint(-1, -1);
        setMouseTracking(false);
    }
    QTabBar::mouseReleaseEvent(event);
}

void WTabBar::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_allowUndock)
        return;
    bool inDock = false;
    for (QWidget* w = parentWidget(); w && !inDock; w = w->parentWidget())
        inDock = qobject_cast<QDockWidget*>(w) != nullptr;
    const int tab = tabAtPoint(event->pos());
    if (!inDock || tab < 0)
        return;
    QMenu menu(tabText(tab), this);
    QAction* undock = menu.addAction(tr("Undock ") + tabText(tab));
    if (menu.exec(event->globalPos()) == undock)
        emit undockRequest(tab);
}

void WTabBar::dragEnterEvent(QDragEnterEvent* event)
{
    m_switchTimer->stop();
    m_hoverIndex = tabAtPoint(event->position().toPoint());
    if (m_hoverIndex >= 0) {
        m_switchTimer->start();
        event->acceptProposedAction();
    }
}

void WTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    const int tab = tabAtPoint(event->position().toPoint());
    // Staying on the same tab leaves the timer running, so the wait counts from the arrival on
    // that tab.
    if (tab == m_hoverIndex) {
        if (tab >= 0)
            event->acceptProposedAction();
        return;
    }
    m_switchTimer->stop();
    m_hoverIndex = tab;
    if (tab >= 0)
        m_switchTimer->start();
    event->acceptProposedAction();
}

void WTabBar::dragLeaveEvent(QDragLeaveEvent*)
{
    m_switchTimer->stop();
    m_hoverIndex = -1;
}

void WTabBar::dropEvent(QDropEvent* event)
{
    m_switchTimer->stop();
    m_hoverIndex = -1;
    event->ignore();
}

// Tabs may have gone during the wait, so the index is checked again. Clearing m_hoverIndex makes a
// further move over the same tab count as a new arrival.
void WTabBar::dragSwitchTimeout()
{
    if (m_allowDragSwitching && m_hoverIndex >= 0 && m_hoverIndex < count())
        setCurrentIndex(m_hoverIndex);
    m_switchTimer->stop();
    m_hoverIndex = -1;
}

#include "moc_WTabBar.cpp"

/*
 * Keeps the tabs in step with the display state of their panels. When a panel reports that it is
 * no longer displayed, hideTab notes its index in m_hiddenTabs and removes the tab; when it is
 * displayed again, the entry is taken out and the tab inserted there. Tab insertions and removals
 * also lead to checkTabBar, which decides whether the bar is shown.
 */
#include "WTabWidget.h"

#include "WInterfaceWidget.h"
#include "WTabBar.h"

WTabWidget::WTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    auto* bar = new WTabBar(this);
    setTabBar(bar);
    connect(bar, &WTabBar::undockRequest, this, &WTabWidget::processUndockRequest);
}

WTabWidget::~WTabWidget() = default;

// Null when the tab bar in use is not a WTabBar; the dragging and undocking accessors then report
// false or do nothing.
WTabBar* WTabWidget::wTabBar() const
{
    return qobject_cast<WTabBar*>(tabBar());
}

void WTabWidget::setTabBarAutoHide(bool hide)
{
    m_tabBarAutoHide = hide;
    checkTabBar();
}

bool WTabWidget::tabDragging() const
{
    WTabBar* bar = wTabBar();
    return bar && bar->allowsTabDragging();
}

void WTabWidget::setTabDragging(bool allow)
{
    if (WTabBar* bar = wTabBar())
        bar->setAllowTabDragging(allow);
}

bool WTabWidget::tabUndocking() const
{
    WTabBar* bar = wTabBar();
    return bar && bar->allowsUndock();
}

void WTabWidget::setTabUndocking(bool allow)
{
    if (WTabBar* bar = wTabBar())
        bar->setAllowUndock(allow);
}

bool WTabWidget::isTabHidden(WInterfaceWidget* panel) const
{
    return hiddenEntry(panel) >= 0;
}

int WTabWidget::hiddenEntry(WInterfaceWidget* panel) const
{
    for (int i = 0; i < m_hiddenTabs.size(); ++i)
        if (m_hiddenTabs.at(i).panel.data() == static_cast<QWidget*>(panel))
            return i;
    return -1;
}

// The index is noted before removeTab, which takes the page out without deleting it. Pages that
// are not panels keep their tabs.
void WTabWidget::hideTab(int index)
{
    if (index < 0 || index >= count())
        return;
    auto* panel = qobject_cast<WInterfaceWidget*>(widget(index));
    if (!panel)
        return;
    const int entry = hiddenEntry(panel);
    if (entry >= 0)
        m_hiddenTabs[entry].index = index;
    else
        m_hiddenTabs.append({panel, index});
    removeTab(index);
    if (count() == 0)
        emit nothingToDisplay();
    checkTabBar();
    panel->hide();
}

// Finds the panel through sender(), so this works only as a slot connected to the panel's signal.
void WTabWidget::widgetDisplayStatusChanged(bool display)
{
    auto* panel = qobject_cast<WInterfaceWidget*>(sender());
    if (!panel || m_showInvisibleTabs)
        return;
    const int entry = hiddenEntry(panel);
    if (display && entry >= 0) {
        int at = m_hiddenTabs.takeAt(entry).index;
        // Other tabs may have gone meanwhile: a panel hidden at 3 comes back at 1 when one tab is
        // left.
        if (at > count())
            at = count();
        insertTab(at, panel, panel->tabIcon(), panel->tabName());
        emit newTabAdded();
        setCurrentWidget(panel);
        checkTabBar();
        panel->show();
    } else if (!display) {
        const int index = indexOf(panel);
        if (index >= 0)
            hideTab(index);
    }
}

void WTabWidget::checkTabBar()
{
    if (count() < 2 && m_tabBarAutoHide) {
        tabBar()->hide();
        emit tabBarShown(false);
    } else if (count() > 1 && tabBar()->isHidden()) {
        // The test above uses isHidden() because a bar in a window not yet shown is not visible,
        // though nobody has hidden it.
        tabBar()->show();
        emit tabBarShown(true);
    }
}

void WTabWidget::processUndockRequest(int index)
{
    if (index < 0 || index >= count())
        return;
    if (auto* panel = qobject_cast<WInterfaceWidget*>(widget(index)))
        emit undockTabRequest(panel);
}

void WTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    checkTabBar();
}

void WTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    checkTabBar();
}

void WTabWidget::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    checkTabBar();
}

#include "moc_WTabWidget.cpp"

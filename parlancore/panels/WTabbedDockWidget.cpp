/*
 * Ties a dock to the tab widget inside it and to the panels in its tabs. addWidget makes the
 * connections through which a panel's name, icon, display state and destruction reach the dock or
 * the tab widget; removeWidget and mergeWithOther undo them. In return the tab widget's signals
 * show or hide the dock and set its title. m_panels also holds panels whose tabs are hidden, so
 * the tab count can be lower than the number of panels.
 */
#include "WTabbedDockWidget.h"

#include "WInterfaceWidget.h"
#include "WTabBar.h"
#include "WTabWidget.h"

#include <QCloseEvent>

WTabbedDockWidget::WTabbedDockWidget(QWidget* parent, Qt::Orientation orientation)
    : WDockWidget(parent, orientation)
    , m_tabWidget(new WTabWidget(this))
{
    m_tabWidget->setTabUndocking(false);
    setWidget(m_tabWidget);
    connect(m_tabWidget, &WTabWidget::nothingToDisplay, this, &QWidget::hide);
    connect(m_tabWidget, &WTabWidget::newTabAdded, this, &QWidget::show);
    connect(m_tabWidget, &WTabWidget::tabBarShown, this, &WTabbedDockWidget::tabBarMode);
    connect(m_tabWidget, &WTabWidget::undockTabRequest, this, &WTabbedDockWidget::undockTab);
}

WTabbedDockWidget::~WTabbedDockWidget()
{
    // The panels go with the tab widget while this dock can still hear of it.
    delete m_tabWidget.data();
}

WTabWidget* WTabbedDockWidget::tabWidget() const
{
    return m_tabWidget.data();
}

// Lists the panels in the order they were added, not in tab order, and leaves out those already
// destroyed.
QList<WInterfaceWidget*> WTabbedDockWidget::panels() const
{
    QList<WInterfaceWidget*> out;
    for (const auto& p : m_panels)
        if (auto* panel = qobject_cast<WInterfaceWidget*>(p.data()))
            out << panel;
    return out;
}

void WTabbedDockWidget::addWidget(WInterfaceWidget* panel)
{
    if (!panel || !m_tabWidget)
        return;
    panel->setParent(nullptr);
    const int index = m_tabWidget->addTab(panel, panel->tabIcon(), panel->tabName());
    // The tab is added first even for a panel that is not displayed, so that hideTab can note the
    // place to which it later returns.
    if (!panel->displayed())
        m_tabWidget->hideTab(index);
    m_panels.append(panel);
    connect(panel, &QObject::destroyed, this, &WTabbedDockWidget::widgetDeleted);
    connect(panel, &WInterfaceWidget::tabNameChanged, this, &WTabbedDockWidget::widgetTabNameChanged);
    connect(panel, &WInterfaceWidget::tabIconChanged, this, &WTabbedDockWidget::widgetTabIconChanged);
    connect(panel, &WInterfaceWidget::displayStatusChanged, m_tabWidget.data(),
            &WTabWidget::widgetDisplayStatusChanged);
    connect(this, &WDockWidget::orientationChanged, panel, &WInterfaceWidget::orientationChanged);
    // The title follows the only tab.
    tabBarMode(!m_tabWidget->tabBar()->isHidden());
}

// Removing the tab does not change the panel's parent. A caller that keeps the panel must give it
// a new parent before the dock is deleted, or it goes with the dock.
void WTabbedDockWidget::removeWidget(WInterfaceWidget* panel)
{
    if (!panel)
        return;
    if (m_tabWidget) {
        const int index = m_tabWidget->indexOf(panel);
        if (index >= 0)
            m_tabWidget->removeTab(index);
        disconnect(panel, &WInterfaceWidget::displayStatusChanged, m_tabWidget.data(),
                   &WTabWidget::widgetDisplayStatusChanged);
    }
    m_panels.removeAll(QPointer<QWidget>(panel));
    disconnect(panel, &QObject::destroyed, this, &WTabbedDockWidget::widgetDeleted);
    disconnect(panel, &WInterfaceWidget::tabNameChanged, this, &WTabbedDockWidget::widgetTabNameChanged);
    disconnect(panel, &WInterfaceWidget::tabIconChanged, this, &WTabbedDockWidget::widgetTabIconChanged);
    disconnect(this, &WDockWidget::orientationChanged, panel, &WInterfaceWidget::orientationChanged);
    if (m_panels.isEmpty())
        deleteLater();
}

void WTabbedDockWidget::mergeWithOther(WTabbedDockWidget* other)
{
    if (!other || other == this)
        return;
    // Works from a copy that includes panels with hidden tabs, so these move to the other dock
    // too.
    const QList<WInterfaceWidget*> mine = panels();
    for (WInterfaceWidget* panel : mine) {

        if (m_tabWidget) {
            const int index = m_tabWidget->indexOf(panel);
            if (index >= 0)
                m_tabWidget->removeTab(index);
        }
        // Old connections go before the other dock makes its own; otherwise a change in the panel
        // would still reach this dock as well.
        disconnect(panel, nullptr, this, nullptr);
        if (m_tabWidget)
            disconnect(panel, nullptr, m_tabWidget.data(), nullptr);
        disconnect(this, nullptr, panel, nullptr);
        // addWidget gives the panel a new parent, so it outlives this dock.
        other->addWidget(panel);
    }
    m_panels.clear();
    deleteLater();
}

void WTabbedDockWidget::bringToFront(WInterfaceWidget* panel)
{
    if (panel && m_tabWidget && m_tabWidget->indexOf(panel) >= 0)
        m_tabWidget->setCurrentWidget(panel);
}

void WTabbedDockWidget::widgetTabNameChanged(const QString& name)
{
    auto* panel = qobject_cast<WInterfaceWidget*>(sender());
    if (!panel || !m_tabWidget)
        return;
    const int index = m_tabWidget->indexOf(panel);
    // A panel with a hidden tab has index -1 and is skipped; its name is read afresh when the tab
    // is inserted again.
    if (index >= 0) {
        m_tabWidget->setTabText(index, name);
        tabBarMode(!m_tabWidget->tabBar()->isHidden());
    }
}

void WTabbedDockWidget::widgetTabIconChanged(const QIcon& icon)
{
    auto* panel = qobject_cast<WInterfaceWidget*>(sender());
    if (!panel || !m_tabWidget)
        return;
    const int index = m_tabWidget->indexOf(panel);
    if (index >= 0)
        m_tabWidget->setTabIcon(index, icon);
}

// The guards of a destroyed panel are already null when destroyed() arrives, so removing the null
// entries removes that panel.
void WTabbedDockWidget::widgetDeleted()
{
    m_panels.removeAll(QPointer<QWidget>());
}

// With the bar hidden, the title is the one place that names the panel, so it takes the text of
// tab 0. A visible bar or an empty tab widget leaves the title blank.
void WTabbedDockWidget::tabBarMode(bool tabBarShown)
{
    if (tabBarShown || !m_tabWidget || m_tabWidget->count() == 0)
        setWindowTitle(QString());
    else
        setWindowTitle(m_tabWidget->tabText(0));
}

// Closing puts away the current panel, whose display signal lets the tab widget hide its tab.
// While tabs remain the close is refused, so with three tabs the first close leaves two and the
// dock stays open.
void WTabbedDockWidget::closeEvent(QCloseEvent* event)
{
    if (m_tabWidget) {
        if (auto* panel = qobject_cast<WInterfaceWidget*>(m_tabWidget->currentWidget()))
            panel->setDisplayed(false);
        if (m_tabWidget->count() > 0) {
            event->ignore();
            return;
        }
    }
    WDockWidget::closeEvent(event);
}

#include "moc_WTabbedDockWidget.cpp"

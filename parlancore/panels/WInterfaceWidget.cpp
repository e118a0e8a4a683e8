/*
 * Keeps a panel's tab name, icon and displayed flag and announces their changes by signal;
 * setDisplayed() does not itself show or hide the widget, which is left to listeners.
 */
#include "WInterfaceWidget.h"

#include "WDockWidget.h"

#include <QGridLayout>

WInterfaceWidget::WInterfaceWidget(QWidget* parent, bool makeLayout)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    if (makeLayout) {
        m_layout = new QGridLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
}

WInterfaceWidget::~WInterfaceWidget() = default;

void WInterfaceWidget::setTabName(const QString& name)
{
    if (name == m_tabName)
        return;
    m_tabName = name;
    emit tabNameChanged(name);
}

void WInterfaceWidget::setTabIcon(const QIcon& icon)
{
    // Icons cannot be compared cheaply: every write is announced.
    m_tabIcon = icon;
    emit tabIconChanged(icon);
}

void WInterfaceWidget::setDisplayed(bool displayed)
{
    // Repeating the current state emits nothing, so a listener that writes the same value back
    // does not loop.
    if (displayed == m_displayed)
        return;
    m_displayed = displayed;
    emit displayStatusChanged(displayed);
}

void WInterfaceWidget::setWidget(QWidget* content)
{
    if (!m_layout || !content)
        return;
    if (content->parentWidget() != this)
        content->setParent(this);
    m_layout->addWidget(content, 0, 0);
}

WDockWidget* WInterfaceWidget::dockWidget() const
{
    // The search starts at the parent and climbs, as other widgets may lie between the panel and
    // its dock.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* dock = qobject_cast<WDockWidget*>(w))
            return dock;
    return nullptr;
}

#include "moc_WInterfaceWidget.cpp"

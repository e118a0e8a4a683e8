#include "WTabPanel.h"

#include "WTabBar.h"

WTabPanel::WTabPanel(QWidget* parent) : QTabWidget(parent)
{
    m_bar = new WTabBar(this);
    m_bar->setObjectName(QStringLiteral("tabBarSymbols"));
    m_bar->setAllowUndock(false);
    m_bar->setAllowTabDragging(true);
    m_bar->setAllowDragSwitching(true);
    setTabBar(m_bar);
    connect(m_bar, &WTabBar::swappedOnRelease, this, &WTabPanel::swappedRelease);
}

#include "moc_WTabPanel.cpp"

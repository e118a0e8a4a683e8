#include "WTabPanel.h"

#include "WTabBar.h"

#include <QMouseEvent>

WTabPanel::WTabPanel(QWidget* parent) : QTabWidget(parent)
{
    m_bar = new WTabBar(this);
    m_bar->setObjectName(QStringLiteral("tabBarSymbols"));
    m_bar->setAllowUndock(false);
    m_bar->setAllowTabDragging(true);
    m_bar->setAllowDragSwitching(true);
    setTabBar(m_bar);
    m_bar->installEventFilter(this);
    connect(m_bar, &WTabBar::swappedOnRelease, this, &WTabPanel::swappedRelease);
}

bool WTabPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_bar)
        return QTabWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->position().toPoint();
            // Taken before the press is handled: choosing the last tab may
            // put a new tab where it was.
            m_pressOnLast = m_bar->tabAtPoint(m_pressPos) == m_bar->count() - 1;
        }
    } else if (event->type() == QEvent::MouseMove && m_pressPos != QPoint(-1, -1)) {
        // A press on the last tab drags nothing (its release may also have
        // gone to a message box, and the bar goes on tracking it), nor is
        // a tab dragged onto the last one.
        const int to = m_bar->tabAtPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (m_pressOnLast || to == m_bar->count() - 1)
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressPos = QPoint(-1, -1);
        m_pressOnLast = false;
    }
    return QTabWidget::eventFilter(watched, event);
}

#include "moc_WTabPanel.cpp"

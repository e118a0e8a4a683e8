/*
 * Gives a side panel its size and orientation from the main window it belongs to. Each resize
 * looks up the dock area, announces a change of it and derives the orientation, which in turn
 * decides which side sizeHint shortens.
 */
#include "WDockWidget.h"

#include "WMainWindowManager.h"

#include <QMainWindow>

WDockWidget::WDockWidget(QWidget* parent, Qt::Orientation orientation)
    : QDockWidget(parent), m_orientation(orientation)
{
    setAllowedAreas(Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    hide();
}

WDockWidget::~WDockWidget() = default;

QSize WDockWidget::sizeHint() const
{
    const WMainWindowManager* manager = WMainWindowManager::mgr();
    const QMainWindow* window = manager ? manager->mainWindow() : nullptr;
    if (!window)
        return QDockWidget::sizeHint();
    const QSize size = window->size();
    // Fractions are cut off: in a window of 1010 by 810 a vertical panel asks for 151 by 810, a
    // horizontal one for 1010 by 121.
    if (m_orientation == Qt::Vertical)
        return QSize(int(size.width() * 0.15), size.height());
    return QSize(size.width(), int(size.height() * 0.15));
}

// The orientation is derived again on each resize, so one set from outside lasts only until the
// next. Without a QMainWindow as parent the last known area is used.
void WDockWidget::resizeEvent(QResizeEvent* event)
{
    if (auto* window = qobject_cast<QMainWindow*>(parentWidget())) {
        const Qt::DockWidgetArea area = window->dockWidgetArea(this);
        if (area != m_dockArea) {
            m_dockArea = area;
            emit dockAreaChanged(area);
        }
    }
    setOrientation(m_dockArea == Qt::TopDockWidgetArea || m_dockArea == Qt::BottomDockWidgetArea ? Qt::Horizontal
                                                                                              : Qt::Vertical);
    QDockWidget::resizeEvent(event);
}

void WDockWidget::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    emit orientationChanged(orientation);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDockWidget.cpp"

#include "WMdiArea.h"

#include <QMdiSubWindow>

WMdiArea::WMdiArea(QWidget* parent) : QMdiArea(parent)
{
    connect(this, &QMdiArea::subWindowActivated, this, &WMdiArea::slotSubWindowActivated);
}

WMdiArea::~WMdiArea() = default;

void WMdiArea::slotSubWindowActivated(QMdiSubWindow* window)
{
    if (!window) {
        // While a window is still current, the report only says that the
        // application lost the focus.
        if (currentSubWindow())
            return;
    } else if (window == m_lastReported) {
        return;
    }
    m_lastReported = window;
    emit currentSubWindowChanged(window);
}

// The meta-object code of this class, compiled with it.
#include "moc_WMdiArea.cpp"

#include "WMainWindow.h"

#include "WDirectoryProvider.h"
#include "parlancore.h"

#include <QCloseEvent>

WMainWindow::WMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setAttribute(Qt::WA_KeyCompression);
}

WMainWindow::~WMainWindow() = default;

QMenu* WMainWindow::createPopupMenu()
{
    return nullptr;
}

void WMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        parlancore::pcl->directoryProvider()->removeTempPathContents();
    emit mainWindowClosing();
}

// The meta-object code of this class, compiled with it.
#include "moc_WMainWindow.cpp"

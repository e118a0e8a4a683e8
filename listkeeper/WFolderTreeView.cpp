/*
 * Shows a folder tree whose context menu starts a fresh gathering of picture folders. The menu
 * slots hand the work to the controller, whose clearsDesignerCache signal is passed on as
 * refresh(). Without a controller the slots emit refresh() themselves, so listeners are told
 * either way.
 */
#include "WFolderTreeView.h"

#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"

#include <QContextMenuEvent>
#include <QMenu>

WFolderTreeView::WFolderTreeView(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("treeView"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This is the only place the link is made, so a controller created after this view would not
    // reach refresh().
    if (WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller())
        connect(controller, &WHoardlineUserEventManager::clearsDesignerCache, this, &WFolderTreeView::refresh);
}

void WFolderTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    QMenu menu(this);
    menu.addAction(tr("Refresh MyPics folders"), this, &WFolderTreeView::handleMyPicsRefresh);
    menu.addAction(tr("Refresh all folders"), this, &WFolderTreeView::handleAllResourcesRefresh);
    menu.exec(event->globalPos());
}

void WFolderTreeView::handleMyPicsRefresh()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    if (!controller) {
        emit refresh();
        return;
    }
    // The controller tells the tree (and so the designer) once the folders
    // are gathered again.
    controller->refreshLegacyMyPicsFolders();
}

void WFolderTreeView::handleAllResourcesRefresh()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    if (!controller) {
        emit refresh();
        return;
    }
    controller->refreshAllResourcesFolders();
}

#include "moc_WFolderTreeView.cpp"

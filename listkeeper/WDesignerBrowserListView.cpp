/*
 * Adds developer entries to the picture list's context menu. The base class builds its menu first,
 * and outside developer mode that menu is returned as it is. Each added entry runs a slot that
 * only passes the current index on as a signal, so the opening itself is left to whoever connects
 * to it.
 */
#include "WDesignerBrowserListView.h"

#include "WHoardlineManager.h"

#include <QMenu>

WDesignerBrowserListView::WDesignerBrowserListView(QWidget* parent) : WResourceBrowserListView(parent)
{
}

QMenu* WDesignerBrowserListView::buildContextMenu()
{
    QMenu* menu = WResourceBrowserListView::buildContextMenu();
    if (!WHoardlineManager::mgr()->developerMode())
        return menu;
    // The base class may give no menu; a new one owned by this view then starts directly with the
    // entries below.
    if (!menu)
        menu = new QMenu(this);
    else if (selectAllEnabled())
        menu->addSeparator();
    menu->addAction(QStringLiteral("Send to Windows graphic previewer"), this,
                    &WDesignerBrowserListView::handleSendGraphicToExternalViewer);
    menu->addAction(QStringLiteral("Send to Adobe Illustrator"), this,
                    &WDesignerBrowserListView::handleSendGraphicToAdobeIllustrator);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Open folder containing selected graphic"), this,
                    &WDesignerBrowserListView::handleOpenFolder);
    return menu;
}

void WDesignerBrowserListView::handleSendGraphicToExternalViewer()
{
    if (hasRows())
        emit notifyExternalPreviewer(currentIndex());
}

void WDesignerBrowserListView::handleSendGraphicToAdobeIllustrator()
{
    if (hasRows())
        emit notifyAdobeIllustrator(currentIndex());
}

void WDesignerBrowserListView::handleOpenFolder()
{
    if (hasRows())
        emit openFolder(currentIndex());
}

#include "moc_WDesignerBrowserListView.cpp"

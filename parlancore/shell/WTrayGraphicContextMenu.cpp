/*
 * Puts one entry, which turns the picture of a graphic cell into the background of its tray, ahead
 * of the entries of the base menu. Triggering it runs setGraphicAsBackground(), which looks up
 * cell, graphic and tray afresh from the menu's target. Two commands inside one macro then change
 * the tray and delete the cell.
 */
#include "WTrayGraphicContextMenu.h"

#include "WCmdSetFrameGraphic.h"
#include "WDrawableServices.h"
#include "WTray.h"
#include "WTrayGraphic.h"
#include "WUserGraphic.h"
#include "nsCmdContainer_WCmdDelete.h"

#include <QAction>

WTrayGraphicContextMenu::WTrayGraphicContextMenu(WDrawable* graphicCell, QWidget* parent)
    : WTrayCellContextMenu(graphicCell, parent)
{
}

WTrayGraphicContextMenu::~WTrayGraphicContextMenu() = default;

QString WTrayGraphicContextMenu::contextObjectType() const
{
    return tr("graphic cell");
}

void WTrayGraphicContextMenu::buildMenu()
{
    QAction* background = newAction(QStringLiteral("makeGraphicBackground"), tr("Make this graphic the background"));
    connect(background, &QAction::triggered, this, &WTrayGraphicContextMenu::setGraphicAsBackground);
    addAction(background);
    addSeparator();
    WTrayCellContextMenu::buildMenu();
}

void WTrayGraphicContextMenu::setGraphicAsBackground()
{
    auto* cell = qobject_cast<WTrayGraphic*>(targetDrawable());
    WUserGraphic* graphic = cell ? cell->cellGraphic() : nullptr;
    WTray* tray = nullptr;
    // Climbs to the nearest WTray, as the cell may sit deeper than directly below it. Without a
    // cell the loop does not start and the tray stays null.
    for (WDrawable* d = cell ? cell->parentDrawable() : nullptr; d && !tray; d = d->parentDrawable())
        tray = qobject_cast<WTray*>(d);
    if (!graphic || !tray)
        return;
    WDrawableServices& services = WDrawableServices::current();
    services.macroBegin(tr("set graphic as background"));
    services.action(new nsCmdContainer::WCmdSetFrameGraphic(graphic, tray));
    // The delete comes after the frame command, which is built from the graphic the cell holds.
    services.action(new nsCmdContainer::WCmdDelete(cell));
    services.macroEnd();
}

// The meta-object code of this class, compiled with it.
#include "moc_WTrayGraphicContextMenu.cpp"

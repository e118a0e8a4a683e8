/*
 * Shared steps for commands on a cell's picture: the cell is found by guid at each use, and the
 * picture passes in and out as XML.
 */
#include "WCmdCellGraphic.h"

#include "WAbstractSubdocument.h"
#include "WCursorKeeper.h"
#include "WGridCell.h"
#include "WUserGraphic.h"

namespace nsCmdContainer {

WCmdCellGraphic::WCmdCellGraphic(WGridCell* cell)
{
    if (cell)
        m_cell = cell->guid();
}

WCmdCellGraphic::~WCmdCellGraphic() = default;

WGridCell* WCmdCellGraphic::cell() const { return qobject_cast<WGridCell*>(drawableById(m_cell)); }

QString WCmdCellGraphic::graphicXml(const WGridCell* cell)
{
    return cell ? drawableXml(cell->cellGraphic()) : QString();
}

void WCmdCellGraphic::setCellGraphicFromXml(WGridCell* cell, const QString& xml)
{
    if (!cell)
        return;
    WDrawable* read = drawableFromXml(xml, cell);
    auto* graphic = qobject_cast<WUserGraphic*>(read);
    // A drawable of another kind is deleted, and the cell is then given a null picture.
    if (read && !graphic)
        delete read;
    cell->setCellGraphic(graphic);
    if (!graphic)
        return;
    WCursorKeeper* keeper = WCursorKeeper::current();
    WAbstractSubdocument* at = keeper ? keeper->cursorPosition().subdocument() : nullptr;
    // Only a cursor in a subdocument directly under this cell is cleared; one elsewhere stays.
    if (at && at->parent() == cell)
        keeper->clearCursor();
}

} // namespace nsCmdContainer

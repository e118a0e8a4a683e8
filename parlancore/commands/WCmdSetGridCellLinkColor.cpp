/*
 * Sets a grid cell's linked background colour on redo and the earlier one on undo. The base class
 * gives back a plain frame, so each call casts it to a cell and stops if that fails.
 */
#include "WCmdSetGridCellLinkColor.h"

#include "WGridCell.h"

namespace nsCmdContainer {

WCmdSetGridCellLinkColor::WCmdSetGridCellLinkColor(WGridCell* cell, const QColor& colour)
    : WCmdAbstractFrameCommand(cell), m_new(colour)
{
    if (cell)
        m_old = cell->linkedBgColor();
}

WCmdSetGridCellLinkColor::~WCmdSetGridCellLinkColor() = default;

void WCmdSetGridCellLinkColor::redo()
{
    if (auto* cell = qobject_cast<WGridCell*>(frame()))
        cell->setLinkedBgColor(m_new);
}

void WCmdSetGridCellLinkColor::undo()
{
    if (auto* cell = qobject_cast<WGridCell*>(frame()))
        cell->setLinkedBgColor(m_old);
}

} // namespace nsCmdContainer

/*
 * Holds two XML texts, the new picture's and that of the cell's picture at construction; redo sets
 * the first, undo the second.
 */
#include "WCmdReplaceCellGraphic.h"

#include "WGridCell.h"

namespace nsCmdContainer {

WCmdReplaceCellGraphic::WCmdReplaceCellGraphic(WGridCell* cell, const QString& xml)
    : WCmdCellGraphic(cell), m_new(xml), m_old(graphicXml(cell))
{
}

WCmdReplaceCellGraphic::~WCmdReplaceCellGraphic() = default;

void WCmdReplaceCellGraphic::redo() { setCellGraphicFromXml(cell(), m_new); }

void WCmdReplaceCellGraphic::undo() { setCellGraphicFromXml(cell(), m_old); }

} // namespace nsCmdContainer

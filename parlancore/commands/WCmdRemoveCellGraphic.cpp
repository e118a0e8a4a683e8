/*
 * Saves the cell's picture as XML when built, clears the cell's graphic at redo and sets it from
 * that XML at undo.
 */
#include "WCmdRemoveCellGraphic.h"

#include "WGridCell.h"

namespace nsCmdContainer {

WCmdRemoveCellGraphic::WCmdRemoveCellGraphic(WGridCell* cell) : WCmdCellGraphic(cell), m_graphic(graphicXml(cell)) {}

WCmdRemoveCellGraphic::~WCmdRemoveCellGraphic() = default;

void WCmdRemoveCellGraphic::redo()
{
    if (WGridCell* c = cell())
        c->setCellGraphic(nullptr);
}

void WCmdRemoveCellGraphic::undo() { setCellGraphicFromXml(cell(), m_graphic); }

} // namespace nsCmdContainer

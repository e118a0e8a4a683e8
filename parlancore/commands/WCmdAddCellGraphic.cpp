#include "WCmdAddCellGraphic.h"

#include "WAbstractSubdocument.h"
#include "WGridCell.h"

namespace nsCmdContainer {

WCmdAddCellGraphic::WCmdAddCellGraphic(WGridCell* cell, const QString& xml)
    : WCmdCellGraphic(cell), m_graphic(xml), m_cellXml(drawableXml(cell))
{
}

WCmdAddCellGraphic::~WCmdAddCellGraphic() = default;

void WCmdAddCellGraphic::redo() { setCellGraphicFromXml(cell(), m_graphic); }

void WCmdAddCellGraphic::undo()
{
    WGridCell* c = cell();
    if (!c)
        return;
    // The picture emptied the cell's text: the text comes back from the
    // cell as it was saved before the drop. The cell's own text region goes
    // first, so the saved one gets its identifier back.
    c->removeSubdocument();
    WDrawable* saved = drawableFromXml(m_cellXml, c);
    auto* savedCell = qobject_cast<WGridCell*>(saved);
    if (WAbstractSubdocument* text = savedCell ? savedCell->subdocument() : nullptr)
        c->setSubdocument(text);
    delete saved;
    c->setCellGraphic(nullptr);
}

} // namespace nsCmdContainer

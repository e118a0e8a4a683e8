#pragma once
#include "WUndoCommand.h"

class WGridCell;

namespace nsCmdContainer {

// The base of the commands that give a grid cell a picture or take it
// away: it keeps the cell by identifier and sets a picture saved as XML.
class WCmdCellGraphic : public WUndoCommand
{
public:
    explicit WCmdCellGraphic(WGridCell* cell);
    ~WCmdCellGraphic() override;

protected:
    WGridCell* cell() const;
    // The cell's picture as saved XML; empty when it has none.
    static QString graphicXml(const WGridCell* cell);
    // Reads the picture back into the cell; XML that holds no picture sets
    // none. The text cursor leaves a cell that shows a picture.
    static void setCellGraphicFromXml(WGridCell* cell, const QString& xml);

private:
    QUuid m_cell;
};

} // namespace nsCmdContainer

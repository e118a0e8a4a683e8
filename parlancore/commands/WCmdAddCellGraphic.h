#pragma once
#include "WCmdCellGraphic.h"

namespace nsCmdContainer {

// A picture dropped on a grid cell without one becomes its picture. Undo gives the
// cell back the text it had before the drop.
class WCmdAddCellGraphic : public WCmdCellGraphic
{
public:
    WCmdAddCellGraphic(WGridCell* cell, const QString& xml);
    ~WCmdAddCellGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdAddCellGraphic"); }

private:
    QString m_graphic;
    QString m_cellXml;
};

} // namespace nsCmdContainer

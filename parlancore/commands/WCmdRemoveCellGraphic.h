#pragma once
#include "WCmdCellGraphic.h"

namespace nsCmdContainer {

// A grid cell loses its picture; undo gives the same picture back.
class WCmdRemoveCellGraphic : public WCmdCellGraphic
{
public:
    WCmdRemoveCellGraphic(WGridCell* cell);
    ~WCmdRemoveCellGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdRemoveCellGraphic"); }

private:
    QString m_graphic;
};

} // namespace nsCmdContainer

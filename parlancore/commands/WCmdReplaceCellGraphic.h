#pragma once
#include "WCmdCellGraphic.h"

namespace nsCmdContainer {

// A picture dropped on a grid cell that has one takes its place; undo gives
// the former picture back.
class WCmdReplaceCellGraphic : public WCmdCellGraphic
{
public:
    WCmdReplaceCellGraphic(WGridCell* cell, const QString& xml);
    ~WCmdReplaceCellGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdReplaceCellGraphic"); }

private:
    QString m_new;
    QString m_old;
};

} // namespace nsCmdContainer

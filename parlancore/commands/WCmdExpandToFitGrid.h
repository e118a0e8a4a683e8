#pragma once
#include "WCmdReshapeGrid.h"

namespace nsCmdContainer {

// A grid grows its cells to fill its area.
class WCmdExpandToFitGrid : public WCmdReshapeGrid
{
public:
    explicit WCmdExpandToFitGrid(WGrid* grid) : WCmdReshapeGrid(grid) {}
    ~WCmdExpandToFitGrid() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdExpandToFitGrid"); }

protected:
    void reshape(WGrid* grid) override;
};

} // namespace nsCmdContainer

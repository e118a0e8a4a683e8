#pragma once
#include "WCmdReshapeGrid.h"

namespace nsCmdContainer {

// A grid's cells are tidied into an even layout.
class WCmdTidyGrid : public WCmdReshapeGrid
{
public:
    explicit WCmdTidyGrid(WGrid* grid) : WCmdReshapeGrid(grid) {}
    ~WCmdTidyGrid() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdTidyGrid"); }

protected:
    void reshape(WGrid* grid) override;
};

} // namespace nsCmdContainer

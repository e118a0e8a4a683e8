#pragma once
#include "WAbstractGridConnector.h"

class WEnvironment;
class WTable;

namespace nsConnectors {

// The "cells" group: merging, splitting, tidying and expanding the cells of the target grid.
class WGridCellsConnector : public nsConnectors::WAbstractGridConnector
{
    Q_OBJECT
public:
    WGridCellsConnector();
    ~WGridCellsConnector() override;

    void connectInterface() override;

protected:
    void setActionsEnabled(WTable* table) override;
};

} // namespace nsConnectors

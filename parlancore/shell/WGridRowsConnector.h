#pragma once
#include "WAbstractGridConnector.h"

class WEnvironment;
class WTable;

namespace nsConnectors {

// The "gridRows" group: adding rows above or below and deleting rows of the target grid.
class WGridRowsConnector : public nsConnectors::WAbstractGridConnector
{
    Q_OBJECT
public:
    WGridRowsConnector();
    ~WGridRowsConnector() override;

    void connectInterface() override;

protected:
    void setActionsEnabled(WTable* table) override;
};

} // namespace nsConnectors

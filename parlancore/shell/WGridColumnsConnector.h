#pragma once
#include "WAbstractGridConnector.h"

class WEnvironment;
class WTable;

namespace nsConnectors {

// The "gridColumns" group: adding columns left or right and deleting columns of the target grid.
class WGridColumnsConnector : public nsConnectors::WAbstractGridConnector
{
    Q_OBJECT
public:
    WGridColumnsConnector();
    ~WGridColumnsConnector() override;

    void connectInterface() override;

protected:
    void setActionsEnabled(WTable* table) override;
};

} // namespace nsConnectors

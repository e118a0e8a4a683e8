#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "stack" group: a new grid or tray in the selected stack.
class WStackConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WStackConnector();
    ~WStackConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

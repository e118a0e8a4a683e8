#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "panels" group: choosing the side panels of the current environment.
class WPanelsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WPanelsConnector();
    ~WPanelsConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "screenLayout" group: the interface configurator and the whiteboard
// switch.
class WScreenLayoutConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WScreenLayoutConnector();
    ~WScreenLayoutConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

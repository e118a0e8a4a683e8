#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "grid" group: a new grid, placed by the user with the mouse.
class WGridsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WGridsConnector();
    ~WGridsConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

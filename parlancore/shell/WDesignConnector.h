#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "design" group: entering design mode ("designMode",
// "designModeConfirm") and leaving it ("exitDesigner"). Design is offered
// to users with all-user access only.
class WDesignConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WDesignConnector();
    ~WDesignConnector() override;

    void connectInterface() override;

public slots:
    // Switches the application's mode when one of the three actions asks
    // for a switch that fits the present mode; otherwise re-applies the
    // rule of which actions are enabled.
    void changeApplicationMode();
    void manageDesignModeActions();
};

} // namespace nsConnectors

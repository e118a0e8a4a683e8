#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "stage" group: adding and removing stages. The main window waits for
// the user to click where; the actions stay checked while it waits.
class WStagesConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WStagesConnector();
    ~WStagesConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void environmentEditModeChanged();
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "environment" group: new, open and save environments. Saving is
// offered while an environment is current, and by the design interface.
class WEnvironmentConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WEnvironmentConnector();
    ~WEnvironmentConnector() override;

    void connectInterface() override;

public slots:
    void checkSaveActions(WEnvironment* activated);
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "envtransfer" group: exporting and importing environment files.
class WEnvTransferConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WEnvTransferConnector();
    ~WEnvTransferConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

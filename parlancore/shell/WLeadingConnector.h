#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "leading" group: the line spacing dialog.
class WLeadingConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WLeadingConnector();
    ~WLeadingConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

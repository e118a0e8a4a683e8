#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "help" group: the help guide and sheets, the about box of the
// program's main window and showing every one-time help again.
class WHelpConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WHelpConnector();
    ~WHelpConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

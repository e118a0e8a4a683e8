#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "quit" group: closing the main window (through its normal close
// handling, which a subclass may refuse) and going back to the launcher,
// the latter after the triggering event has been handled.
class WQuitConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WQuitConnector();
    ~WQuitConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

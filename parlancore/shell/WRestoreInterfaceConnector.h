#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "restoreexpert" group: back to the program's own design or writing
// interface.
class WRestoreInterfaceConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WRestoreInterfaceConnector();
    ~WRestoreInterfaceConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "print" group: printing through the print dialog and the page set-up,
// both only while an environment is current.
class WPrintConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WPrintConnector();
    ~WPrintConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

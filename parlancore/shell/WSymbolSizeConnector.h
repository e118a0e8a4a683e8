#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "graphicsize" group: the symbol size dialog and the steps of the
// symbol size, which stop at the smallest and largest sizes.
class WSymbolSizeConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSymbolSizeConnector();
    ~WSymbolSizeConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void updateActionsSymSizeChange(int size);
};

} // namespace nsConnectors

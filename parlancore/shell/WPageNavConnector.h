#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "pageNavigation" group: the first, previous, next and last page, and
// going to a page by number, which continuous layout does not offer.
class WPageNavConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WPageNavConnector();
    ~WPageNavConnector() override;

    void connectInterface() override;

public slots:
    void updateGotoMenu(int viewMode);
};

} // namespace nsConnectors

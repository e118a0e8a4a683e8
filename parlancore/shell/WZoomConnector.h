#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "zoom" group: the fixed zoom levels (50, 75, 100, 150, 200 and the
// whole page), checked from what the user event manager reports, and
// zooming in and out within 50 to 200.
class WZoomConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WZoomConnector();
    ~WZoomConnector() override;

    void connectInterface() override;

public slots:
    void updateActionsZoomChange(int zoom);
};

} // namespace nsConnectors

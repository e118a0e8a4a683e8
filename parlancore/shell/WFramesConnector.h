#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "frame" group: new trays, tray buttons and tray text boxes, and the
// user-defined scan order of a tray. The tray itself offers the scan order
// while it is selected; this connector only ever takes the offer back.
class WFramesConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WFramesConnector();
    ~WFramesConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void frameStackableScanOrderModeChanged(bool on);
    void changeFrameStackableScanOrder();
};

} // namespace nsConnectors

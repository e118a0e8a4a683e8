#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "frame" group: new trays, tray buttons and tray text boxes, and the
// user-defined scan order of a tray, offered while a stack showing a tray is
// the one selected. A tray lies below the shell's groups and cannot reach
// the action itself, so the connector follows the selection on its behalf.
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
    // Offers the scan order for the tray of the one selected stack, whose
    // changes of mode then reach the user event manager; a tray left by
    // the selection ends its own scan-order mode.
    void followSelectedTray();
};

} // namespace nsConnectors

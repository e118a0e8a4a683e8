#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "widgets" group: showing and hiding the symbol chooser, the picture
// browser and the grid viewer, and the thumbnail size. The grid viewer is a
// design tool: it hides in use mode and comes back as it was in design mode.
class WWidgetsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WWidgetsConnector();
    ~WWidgetsConnector() override;

    void connectInterface() override;

public slots:
    void applicationModeChanged();

private:
    bool m_gridViewerShown = false;
};

} // namespace nsConnectors

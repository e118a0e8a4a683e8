#pragma once
#include "WInterfaceConnector.h"

class QSignalMapper;
class WEnvironment;

namespace nsConnectors {

// The "pageLayout" group: page-break (0), print (1) and continuous (2)
// layout of the active document's pages, checked like radio buttons from
// what the desktops report.
class WPageLayoutConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WPageLayoutConnector();
    ~WPageLayoutConnector() override;

    void connectInterface() override;

public slots:
    // Lays the active document out so; nothing while no document is
    // active (the desktops report the change back).
    void setViewModeFromInteger(int mode);
    void updateActionsOnViewModeChange(int mode);
    void setViewModeFromWindowsActivation(WEnvironment* activated);

private:
    QSignalMapper* m_mapper = nullptr;
};

} // namespace nsConnectors

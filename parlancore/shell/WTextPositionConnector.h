#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "textPosition" group: text above or below the symbols. The action's
// text names what the next click does.
class WTextPositionConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WTextPositionConnector();
    ~WTextPositionConnector() override;

    void connectInterface() override;

public slots:
    void updateActionsOnStyleChange(bool textOnTop);
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

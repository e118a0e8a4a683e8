#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "selection" group: highlighting all text or the paragraph at the cursor.
class WSelectionConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSelectionConnector();
    ~WSelectionConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

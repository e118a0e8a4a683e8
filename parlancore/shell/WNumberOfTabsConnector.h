#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "numbertabs" group: the number of tab stops of the paragraphs at the cursor.
class WNumberOfTabsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WNumberOfTabsConnector();
    ~WNumberOfTabsConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

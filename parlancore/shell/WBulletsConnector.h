#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "bullets" group: bullets on or off for the paragraphs at the cursor,
// checked while the paragraph at the cursor has one.
class WBulletsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WBulletsConnector();
    ~WBulletsConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

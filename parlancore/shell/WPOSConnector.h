#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "partsofspeech" group: colouring the nouns or verbs of the paragraph
// at the cursor, and taking the colours off again.
class WPOSConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WPOSConnector();
    ~WPOSConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

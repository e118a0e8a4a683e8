#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "paragraph" group: the paragraph settings dialog, offered in text
// mode while an environment is current.
class WParagraphConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WParagraphConnector();
    ~WParagraphConnector() override;

    void connectInterface() override;

public slots:
    void updateActions();
};

} // namespace nsConnectors

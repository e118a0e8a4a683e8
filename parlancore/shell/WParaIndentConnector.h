#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "paraindent" group: indenting the paragraphs at the cursor further
// or less, within the indents the paragraph can take.
class WParaIndentConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WParaIndentConnector();
    ~WParaIndentConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void updateActionsOnStyleChange(int indent);
};

} // namespace nsConnectors

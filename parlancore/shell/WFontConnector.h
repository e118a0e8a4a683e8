#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "font" group: bold, italic, underline and shadow, the font dialog,
// the text colour and the steps of the font size and of text and symbol size
// together. The four style buttons follow the text at the cursor and, when
// clicked, the style monitor's record at once.
class WFontConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WFontConnector();
    ~WFontConnector() override;

    void connectInterface() override;

public slots:
    // The text size at the cursor as stored (the style monitor's): at the
    // largest step Increase text size is off, at the smallest Decrease.
    void updateActionsFontSizeChange(int stored);
    void updateActions(WEnvironment* activated);
};

} // namespace nsConnectors

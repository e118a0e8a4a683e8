#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "snippets" group of the snippets edition: exporting the document's
// paragraphs as pictures and the export options, both carried out by the
// main window. An action the interface does not offer stays unbound.
class WSnippetsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSnippetsConnector();
    ~WSnippetsConnector() override;

    void connectInterface() override;
};

} // namespace nsConnectors

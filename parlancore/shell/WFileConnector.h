#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The document commands of the "file" group: new, open, save, save as and
// close. Saving and closing need a current environment; the open and save
// buttons look like design buttons while an environment with stages is
// edited in design mode.
class WFileConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WFileConnector();
    ~WFileConnector() override;

    void connectInterface() override;

public slots:
    // "close" follows the activated environment.
    void updateActions(WEnvironment* activated);
    // The two save actions follow the activated environment.
    void checkSaveActions(WEnvironment* activated);
    // Design icons ("savedoc", "openDoc") while the interface is the design
    // interface and the program is in design mode; else "save" and "open".
    void setIconsForEnvironmentType(bool designInterface);
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"
#include "WUserEventManager.h"

class WEnvironment;

namespace nsConnectors {

// The "clipboard" group: cut, copy and paste while an environment is
// active, copying as a picture (always also on Ctrl+Shift+C) and deleting
// objects, which only object mode allows.
class WClipboardConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WClipboardConnector();
    ~WClipboardConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void updateActionsOnInteractModeChange(WUserEventManager::InteractMode mode);
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"
#include "WUserEventManager.h"

namespace nsConnectors {

// The "interactMode" group: text mode and object mode as two checkable
// actions of which exactly one is checked, and F2 switching between them
// while the design interface is on.
class WInteractModeConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WInteractModeConnector();
    ~WInteractModeConnector() override;

    void connectInterface() override;
    // The hidden F2 action (null before the connector is connected).
    QAction* acceleratorAction() const { return m_accelerator; }

public slots:
    void setArrowMode();
    void setTextMode();
    void updateActionAppearance(WUserEventManager::InteractMode mode);
    void acceleratorActionTriggered();
    void checkValidity();

private:
    QAction* m_accelerator = nullptr;
};

} // namespace nsConnectors

#pragma once
#include "WInterfaceConnector.h"

class WDrawable;
class WEnvironment;

namespace nsConnectors {

// The "stackableappearance" group: the appearance dialogs of the selected
// grid, tray or tray cell, each offered only for what is selected first.
class WStackableAppearanceConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WStackableAppearanceConnector();
    ~WStackableAppearanceConnector() override;

    void connectInterface() override;

    // Which of the three appearance actions the first selected drawable
    // offers: "gridappearance", "trayappearance", "traycontentappearance"
    // or none.
    static QString appearanceFor(const WDrawable* firstSelected);

public slots:
    void updateActions();
};

} // namespace nsConnectors

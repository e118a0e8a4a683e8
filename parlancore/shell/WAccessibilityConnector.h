#pragma once
#include "WInterfaceConnector.h"

#include <QKeySequence>

class WEnvironment;

namespace nsConnectors {

// The "accessibility" group: switch access on and off (in use mode and
// with an environment only; its shortcut does nothing while an interface
// is designed), the switch options, and the allow-access setting.
class WAccessibilityConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WAccessibilityConnector();
    ~WAccessibilityConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void applicationModeChanged();
    void accessibilityModeChanged();
    void changeAccessibilityMode();
    void changeMenuItemText(bool on);
    // "allowaccess" is checked while all-user access is off.
    void setAccess(bool access);

private:
    QKeySequence m_savedShortcut;
};

} // namespace nsConnectors

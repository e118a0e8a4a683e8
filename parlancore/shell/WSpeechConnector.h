#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "speech" group: speak the sentence now, say it again, the three
// speak-after switches, the voice and its speed. Speaking, the voice and
// the speed need a current environment with speech on; the speak-after
// switches work in use mode only.
class WSpeechConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSpeechConnector();
    ~WSpeechConnector() override;

    void connectInterface() override;

public slots:
    // For a program whose speech engine has no voice or speed dialogs of
    // its own: enables "voice" and "speechSpeed" exactly when isSapi4.
    void sapi4Used(bool isSapi4);
    void updateActionsOnSpeechSettingsChange();
    void updateActions();
    void updateActionsOnApplicationModeChange();

private slots:
    void environmentActivated(WEnvironment* activated);

private:
    // Whether the main window manager last reported an environment.
    bool m_environmentActive = false;
};

} // namespace nsConnectors

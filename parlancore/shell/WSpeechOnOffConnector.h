#pragma once
#include "WInterfaceConnector.h"

class QSignalMapper;

namespace nsConnectors {

// The "speechonoff" group: speech on and speech off as a radio pair. Does
// nothing unless the interface offers both actions.
class WSpeechOnOffConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSpeechOnOffConnector();
    ~WSpeechOnOffConnector() override;

    void connectInterface() override;

public slots:
    void setSpeechOnOffFromInteger(int value);
    // "speechon" is checked while an environment is active and speech is
    // on, "speechoff" otherwise.
    void updateActions();

private:
    QSignalMapper* m_mapper = nullptr;
};

} // namespace nsConnectors

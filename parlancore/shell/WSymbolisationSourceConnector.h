#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "symbolisationsource" group: full symbolisation or wordlists only.
class WSymbolisationSourceConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSymbolisationSourceConnector();
    ~WSymbolisationSourceConnector() override;

    void connectInterface() override;

public slots:
    void setSymbolisationChoice(int choice);

private:
    QSignalMapper* m_mapper = nullptr;
};

} // namespace nsConnectors

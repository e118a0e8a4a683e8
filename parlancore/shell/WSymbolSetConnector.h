#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "symbolset" group: the symbol set of the document; the second set
// is offered only where its pictures are installed.
class WSymbolSetConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSymbolSetConnector();
    ~WSymbolSetConnector() override;

    void connectInterface() override;

public slots:
    void setSymbolSet(int set);
    void updateSymbolStatus();

private:
    QSignalMapper* m_mapper = nullptr;
};

} // namespace nsConnectors

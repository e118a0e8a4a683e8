#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "wordlists" group: choosing the wordlists of the document, saving
// changes to them, and a new topic wordlist where the user may write the
// shared lists.
class WWordlistsConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WWordlistsConnector();
    ~WWordlistsConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void setAccess(bool access);
};

} // namespace nsConnectors

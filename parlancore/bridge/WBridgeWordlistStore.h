#pragma once
#include "WUnavailableWordlistStore.h"

// The wordlist store of programs that reach wordlists through the bridge program.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WBridgeWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    explicit WBridgeWordlistStore(QObject* parent = nullptr);
    ~WBridgeWordlistStore() override;
};

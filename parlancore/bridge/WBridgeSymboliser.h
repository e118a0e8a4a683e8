#pragma once
#include "WUnavailableSymboliser.h"

// The symboliser of programs that symbolise through the bridge program.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WBridgeSymboliser : public WUnavailableSymboliser
{
    Q_OBJECT
public:
    explicit WBridgeSymboliser(QObject* parent = nullptr);
    ~WBridgeSymboliser() override;

public slots:
    // Tears the pooled bridge clients down (the bridge was lost).
    void resetClients();
};

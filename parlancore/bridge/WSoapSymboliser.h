#pragma once
#include "WUnavailableSymboliser.h"

// The symboliser of programs that symbolise through the web service.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WSoapSymboliser : public WUnavailableSymboliser
{
    Q_OBJECT
public:
    explicit WSoapSymboliser(QObject* parent = nullptr);
    ~WSoapSymboliser() override;
};

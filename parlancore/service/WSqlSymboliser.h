#pragma once
#include "WUnavailableSymboliser.h"

// The symboliser over the symbol tables of an SQL server.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WSqlSymboliser : public WUnavailableSymboliser
{
    Q_OBJECT
public:
    explicit WSqlSymboliser(QObject* parent = nullptr);
    ~WSqlSymboliser() override;
};

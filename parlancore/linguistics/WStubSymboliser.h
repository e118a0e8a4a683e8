#pragma once

#include "WUnavailableSymboliser.h"

// Answers for the symboliser until start-up has created the real one and
// after shut-down: every request fails with "Engine not initialised.".
// Preparing it succeeds, as it has nothing to prepare.
class WStubSymboliser : public WUnavailableSymboliser
{
    Q_OBJECT
public:
    WStubSymboliser();
    ~WStubSymboliser() override;

    bool initialize() override;
};

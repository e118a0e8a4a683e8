#pragma once

#include "WUnavailableWordlistStore.h"

// Answers for the wordlist store until start-up has created the real one and
// after shut-down: every request fails with "Engine not initialised.".
class WDummyWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    WDummyWordlistStore();
    ~WDummyWordlistStore() override;

    // Fails quietly: there is nothing to prepare, and nothing is wrong.
    bool initialize() override;
};

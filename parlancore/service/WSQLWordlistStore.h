#pragma once
#include "WUnavailableWordlistStore.h"

// The wordlist store over the tables of an SQL server.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WSQLWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    explicit WSQLWordlistStore(QObject* parent = nullptr);
    ~WSQLWordlistStore() override;
};

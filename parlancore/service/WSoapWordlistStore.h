#pragma once
#include "WUnavailableWordlistStore.h"

// The wordlist store of programs that reach wordlists through the web service.
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WSoapWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    explicit WSoapWordlistStore(QObject* parent = nullptr);
    ~WSoapWordlistStore() override;
};

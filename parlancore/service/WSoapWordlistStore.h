#pragma once
#include "WUnavailableWordlistStore.h"

// The wordlist store of programs that symbolise through the web service.
// The service answers every wordlist operation with a fault, so this store
// asks it nothing: every operation fails at once, saying so.
class WSoapWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    explicit WSoapWordlistStore(QObject* parent = nullptr);
    ~WSoapWordlistStore() override;
};

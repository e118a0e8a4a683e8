#pragma once
#include "WUnavailableWordlistStore.h"

// The wordlist store of the local and SQL symbolisers: routes each wordlist to the store that holds it (kind 0: the disk store).
// Start-up form: not available in this version; every operation fails with
// a clear reason.
class WInternalWordlistStore : public WUnavailableWordlistStore
{
    Q_OBJECT
public:
    explicit WInternalWordlistStore(int kind = 0, QObject* parent = nullptr);
    ~WInternalWordlistStore() override;

    int kind() const { return m_kind; }

private:
    int m_kind;
};

#pragma once
#include "WListKeeper.h"

class WLocalWordlistStore;

// The wordlist choice of the GUI programs: the lexical and user wordlist
// contexts are shared by every environment, and the local store of the
// current environment is the one a wordlist assignment writes to, so
// switching windows switches the store.
class WGUIListKeeper : public WListKeeper
{
    Q_OBJECT
public:
    explicit WGUIListKeeper(QObject* parent);
    ~WGUIListKeeper() override;

    // The current environment's own store; null while no environment is
    // current.
    WLocalWordlistStore* currentWordlistStore() const override;

private:
    // Environments are not part of this library yet, so no environment is
    // ever current; the look-up of its store belongs here alone.
    static WLocalWordlistStore* currentEnvironmentStore();
};

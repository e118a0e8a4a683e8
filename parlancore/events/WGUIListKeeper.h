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

    // Environments live in a layer above this one: the start-up assembly
    // installs how the current environment's store is found (null removes
    // it, and then no store is current).
    using StoreFinder = WLocalWordlistStore* (*)();
    static void setEnvironmentStoreFinder(StoreFinder finder);
    static StoreFinder environmentStoreFinder() { return s_storeFinder; }

private:
    static StoreFinder s_storeFinder;
};

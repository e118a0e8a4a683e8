#pragma once

class WAbstractWordlistStore;

// Where the wordlist requests of the asynchronous client, the local wordlist
// store and the list keeper go: the application's store. Tools and tests that
// run without the application object install a store of their own.
class WWordlistStoreAccess
{
public:
    // The installed store, else the application's; null when neither exists.
    static WAbstractWordlistStore* store();
    // Installs a store to use instead of the application's (null removes it).
    // Not owned.
    static void setStoreOverride(WAbstractWordlistStore* store);

private:
    WWordlistStoreAccess() = delete;
};

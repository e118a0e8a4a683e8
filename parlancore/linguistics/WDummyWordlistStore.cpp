#include "WDummyWordlistStore.h"

WDummyWordlistStore::WDummyWordlistStore()
    : WUnavailableWordlistStore(tr("Engine not initialised."))
{
}

WDummyWordlistStore::~WDummyWordlistStore() = default;

bool WDummyWordlistStore::initialize()
{
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WDummyWordlistStore.cpp"

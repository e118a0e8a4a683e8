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

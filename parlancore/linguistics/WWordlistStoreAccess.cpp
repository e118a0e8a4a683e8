/*
 * Looks the store up anew on each call, the override before the application's, so a changed
 * override takes effect at the next call.
 */
#include "WWordlistStoreAccess.h"

#include "parlancore.h"

#include <atomic>

namespace {
std::atomic<WAbstractWordlistStore*> s_override { nullptr };
}

WAbstractWordlistStore* WWordlistStoreAccess::store()
{
    if (WAbstractWordlistStore* store = s_override.load())
        return store;
    if (parlancore::pcl)
        return &parlancore::pcl->wordlistStore();
    return nullptr;
}

void WWordlistStoreAccess::setStoreOverride(WAbstractWordlistStore* store)
{
    s_override.store(store);
}

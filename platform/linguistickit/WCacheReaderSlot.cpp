#include "WCacheReaderSlot.h"

#include <atomic>

namespace {

std::atomic<bool> g_taken[WCacheReaderSlot::kSlots];

// Taken on a thread's first read and given back when the thread ends; a
// thread ends with no read under way, so its slot is clear in every cache.
struct Claim
{
    int index = -1;

    Claim()
    {
        for (int i = 0; i < WCacheReaderSlot::kSlots; ++i) {
            bool taken = false;
            if (g_taken[i].compare_exchange_strong(taken, true)) {
                index = i;
                return;
            }
        }
    }

    ~Claim()
    {
        if (index >= 0)
            g_taken[index].store(false, std::memory_order_release);
    }

    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
};

} // namespace

int WCacheReaderSlot::index()
{
    thread_local const Claim claim;
    return claim.index;
}

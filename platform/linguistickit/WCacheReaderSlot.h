#pragma once

// The calling thread's place in the reader tables of the kit's shared
// caches. A thread that reads a cache marks only its own slot there, a cache
// line no other thread writes, so that many threads reading a warm cache at
// once never hand cache lines to one another or wait on a lock. A thread
// keeps its slot until it ends; when every slot is taken, further threads
// get none and read under the caches' locks instead.
class WCacheReaderSlot
{
public:
    static constexpr int kSlots = 64;

    // This thread's slot (0 to kSlots - 1), or -1 when none is free.
    static int index();
};

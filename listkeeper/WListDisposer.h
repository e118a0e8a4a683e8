#pragma once

#include <QThreadPool>

#include <memory>
#include <utility>

// Frees a long container of wordlist entries on a thread of the pool: each
// entry is an object of its own, and letting go of 20,000 of them holds the
// window's thread for tens of milliseconds. The container is moved away at
// once (the caller's is left empty); nothing else may refer to its
// elements.
class WListDisposer
{
public:
    template <class Container>
    static void dispose(Container& container)
    {
        if (container.isEmpty())
            return;
        auto held = std::make_shared<Container>();
        held->swap(container);
        QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
    }
};

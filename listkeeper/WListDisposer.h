#pragma once

#include <QList>
#include <QMap>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <utility>

// Frees a long container of wordlist entries beside the window: each entry
// is an object of its own, and letting go of 20,000 of them holds the
// window's thread for tens of milliseconds. The container is moved away at
// once (the caller's is left empty); nothing else may refer to its
// elements.
//
// The freeing runs on a thread of its own, not the global pool: the toolkit
// spreads large fills of a paint over the global pool and waits for them,
// so a paint would wait behind a list being freed. And it frees a few
// hundred entries at a time with a short pause between: freeing memory the
// window's thread took holds the allocator's lock of that memory, and a
// freeing thread put aside by a busy machine while holding it kept the
// window waiting for 100 ms and more.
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
        pool()->start([held = std::move(held)]() mutable {
            // A container still shared elsewhere only lets go of its share.
            while (held->isDetached() && held->size() > batch) {
                eraseSome(*held);
                QThread::usleep(pauseMicroseconds);
            }
            held.reset();
        });
    }

    // Waits until every container handed over so far is freed.
    static void waitForDone();

private:
    static constexpr int batch = 256;
    static constexpr unsigned long pauseMicroseconds = 300;

    static QThreadPool* pool();

    template <class T>
    static void eraseSome(QList<T>& list)
    {
        list.remove(list.size() - batch, batch);
    }
    template <class K, class V>
    static void eraseSome(QMap<K, V>& map)
    {
        auto it = map.begin();
        for (int i = 0; i < batch && it != map.end(); ++i)
            it = map.erase(it);
    }
};

#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <array>
#include <atomic>
#include <thread>

#include "WCacheReaderSlot.h"

// A bounded look-up by text that many threads share. The entries are spread
// over shards, and a full shard is emptied before the next entry goes in.
//
// Reading writes nothing another thread reads: a reader marks the shard it
// reads in its own thread's slot (WCacheReaderSlot) and reads when no writer
// is at work in that shard. A writer takes the shard's lock, says it is
// writing, and waits for the readers already in the shard to leave; a reader
// that finds a writer at work reads under the lock instead. A warm cache,
// read by every thread at once, thus neither bounces cache lines between
// cores nor puts threads to sleep on a lock.
template <class Value, int Shards = 16>
class WShardedCache
{
public:
    explicit WShardedCache(qsizetype entriesPerShard) : m_entriesPerShard(entriesPerShard) {}

    WShardedCache(const WShardedCache&) = delete;
    WShardedCache& operator=(const WShardedCache&) = delete;

    // Calls use(value) with the key's entry while no thread can change it;
    // false when there is none. use must be brief and must not use this
    // cache. Taking what is needed inside use (appending the characters of
    // a string, say) spares the shared value's reference count.
    template <class Use>
    bool visit(const QString& key, Use&& use) const
    {
        const int s = shardIndex(key);
        const Shard& shard = m_shards[size_t(s)];
        const int slot = WCacheReaderSlot::index();
        if (slot >= 0) {
            std::atomic<int>& mine = m_readers[size_t(slot)].shard;
            mine.store(s + 1, std::memory_order_seq_cst);
            if (!shard.writing.load(std::memory_order_seq_cst)) {
                const bool found = lookUp(shard, key, use);
                mine.store(0, std::memory_order_release);
                return found;
            }
            mine.store(0, std::memory_order_release);
        }
        QMutexLocker lock(&shard.mutex);
        return lookUp(shard, key, use);
    }

    // A copy of the key's entry.
    bool find(const QString& key, Value& value) const
    {
        return visit(key, [&value](const Value& found) { value = found; });
    }

    void insert(const QString& key, const Value& value)
    {
        const int s = shardIndex(key);
        Shard& shard = m_shards[size_t(s)];
        QMutexLocker lock(&shard.mutex);
        Writing writing(*this, s);
        if (shard.entries.size() >= m_entriesPerShard)
            shard.entries.clear();
        shard.entries.insert(key, value);
    }

    void clear()
    {
        for (int s = 0; s < Shards; ++s) {
            Shard& shard = m_shards[size_t(s)];
            QMutexLocker lock(&shard.mutex);
            Writing writing(*this, s);
            shard.entries.clear();
        }
    }

private:
    // Each on its own cache line: readers of different shards and threads
    // marking their slots never share one.
    struct alignas(64) Shard
    {
        mutable QMutex mutex;
        std::atomic<bool> writing{false};
        QHash<QString, Value> entries;
    };
    struct alignas(64) ReaderSlot
    {
        std::atomic<int> shard{0};  // the shard read, plus one; 0: none
    };

    // Under the shard's lock: marks the shard as being written for the
    // writer's lifetime, once the readers in it have left.
    class Writing
    {
    public:
        Writing(WShardedCache& cache, int s) : m_shard(cache.m_shards[size_t(s)])
        {
            m_shard.writing.store(true, std::memory_order_seq_cst);
            for (const ReaderSlot& reader : cache.m_readers) {
                while (reader.shard.load(std::memory_order_seq_cst) == s + 1)
                    std::this_thread::yield();
            }
        }
        ~Writing() { m_shard.writing.store(false, std::memory_order_release); }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        Shard& m_shard;
    };

    template <class Use>
    static bool lookUp(const Shard& shard, const QString& key, Use& use)
    {
        const auto it = shard.entries.constFind(key);
        if (it == shard.entries.constEnd())
            return false;
        use(*it);
        return true;
    }

    // The shard hash only spreads the entries, and the shard's table hashes
    // the whole key again: a few characters are enough here.
    static int shardIndex(const QString& key)
    {
        const qsizetype n = key.size();
        if (n == 0)
            return 0;
        const QChar* c = key.constData();
        const size_t h = size_t(n) * 31u + size_t(c[0].unicode()) * 7u + size_t(c[n / 2].unicode()) * 13u
            + size_t(c[n - 1].unicode());
        return int((h ^ (h >> 4)) % Shards);
    }

    const qsizetype m_entriesPerShard;
    mutable std::array<Shard, Shards> m_shards;
    mutable std::array<ReaderSlot, WCacheReaderSlot::kSlots> m_readers;
};

#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <array>

// A bounded look-up by text that many threads share: the entries are spread
// over shards, each behind its own lock, so that threads analysing at once
// seldom wait for one another. A shard that is full is emptied before the
// next entry goes in. Values are copied out, so an entry may go while a
// caller still uses what it found.
template <class Value, int Shards = 16>
class WShardedCache
{
public:
    explicit WShardedCache(qsizetype entriesPerShard) : m_entriesPerShard(entriesPerShard) {}

    bool find(const QString& key, Value& value) const
    {
        const Shard& shard = shardOf(key);
        QMutexLocker lock(&shard.mutex);
        const auto it = shard.entries.constFind(key);
        if (it == shard.entries.constEnd())
            return false;
        value = *it;
        return true;
    }

    void insert(const QString& key, const Value& value)
    {
        Shard& shard = shardOf(key);
        QMutexLocker lock(&shard.mutex);
        if (shard.entries.size() >= m_entriesPerShard)
            shard.entries.clear();
        shard.entries.insert(key, value);
    }

    void clear()
    {
        for (Shard& shard : m_shards) {
            QMutexLocker lock(&shard.mutex);
            shard.entries.clear();
        }
    }

private:
    struct Shard
    {
        mutable QMutex mutex;
        QHash<QString, Value> entries;
    };

    // The shard hash only spreads the locks, and the shard's table hashes
    // the whole key again: a few characters are enough here.
    static size_t shardIndex(const QString& key)
    {
        const qsizetype n = key.size();
        if (n == 0)
            return 0;
        const QChar* c = key.constData();
        const size_t h = size_t(n) * 31u + size_t(c[0].unicode()) * 7u + size_t(c[n / 2].unicode()) * 13u
            + size_t(c[n - 1].unicode());
        return (h ^ (h >> 4)) % Shards;
    }
    Shard& shardOf(const QString& key) { return m_shards[shardIndex(key)]; }
    const Shard& shardOf(const QString& key) const { return m_shards[shardIndex(key)]; }

    const qsizetype m_entriesPerShard;
    std::array<Shard, Shards> m_shards;
};

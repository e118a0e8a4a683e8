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

    Shard& shardOf(const QString& key) { return m_shards[qHash(key) % Shards]; }
    const Shard& shardOf(const QString& key) const { return m_shards[qHash(key) % Shards]; }

    const qsizetype m_entriesPerShard;
    std::array<Shard, Shards> m_shards;
};

#ifndef WHASHCOLLECTION_H
#define WHASHCOLLECTION_H

#include <QList>
#include <QSet>
#include <vector>

#include "WGenericHash.h"

template <class T> class WHash;
class WCmlNode;

// How a collection hashes and compares the objects it registers. Defined for
// CML nodes (WCmlNode.cpp) and for subtree value lists (WHashCollection.cpp).
quint32 cmlHashValueOf(const WCmlNode *object, WGenericHash::HashAlgorithm algorithm, bool ignorePreferred);
bool cmlHashDataEqual(const WCmlNode *a, const WCmlNode *b, bool ignorePreferred);
quint32 cmlHashValueOf(const QList<unsigned int> *object, WGenericHash::HashAlgorithm algorithm, bool ignorePreferred);
bool cmlHashDataEqual(const QList<unsigned int> *a, const QList<unsigned int> *b, bool ignorePreferred);

// Registry of hash values that keeps them collision-free: one value is only
// ever shared by hashes of equal data. An object that collides with another
// under one algorithm is hashed again with the next one.
template <class T>
class WHashCollection
{
public:
    static const int BucketCount = 10243;

    explicit WHashCollection(bool ignorePreferred = false)
        : m_buckets(BucketCount), m_ignorePreferred(ignorePreferred)
    {
    }

    ~WHashCollection()
    {
        // Hashes that outlive their collection must not call back into it.
        for (QList<Entry> &bucket : m_buckets) {
            for (Entry &entry : bucket) {
                for (WHash<T> *member : std::as_const(entry.members))
                    member->detachFromCollection();
            }
        }
    }

    WHashCollection(const WHashCollection &) = delete;
    WHashCollection &operator=(const WHashCollection &) = delete;

    bool ignorePreferred() const { return m_ignorePreferred; }

    void registerHash(WHash<T> *hash)
    {
        QList<Entry> &bucket = m_buckets[hash->value() % BucketCount];
        for (Entry &entry : bucket) {
            if (entry.value == hash->value()) {
                entry.members.insert(hash);
                return;
            }
        }
        Entry entry;
        entry.value = hash->value();
        entry.members.insert(hash);
        bucket.append(entry);
    }

    void unregisterHash(WHash<T> *hash)
    {
        QList<Entry> &bucket = m_buckets[hash->value() % BucketCount];
        for (int i = 0; i < bucket.size(); ++i) {
            if (bucket[i].value == hash->value()) {
                bucket[i].members.remove(hash);
                if (bucket[i].members.isEmpty())
                    bucket.removeAt(i);
                return;
            }
        }
    }

    const QSet<WHash<T> *> *membersOf(quint32 value) const
    {
        const QList<Entry> &bucket = m_buckets[value % BucketCount];
        for (const Entry &entry : bucket) {
            if (entry.value == value)
                return &entry.members;
        }
        return nullptr;
    }

    WGenericHash::HashAlgorithm firstAlgorithm() const { return WGenericHash::AP; }

    // Order: AP, SDBM, DJB, ELF. After ELF the four string hashes are used
    // up; the collection goes on with salted variants so that registered
    // values stay unique per data.
    WGenericHash::HashAlgorithm nextAlgorithm(WGenericHash::HashAlgorithm algorithm) const
    {
        switch (algorithm) {
        case WGenericHash::AP: return WGenericHash::SDBM;
        case WGenericHash::SDBM: return WGenericHash::DJB;
        case WGenericHash::DJB: return WGenericHash::ELF;
        case WGenericHash::ELF: return WGenericHash::HashAlgorithm(WGenericHash::NoAlgorithm + 1);
        default: return WGenericHash::HashAlgorithm(int(algorithm) + 1);
        }
    }

    void hashObject(WHash<T> &target, const T *object)
    {
        target.reset();
        WGenericHash::HashAlgorithm algorithm = firstAlgorithm();
        quint32 value = cmlHashValueOf(object, algorithm, m_ignorePreferred);
        for (;;) {
            const QSet<WHash<T> *> *members = membersOf(value);
            if (!members || members->isEmpty())
                break;
            const WHash<T> *member = *members->constBegin();
            if (member->data() == object || cmlHashDataEqual(object, member->data(), m_ignorePreferred))
                break;
            algorithm = nextAlgorithm(algorithm);
            value = cmlHashValueOf(object, algorithm, m_ignorePreferred);
        }
        target.assign(value, algorithm, this, object);
    }

private:
    struct Entry
    {
        quint32 value = 0;
        QSet<WHash<T> *> members;
    };

    std::vector<QList<Entry>> m_buckets;
    bool m_ignorePreferred;
};

#endif

#ifndef WHASHCOLLECTION_H
#define WHASHCOLLECTION_H

#include <QList>
#include <QSet>
#include <memory>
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
        for (std::vector<Entry> &bucket : m_buckets) {
            for (Entry &entry : bucket) {
                entry.first->detachFromCollection();
                if (entry.more) {
                    for (WHash<T> *member : std::as_const(*entry.more))
                        member->detachFromCollection();
                }
            }
        }
    }

    WHashCollection(const WHashCollection &) = delete;
    WHashCollection &operator=(const WHashCollection &) = delete;

    bool ignorePreferred() const { return m_ignorePreferred; }

    void registerHash(WHash<T> *hash)
    {
        std::vector<Entry> &bucket = m_buckets[hash->value() % BucketCount];
        for (Entry &entry : bucket) {
            if (entry.value == hash->value()) {
                if (entry.first == hash)
                    return;
                if (!entry.more)
                    entry.more = std::make_unique<QSet<WHash<T> *>>();
                entry.more->insert(hash);
                return;
            }
        }
        bucket.push_back(Entry { hash->value(), hash, nullptr });
    }

    void unregisterHash(WHash<T> *hash)
    {
        std::vector<Entry> &bucket = m_buckets[hash->value() % BucketCount];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (it->value != hash->value())
                continue;
            if (it->first == hash) {
                // Another hash of the value, if there is one, stands for it.
                if (!it->more) {
                    bucket.erase(it);
                    return;
                }
                it->first = *it->more->constBegin();
                it->more->erase(it->more->constBegin());
            } else if (it->more) {
                it->more->remove(hash);
            }
            if (it->more && it->more->isEmpty())
                it->more.reset();
            return;
        }
    }

    // One registered hash of the value (every one of them hashes equal
    // data); null when none has it.
    const WHash<T> *memberOf(quint32 value) const
    {
        for (const Entry &entry : m_buckets[value % BucketCount]) {
            if (entry.value == value)
                return entry.first;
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
            const WHash<T> *member = memberOf(value);
            if (!member)
                break;
            if (member->data() == object || cmlHashDataEqual(object, member->data(), m_ignorePreferred))
                break;
            algorithm = nextAlgorithm(algorithm);
            value = cmlHashValueOf(object, algorithm, m_ignorePreferred);
        }
        target.assign(value, algorithm, this, object);
    }

private:
    // A value's hashes. A comparison registers one for every node of both
    // documents and most values belong to one node, so the set of the
    // others is made only for a second (a set for each value took a few
    // hundred bytes for every node compared).
    struct Entry
    {
        quint32 value = 0;
        WHash<T> *first = nullptr;
        std::unique_ptr<QSet<WHash<T> *>> more;
    };

    std::vector<std::vector<Entry>> m_buckets;
    bool m_ignorePreferred;
};

#endif

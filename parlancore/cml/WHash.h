#ifndef WHASH_H
#define WHASH_H

#include <QtGlobal>

#include "WGenericHash.h"
#include "WHashCollection.h"

// A cached hash value registered in a collision-free collection. Copying a
// registered hash registers the copy too; destroying or resetting it
// unregisters it.
template <class T>
class WHash : public WGenericHash
{
public:
    WHash() = default;

    WHash(const WHash &other)
        : WGenericHash()
    {
        copyFrom(other);
    }

    WHash &operator=(const WHash &other)
    {
        if (this != &other) {
            reset();
            copyFrom(other);
        }
        return *this;
    }

    ~WHash()
    {
        if (m_collection)
            m_collection->unregisterHash(this);
    }

    bool operator==(const WHash &other) const
    {
        return m_value == other.m_value && m_algorithm == other.m_algorithm && m_collection == other.m_collection;
    }
    bool operator!=(const WHash &other) const { return !(*this == other); }

    quint32 value() const { return m_value; }
    HashAlgorithm algorithm() const { return m_algorithm; }
    WHashCollection<T> *collection() const { return m_collection; }
    const T *data() const { return m_data; }
    bool isComputed() const { return m_algorithm != NoAlgorithm; }
    // As reset() leaves it: resetting again would change nothing.
    bool isClear() const
    {
        return !m_collection && m_algorithm == NoAlgorithm && !m_data && m_value == 0;
    }

    // The object the hash stands for; a copied node takes its own hashes over.
    void setData(const T *data) { m_data = data; }

    // Back to "not computed", leaving the collection.
    void reset()
    {
        if (m_collection)
            m_collection->unregisterHash(this);
        m_value = 0;
        m_algorithm = NoAlgorithm;
        m_collection = nullptr;
        m_data = nullptr;
    }

    // Called by the collection once a probe has settled.
    void assign(quint32 value, HashAlgorithm algorithm, WHashCollection<T> *collection, const T *data)
    {
        reset();
        m_value = value;
        m_algorithm = algorithm;
        m_collection = collection;
        m_data = data;
        if (m_collection)
            m_collection->registerHash(this);
    }

    void detachFromCollection() { m_collection = nullptr; }

private:
    void copyFrom(const WHash &other)
    {
        m_value = other.m_value;
        m_algorithm = other.m_algorithm;
        m_collection = other.m_collection;
        m_data = other.m_data;
        if (m_collection)
            m_collection->registerHash(this);
    }

    quint32 m_value = 0;
    HashAlgorithm m_algorithm = NoAlgorithm;
    WHashCollection<T> *m_collection = nullptr;
    const T *m_data = nullptr;
};

#endif

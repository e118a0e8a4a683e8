#pragma once
#include <QList>
#include <QMultiHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <functional>

#include "WObjectPoolInstance.h"

// A pool of expensive objects (tokenizers, bridge clients) that are reused
// instead of being made for every request. Objects are created on demand
// when none is free, kept for reuse after release, and deleted when the pool
// is cleared or destroyed. Objects are grouped by a key (a thread handle,
// or null for objects any thread may take): acquire(key) hands out only
// objects of that key. Safe for use from many threads at once; the create
// function runs with the pool's mutex held.
template <typename T>
class WObjectPool
{
public:
    using CreateFunction = std::function<T*()>;
    using DeleteFunction = std::function<void(T*)>;

    WObjectPool(CreateFunction create, DeleteFunction destroy, int maximum = -1)
        : m_create(std::move(create)), m_delete(std::move(destroy)), m_maximum(maximum)
    {
    }

    virtual ~WObjectPool() { clear(); }

    WObjectPool(const WObjectPool&) = delete;
    WObjectPool& operator=(const WObjectPool&) = delete;

    // A free object, a new one when none is free, or null when the maximum
    // is reached or creation failed. The object this thread used last comes
    // first when it is free: what it keeps (its caches) is then still in
    // this core's memory caches rather than another's.
    T* acquire() { return acquire(nullptr); }

    // A free object of the key, a new one (stored under the key) when none
    // is free, or null at the maximum or when creation fails.
    T* acquire(Qt::HANDLE key)
    {
        const Qt::HANDLE thread = QThread::currentThreadId();
        QMutexLocker lock(&m_mutex);
        const auto range = m_instances.equal_range(key);
        WObjectPoolInstance<T>* free = nullptr;
        for (auto it = range.first; it != range.second; ++it) {
            WObjectPoolInstance<T>* instance = *it;
            // An object destroyed elsewhere leaves a null guard: never hand
            // that out.
            if (instance->inUse || instance->object.isNull())
                continue;
            if (!free || instance->lastThread == thread)
                free = instance;
            if (instance->lastThread == thread)
                break;
        }
        if (free) {
            free->inUse = true;
            free->lastThread = thread;
            return free->object.data();
        }
        if (m_maximum >= 0 && m_instances.size() >= m_maximum)
            return nullptr;
        T* object = m_create ? m_create() : nullptr;
        if (!object)
            return nullptr;
        auto* instance = new WObjectPoolInstance<T>(object, true);
        instance->lastThread = thread;
        m_instances.insert(key, instance);
        return object;
    }

    // Marks the object free again; it stays alive for reuse.
    void release(T* object)
    {
        if (!object)
            return;
        QMutexLocker lock(&m_mutex);
        for (auto it = m_instances.begin(); it != m_instances.end(); ++it)
            if (it.value()->object.data() == object)
                it.value()->inUse = false;
    }

    // Number of objects the pool holds (free or in use).
    int size() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_instances.size());
    }

    // Every pooled object, free or in use, key by key.
    QList<T*> objects() const
    {
        QMutexLocker lock(&m_mutex);
        QList<T*> result;
        for (auto it = m_instances.cbegin(); it != m_instances.cend(); ++it)
            if (T* object = it.value()->object.data())
                result << object;
        return result;
    }

    // Disposes of every object (in use or not) and forgets them all.
    void clear()
    {
        QMultiHash<Qt::HANDLE, WObjectPoolInstance<T>*> instances;
        {
            QMutexLocker lock(&m_mutex);
            instances.swap(m_instances);
        }
        for (auto it = instances.begin(); it != instances.end(); ++it) {
            if (T* object = it.value()->object.data())
                m_delete(object);
            delete it.value();
        }
    }

    // Takes one object out of the pool and disposes of it (one that can
    // serve no more calls). Does nothing for an object the pool lacks.
    void discard(T* object)
    {
        if (!object)
            return;
        bool held = false;
        {
            QMutexLocker lock(&m_mutex);
            for (auto it = m_instances.begin(); it != m_instances.end();) {
                if (it.value()->object.data() == object) {
                    delete it.value();
                    it = m_instances.erase(it);
                    held = true;
                } else {
                    ++it;
                }
            }
        }
        if (held)
            m_delete(object);
    }

private:
    mutable QMutex m_mutex;
    CreateFunction m_create;
    DeleteFunction m_delete;
    QMultiHash<Qt::HANDLE, WObjectPoolInstance<T>*> m_instances;
    int m_maximum;
};

#pragma once
#include <QMultiHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <functional>

#include "WObjectPoolInstance.h"

// A pool of expensive objects (tokenizers) that are reused instead of being
// made for every request. Objects are created on demand when none is free,
// kept for reuse after release, and deleted when the pool is destroyed. All
// objects live under one key. Safe for use from many threads at once.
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

    ~WObjectPool()
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_instances.begin(); it != m_instances.end(); ++it) {
            if (T* object = it.value()->object.data())
                m_delete(object);
            delete it.value();
        }
        m_instances.clear();
    }

    WObjectPool(const WObjectPool&) = delete;
    WObjectPool& operator=(const WObjectPool&) = delete;

    // A free object, a new one when none is free, or null when the maximum
    // is reached or creation failed. The object this thread used last comes
    // first when it is free: what it keeps (its caches) is then still in
    // this core's memory caches rather than another's.
    T* acquire()
    {
        const Qt::HANDLE thread = QThread::currentThreadId();
        QMutexLocker lock(&m_mutex);
        const auto range = m_instances.equal_range(kKey);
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
        m_instances.insert(kKey, instance);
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

private:
    static constexpr int kKey = 0;
    mutable QMutex m_mutex;
    CreateFunction m_create;
    DeleteFunction m_delete;
    QMultiHash<int, WObjectPoolInstance<T>*> m_instances;
    int m_maximum;
};

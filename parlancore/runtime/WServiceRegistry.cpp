#include "WServiceRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

#include <atomic>

namespace {

struct Registry
{
    QReadWriteLock lock;
    // Per type, the objects provided, the one that answers last.
    QHash<QByteArray, QList<void*>> services;
};

Registry& registry()
{
    // Lives as long as the process: services may be looked up from the
    // destructors of other process-lifetime objects.
    static Registry* instance = new Registry;
    return *instance;
}

// Counted after each change is made, under the lock: a look-up that read
// the count before a change asks again at its next call.
std::atomic<unsigned long long> s_changes{1};

QByteArray keyBytes(std::string_view key)
{
    return QByteArray::fromRawData(key.data(), qsizetype(key.size()));
}

} // namespace

unsigned long long WServiceRegistry::changes()
{
    return s_changes.load(std::memory_order_acquire);
}

void* WServiceRegistry::find(std::string_view key)
{
    Registry& r = registry();
    QReadLocker locker(&r.lock);
    const auto it = r.services.constFind(keyBytes(key));
    if (it == r.services.constEnd() || it->isEmpty())
        return nullptr;
    return it->constLast();
}

void WServiceRegistry::add(std::string_view key, void* service)
{
    if (!service)
        return;
    Registry& r = registry();
    QWriteLocker locker(&r.lock);
    QList<void*>& list = r.services[QByteArray(key.data(), qsizetype(key.size()))];
    // Provided again, it answers again.
    list.removeAll(service);
    list.append(service);
    s_changes.fetch_add(1, std::memory_order_release);
}

void WServiceRegistry::remove(std::string_view key, void* service)
{
    Registry& r = registry();
    QWriteLocker locker(&r.lock);
    const auto it = r.services.find(keyBytes(key));
    if (it == r.services.end())
        return;
    it->removeAll(service);
    if (it->isEmpty())
        r.services.erase(it);
    s_changes.fetch_add(1, std::memory_order_release);
}

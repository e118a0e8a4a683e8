/*
 * Finds the application's wordlist store, runs one call on it under a shared read lock and signals
 * when the outcome is stored.
 */
#include "WWordlistClientThread.h"

#include "WAbstractWordlistStore.h"
#include "WServiceRegistry.h"

#include <QReadLocker>
#include <QReadWriteLock>

WWordlistClientThread::WWordlistClientThread(const WSymboliserCredentials& credentials, int userData)
    : WClientRequestThread(credentials, userData)
{
}

WWordlistClientThread::~WWordlistClientThread() = default;

QReadWriteLock& WWordlistClientThread::storeLifetimeLock()
{
    static QReadWriteLock lock;
    return lock;
}

void WWordlistClientThread::runOnStore(
    const std::function<bool(WAbstractWordlistStore& store, QString& error)>& call)
{
    {
        QReadLocker lifetime(&storeLifetimeLock());
        WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
        if (store)
            m_success = call(*store, m_error);
        else
            m_error = tr("No wordlist store is available.");
    }
    // Emitted after the block above has released the lock, so a directly connected slot can take
    // it for writing without blocking on this thread's own read lock.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistClientThread.cpp"

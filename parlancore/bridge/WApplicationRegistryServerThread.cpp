#include "WApplicationRegistryServerThread.h"

#include "WApplicationRegistry.h"

#include <QMutexLocker>

WApplicationRegistryServerThread::WApplicationRegistryServerThread(WApplicationRegistry* registry)
    : m_registry(registry)
{
}

WApplicationRegistryServerThread::~WApplicationRegistryServerThread()
{
    stop();
    wait();
}

void WApplicationRegistryServerThread::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    // The loop may be waiting on the registry rather than on m_wake.
    WApplicationRegistry::wakeBridge();
}

bool WApplicationRegistryServerThread::stopping()
{
    QMutexLocker lock(&m_mutex);
    return m_stop;
}

void WApplicationRegistryServerThread::run()
{
    for (;;) {
        if (stopping())
            return;
        // A program that queues a request or lists a client thread wakes
        // the wait; without them a pass runs every 100 ms (the heartbeats).
        if (!m_registry->waitForRequests(100)) {
            QMutexLocker lock(&m_mutex);
            if (!m_stop)
                m_wake.wait(&m_mutex, 100);
        }
        if (stopping())
            return;
        const int before = m_registry->registrationCount();
        if (m_registry->validateRegistrations())
            emit lastAppDetached();
        const int after = m_registry->registrationCount();
        if (after != before)
            emit registrationCountChanged(after);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WApplicationRegistryServerThread.cpp"

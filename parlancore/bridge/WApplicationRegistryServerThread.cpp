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
    QMutexLocker lock(&m_mutex);
    m_stop = true;
    m_wake.wakeAll();
}

void WApplicationRegistryServerThread::run()
{
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_stop)
                m_wake.wait(&m_mutex, 100);
            if (m_stop)
                return;
        }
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

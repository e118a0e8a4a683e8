/*
 * Answers questions about this program and the bridge from process-wide variables that worker
 * threads may read. For availability a value set explicitly wins, then the tracked one, then the
 * application object's own; the application id goes from the set value straight to the object. The
 * bridge's process id comes from the registry and is cached.
 */
#include "WBridgeContext.h"

#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "parlancore.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {

QMutex s_mutex;
QString s_uuid;
int s_available = -1; // -1: the application object's
qint64 s_bridgePid = 0;
// The application object's view, kept here as an atomic value because the
// bridge clients read it from worker threads.
std::atomic<int> s_tracked{-1};
qint64 s_bridgeCheckedMs = 0;

} // namespace

QString WBridgeContext::applicationUuid()
{
    {
        QMutexLocker lock(&s_mutex);
        if (!s_uuid.isEmpty())
            return s_uuid;
    }
    return parlancore::pcl ? parlancore::pcl->applicationUuid() : QString();
}

bool WBridgeContext::bridgeAvailable()
{
    {
        QMutexLocker lock(&s_mutex);
        if (s_available >= 0)
            return s_available == 1;
    }
    const int tracked = s_tracked.load();
    if (tracked >= 0)
        return tracked == 1;
    return parlancore::pcl && parlancore::pcl->bridgeAvailable();
}

void WBridgeContext::followApplication(bool availableNow)
{
    s_tracked.store(availableNow ? 1 : 0);
}

void WBridgeContext::setTracked(bool available)
{
    s_tracked.store(available ? 1 : 0);
}

qint64 WBridgeContext::bridgeProcess()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    {
        QMutexLocker lock(&s_mutex);
        // The check time starts at 0, so the first call looks the process up; a result of 0 is
        // cached for up to a second as well.
        if (now - s_bridgeCheckedMs < 1000)
            return s_bridgePid;
    }
    qint64 pid = 0;
    for (const WApplicationInfo& info : WApplicationRegistry::runningApplications())
        if (info.name() == QLatin1String("Linkwell"))
            pid = WBridgeLayout::processOf(info.uuid());
    // The registry was read without the mutex, so two threads may both look the process up; the
    // later store stands.
    QMutexLocker lock(&s_mutex);
    s_bridgePid = pid;
    s_bridgeCheckedMs = now;
    return pid;
}

void WBridgeContext::setApplicationUuid(const QString& uuid)
{
    QMutexLocker lock(&s_mutex);
    s_uuid = uuid;
}

void WBridgeContext::setBridgeAvailable(bool available)
{
    QMutexLocker lock(&s_mutex);
    s_available = available ? 1 : 0;
}

void WBridgeContext::reset()
{
    QMutexLocker lock(&s_mutex);
    s_uuid.clear();
    s_available = -1;
    s_tracked.store(-1);
    s_bridgePid = 0;
    s_bridgeCheckedMs = 0;
}

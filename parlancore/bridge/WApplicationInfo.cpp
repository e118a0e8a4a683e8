/*
 * Carries a snapshot of one registry record and derives its idle time and start order.
 */
#include "WApplicationInfo.h"

#include <QtGlobal>

WApplicationInfo::WApplicationInfo(const QString& name, const QString& uuid, const QDateTime& startTime,
                                   qint64 clientBeatMs, qint64 bridgeBeatMs, int numThreads)
    : m_name(name), m_uuid(uuid), m_startTime(startTime), m_clientBeatMs(clientBeatMs),
      m_bridgeBeatMs(bridgeBeatMs), m_numThreads(numThreads)
{
}

int WApplicationInfo::idleTime() const
{
    const qint64 d = qAbs(m_clientBeatMs - m_bridgeBeatMs);
    // The int result holds about 24.8 days of milliseconds; a longer gap is returned as INT_MAX.
    return d > qint64(INT_MAX) ? INT_MAX : int(d);
}

bool WApplicationInfo::sortInfoList(const WApplicationInfo& a, const WApplicationInfo& b)
{
    return a.m_startTime < b.m_startTime;
}

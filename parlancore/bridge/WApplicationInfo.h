#pragma once
#include <QDateTime>
#include <QString>

// One record of the shared registry of running applications, as callers see
// it: the application's name and registration id, when the bridge accepted
// it, the last heartbeats of the application and of the bridge, and how many
// client threads the application lists.
class WApplicationInfo
{
public:
    WApplicationInfo() = default;
    WApplicationInfo(const QString& name, const QString& uuid, const QDateTime& startTime, qint64 clientBeatMs,
                     qint64 bridgeBeatMs, int numThreads);

    QString name() const { return m_name; }
    QString uuid() const { return m_uuid; }
    QDateTime startTime() const { return m_startTime; }
    // Milliseconds between the application's last heartbeat and the
    // bridge's, both full dates (never times of day, which would jump at
    // midnight).
    int idleTime() const;
    int numThreads() const { return m_numThreads; }

    // Orders by start time, earliest first.
    static bool sortInfoList(const WApplicationInfo& a, const WApplicationInfo& b);

private:
    QString m_name;
    QString m_uuid;
    QDateTime m_startTime;
    qint64 m_clientBeatMs = 0;
    qint64 m_bridgeBeatMs = 0;
    int m_numThreads = 0;
};

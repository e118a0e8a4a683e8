#pragma once
#include <QString>
#include <QTime>

// One entry of the shared registry of running applications.
class WApplicationInfo
{
public:
    WApplicationInfo() = default;
    WApplicationInfo(const QString& uuid, const QTime& programBeat, const QTime& bridgeBeat);

    // The registration id of the entry.
    QString uuid() const { return m_uuid; }
    // Distance in milliseconds between the times of day of the program's
    // and the bridge's last heartbeats.
    int idleTime() const;

private:
    QString m_uuid;
    QTime m_programBeat;
    QTime m_bridgeBeat;
};

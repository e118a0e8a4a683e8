#pragma once

#include <QMutex>
#include <QObject>

// Bounds how many symbolisation requests of all clients of the process run
// at the same time (4 unless changed). lock() takes a slot without ever
// blocking; unlock() gives one back and announces lockReleased() when a full
// limiter has a free slot again.
class WSymbolisationRequestLimiter : public QObject
{
    Q_OBJECT
public:
    // The one limiter of the process, made by the first call in the calling
    // thread and destroyed at process exit.
    static WSymbolisationRequestLimiter& instance();

    // True, with a slot taken, when fewer requests than the limit run.
    bool lock();
    void setRequestLimit(int limit);
    int requestLimit() const;
    // Slots currently taken.
    int runningRequests() const;

signals:
    void lockReleased();

public slots:
    void unlock();

private:
    WSymbolisationRequestLimiter();

    mutable QMutex m_mutex;
    int m_count = 0;
    int m_limit = 4;
};

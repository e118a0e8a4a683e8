#pragma once
#include "WScanClock.h"

#include <QList>
#include <QPointer>

// A scan clock that moves only when told: advance() runs, in time order,
// every callback that falls due. For tests and tools.
class WManualScanClock : public WScanClock
{
public:
    WManualScanClock();
    ~WManualScanClock() override;

    void singleShot(int milliseconds, const QObject* context, Callback callback) override;

    // Moves time on, running what falls due on the way (also what those
    // callbacks schedule within the span).
    void advance(int milliseconds);
    qint64 now() const { return m_now; }
    // Callbacks still waiting (including those whose context is gone).
    int pendingCount() const { return int(m_pending.size()); }
    // Milliseconds until the next callback, or -1 when none waits.
    int nextDue() const;

private:
    struct Entry {
        qint64 due;
        quint64 order;
        QPointer<const QObject> context;
        bool hadContext;
        Callback callback;
    };
    QList<Entry> m_pending;
    qint64 m_now = 0;
    quint64 m_order = 0;
};

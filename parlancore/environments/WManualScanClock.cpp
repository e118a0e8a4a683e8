/*
 * Keeps callbacks in an unsorted list; advance() picks the earliest due one on each turn, ties
 * going to the one scheduled first.
 */
#include "WManualScanClock.h"

#include <QObject>

WManualScanClock::WManualScanClock() = default;

WManualScanClock::~WManualScanClock() = default;

void WManualScanClock::singleShot(int milliseconds, const QObject* context, Callback callback)
{
    m_pending.append(Entry{m_now + qMax(0, milliseconds), m_order++, context, context != nullptr, std::move(callback)});
}

int WManualScanClock::nextDue() const
{
    qint64 best = -1;
    for (const Entry& e : m_pending) {
        if (best < 0 || e.due < best)
            best = e.due;
    }
    return best < 0 ? -1 : int(best - m_now);
}

void WManualScanClock::advance(int milliseconds)
{
    const qint64 end = m_now + qMax(0, milliseconds);
    for (;;) {
        int pick = -1;
        for (int i = 0; i < m_pending.size(); ++i) {
            const Entry& e = m_pending.at(i);
            if (e.due > end)
                continue;
            if (pick < 0 || e.due < m_pending.at(pick).due
                || (e.due == m_pending.at(pick).due && e.order < m_pending.at(pick).order))
                pick = i;
        }
        if (pick < 0)
            break;
        // Taken out first because the callback may call singleShot() and change the list. From 0,
        // advance(100) runs one due at 30; if that schedules another 50 on, it runs at 80.
        Entry e = m_pending.takeAt(pick);
        m_now = qMax(m_now, e.due);
        // hadContext tells a deleted context, whose callback is dropped, from none given, whose
        // callback runs.
        if (e.hadContext && !e.context)
            continue;
        e.callback();
    }
    m_now = end;
}

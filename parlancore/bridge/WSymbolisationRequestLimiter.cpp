#include "WSymbolisationRequestLimiter.h"

#include <QMutexLocker>

WSymbolisationRequestLimiter::WSymbolisationRequestLimiter()
    : QObject(nullptr)
{
}

WSymbolisationRequestLimiter& WSymbolisationRequestLimiter::instance()
{
    static WSymbolisationRequestLimiter limiter;
    return limiter;
}

bool WSymbolisationRequestLimiter::lock()
{
    QMutexLocker locker(&m_mutex);
    if (m_count >= m_limit)
        return false;
    ++m_count;
    return true;
}

void WSymbolisationRequestLimiter::unlock()
{
    bool released = false;
    {
        QMutexLocker locker(&m_mutex);
        // An unlock without a matching lock must not create a slot that was
        // never there.
        if (m_count <= 0)
            return;
        const int before = m_count--;
        released = before == m_limit;
    }
    if (released)
        emit lockReleased();
}

void WSymbolisationRequestLimiter::setRequestLimit(int limit)
{
    bool released = false;
    {
        QMutexLocker locker(&m_mutex);
        // Requests that waited for the old, smaller limit may start now.
        released = limit > m_limit && m_count >= m_limit;
        m_limit = limit;
    }
    if (released)
        emit lockReleased();
}

int WSymbolisationRequestLimiter::requestLimit() const
{
    QMutexLocker locker(&m_mutex);
    return m_limit;
}

int WSymbolisationRequestLimiter::runningRequests() const
{
    QMutexLocker locker(&m_mutex);
    return m_count;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationRequestLimiter.cpp"

/*
 * Keeps token buckets for failed logins in one hash. mayTry() only reads the levels and failed()
 * spends a token from each of three buckets, so callers ask first and report a wrong key
 * afterwards. A missing bucket counts as full, which is why refilled ones can be erased. The
 * public methods take the lock; the private helpers expect it to be held.
 */
#include "WLoginLimiter.h"

#include <QMutexLocker>

namespace {
// The leading letter keeps the three kinds of key apart and tells prune() which rule applies.
QString pairKey(const QString& account, const QString& source)
{
    return QLatin1String("p\x1f") + source + QLatin1Char('\x1f') + account;
}
QString accountKey(const QString& account)
{
    return QLatin1String("a\x1f") + account;
}
QString sourceKey(const QString& source)
{
    return QLatin1String("s\x1f") + source;
}
} // namespace

double WLoginLimiter::level(const QString& key, const Rule& rule, qint64 now) const
{
    const auto it = m_buckets.constFind(key);
    if (it == m_buckets.constEnd())
        return rule.burst;
    // Refill is computed on reading, without a timer: an account-from-source bucket at 0 holds 10
    // * 0.2 = 2 tokens after ten seconds.
    return qMin(rule.burst, it->tokens + double(now - it->at) / 1000.0 * rule.perSecond);
}

void WLoginLimiter::take(const QString& key, const Rule& rule, qint64 now)
{
    const double tokens = level(key, rule, now) - 1;
    Bucket& bucket = m_buckets[key];
    // Checks running at once can all fail after passing mayTry(). The floor limits the debt: from
    // -1, that same bucket is back at 1 after ten seconds.
    bucket.tokens = qMax(-1.0, tokens);
    bucket.at = now;
}

qint64 WLoginLimiter::now()
{
    if (m_now)
        return m_now();
    if (!m_clock.isValid())
        m_clock.start();
    return m_clock.elapsed();
}

bool WLoginLimiter::mayTry(const QString& account, const QString& source)
{
    QMutexLocker lock(&m_lock);
    const qint64 now = this->now();
    return level(pairKey(account, source), kAccountFromSource, now) >= 1
           && level(accountKey(account), kAccount, now) >= 1 && level(sourceKey(source), kSource, now) >= 1;
}

void WLoginLimiter::failed(const QString& account, const QString& source)
{
    QMutexLocker lock(&m_lock);
    const qint64 now = this->now();
    if (m_buckets.size() >= kMaxBuckets)
        prune(now);
    take(pairKey(account, source), kAccountFromSource, now);
    take(accountKey(account), kAccount, now);
    take(sourceKey(source), kSource, now);
    m_kept.store(int(m_buckets.size()), std::memory_order_relaxed);
}

void WLoginLimiter::admitted(const QString& account, const QString& source)
{
    if (m_kept.load(std::memory_order_relaxed) == 0)
        return;
    QMutexLocker lock(&m_lock);
    // The account-wide and source-wide buckets keep their counts.
    m_buckets.remove(pairKey(account, source));
    m_kept.store(int(m_buckets.size()), std::memory_order_relaxed);
}

void WLoginLimiter::clear()
{
    QMutexLocker lock(&m_lock);
    m_buckets.clear();
    m_kept.store(0, std::memory_order_relaxed);
}

void WLoginLimiter::prune(qint64 now)
{
    // A bucket that has refilled says nothing any more.
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const QChar kind = it.key().at(0);
        const Rule& rule = kind == QLatin1Char('p') ? kAccountFromSource : kind == QLatin1Char('a') ? kAccount : kSource;
        if (it->tokens + double(now - it->at) / 1000.0 * rule.perSecond >= rule.burst)
            it = m_buckets.erase(it);
        else
            ++it;
    }
    if (m_buckets.size() >= kMaxBuckets)
        m_buckets.clear();
}

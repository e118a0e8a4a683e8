#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

// Limits failed logins, so that a flood of wrong keys costs the service
// little and slows no one else: every key that is not already known to be
// right costs a slow hash, and a caller trying key after key would otherwise
// keep every serving thread hashing.
//
// Failures are counted in three buckets that refill with time: one for the
// account from one source, one for the account from every source and one
// for the source with every account. While any of them is empty, a key for
// that account from that source is refused without being checked. A key
// the account was last admitted with is always checked, so a flood against
// an account does not lock out its rightful caller.
class WLoginLimiter
{
public:
    struct Rule
    {
        double burst;     // failures allowed at once
        double perSecond; // failures allowed again each second
    };
    static constexpr Rule kAccountFromSource{5, 0.2};
    static constexpr Rule kAccount{20, 1};
    static constexpr Rule kSource{40, 2};

    // Milliseconds of a steady clock; by default the limiter's own.
    using Clock = std::function<qint64()>;
    explicit WLoginLimiter(Clock clock = Clock()) : m_now(std::move(clock)) {}

    // May a key that is not known to be right be checked now?
    bool mayTry(const QString& account, const QString& source);
    void failed(const QString& account, const QString& source);
    // Forgets the account's failures from that source (its rightful caller
    // came back).
    void admitted(const QString& account, const QString& source);
    void clear();

    // Buckets kept at most; beyond, the full ones are forgotten, then all.
    static constexpr int kMaxBuckets = 100000;

private:
    struct Bucket
    {
        double tokens = 0;
        qint64 at = 0; // milliseconds of the clock when tokens was true
    };
    double level(const QString& key, const Rule& rule, qint64 now) const;
    void take(const QString& key, const Rule& rule, qint64 now);
    void prune(qint64 now);
    qint64 now();

    QMutex m_lock;
    // The buckets' number, read without the lock: with none, a rightful
    // caller's admission has nothing to forget and takes no lock.
    std::atomic<int> m_kept{0};
    Clock m_now;
    QElapsedTimer m_clock;
    QHash<QString, Bucket> m_buckets;
};

#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QString>

#include "WLoginLimiter.h"

#include <atomic>

class WSqlKeepaliveThread;
class WSymboliserCredentials;
struct soap;

// Decides whether the account and key a SOAP request carries may use the
// service. Accounts live in the table ws_users (columns account and
// account_key); account_key holds a salted PBKDF2 hash of the key (see
// hashKey), never the key itself. A request is admitted when exactly one row
// of its account holds a hash of its key: an account listed twice with the
// same key is refused. Internal connections pass without a look-up.
//
// Accounts that passed are remembered for a short while (a minute by
// default), so that a busy service checks each account against the
// database and the slow hash once a minute rather than once a request, and
// serving threads do not queue behind one database connection.
class WWebServiceAuthProvider : public QObject
{
    Q_OBJECT
public:
    static WWebServiceAuthProvider& instance();

    // Stores the connection settings (host as WSqlConnectionSettings reads
    // it) and connects; true when the connection opened.
    bool initialize(const QString& host, const QString& user, const QString& password, const QString& database);
    // Callers pass attempt 0; a failing query reconnects and tries again,
    // at most three times. When the database could not be asked at all,
    // unavailable (if given) is set, so that the caller can say so rather
    // than refuse the account.
    bool verify(const WSymboliserCredentials& credentials, int attempt = 0, bool* unavailable = nullptr);

    // What the service makes of a request's credentials from a source (the
    // caller's address): verify, behind the limit on failed logins
    // (WLoginLimiter). A throttled key is refused without being checked.
    // With quickOnly, a key that would need the database and the slow hash
    // is not checked but answered NeedsSlowCheck, so that the caller can
    // have it checked where a long check keeps no one else waiting.
    enum class Outcome { Admitted, Refused, Throttled, Unavailable, NeedsSlowCheck };
    Outcome check(const WSymboliserCredentials& credentials, const QString& source, bool quickOnly = false);

    // The peer of the request on this context is 127.0.0.1 (exactly; other
    // loopback addresses count as remote).
    static bool isLocalGSoapConnection(const struct soap* context);

    // "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in Base64) of the
    // key with a new random salt: the value to store in account_key.
    static QString hashKey(const QString& key, int iterations = kDefaultIterations);
    // True when the stored value is a hash of the key; compared in constant
    // time. A stored value of any other form never matches.
    static bool keyMatches(const QString& key, const QString& stored);
    static constexpr int kDefaultIterations = 100000;

    // How long an admitted account is remembered; 0 remembers none.
    void setCacheLifetime(int milliseconds);
    int cacheLifetime() const { return m_cacheLifetime.load(); }
    // Forgets the admitted accounts and the failed logins.
    void clearCache();
    // Look-ups sent to the database so far.
    int queryCount() const { return m_queries.load(); }

    // Stops the keep-alive and closes the connection; run when the
    // application object goes.
    static void shutdown();

protected:
    void reconnect();

private:
    WWebServiceAuthProvider();
    ~WWebServiceAuthProvider() override;

    bool cached(const QString& account, const QByteArray& digest) const;
    void remember(const QString& account, const QByteArray& digest);

    QString m_host, m_user, m_password, m_database;
    QSqlDatabase m_connection;
    QString m_connectionName;
    QMutex m_mutex;          // the connection's queries and the keep-alive
    QMutex m_reconnectMutex; // one reconnect at a time
    WSqlKeepaliveThread* m_keepalive = nullptr;

    struct Admitted
    {
        QByteArray digest;
        QElapsedTimer since;
    };
    mutable QReadWriteLock m_cacheLock;
    QHash<QString, Admitted> m_cache;
    std::atomic<int> m_cacheLifetime{60000};
    std::atomic<int> m_queries{0};
    std::atomic<bool> m_configured{false};
    QByteArray m_pepper;

    WLoginLimiter m_limiter;
    // The digest each account was last admitted with, kept beyond the
    // cache's lifetime: that key is checked even while the account's
    // failures are limited.
    mutable QReadWriteLock m_lastGoodLock;
    QHash<QString, QByteArray> m_lastGood;
};

/*
 * Admits or refuses a caller's account and key by comparing the key with salted hashes read from
 * MariaDB. check is the outer gate: it weighs the cache, the last key that worked and the login
 * limiter before it lets verify query the database. verify reads the account's rows under m_mutex,
 * rebuilds the connection through reconnect when the query fails, and remembers an admitted key as
 * a digest. The maps of admitted digests have locks of their own, so a cache hit does not wait for
 * the connection. Where both mutexes are needed, m_reconnectMutex is taken before m_mutex.
 */
#include "WWebServiceAuthProvider.h"

#include "WSqlConnectionSettings.h"
#include "WSqlKeepaliveThread.h"
#include "WSymboliserCredentials.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QReadLocker>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QWriteLocker>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "stdsoap2.h"

namespace {

// Appends eight random lower-case letters to the prefix, which makes a repeated connection name
// very unlikely but does not rule it out.
QString randomName(const char* prefix)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    QString name = QLatin1String(prefix);
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(26)]);
    return name;
}

// Derives 32 bytes with PBKDF2 over HMAC-SHA256. A failed derivation gives an empty array, which
// sameBytes never accepts, so a failure refuses the key instead of admitting it.
QByteArray pbkdf2(const QByteArray& key, const QByteArray& salt, int iterations)
{
    QByteArray out(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return QByteArray();
    return out;
}

// Compares in a time that does not depend on where the bytes differ; only a difference in length
// ends it early. Two empty arrays count as different, so a missing digest matches nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && !a.isEmpty() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

WWebServiceAuthProvider& WWebServiceAuthProvider::instance()
{
    // Made once and never destroyed: the connection is closed by shutdown(),
    // run while the application object still lives, since the SQL drivers'
    // registry is gone by the time static objects are destroyed.
    static WWebServiceAuthProvider* provider = [] {
        auto* made = new WWebServiceAuthProvider;
        qAddPostRoutine(&WWebServiceAuthProvider::shutdown);
        return made;
    }();
    return *provider;
}

WWebServiceAuthProvider::WWebServiceAuthProvider()
{
    // Eight 32-bit words fill the 32 bytes exactly; size and count must change together, or the
    // fill runs past the buffer or leaves bytes unset.
    m_pepper.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_pepper.data()), 8);
}

WWebServiceAuthProvider::~WWebServiceAuthProvider() = default;

// Stops the keep-alive before taking m_mutex: that thread was handed the same mutex, and waiting
// for it with the mutex held could keep it from ending. A thread still running after ten seconds
// is left alone, not deleted.
void WWebServiceAuthProvider::shutdown()
{
    WWebServiceAuthProvider& provider = instance();
    QMutexLocker serial(&provider.m_reconnectMutex);
    if (provider.m_keepalive) {
        provider.m_keepalive->pleaseQuit();
        if (provider.m_keepalive->wait(10000))
            delete provider.m_keepalive;
        provider.m_keepalive = nullptr;
    }
    QMutexLocker lock(&provider.m_mutex);
    if (provider.m_connection.isOpen())
        provider.m_connection.close();
    // The member's handle has to be let go before removeDatabase, since Qt warns about a
    // connection still in use when a handle to it remains.
    provider.m_connection = QSqlDatabase();
    if (!provider.m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(provider.m_connectionName);
    provider.m_connectionName.clear();
}

// Marks the provider as configured even if the connection then fails to open, so a later verify
// can reconnect by itself. The settings are stored in a scope of their own because reconnect takes
// m_mutex again, and the mutex is not recursive.
bool WWebServiceAuthProvider::initialize(const QString& host, const QString& user, const QString& password,
                                         const QString& database)
{
    {
        QMutexLocker lock(&m_mutex);
        m_host = host;
        m_user = user;
        m_password = password;
        m_database = database;
    }
    m_configured.store(true);
    // Accounts admitted under the former settings must not pass on the strength of the cache.
    clearCache();
    reconnect();
    QMutexLocker lock(&m_mutex);
    return m_connection.isOpen();
}

// Replaces the connection and its keep-alive thread as a pair. The caller must not hold m_mutex.
// Opening happens under m_mutex, so look-ups wait until the attempt has ended; its result is not
// returned, and callers read it from isOpen.
void WWebServiceAuthProvider::reconnect()
{
    QMutexLocker serial(&m_reconnectMutex);
    if (m_keepalive) {
        m_keepalive->pleaseQuit();
        // One stuck on a hung connection is left to end by itself: a running
        // thread must not be destroyed.
        if (m_keepalive->wait(5000))
            delete m_keepalive;
        m_keepalive = nullptr;
    }
    QMutexLocker lock(&m_mutex);
    if (m_connection.isOpen())
        m_connection.close();
    m_connection = QSqlDatabase();
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
    // Adding a connection under a name already in use would replace that one, so each reconnect
    // draws a new name.
    m_connectionName = randomName("AUTH_DB_");
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    WSqlConnectionSettings::configure(m_connection, m_host, m_user, m_password, m_database);
    m_connection.open();
    m_keepalive = new WSqlKeepaliveThread(&m_mutex, m_connection);
    m_keepalive->start();
}

// A null context counts as not local.
bool WWebServiceAuthProvider::isLocalGSoapConnection(const struct soap* context)
{
    // The runtime keeps the IPv4 peer in host order.
    return context && context->ip == 0x7F000001u;
}

// Salt and hash are stored beside the iteration count, so keyMatches can repeat the derivation
// even after the default count changes. A count outside 1000 to 10000000 gives a value that
// keyMatches refuses.
QString WWebServiceAuthProvider::hashKey(const QString& key, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    const QByteArray hash = pbkdf2(key.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool WWebServiceAuthProvider::keyMatches(const QString& key, const QString& stored)
{
    // Base64 contains no "$", so a value from hashKey splits into exactly four parts: scheme,
    // iterations, salt and hash.
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok, 10);
    // A bound on the work one stored value may ask for.
    if (!ok || iterations < 1000 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || expected.size() != 32)
        return false;
    return sameBytes(pbkdf2(key.toUtf8(), salt, iterations), expected);
}

void WWebServiceAuthProvider::setCacheLifetime(int milliseconds)
{
    m_cacheLifetime.store(milliseconds);
    QWriteLocker lock(&m_cacheLock);
    m_cache.clear();
}

void WWebServiceAuthProvider::clearCache()
{
    {
        QWriteLocker lock(&m_cacheLock);
        m_cache.clear();
    }
    {
        QWriteLocker lock(&m_lastGoodLock);
        m_lastGood.clear();
    }
    m_limiter.clear();
}

// True only for the same key as last time and within the lifetime. A hit does not restart the
// clock: with 60000 ms, an account admitted at 0 s goes back to the database after 60 s however
// often it calls.
bool WWebServiceAuthProvider::cached(const QString& account, const QByteArray& digest) const
{
    QReadLocker lock(&m_cacheLock);
    const auto it = m_cache.constFind(account);
    if (it == m_cache.constEnd() || it->since.hasExpired(m_cacheLifetime.load()))
        return false;
    return sameBytes(it->digest, digest);
}

void WWebServiceAuthProvider::remember(const QString& account, const QByteArray& digest)
{
    if (m_cacheLifetime.load() <= 0)
        return;
    QWriteLocker lock(&m_cacheLock);
    // Bounds the memory by dropping the whole map, which costs the dropped accounts one slow check
    // each. The test runs before the insert, so the map peaks at 100001 entries.
    if (m_cache.size() > 100000)
        m_cache.clear();
    Admitted& entry = m_cache[account];
    entry.digest = digest;
    entry.since.start();
}

// Calls itself again after a failed query, with attempt counting up from 0. Attempts 0, 1 and 2
// each end in a reconnect and attempt 3 gives up, so the database is tried four times at most. The
// cache is asked on the first attempt only.
bool WWebServiceAuthProvider::verify(const WSymboliserCredentials& credentials, int attempt, bool* unavailable)
{
    if (unavailable)
        *unavailable = false;
    if (credentials.internalConnetion())
        return true;
    const QString account = credentials.account();
    const QString key = credentials.key();
    // With no database configured, no one outside is admitted.
    if (account.isEmpty() || !m_configured.load())
        return false;
    // What the cache keeps of a key: a digest under a secret of this
    // process, never the key.
    const QByteArray digest = QCryptographicHash::hash(m_pepper + key.toUtf8(), QCryptographicHash::Sha256);
    if (attempt == 0 && cached(account, digest))
        return true;

    QStringList stored;
    // Tells a query that failed from one that found no rows: an unknown account leaves this true
    // with an empty list and is refused without a reconnect.
    bool executed = false;
    {
        // The scope ends before reconnect is called, which locks m_mutex itself, and before the
        // slow hashing, so other look-ups need not wait for it.
        QMutexLocker lock(&m_mutex);
        m_queries.fetch_add(1);
        // A connection that did not open (the server away) is reopened
        // below without asking it: a query on it only fails with a warning.
        if (m_connection.isValid() && m_connection.isOpen()) {
            QSqlQuery query(m_connection);
            query.prepare(QStringLiteral("SELECT account_key FROM ws_users WHERE account=:account"));
            query.bindValue(QStringLiteral(":account"), account);
            executed = query.exec();
            while (executed && query.next())
                stored.append(query.value(0).toString());
        }
    }
    if (!executed) {
        if (attempt >= 3) {
            if (unavailable)
                *unavailable = true;
            return false;
        }
        reconnect();
        return verify(credentials, attempt + 1, unavailable);
    }
    // Every row is checked, so that a key held twice is seen and refused.
    int matches = 0;
    for (const QString& value : stored)
        matches += keyMatches(key, value) ? 1 : 0;
    if (matches != 1)
        return false;
    remember(account, digest);
    return true;
}

// Asks the cheap questions first and keeps no cache lock while verify runs. A NeedsSlowCheck
// answer decides nothing about the key; the caller has to call again without quickOnly to get a
// verdict.
WWebServiceAuthProvider::Outcome WWebServiceAuthProvider::check(const WSymboliserCredentials& credentials,
                                                                const QString& source, bool quickOnly)
{
    if (credentials.internalConnetion())
        return Outcome::Admitted;
    const QString account = credentials.account();
    if (account.isEmpty() || !m_configured.load())
        return Outcome::Refused;
    const QByteArray digest =
        QCryptographicHash::hash(m_pepper + credentials.key().toUtf8(), QCryptographicHash::Sha256);
    if (!cached(account, digest)) {
        bool lastGood = false;
        {
            QReadLocker lock(&m_lastGoodLock);
            const auto it = m_lastGood.constFind(account);
            lastGood = it != m_lastGood.constEnd() && sameBytes(*it, digest);
        }
        // The key that last worked skips the limiter, so wrong keys tried on an account do not
        // shut out its holder. It still goes through verify, since the stored hash may have
        // changed.
        if (!lastGood && !m_limiter.mayTry(account, source))
            return Outcome::Throttled;
        if (quickOnly)
            return Outcome::NeedsSlowCheck;
    }
    bool unavailable = false;
    if (verify(credentials, 0, &unavailable)) {
        m_limiter.admitted(account, source);
        QWriteLocker lock(&m_lastGoodLock);
        if (m_lastGood.size() > 100000)
            m_lastGood.clear();
        m_lastGood.insert(account, digest);
        return Outcome::Admitted;
    }
    // A database that could not be asked says nothing about the key, so this is not counted as a
    // failed login.
    if (unavailable)
        return Outcome::Unavailable;
    m_limiter.failed(account, source);
    return Outcome::Refused;
}

#include "moc_WWebServiceAuthProvider.cpp"

#include "WTestRegistry.h"

#include "WPrivateMariaDb.h"
#include "WSymboliserCredentials.h"
#include "WWebServiceAuthProvider.h"

#include <QElapsedTimer>
#include <QTest>

using service_test::PrivateMariaDb;

namespace {

const QString kReaderPassword = QStringLiteral("Amber-Kettle-17");
// Fewer rounds than the service's own: making the hashes here is quicker,
// checking them is the same.
const int kHashRounds = 1000;

WSymboliserCredentials accountCredentials(const QString& account, const QString& key)
{
    WSymboliserCredentials result;
    result.setAccount(account);
    result.setKey(key);
    return result;
}

QString sqlQuoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// The account check against a private MariaDB server: what the cache of
// admitted accounts lets go of, and the limit on failed logins.
class tst_AccountChecks : public QObject
{
    Q_OBJECT
    PrivateMariaDb m_server;

    WWebServiceAuthProvider& provider() { return WWebServiceAuthProvider::instance(); }

    bool setKeys(const QString& account, const QStringList& keys)
    {
        QStringList statements{QStringLiteral("DELETE FROM orbwick_symbols.ws_users WHERE account=") + sqlQuoted(account)};
        for (const QString& key : keys)
            statements << QStringLiteral("INSERT INTO orbwick_symbols.ws_users(account, account_key) VALUES (%1, %2)")
                              .arg(sqlQuoted(account), sqlQuoted(WWebServiceAuthProvider::hashKey(key, kHashRounds)));
        return m_server.exec(statements);
    }

private slots:
    void initTestCase()
    {
        // What the service's documentation states.
        QCOMPARE(provider().cacheLifetime(), 60000);
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QVERIFY2(m_server.exec(QStringList{
                     QStringLiteral("CREATE DATABASE orbwick_symbols"),
                     QStringLiteral("CREATE TABLE orbwick_symbols.ws_users (account VARCHAR(64), account_key TEXT)"),
                     QStringLiteral("CREATE USER 'symread'@'localhost' IDENTIFIED BY '") + kReaderPassword + QStringLiteral("'"),
                     QStringLiteral("GRANT SELECT ON orbwick_symbols.* TO 'symread'@'localhost'")}),
                 qPrintable(m_server.error()));
        QVERIFY(provider().initialize(m_server.socket(), QStringLiteral("symread"), kReaderPassword,
                                      QStringLiteral("orbwick_symbols")));
    }

    void cleanupTestCase()
    {
        provider().setCacheLifetime(60000);
        WWebServiceAuthProvider::shutdown();
        m_server.stop();
    }

    void init() { provider().clearCache(); }

    // A key changed or revoked in the database: served from the cache for
    // its lifetime (no query is asked), refused once that is over; the new
    // key, if any, is taken.
    void changedKeysStopWorking_data()
    {
        QTest::addColumn<QStringList>("after"); // the account's keys once changed
        QTest::newRow("key changed") << QStringList{"new-key"};
        QTest::newRow("key revoked") << QStringList();
        QTest::newRow("key held twice") << QStringList{"old-key", "old-key"};
    }
    void changedKeysStopWorking()
    {
        QFETCH(QStringList, after);
        const int lifetime = 1500;
        provider().setCacheLifetime(lifetime);
        QVERIFY2(setKeys(QStringLiteral("teacher"), {QStringLiteral("old-key")}), qPrintable(m_server.error()));
        const WSymboliserCredentials old = accountCredentials(QStringLiteral("teacher"), QStringLiteral("old-key"));
        QVERIFY(provider().verify(old));
        QElapsedTimer since;
        since.start();
        QVERIFY2(setKeys(QStringLiteral("teacher"), after), qPrintable(m_server.error()));
        const int queries = provider().queryCount();
        QVERIFY(provider().verify(old));
        QCOMPARE(provider().queryCount(), queries);
        while (provider().verify(old) && since.elapsed() < lifetime + 5000)
            QTest::qWait(50);
        QVERIFY2(!provider().verify(old),
                 qPrintable(QStringLiteral("still admitted %1 ms after the change").arg(since.elapsed())));
        QVERIFY2(since.elapsed() <= lifetime + 500,
                 qPrintable(QStringLiteral("admitted for %1 ms, the cache keeps accounts %2 ms")
                                .arg(since.elapsed())
                                .arg(lifetime)));
        if (after.size() == 1 && after.first() != QLatin1String("old-key"))
            QVERIFY(provider().verify(accountCredentials(QStringLiteral("teacher"), after.first())));
    }

    // Failed logins are limited per account and source: a source that
    // keeps trying wrong keys is refused without a check, another source
    // of the same account is not, nor the account's own key from that
    // source, and a cached account is never held up.
    void failedLoginsAreLimited()
    {
        provider().setCacheLifetime(60000);
        QVERIFY(setKeys(QStringLiteral("pupil"), {QStringLiteral("right")}));
        QVERIFY(setKeys(QStringLiteral("parent"), {QStringLiteral("also-right")}));
        using Outcome = WWebServiceAuthProvider::Outcome;
        const QString attacker = QStringLiteral("198.51.100.9");
        QCOMPARE(provider().check(accountCredentials(QStringLiteral("pupil"), QStringLiteral("right")), QStringLiteral("192.0.2.1")),
                 Outcome::Admitted);
        provider().setCacheLifetime(0); // no cache: the limiter alone decides
        const int burst = int(WLoginLimiter::kAccountFromSource.burst);
        for (int i = 0; i < burst; ++i)
            QCOMPARE(provider().check(accountCredentials(QStringLiteral("pupil"), QStringLiteral("wrong%1").arg(i)), attacker),
                     Outcome::Refused);
        const int queries = provider().queryCount();
        QCOMPARE(provider().check(accountCredentials(QStringLiteral("pupil"), QStringLiteral("wrong-again")), attacker),
                 Outcome::Throttled);
        QCOMPARE(provider().queryCount(), queries);
        // The account's own key, from anywhere, is still checked and taken.
        QCOMPARE(provider().check(accountCredentials(QStringLiteral("pupil"), QStringLiteral("right")), attacker),
                 Outcome::Admitted);
        QCOMPARE(provider().check(accountCredentials(QStringLiteral("pupil"), QStringLiteral("wrong-from-home")),
                                  QStringLiteral("192.0.2.1")),
                 Outcome::Refused);
        // Another account from elsewhere is not held up.
        QCOMPARE(provider().check(accountCredentials(QStringLiteral("parent"), QStringLiteral("also-right")),
                                  QStringLiteral("192.0.2.2")),
                 Outcome::Admitted);
        provider().setCacheLifetime(60000);
    }
};

PARLANCE_TEST(tst_AccountChecks)
#include "tst_AccountChecks.moc"

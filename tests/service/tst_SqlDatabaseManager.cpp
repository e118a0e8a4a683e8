/*
 * Drives the process-wide SQL manager returned by mgr() against a private MariaDB server that runs
 * from initTestCase to cleanupTestCase. The tests share that manager's state and depend on running
 * in the order written: a refused login leaves a cached model, the next test connects and fills
 * it, the one after kills the sessions, and then the manager disconnects and starts again. A row
 * inserted in one test is counted in the next. The last test leaves the manager aside and runs
 * keep-alive threads on a connection of its own.
 */
#include "WTestRegistry.h"

#include "WPrivateMariaDb.h"
#include "WSqlDatabaseManager.h"
#include "WSqlKeepaliveThread.h"
#include "WSqlTableModel.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTest>

using service_test::PrivateMariaDb;

namespace {

const QString kUser = QStringLiteral("symtables");
// Spliced into the CREATE USER statement between single quotes, so it must not contain a quote or
// a backslash.
const QString kPassword = QStringLiteral("Quiet-Ledger-42");

// Finds thread objects parented to the manager, running or not, so a test that cares must check
// isRunning() as well.
QList<WSqlKeepaliveThread*> keepalives()
{
    return WSqlDatabaseManager::mgr().findChildren<WSqlKeepaliveThread*>();
}

} // namespace

// The process's one connection for the SQL symbol tables, against a private
// MariaDB server: connecting, the cache of table models, finding and
// reopening a connection the server dropped, and the keep-alive thread.
class tst_SqlDatabaseManager : public QObject
{
    Q_OBJECT
    PrivateMariaDb m_server;

    bool connectManager(const QString& password = kPassword)
    {
        return WSqlDatabaseManager::mgr().db_connect(m_server.socket(), kUser, password, QStringLiteral("symtables"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        // The order matters: the table needs its database and the grant needs its user. The
        // account gets SELECT alone, so the tests change rows through m_server and not through the
        // manager.
        QVERIFY2(m_server.exec(QStringList{
                     QStringLiteral("CREATE DATABASE symtables"),
                     QStringLiteral("CREATE TABLE symtables.sets (id INT AUTO_INCREMENT PRIMARY KEY, set_col VARCHAR(20))"),
                     QStringLiteral("INSERT INTO symtables.sets (set_col) VALUES ('pelpavix'), ('vov2')"),
                     QStringLiteral("CREATE USER 'symtables'@'localhost' IDENTIFIED BY '") + kPassword + QStringLiteral("'"),
                     QStringLiteral("GRANT SELECT ON symtables.* TO 'symtables'@'localhost'")}),
                 qPrintable(m_server.error()));
    }

    void cleanupTestCase()
    {
        WSqlDatabaseManager::mgr().db_disconnect();
        // The timing is static and would outlast this class, so the last test's values are
        // replaced here: 25 checks of 4000 ms, a query about every 100 seconds.
        WSqlKeepaliveThread::setTiming(4000, 25);
        m_server.stop();
    }

    void nothingBeforeConnecting()
    {
        WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
        QCOMPARE(&manager, &WSqlDatabaseManager::mgr());
        QVERIFY(!manager.connected());
        QVERIFY(!manager.table(QStringLiteral("sets")));
        // Before a connection attempt a load gives no model at all. After a refused login the same
        // call gives an empty one, so this test must run first.
        QVERIFY(!manager.loadTable(QStringLiteral("sets")));
        QVERIFY(manager.lastError().isEmpty());
        QVERIFY(manager.user().isEmpty());
        QVERIFY(manager.host().isEmpty());
    }

    void aWrongPasswordConnectsNothing()
    {
        WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
        QVERIFY(!connectManager(QStringLiteral("wrong")));
        QVERIFY(!manager.connected());
        QVERIFY2(manager.lastError().contains(QLatin1String("Access denied"), Qt::CaseInsensitive),
                 qPrintable(manager.lastError()));
        // A refused login must not leave a thread behind to query a connection that did not open.
        QVERIFY(keepalives().isEmpty());
        // The table stays unread, but is cached with the reason.
        WSqlTableModel* sets = manager.loadTable(QStringLiteral("sets"));
        QVERIFY(sets);
        QCOMPARE(sets->rowCount(), 0);
        QVERIFY(!sets->lastError().isEmpty());
    }

    void tablesAreCachedByName()
    {
        WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
        QVERIFY2(connectManager(), qPrintable(manager.lastError()));
        QVERIFY(manager.connected());
        QCOMPARE(manager.user(), kUser);
        QCOMPARE(keepalives().size(), 1);
        QVERIFY(keepalives().first()->isRunning());

        // The model cached before the connection opened now reads the table.
        WSqlTableModel* sets = manager.table(QStringLiteral("sets"));
        QVERIFY(sets);
        // Pointer equality matters here: callers may hold on to a model across a second load.
        QCOMPARE(manager.loadTable(QStringLiteral("sets")), sets);
        QCOMPARE(sets->rowCount(), 2);
        QVERIFY(sets->lastError().isEmpty());
        // Cache names are case-sensitive, and table() looks in the cache without loading.
        QVERIFY(!manager.table(QStringLiteral("Sets")));

        // A table that does not exist is cached empty, with the reason.
        WSqlTableModel* missing = manager.loadTable(QStringLiteral("nosuchtable"));
        QVERIFY(missing);
        QCOMPARE(missing->rowCount(), 0);
        QVERIFY(!missing->lastError().isEmpty());
        QCOMPARE(manager.table(QStringLiteral("nosuchtable")), missing);

        // Loading again reads the table's rows anew into the same model.
        QVERIFY(m_server.exec(QStringLiteral("INSERT INTO symtables.sets (set_col) VALUES ('bliss')")));
        // The insert went past the model, so it still shows two rows until loadTable() reads the
        // table again.
        QCOMPARE(sets->rowCount(), 2);
        QCOMPARE(manager.loadTable(QStringLiteral("sets")), sets);
        QCOMPARE(sets->rowCount(), 3);
        // Puts the table back to its two seeded rows, the count the next test builds on.
        QVERIFY(m_server.exec(QStringLiteral("DELETE FROM symtables.sets WHERE set_col = 'bliss'")));
    }

    void aDroppedConnectionIsReopened()
    {
        WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
        // Relies on the connection left open by the previous test.
        QVERIFY(manager.connected());
        // The server ends every session of the account.
        const QList<QStringList> sessions =
            m_server.rows(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = 'symtables'"));
        QVERIFY(!sessions.isEmpty());
        for (const QStringList& session : sessions)
            QVERIFY2(m_server.exec(QStringLiteral("KILL ") + session.value(0)), qPrintable(m_server.error()));
        // Makes three rows on the server. The row is left in place, and reconnectingStartsAfresh
        // counts it again.
        QVERIFY(m_server.exec(QStringLiteral("INSERT INTO symtables.sets (set_col) VALUES ('bliss')")));

        // No db_connect() is called after the kill, so a load without an error means the manager
        // reopened the session itself.
        WSqlTableModel* sets = manager.loadTable(QStringLiteral("sets"));
        QVERIFY(sets);
        QVERIFY2(sets->lastError().isEmpty(), qPrintable(sets->lastError()));
        QCOMPARE(sets->rowCount(), 3);
        QVERIFY(manager.connected());
    }

    void reconnectingStartsAfresh()
    {
        WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
        manager.db_disconnect();
        QVERIFY(!manager.connected());
        QVERIFY(keepalives().isEmpty());
        // Disconnecting empties the cache and brings back the state before the first connection,
        // in which loadTable() gives null too.
        QVERIFY(!manager.table(QStringLiteral("sets")));
        QVERIFY(!manager.loadTable(QStringLiteral("sets")));

        QVERIFY(connectManager());
        QCOMPARE(keepalives().size(), 1);
        // The new connection starts with an empty cache; the table appears in it after the load
        // below.
        QVERIFY(!manager.table(QStringLiteral("sets")));
        QVERIFY(manager.loadTable(QStringLiteral("sets")));
        QCOMPARE(manager.table(QStringLiteral("sets"))->rowCount(), 3);
    }

    void keepaliveQueriesAndQuits()
    {
        // Shortened: a query every 5 checks of 10 ms.
        WSqlKeepaliveThread::setTiming(10, 5);
        // The mutex and the connection are declared outside the inner scopes so that they outlive
        // both threads using them.
        QMutex mutex;
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("keepalive"));
        WSqlConnectionSettings::configure(connection, m_server.socket(), kUser, kPassword, QStringLiteral("symtables"));
        QVERIFY(connection.open());
        {
            WSqlKeepaliveThread thread(&mutex, connection);
            thread.start();
            // At 5 checks of 10 ms two queries are due after roughly 100 ms; the long limit merely
            // allows for a slow machine.
            QTRY_VERIFY_WITH_TIMEOUT(thread.queriesSent() >= 2, 60000);

            QElapsedTimer clock;
            clock.start();
            thread.pleaseQuit();
            QVERIFY(thread.wait(30000));
            QVERIFY(clock.elapsed() < 30000);
        }
        {
            // A quit flag set before the first query is due: none is sent.
            WSqlKeepaliveThread::setTiming(4000, 25);
            // With the timing just set the first query is 100 seconds away, yet the wait below
            // allows 30, so the thread has to notice the flag between checks. The flag may also be
            // set before the thread has begun to run, and must still count.
            WSqlKeepaliveThread thread(&mutex, connection);
            thread.start();
            thread.pleaseQuit();
            QVERIFY(thread.wait(30000));
            QCOMPARE(thread.queriesSent(), 0);
        }
        connection.close();
        // Qt wants no handle left on a connection when it is removed by name, so this one is
        // replaced by an empty one first. The threads that were given the connection are already
        // gone.
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("keepalive"));
    }
};

PARLANCE_TEST(tst_SqlDatabaseManager)
#include "tst_SqlDatabaseManager.moc"

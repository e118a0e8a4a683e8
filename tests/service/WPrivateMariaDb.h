/*
 * Runs a throwaway mariadbd as a child process and gives tests administrator access through its
 * socket. start() has to succeed first: it fills the data folder, launches the server and repeats
 * a trivial query through exec() until a login works. exec() and rows() each open a connection of
 * their own and drop it again, so none outlasts its call. Failures pass through fail(), whose text
 * error() returns; it is not cleared on success, so it means something only after a call has
 * failed.
 */
#pragma once
// A private MariaDB server for the service's class tests: its own data
// folder and socket in a temporary folder, no root password, no network
// port, stopped when the object goes. Nothing needs a system service.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "WSqlConnectionSettings.h"

namespace service_test {

class PrivateMariaDb
{
public:
    PrivateMariaDb() : m_folder(QDir::tempPath() + QStringLiteral("/parlance-mariadb-XXXXXX")) {}
    ~PrivateMariaDb() { stop(); }
    PrivateMariaDb(const PrivateMariaDb&) = delete;
    PrivateMariaDb& operator=(const PrivateMariaDb&) = delete;

    // The path has to fit a Unix socket address, 108 bytes on Linux with the ending null, so a
    // very long temporary path keeps the server from starting.
    QString socket() const { return m_folder.path() + QStringLiteral("/mysqld.sock"); }
    QString error() const { return m_error; }
    // Tells only that the process was launched and has not been seen to end, which may be before
    // the server accepts logins.
    bool running() const { return m_server.state() == QProcess::Running; }

    // Makes the data folder on the first call, then starts the server and
    // waits (at most two minutes) until it answers.
    bool start()
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString data = m_folder.path() + QStringLiteral("/data");
        // Its own folder for temporary tables: servers made at the same time
        // in one shared folder trip over each other's files.
        const QString temporary = m_folder.path() + QStringLiteral("/tmp");
        QDir().mkpath(temporary);
        // An existing data folder is taken as installed, so a start() after stop() brings back the
        // same databases.
        if (!QDir(data).exists()) {
            QProcess install;
            // The option --no-defaults must come first and keeps the machine's option files out.
            // With normal authentication root logs in with the empty password that exec() passes,
            // whichever system user runs the test.
            install.start(QStringLiteral("mariadb-install-db"),
                          QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                                      QStringLiteral("--tmpdir=") + temporary,
                                      QStringLiteral("--auth-root-authentication-method=normal"),
                                      QStringLiteral("--skip-test-db")}
                              + rootUser());
            if (!install.waitForFinished(300000) || install.exitCode() != 0)
                return fail(QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAllStandardError()));
        }
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server dies with the test: a test that crashes must not leave
        // it running.
        const pid_t parent = ::getpid();
        // This runs in the child between fork and exec, where only async-signal-safe calls are
        // allowed. Linux ties the signal to the thread that started the child, so that thread must
        // outlive the server too.
        m_server.setChildProcessModifier([parent] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the test died before prctl took effect, no signal will come; the changed parent
            // id reveals that.
            if (::getppid() != parent)
                ::_exit(1);
        });
        m_server.start(QStringLiteral("mariadbd"),
                       QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                                   QStringLiteral("--tmpdir=") + temporary,
                                   QStringLiteral("--socket=") + socket(), QStringLiteral("--skip-networking"),
                                   QStringLiteral("--pid-file=") + m_folder.path() + QStringLiteral("/mysqld.pid"),
                                   QStringLiteral("--log-error=") + m_folder.path() + QStringLiteral("/error.log"),
                                   QStringLiteral("--innodb-buffer-pool-size=32M")}
                           + rootUser());
        if (!m_server.waitForStarted(60000))
            return fail(QStringLiteral("mariadbd did not start"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            if (m_server.state() != QProcess::Running)
                return fail(QStringLiteral("mariadbd ended at start-up: ") + errorLog());
            // A login refused while the server is still starting does not end the wait: exec()
            // only records the text, and the loop tries again after 100 ms.
            if (QFile::exists(socket()) && exec(QStringLiteral("SELECT 1")))
                return true;
            QThread::msleep(100);
        }
        return fail(QStringLiteral("mariadbd did not answer within two minutes: ") + errorLog());
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        // Sends SIGTERM for an orderly shutdown and allows 60 seconds for it before SIGKILL.
        m_server.terminate();
        if (!m_server.waitForFinished(60000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }

    // Runs statements as the administrator, each on its own; false at the
    // first that fails (error() tells why).
    bool exec(const QStringList& statements)
    {
        const QString name = QStringLiteral("privatedb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bool ok = true;
        {
            // db and query must be gone before removeDatabase(), or Qt warns that the connection
            // is still in use; hence the inner scope. The name is new for each call because
            // addDatabase() replaces a connection of the same name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            WSqlConnectionSettings::configure(db, socket(), QStringLiteral("root"), QString(), QString());
            if (!db.open()) {
                ok = fail(db.lastError().text());
            } else {
                // No transaction is opened around the list, so statements that ran before the
                // failing one keep their effect.
                for (const QString& statement : statements) {
                    QSqlQuery query(db);
                    if (!query.exec(statement)) {
                        ok = fail(statement + QStringLiteral(": ") + query.lastError().text());
                        break;
                    }
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }
    bool exec(const QString& statement) { return exec(QStringList{statement}); }

    // The rows of a query, each cell as text ("NULL" for a NULL cell).
    QList<QStringList> rows(const QString& query)
    {
        const QString name = QStringLiteral("privatedb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Stays empty both when the query fails and when it finds no rows; only a failure sets
        // error().
        QList<QStringList> result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            WSqlConnectionSettings::configure(db, socket(), QStringLiteral("root"), QString(), QString());
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(query)) {
                    while (q.next()) {
                        QStringList row;
                        for (int i = 0; i < q.record().count(); ++i)
                            row.append(q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                        result.append(row);
                    }
                } else {
                    fail(q.lastError().text());
                }
                db.close();
            } else {
                fail(db.lastError().text());
            }
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

private:
    // The server refuses to run as root unless that user is named explicitly.
    static QStringList rootUser() { return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList(); }
    bool fail(const QString& error)
    {
        m_error = error;
        return false;
    }
    QString errorLog() const
    {
        QFile log(m_folder.path() + QStringLiteral("/error.log"));
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        // The last 2000 bytes are enough for a message, as the newest entries stand at the end of
        // the log.
        return QString::fromLocal8Bit(log.readAll().right(2000));
    }

    // Declared before m_server and so destroyed after it; the destructor's stop() has dealt with
    // the server before the folder is deleted.
    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_error;
};

} // namespace service_test

/*
 * Queues statistics rows in memory and writes them to the database in batches from a thread of its
 * own. Callers append to two lists under m_listMutex; run calls flush at intervals, and flush
 * copies the lists, has write store the copies in one transaction and then removes what was
 * stored. When a write fails, reconnect builds a new connection and the batch is tried again.
 * m_databaseMutex guards the connection, which a keepalive thread shares, so callers that queue
 * rows do not wait for the database. initialize has to run first, since reconnect does nothing
 * without its settings.
 */
#include "WSqlWebServiceStatLoggerThread.h"

#include "WLogger.h"
#include "WSqlConnectionSettings.h"
#include "WSqlKeepaliveThread.h"
#include "WTracer.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <unistd.h>

namespace {
const QString kStatTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString statConnectionName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    QString name = QStringLiteral("STAT_DB_");
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(26)]);
    return name;
}

// A value as its column takes it: never NULL, never longer than the column,
// so that no row can make every later flush fail.
QString statColumnText(const QString& text, int longest)
{
    return text.isNull() ? QStringLiteral("") : text.left(longest);
}

// Repeats a placeholder group for an INSERT of several rows: 2 and "(?,?,?)" give
// "(?,?,?),(?,?,?)".
QString statValueGroups(int count, const QString& group)
{
    QStringList all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all << group;
    return all.join(QLatin1Char(','));
}
} // namespace

WSqlWebServiceStatLoggerThread::WSqlWebServiceStatLoggerThread()
{
    // The buffer is zeroed and its last byte withheld from the call, so a name cut short still
    // ends in a zero byte.
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) == 0)
        m_hostname = QString::fromLocal8Bit(name);
}

WSqlWebServiceStatLoggerThread::~WSqlWebServiceStatLoggerThread()
{
    // The thread is joined first, because its last flush may still reconnect and replace the
    // keepalive thread and the connection.
    pleaseQuit();
    wait();
    if (m_keepalive) {
        m_keepalive->pleaseQuit();
        m_keepalive->wait();
        delete m_keepalive;
    }
    // Qt wants no handle left on a connection when it is removed, so the member is reset
    // beforehand.
    m_connection = QSqlDatabase();
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool WSqlWebServiceStatLoggerThread::initialize(const QString& host, const QString& user, const QString& password,
                                                const QString& database)
{
    m_host = host;
    m_user = user;
    m_password = password;
    m_database = database;
    // Set before the first attempt, so that later flushes can reconnect even if this one does not
    // open.
    m_configured = true;
    reconnect();
    QMutexLocker lock(&m_databaseMutex);
    return m_connection.isOpen();
}

// Replaces both the connection and its keepalive thread. The old keepalive is stopped before
// m_databaseMutex is taken, so that it can still get the mutex if it needs it to finish.
void WSqlWebServiceStatLoggerThread::reconnect()
{
    if (!m_configured)
        return;
    if (m_keepalive) {
        m_keepalive->pleaseQuit();
        // One stuck on a hung connection ends by itself later: a running
        // thread is never destroyed.
        if (m_keepalive->wait(5000))
            delete m_keepalive;
        m_keepalive = nullptr;
    }
    QMutexLocker lock(&m_databaseMutex);
    if (m_connection.isOpen())
        m_connection.close();
    m_connection = QSqlDatabase();
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
    // A new random name for each connection keeps it apart from the one just removed.
    m_connectionName = statConnectionName();
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    WSqlConnectionSettings::configure(m_connection, m_host, m_user, m_password, m_database);
    m_connection.open();
    m_keepalive = new WSqlKeepaliveThread(&m_databaseMutex, m_connection);
    m_keepalive->start();
}

void WSqlWebServiceStatLoggerThread::logRequest(const QDateTime& time, const QString& account,
                                                const QString& request, const QString& info, bool success,
                                                const QString& error, int elapsedMilliseconds)
{
    QMutexLocker lock(&m_listMutex);
    // Both lists share one limit. When it is reached the new row is dropped and counted, and those
    // already waiting are kept.
    if (m_requests.size() + m_misses.size() >= kQueueCap) {
        m_dropped.fetch_add(1);
        return;
    }
    m_requests.append(Request{account, request, info, error, success, time, elapsedMilliseconds});
}

void WSqlWebServiceStatLoggerThread::logSymbolMiss(const QDateTime& time, const QString& word,
                                                   const QString& language)
{
    QMutexLocker lock(&m_listMutex);
    if (m_requests.size() + m_misses.size() >= kQueueCap) {
        m_dropped.fetch_add(1);
        return;
    }
    m_misses.append(SymbolMiss{word, language, time});
}

// Rows being written still count here, as they leave the lists after the commit.
int WSqlWebServiceStatLoggerThread::pending() const
{
    QMutexLocker lock(&m_listMutex);
    return int(m_requests.size() + m_misses.size());
}

// Stores the chunks of both lists in one transaction, so that a failed batch can be offered again
// whole. False also means that the connection is closed.
bool WSqlWebServiceStatLoggerThread::write(const QList<Request>& requests, const QList<SymbolMiss>& misses)
{
    QMutexLocker lock(&m_databaseMutex);
    if (!m_connection.isOpen() || !m_connection.transaction())
        return false;
    bool ok = true;
    for (qsizetype from = 0; ok && from < requests.size(); from += kChunkRows) {
        // The last chunk may be shorter: with chunks of 100, 250 rows go as 100, 100 and 50. The
        // placeholder groups are built for that count.
        const qsizetype count = qMin<qsizetype>(kChunkRows, requests.size() - from);
        QSqlQuery query(m_connection);
        ok = query.prepare(QStringLiteral("INSERT INTO ws_stats(account,request,info,success,error,atime,rtime,"
                                          "hostname) VALUES ")
                           + statValueGroups(int(count), QStringLiteral("(?,?,?,?,?,?,?,?)")));
        for (qsizetype i = from; ok && i < from + count; ++i) {
            const Request& r = requests.at(i);
            // Values are bound by position, so their order has to follow the column list above.
            query.addBindValue(statColumnText(r.account, 255));
            query.addBindValue(statColumnText(r.request, 64));
            query.addBindValue(statColumnText(r.info, 16000));
            query.addBindValue(r.success ? 1u : 0u);
            query.addBindValue(statColumnText(r.error, 16000));
            query.addBindValue(r.time.toLocalTime().toString(kStatTimeFormat));
            query.addBindValue(r.duration);
            query.addBindValue(statColumnText(m_hostname, 255));
        }
        ok = ok && query.exec();
    }
    for (qsizetype from = 0; ok && from < misses.size(); from += kChunkRows) {
        const qsizetype count = qMin<qsizetype>(kChunkRows, misses.size() - from);
        QSqlQuery query(m_connection);
        ok = query.prepare(QStringLiteral("INSERT INTO ws_misses_raw(word,language,rtime) VALUES ")
                           + statValueGroups(int(count), QStringLiteral("(?,?,?)")));
        for (qsizetype i = from; ok && i < from + count; ++i) {
            query.addBindValue(statColumnText(misses.at(i).word, 255));
            query.addBindValue(statColumnText(misses.at(i).language, 64));
            query.addBindValue(misses.at(i).time.toLocalTime().toString(kStatTimeFormat));
        }
        ok = ok && query.exec();
    }
    if (ok && m_connection.commit())
        return true;
    W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Statistics could not be written: %s",
                                  qPrintable(m_connection.lastError().text()));
    m_connection.rollback();
    return false;
}

bool WSqlWebServiceStatLoggerThread::flush()
{
    QList<Request> requests;
    QList<SymbolMiss> misses;
    {
        QMutexLocker lock(&m_listMutex);
        // Qt lists share their data until one is changed, so the copies are quick and the lock is
        // held briefly.
        requests = m_requests;
        misses = m_misses;
    }
    if (requests.isEmpty() && misses.isEmpty())
        return true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (write(requests, misses)) {
            // Only what was written goes: rows queued meanwhile wait for
            // the next flush.
            QMutexLocker lock(&m_listMutex);
            // Callers append at the end, so the rows just written are still the first ones. With 5
            // copied and 2 added meanwhile, the first 5 go and the result is false because 2 still
            // wait.
            m_requests.remove(0, requests.size());
            m_misses.remove(0, misses.size());
            return m_requests.isEmpty() && m_misses.isEmpty();
        }
        // Also done after the third failure, so the next flush starts on a new connection; the
        // rows stay queued for it.
        reconnect();
    }
    return false;
}

// Wakes every 100 milliseconds to notice a request to quit without waiting out the whole interval.
// The interval is counted from the end of a flush, so a slow one is not followed at once by
// another.
void WSqlWebServiceStatLoggerThread::run()
{
    QElapsedTimer since;
    since.start();
    while (!m_quit.load()) {
        QThread::msleep(100);
        if (since.elapsed() < m_interval.load())
            continue;
        flush();
        since.restart();
    }
    // What waits at the end is written once more before the thread goes.
    flush();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlWebServiceStatLoggerThread.cpp"

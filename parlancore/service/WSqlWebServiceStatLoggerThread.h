#pragma once
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QThread>

#include <atomic>

class WSqlKeepaliveThread;

// Writes the service's statistics rows to MariaDB: request rows into
// ws_stats, words without a symbol into ws_misses_raw. Rows wait in memory
// and go out every flush interval (30 s) in one transaction of statements of
// at most kChunkRows rows each; they leave memory only once the transaction
// committed, so a database that is down loses none and a failed flush
// writes none twice. While the database stays away, at most kQueueCap rows
// wait; rows beyond are dropped and counted.
class WSqlWebServiceStatLoggerThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kChunkRows = 500;
    static constexpr int kQueueCap = 100000;

    WSqlWebServiceStatLoggerThread();
    ~WSqlWebServiceStatLoggerThread() override;

    bool initialize(const QString& host, const QString& user, const QString& password, const QString& database);
    void logRequest(const QDateTime& time, const QString& account, const QString& request, const QString& info,
                    bool success, const QString& error, int elapsedMilliseconds);
    void logSymbolMiss(const QDateTime& time, const QString& word, const QString& language);

    // Writes what waits; true when nothing is left waiting.
    bool flush();
    void pleaseQuit() { m_quit.store(true); }
    void setFlushInterval(int milliseconds) { m_interval.store(milliseconds); }

    int pending() const;
    int dropped() const { return m_dropped.load(); }

protected:
    void run() override;

private:
    struct Request
    {
        QString account, request, info, error;
        bool success = false;
        QDateTime time;
        int duration = 0;
    };
    struct SymbolMiss
    {
        QString word, language;
        QDateTime time;
    };

    bool write(const QList<Request>& requests, const QList<SymbolMiss>& misses);
    void reconnect();

    mutable QMutex m_listMutex;
    QList<Request> m_requests;
    QList<SymbolMiss> m_misses;
    QMutex m_databaseMutex;
    QSqlDatabase m_connection;
    QString m_connectionName;
    QString m_host, m_user, m_password, m_database;
    bool m_configured = false;
    WSqlKeepaliveThread* m_keepalive = nullptr;
    QString m_hostname;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_interval{30000};
    std::atomic<int> m_dropped{0};
};

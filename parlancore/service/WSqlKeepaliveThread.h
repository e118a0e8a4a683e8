#pragma once
#include <QSqlDatabase>
#include <QThread>

#include <atomic>

class QMutex;

// Keeps one idle database connection open: every 100 seconds it runs
// "SELECT 1" on it, under the mutex every user of that connection takes.
// It notices its quit flag within a tenth of a second.
class WSqlKeepaliveThread : public QThread
{
    Q_OBJECT
public:
    WSqlKeepaliveThread(QMutex* connectionMutex, const QSqlDatabase& connection, QObject* parent = nullptr);
    ~WSqlKeepaliveThread() override;

    void pleaseQuit() { m_quit.store(true); }
    // Number of keep-alive queries sent so far.
    int queriesSent() const { return m_queries.load(); }

    // The time between two queries, as milliseconds times a count (4,000
    // and 25 in service; tests shorten them).
    static void setTiming(int checkMilliseconds, int checksPerQuery);

protected:
    void run() override;

private:
    QMutex* m_mutex;
    QSqlDatabase m_connection;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_queries{0};
};

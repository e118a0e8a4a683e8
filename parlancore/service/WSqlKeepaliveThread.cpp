#include "WSqlKeepaliveThread.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSqlQuery>

namespace {
std::atomic<int> s_checkMilliseconds{4000};
std::atomic<int> s_checksPerQuery{25};
} // namespace

WSqlKeepaliveThread::WSqlKeepaliveThread(QMutex* connectionMutex, const QSqlDatabase& connection, QObject* parent)
    : QThread(parent), m_mutex(connectionMutex), m_connection(connection)
{
}

WSqlKeepaliveThread::~WSqlKeepaliveThread()
{
    pleaseQuit();
    wait();
}

void WSqlKeepaliveThread::setTiming(int checkMilliseconds, int checksPerQuery)
{
    s_checkMilliseconds.store(checkMilliseconds);
    s_checksPerQuery.store(checksPerQuery);
}

void WSqlKeepaliveThread::run()
{
    // The quit flag is looked at every tenth of a second, so that a
    // reconnect never waits long for the old connection's keep-alive.
    QElapsedTimer since;
    since.start();
    for (;;) {
        if (m_quit.load())
            return;
        QThread::msleep(static_cast<unsigned long>(qMin(100, s_checkMilliseconds.load())));
        if (since.elapsed() < qint64(s_checkMilliseconds.load()) * s_checksPerQuery.load())
            continue;
        since.restart();
        if (m_quit.load())
            return;
        QMutexLocker lock(m_mutex);
        QSqlQuery query(m_connection);
        query.exec(QStringLiteral("SELECT 1"));
        m_queries.fetch_add(1);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlKeepaliveThread.cpp"

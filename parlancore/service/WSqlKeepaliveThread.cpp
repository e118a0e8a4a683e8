#include "WSqlKeepaliveThread.h"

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
    int checks = 0;
    for (;;) {
        if (m_quit.load())
            return;
        QThread::msleep(static_cast<unsigned long>(s_checkMilliseconds.load()));
        if (++checks < s_checksPerQuery.load())
            continue;
        checks = 0;
        if (m_quit.load())
            return;
        QMutexLocker lock(m_mutex);
        QSqlQuery query(m_connection);
        query.exec(QStringLiteral("SELECT 1"));
        m_queries.fetch_add(1);
    }
}

#include "WSqlWebServiceStatLogger.h"

#include "WSqlWebServiceStatLoggerThread.h"

#include <QCoreApplication>
#include <QDateTime>

WSqlWebServiceStatLogger::WSqlWebServiceStatLogger() : m_thread(new WSqlWebServiceStatLoggerThread) {}

WSqlWebServiceStatLogger::~WSqlWebServiceStatLogger()
{
    if (s_instance == this)
        s_instance = nullptr;
    delete m_thread;
}

bool WSqlWebServiceStatLogger::initialize(const QString& host, const QString& user, const QString& password,
                                          const QString& database, int flushMilliseconds)
{
    shutdown();
    auto* logger = new WSqlWebServiceStatLogger;
    logger->m_thread->setFlushInterval(flushMilliseconds);
    const bool connected = logger->m_thread->initialize(host, user, password, database);
    logger->m_thread->start();
    s_instance = logger;
    // The connection goes while the SQL drivers still exist.
    static bool registered = false;
    if (!registered) {
        registered = true;
        qAddPostRoutine(&WSqlWebServiceStatLogger::shutdown);
    }
    return connected;
}

WSqlWebServiceStatLogger* WSqlWebServiceStatLogger::sqlInstance()
{
    return qobject_cast<WSqlWebServiceStatLogger*>(s_instance);
}

void WSqlWebServiceStatLogger::shutdown()
{
    delete sqlInstance();
}

bool WSqlWebServiceStatLogger::logRequest(const QString& account, const QString& request,
                                          const QString& information, bool success, const QString& error,
                                          int elapsedMilliseconds, int)
{
    // Taken in UTC, which needs no look at the time zone (in local time
    // every request would stat the zone's file); the rows are written in
    // local time.
    m_thread->logRequest(QDateTime::currentDateTimeUtc(), account, request, information, success, error,
                         elapsedMilliseconds);
    return true;
}

bool WSqlWebServiceStatLogger::logSymbolMiss(const QString& word, const QString& language, int)
{
    m_thread->logSymbolMiss(QDateTime::currentDateTimeUtc(), word, language);
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlWebServiceStatLogger.cpp"

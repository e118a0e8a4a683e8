#pragma once
#include "WAbstractWebServiceStatLogger.h"

class WSqlWebServiceStatLoggerThread;

// The service's statistics logger over MariaDB: rows are queued from any
// thread and written by its own thread (WSqlWebServiceStatLoggerThread).
// Installed as the process's logger by initialize, even when the database
// cannot be reached at first: rows then wait, up to a bound, for it.
class WSqlWebServiceStatLogger : public WAbstractWebServiceStatLogger
{
    Q_OBJECT
public:
    ~WSqlWebServiceStatLogger() override;

    // Creates, connects and installs the logger; true when the database
    // connection opened.
    static bool initialize(const QString& host, const QString& user, const QString& password,
                           const QString& database, int flushMilliseconds = 30000);
    // The installed logger of this kind, or null.
    static WSqlWebServiceStatLogger* sqlInstance();
    // Writes what waits and removes the installed logger.
    static void shutdown();

    bool logRequest(const QString& account, const QString& request, const QString& information, bool success,
                    const QString& error, int elapsedMilliseconds, int count) override;
    bool logSymbolMiss(const QString& word, const QString& language, int count) override;

    WSqlWebServiceStatLoggerThread* thread() const { return m_thread; }

private:
    WSqlWebServiceStatLogger();

    WSqlWebServiceStatLoggerThread* m_thread = nullptr;
};

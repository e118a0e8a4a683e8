#include "WBridgeCommunicationThread.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QMutexLocker>

WBridgeCommunicationThread::WBridgeCommunicationThread(const QString& applicationName,
                                                       const QString& applicationUuid)
    : m_applicationName(applicationName), m_applicationUuid(applicationUuid)
{
}

WBridgeCommunicationThread::~WBridgeCommunicationThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

QString WBridgeCommunicationThread::lastError() const
{
    QMutexLocker lock(&m_errorLock);
    return m_lastError;
}

void WBridgeCommunicationThread::run()
{
    {
        QMutexLocker lock(&m_errorLock);
        m_lastError = QStringLiteral("Cannot register with the Bridge: the Bridge connection is not "
                                     "available in this version.");
    }
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WBridgeCommunicationThread: %s",
                              qPrintable(lastError()));
    m_initState.store(Failed);
    exec();
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeCommunicationThread.cpp"

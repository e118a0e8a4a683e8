#include "WOrvantoServerThread.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

WOrvantoServerThread::WOrvantoServerThread(int port, const QString& bindAddress, QObject* parent)
    : QThread(parent), m_port(port), m_bindAddress(bindAddress)
{
}

WOrvantoServerThread::~WOrvantoServerThread()
{
    m_keepRunning.store(false);
    if (isRunning())
        wait(15000);
}

QString WOrvantoServerThread::lastError() const
{
    QMutexLocker lock(&m_errorLock);
    return m_lastError;
}

void WOrvantoServerThread::setLastError(const QString& error)
{
    QMutexLocker lock(&m_errorLock);
    m_lastError = error;
}

void WOrvantoServerThread::run()
{
    setLastError(QStringLiteral("Cannot serve symbolisation on %1:%2: the symbolisation web service "
                                "is not available in this version.")
                     .arg(m_bindAddress)
                     .arg(m_port));
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WOrvantoServerThread: %s", qPrintable(lastError()));
    setListening(false);
    m_keepRunning.store(false);
}

bool WOrvantoServerThread::ensureServerIsAcceptingConnections()
{
    const QHostAddress address(m_bindAddress == QLatin1String("0.0.0.0") || m_bindAddress.isEmpty()
                                   ? QStringLiteral("127.0.0.1")
                                   : m_bindAddress);
    for (int attempt = 0; attempt < 60; ++attempt) {
        if (attempt > 0 && !isRunning())
            return false;
        if (isListening()) {
            QTcpSocket socket;
            socket.connectToHost(address, quint16(m_port));
            if (socket.waitForConnected(1000)) {
                socket.disconnectFromHost();
                return true;
            }
        }
        if (!isRunning())
            return false;
        QThread::sleep(1);
    }
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WOrvantoServerThread.cpp"

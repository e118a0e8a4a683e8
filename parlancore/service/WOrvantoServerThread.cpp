#include "WOrvantoServerThread.h"

#include "WLogger.h"
#include "WOrvantoHost.h"
#include "WOrvantoOperations.h"
#include "WTracer.h"

#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

#include <cerrno>

#include "soapH.h"

namespace {
// How long one accept waits before the loop looks at its keep-running flag.
const int kAcceptSeconds = 1;

} // namespace

WOrvantoServerThread::WOrvantoServerThread(int port, const QString& bindAddress, QObject* parent)
    : QThread(parent), m_port(port), m_bindAddress(bindAddress)
{
}

WOrvantoServerThread::~WOrvantoServerThread()
{
    // The host's wait is woken, not only the flag cleared.
    setKeepRunning(false);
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

bool WOrvantoServerThread::trustsLoopback() const
{
    if (!m_trustLoopback.load())
        return false;
    const QHostAddress address(m_bindAddress);
    return m_bindAddress == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

void WOrvantoServerThread::configureServingContext(struct soap* context)
{
    soap_set_mode(context, SOAP_C_UTFSTRING);
    context->recv_timeout = 5;
    context->send_timeout = 5;
    context->connect_timeout = 5;
    context->accept_timeout = kAcceptSeconds;
    context->recv_maxlength = kMaxRequestBytes;
    context->maxlevel = kMaxNestingDepth;
    context->maxoccurs = kMaxOccurrences;
    context->bind_flags = SO_REUSEADDR;
}

void WOrvantoServerThread::setKeepRunning(bool keepRunning)
{
    m_keepRunning.store(keepRunning);
    if (!keepRunning) {
        QMutexLocker lock(&m_hostLock);
        if (m_host)
            m_host->stop();
    }
}

void WOrvantoServerThread::run()
{
    WOrvantoHost::Options options;
    options.port = m_port;
    options.bindAddress = m_bindAddress;
    options.threads = 1;
    options.callers.trustLoopback = trustsLoopback();
    // Port 0 (an option that was not a number) would bind a port no one
    // knows, and the start-up probe would wait a minute for it: refused
    // like a port that is taken.
    const bool portValid = m_port > 0 && m_port < 65536;
    WOrvantoHost host(options);
    QString error;
    if (!portValid || !host.bind(error)) {
        m_keepRunning.store(false);
        setLastError(portValid ? error
                               : QStringLiteral("Failed to bind to port %1 on %2: not a port number")
                                     .arg(m_port)
                                     .arg(m_bindAddress));
        const QString failed = QStringLiteral("Failed to bind to port ") + QString::number(m_port)
                               + QStringLiteral(" on ") + m_bindAddress;
        if (portValid && host.bindErrorNumber() == EADDRINUSE) {
            // Usual and harmless: every program of the user that serves
            // the service asks for the same port, and the first one keeps
            // it. Nothing here waits for this server.
            W_TRACER(WLogger::SYMBOLISER)(WLogger::Info, "Symbol server port %d on %s is in use by another program.",
                                          m_port, qPrintable(m_bindAddress));
            qInfo().noquote() << failed + QStringLiteral(": another program serves that port already, so this "
                                                         "one runs no symbol server of its own.");
        } else {
            W_TRACER(WLogger::SYMBOLISER)(WLogger::Critical, "Symboliser failed to bind a socket.");
            qDebug().noquote() << failed;
        }
        return;
    }
    qDebug().noquote() << "Starting soap server on port " + QString::number(m_port) + " on " + m_bindAddress;
    {
        QMutexLocker lock(&m_hostLock);
        m_host = &host;
        if (!m_keepRunning.load())
            host.stop();
    }
    setListening(true);
    host.run();
    setListening(false);
    QMutexLocker lock(&m_hostLock);
    m_host = nullptr;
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

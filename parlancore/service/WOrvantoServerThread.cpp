#include "WOrvantoServerThread.h"

#include "WLogger.h"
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

QString faultText(struct soap* context)
{
    const char** reason = soap_faultstring(context);
    const char** detail = soap_faultdetail(context);
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(reason && *reason ? *reason : ""),
                                       QString::fromUtf8(detail && *detail ? *detail : ""));
}
} // namespace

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

void WOrvantoServerThread::run()
{
    struct soap context;
    soap_init(&context);
    configureServingContext(&context);
    WOrvantoOperations::setTrustLoopback(&context, trustsLoopback());
    const QByteArray host = m_bindAddress.toLatin1();
    // Port 0 (an option that was not a number) would bind a port no one
    // knows, and the start-up probe would wait a minute for it: refused
    // like a port that is taken.
    const bool portValid = m_port > 0 && m_port < 65536;
    if (!portValid || !soap_valid_socket(soap_bind(&context, host.constData(), m_port, 10))) {
        m_keepRunning.store(false);
        setLastError(QStringLiteral("Failed to bind to port %1 on %2: %3")
                         .arg(m_port)
                         .arg(m_bindAddress, portValid ? faultText(&context).trimmed()
                                                       : QStringLiteral("not a port number")));
        const QString failed = QStringLiteral("Failed to bind to port ") + QString::number(m_port)
                               + QStringLiteral(" on ") + m_bindAddress;
        if (portValid && context.errnum == EADDRINUSE) {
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
        soap_done(&context);
        return;
    }
    qDebug().noquote() << "Starting soap server on port " + QString::number(m_port) + " on " + m_bindAddress;
    setListening(true);
    while (m_keepRunning.load()) {
        if (!soap_valid_socket(soap_accept(&context))) {
            // A time-out records no socket error: look at the flag and wait
            // again.
            if (context.errnum)
                W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol server accept failed: %s",
                                              qPrintable(faultText(&context)));
            continue;
        }
        if (soap_serve(&context) != SOAP_OK && context.errnum)
            W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol server request failed: %s",
                                          qPrintable(faultText(&context)));
        soap_destroy(&context);
        soap_end(&context);
    }
    setListening(false);
    soap_done(&context);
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

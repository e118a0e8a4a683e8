#include "WOrvantoHost.h"

#include "WLogger.h"
#include "WOrvantoOperations.h"
#include "WOrvantoServerThread.h"
#include "WTracer.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "soapH.h"

namespace {
QString hostFaultText(struct soap* context)
{
    const char** reason = soap_faultstring(context);
    const char** detail = soap_faultdetail(context);
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(reason && *reason ? *reason : ""), QString::fromUtf8(detail && *detail ? *detail : ""))
        .trimmed();
}
} // namespace

WOrvantoHost::WOrvantoHost(const Options& options) : m_options(options), m_pool(new QThreadPool)
{
    const int threads = options.threads > 0 ? options.threads : qMax(1, QThread::idealThreadCount());
    m_pool->setMaxThreadCount(threads);
    // Serving threads live as long as the host: no thread start per request.
    m_pool->setExpiryTimeout(-1);
    m_queueBound = threads * 4;
    m_slots.reset(new QSemaphore(m_queueBound));
    m_master = soap_new();
    WOrvantoServerThread::configureServingContext(m_master);
    WOrvantoOperations::setTrustLoopback(m_master, false);
}

WOrvantoHost::~WOrvantoHost()
{
    stop();
    m_pool->waitForDone();
    soap_destroy(m_master);
    soap_end(m_master);
    soap_free(m_master);
}

int WOrvantoHost::threads() const
{
    return m_pool->maxThreadCount();
}

bool WOrvantoHost::bind(QString& error)
{
    const QByteArray host = m_options.bindAddress.toLatin1();
    if (!soap_valid_socket(soap_bind(m_master, host.isEmpty() ? nullptr : host.constData(), m_options.port, 128))) {
        error = QStringLiteral("Failed to bind to port %1 on %2: %3")
                    .arg(m_options.port)
                    .arg(m_options.bindAddress, hostFaultText(m_master));
        return false;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    m_boundPort = m_options.port;
    if (::getsockname(m_master->master, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        if (address.ss_family == AF_INET)
            m_boundPort = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        else if (address.ss_family == AF_INET6)
            m_boundPort = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
    return true;
}

void WOrvantoHost::run()
{
    while (m_running.load()) {
        // A free place in the queue first, so that a flood of connections
        // waits in the listening socket's backlog rather than in memory.
        if (!m_slots->tryAcquire(1, 1000))
            continue;
        if (!soap_valid_socket(soap_accept(m_master))) {
            m_slots->release();
            if (m_master->errnum)
                W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host accept failed: %s",
                                              qPrintable(hostFaultText(m_master)));
            continue;
        }
        // The copy takes the accepted socket and the peer's address; the
        // master goes back to listening.
        struct soap* copy = soap_copy(m_master);
        if (!copy) {
            soap_force_closesock(m_master);
            m_slots->release();
            continue;
        }
        // The socket is the copy's now: the master must never close it.
        m_master->socket = SOAP_INVALID_SOCKET;
        m_pool->start([this, copy] { serve(copy); });
    }
    m_pool->waitForDone();
}

void WOrvantoHost::serve(struct soap* copy)
{
    if (soap_serve(copy) != SOAP_OK && copy->errnum)
        W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host request failed: %s", qPrintable(hostFaultText(copy)));
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
    m_slots->release();
}

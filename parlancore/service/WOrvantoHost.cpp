#include "WOrvantoHost.h"

#include "WLogger.h"
#include "WOrvantoOperations.h"
#include "WOrvantoServerThread.h"
#include "WTracer.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "soapH.h"

namespace {
// The host whose connection this thread serves, for the runtime's hooks.
thread_local WOrvantoHost* t_servingHost = nullptr;
// The runtime's own HTTP response writer, which the host's wraps.
int (*s_httpResponse)(struct soap*, int, ULONG64) = nullptr;
// How often an idle kept connection looks whether a new caller waits.
const int kIdleSliceMs = 50;

QString hostFaultText(struct soap* context)
{
    const char** reason = soap_faultstring(context);
    const char** detail = soap_faultdetail(context);
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(reason && *reason ? *reason : ""), QString::fromUtf8(detail && *detail ? *detail : ""))
        .trimmed();
}

int respond(struct soap* context, int status, ULONG64 length)
{
    // Decided before the answer goes out, so that it says whether the
    // connection stays: a caller waiting for a thread gets this one next.
    // The runtime ends a connection after a fault, so a fault says so too.
    if (t_servingHost && (!t_servingHost->keepsConnections() || (status != SOAP_OK && status != 200)))
        context->keep_alive = 0;
    return s_httpResponse(context, status, length);
}

int afterRequest(struct soap* context)
{
    // The request is answered: what it allocated goes now, not when the
    // connection ends.
    soap_destroy(context);
    soap_end(context);
    WOrvantoHost* host = t_servingHost;
    if (!host || !context->keep_alive || !soap_valid_socket(context->socket))
        return SOAP_OK;
    // Wait for the caller's next request, but give the thread up as soon as
    // a new connection waits for one, the host stops or the connection has
    // been idle too long. The answer said the connection stays, so the
    // caller has one slice to send its next request before the thread may
    // go: closing at once lost a request sent straight after the answer
    // whenever a new caller had come meanwhile.
    if (context->bufidx < context->buflen)
        return SOAP_OK; // the next request has come with the last one
    QElapsedTimer idle;
    idle.start();
    while (true) {
        pollfd descriptor{context->socket, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, kIdleSliceMs);
        if (ready > 0)
            return SOAP_OK; // the next request, or the caller closing: soap_serve reads which
        if (ready < 0 && errno != EINTR)
            break;
        if (!host->keepsConnections() || idle.elapsed() >= qint64(host->idleSeconds()) * 1000)
            break;
    }
    context->keep_alive = 0;
    soap_closesock(context);
    return SOAP_OK;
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
    m_master->recv_timeout = m_options.transferSeconds;
    m_master->send_timeout = m_options.transferSeconds;
    WOrvantoOperations::setCallerPolicy(m_master, &m_options.callers);
    // Copies take the mode and the hooks along.
    soap_set_imode(m_master, SOAP_IO_KEEPALIVE);
    soap_set_omode(m_master, SOAP_IO_KEEPALIVE);
    m_master->max_keep_alive = 100;
    static const bool saved = [this] {
        s_httpResponse = m_master->fresponse;
        return true;
    }();
    Q_UNUSED(saved);
    if (m_master->fresponse == s_httpResponse)
        m_master->fresponse = &respond;
    m_master->fserveloop = &afterRequest;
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
        m_waiting.fetch_add(1);
        m_pool->start([this, copy] { serve(copy); });
    }
    m_pool->waitForDone();
}

void WOrvantoHost::serve(struct soap* copy)
{
    m_waiting.fetch_sub(1);
    t_servingHost = this;
    if (soap_serve(copy) != SOAP_OK && copy->errnum)
        W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host request failed: %s", qPrintable(hostFaultText(copy)));
    t_servingHost = nullptr;
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
    m_slots->release();
}


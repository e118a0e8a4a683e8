// The serving side of the host: the SOAP contexts of the serving threads,
// which read a whole request from memory and write the answer into memory
// (the connection thread does the socket's reading and writing), and the
// runtime's hooks that decide whether a connection stays.
#include "WOrvantoHost.h"
#include "WOrvantoHostConnection.h"

#include "WOrvantoOperations.h"
#include "WOrvantoServedRequest.h"
#include "WOrvantoServerThread.h"
#include "WOrvantoServiceLog.h"
#include "WThreadHandover.h"

#include <QMutex>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "soapH.h"

namespace {
// The host and connection this thread serves, for the runtime's hooks.
thread_local WOrvantoHost* t_servingHost = nullptr;
thread_local WOrvantoHost::Connection* t_connection = nullptr;
// The runtime's own HTTP response writer, which the host's wraps.
int (*s_httpResponse)(struct soap*, int, ULONG64) = nullptr;

QString hostFaultText(struct soap* context)
{
    const char** reason = soap_faultstring(context);
    const char** detail = soap_faultdetail(context);
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(reason && *reason ? *reason : ""), QString::fromUtf8(detail && *detail ? *detail : ""))
        .trimmed();
}

size_t receiveFromMemory(struct soap*, char* buffer, size_t length)
{
    WOrvantoHost::Connection* connection = t_connection;
    if (!connection)
        return 0;
    const qsizetype left = connection->forRuntime.size() - connection->readAt;
    const size_t n = qMin(length, size_t(qMax<qsizetype>(0, left)));
    std::memcpy(buffer, connection->forRuntime.constData() + connection->readAt, n);
    connection->readAt += qsizetype(n);
    return n;
}

int sendToMemory(struct soap*, const char* data, size_t length)
{
    if (t_connection)
        t_connection->output.append(data, qsizetype(length));
    return SOAP_OK;
}

// The socket is the connection thread's: the runtime never closes it.
int keepSocket(struct soap*)
{
    return SOAP_OK;
}
int keepSocketOf(struct soap*, SOAP_SOCKET)
{
    return SOAP_OK;
}
int keepSocketOpen(struct soap*, SOAP_SOCKET, int)
{
    return SOAP_OK;
}

int respond(struct soap* context, int status, ULONG64 length)
{
    // Decided before the answer goes out, so that it says whether the
    // connection stays. The runtime ends a connection after a fault, so a
    // fault says so too.
    WOrvantoHost::Connection* connection = t_connection;
    if (t_servingHost
        && (!t_servingHost->keepsConnections() || (status != SOAP_OK && status != 200)
            || (connection && connection->answered + 1 >= WOrvantoHost::kMaxRequestsPerConnection)))
        context->keep_alive = 0;
    if (connection)
        connection->keep = context->keep_alive != 0;
    return s_httpResponse(context, status, length);
}

int afterRequest(struct soap* context)
{
    // One request per turn: the runtime's serving loop ends here, and the
    // connection thread hands the connection's next request to a thread.
    context->keep_alive = 0;
    return SOAP_OK;
}

} // namespace

WOrvantoHost::WOrvantoHost(const Options& options) : m_options(options)
{
    // Serving threads live as long as the host runs: no thread start per
    // request.
    m_threads = options.threads > 0 ? options.threads : qMax(1, QThread::idealThreadCount());
    // A slow check keeps a processor busy for its whole time: a quarter of
    // the serving threads' number is as many as a flood may occupy.
    m_checkThreads = qMax(1, (m_threads + 3) / 4);
    m_contextLock.reset(new QMutex);
    m_returnedLock.reset(new QMutex);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_master = soap_new();
    WOrvantoServerThread::configureServingContext(m_master);
    WOrvantoOperations::setCallerPolicy(m_master, &m_options.callers);
    // Copies take the mode and the hooks along.
    soap_set_imode(m_master, SOAP_IO_KEEPALIVE);
    soap_set_omode(m_master, SOAP_IO_KEEPALIVE);
    m_master->max_keep_alive = kMaxRequestsPerConnection;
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
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    for (struct soap* context : m_contexts) {
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
    soap_destroy(m_master);
    soap_end(m_master);
    soap_free(m_master);
}

int WOrvantoHost::threads() const
{
    return m_threads;
}

void WOrvantoHost::stop()
{
    m_running.store(false);
    wake();
}

void WOrvantoHost::wake()
{
    const quint64 one = 1;
    if (m_wakeFd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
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

int WOrvantoHost::bindErrorNumber() const
{
    return m_master ? m_master->errnum : 0;
}

struct soap* WOrvantoHost::takeContext()
{
    {
        QMutexLocker lock(m_contextLock.get());
        if (!m_contexts.empty()) {
            struct soap* context = m_contexts.back();
            m_contexts.pop_back();
            return context;
        }
    }
    struct soap* context = soap_copy(m_master);
    if (!context)
        return nullptr;
    // It reads and writes memory; while it serves a connection it is given
    // that connection's socket only to know it is a server (it answers with
    // an HTTP status line, not as a CGI program with a "Status:" field) and
    // to look whether the caller is still there before it sends a fault.
    // Its hooks never read, write or close the socket.
    context->master = SOAP_INVALID_SOCKET;
    context->socket = SOAP_INVALID_SOCKET;
    context->recv_timeout = 0;
    context->send_timeout = 0;
    context->frecv = &receiveFromMemory;
    context->fsend = &sendToMemory;
    context->fclose = &keepSocket;
    context->fclosesocket = &keepSocketOf;
    context->fshutdownsocket = &keepSocketOpen;
    return context;
}

void WOrvantoHost::giveBack(struct soap* context)
{
    QMutexLocker lock(m_contextLock.get());
    m_contexts.push_back(context);
}

void WOrvantoHost::serveInTurn()
{
    WOrvantoServedRequest::keepSlowChecksApart(true);
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_readyLock);
            while (m_ready.empty() && !m_servingEnds) {
                ++m_idle;
                m_readyWait.wait(lock);
                --m_idle;
            }
            if (m_ready.empty())
                return;
            connection = m_ready.front();
            m_ready.pop_front();
        }
        W_HANDOVER_ACQUIRE(connection);
        serve(connection);
    }
}

void WOrvantoHost::checkInTurn()
{
    // Keys are checked here in full, and what they admit is served here.
    WOrvantoServedRequest::keepSlowChecksApart(false);
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_checkLock);
            while (m_checks.empty() && !m_checksEnd)
                m_checkWait.wait(lock);
            if (m_checks.empty())
                return;
            connection = m_checks.front();
            m_checks.pop_front();
        }
        W_HANDOVER_ACQUIRE(connection);
        serve(connection);
    }
}

void WOrvantoHost::checkApart(Connection* connection)
{
    // Nothing of the first try goes out: the request is served again in
    // whole, its answer as if it had been served once.
    connection->output.clear();
    connection->keep = false;
    bool taken = false;
    {
        std::lock_guard<std::mutex> lock(m_checkLock);
        if (int(m_checks.size()) < kMaxChecksWaiting) {
            W_HANDOVER_RELEASE(connection);
            m_checks.push_back(connection);
            taken = true;
        }
    }
    if (taken) {
        m_checkWait.notify_one();
        return;
    }
    connection->output = WOrvantoHttpRequest::faultAnswer(
        503, connection->request.soap12(), QStringLiteral("Service unavailable"),
        QStringLiteral("Too many account checks are waiting; try again later."));
    connection->forRuntime = QByteArray();
    ++connection->answered;
    WOrvantoServiceLog::event(connection->peerText,
                              QStringLiteral("refused a request: too many account checks are waiting"));
    returned(connection);
}

void WOrvantoHost::sendWhatGoes(Connection* connection)
{
    // The socket is the serving thread's until the connection is returned:
    // the connection thread does not watch it meanwhile.
    while (connection->written < connection->output.size()) {
        const ssize_t n = ::send(connection->fd, connection->output.constData() + connection->written,
                                 size_t(connection->output.size() - connection->written), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            connection->written += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return; // full, or the caller has gone: the connection thread sees to it
    }
}

void WOrvantoHost::serve(Connection* connection)
{
    connection->written = 0;
    WOrvantoServedRequest::deferred();
    if (m_options.directAnswers) {
        switch (serveDirectly(connection)) {
        case Direct::NotUsual:
            break;
        case Direct::NeedsSlowCheck:
            checkApart(connection);
            return;
        case Direct::Answered:
            m_directlyAnswered.fetch_add(1, std::memory_order_relaxed);
            connection->forRuntime = QByteArray();
            ++connection->answered;
            returned(connection);
            return;
        }
    }
    struct soap* context = takeContext();
    if (!context) {
        connection->output = WOrvantoHttpRequest::faultAnswer(503, connection->request.soap12(),
                                                              QStringLiteral("Service unavailable"),
                                                              QStringLiteral("The service is out of memory."));
        connection->keep = false;
        returned(connection);
        return;
    }
    t_servingHost = this;
    t_connection = connection;
    connection->readAt = 0;
    connection->output.clear();
    connection->keep = false;
    // The caller, as the operations judge it.
    context->ip = 0;
    std::memset(context->ip6, 0, sizeof(context->ip6));
    context->port = 0;
    if (connection->peer.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&connection->peer);
        context->ip = ntohl(v4->sin_addr.s_addr);
        context->port = ntohs(v4->sin_port);
    } else if (connection->peer.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&connection->peer);
        const unsigned char* b = v6->sin6_addr.s6_addr;
        for (int i = 0; i < 4; ++i)
            context->ip6[i] = (unsigned(b[4 * i]) << 24) | (unsigned(b[4 * i + 1]) << 16)
                              | (unsigned(b[4 * i + 2]) << 8) | unsigned(b[4 * i + 3]);
        context->port = ntohs(v6->sin6_port);
        // An IPv4 caller on an IPv6 socket is the IPv4 caller.
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
            context->ip = context->ip6[3];
            std::memset(context->ip6, 0, sizeof(context->ip6));
        }
    }
    context->bufidx = 0;
    context->buflen = 0;
    context->socket = connection->fd;
    if (soap_serve(context) != SOAP_OK && context->error != SOAP_EOF && connection->output.isEmpty())
        WOrvantoServiceLog::event(connection->peerText,
                                  QStringLiteral("a request failed: ") + WOrvantoServiceLog::quoted(hostFaultText(context), 200));
    soap_destroy(context);
    soap_end(context);
    context->socket = SOAP_INVALID_SOCKET;
    if (WOrvantoServedRequest::deferred()) {
        t_servingHost = nullptr;
        t_connection = nullptr;
        giveBack(context);
        checkApart(connection);
        return;
    }
    if (connection->output.isEmpty()) {
        // The runtime found the request unreadable and had nothing to say:
        // the caller is still told.
        connection->output = WOrvantoHttpRequest::faultAnswer(
            connection->request.soap12() ? 400 : 500, connection->request.soap12(), QStringLiteral("Malformed request"),
            QStringLiteral("The request could not be read as a SOAP message."));
        connection->keep = false;
        WOrvantoServiceLog::event(connection->peerText,
                                  QStringLiteral("refused a request: it could not be read as a SOAP message"));
    }
    // What the runtime read is done with.
    connection->forRuntime = QByteArray();
    ++connection->answered;
    t_servingHost = nullptr;
    t_connection = nullptr;
    giveBack(context);
    returned(connection);
}

void WOrvantoHost::returned(Connection* connection)
{
    sendWhatGoes(connection);
    bool wakeUp = false;
    {
        QMutexLocker lock(m_returnedLock.get());
        // Handed back to the connection thread, which keeps it from here.
        W_HANDOVER_RELEASE(connection);
        m_returned.push_back(connection);
        // One wake-up for all returned before the thread takes them.
        wakeUp = !m_wakePending;
        m_wakePending = true;
    }
    if (wakeUp)
        wake();
}

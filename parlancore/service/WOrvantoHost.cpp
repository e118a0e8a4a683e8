#include "WOrvantoHost.h"

#include "WLogger.h"
#include "WOrvantoOperations.h"
#include "WOrvantoServerThread.h"
#include "WThreadHandover.h"
#include "WTracer.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <cstring>
#include <sys/socket.h>

#include "soapH.h"

struct WOrvantoHost::Connection
{
    struct soap* context = nullptr;
    int answered = 0;
    // When it came back to wait for its next request.
    qint64 keptSince = 0;
};

namespace {
// The host and connection this thread serves, for the runtime's hooks.
thread_local WOrvantoHost* t_servingHost = nullptr;
thread_local WOrvantoHost::Connection* t_connection = nullptr;
// Set by the hook after an answer when the connection goes back to the
// accept loop rather than staying with this thread.
thread_local bool t_kept = false;
// The runtime's own HTTP response writer, which the host's wraps.
int (*s_httpResponse)(struct soap*, int, ULONG64) = nullptr;
// How long the accept loop waits before it looks at the time again.
const int kLoopWaitMs = 1000;
// New callers taken in one round of the loop, at most.
const int kMaxAcceptsPerRound = 64;
// How long it rests after its wait failed.
const int kFailedWaitMs = 20;
// The key under which a connection's task is handed to a pool thread, for
// the thread checker (it names no connection: the task must not be read
// before the hand-over is taken).
char s_dispatched;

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
    // connection stays. The runtime ends a connection after a fault, so a
    // fault says so too.
    if (t_servingHost
        && (!t_servingHost->keepsConnections() || (status != SOAP_OK && status != 200)
            || (t_connection && t_connection->answered + 1 >= WOrvantoHost::kMaxRequestsPerConnection)))
        context->keep_alive = 0;
    return s_httpResponse(context, status, length);
}

int afterRequest(struct soap* context)
{
    // The request is answered: what it allocated goes now, not when the
    // connection ends.
    soap_destroy(context);
    soap_end(context);
    if (t_connection)
        ++t_connection->answered;
    if (!t_servingHost || !context->keep_alive || !soap_valid_socket(context->socket))
        return SOAP_OK;
    if (context->bufidx < context->buflen)
        return SOAP_OK; // the next request has come with the last one
    // The thread goes back to the pool; the connection waits for its next
    // request in the accept loop. Ending the runtime's serving loop this way
    // leaves the socket open.
    t_kept = true;
    context->keep_alive = 0;
    return SOAP_OK;
}

void closeConnection(WOrvantoHost::Connection* connection)
{
    soap_force_closesock(connection->context);
    soap_destroy(connection->context);
    soap_end(connection->context);
    soap_free(connection->context);
    delete connection;
}
} // namespace

WOrvantoHost::WOrvantoHost(const Options& options) : m_options(options), m_pool(new QThreadPool)
{
    const int threads = options.threads > 0 ? options.threads : qMax(1, QThread::idealThreadCount());
    m_pool->setMaxThreadCount(threads);
    // Serving threads live as long as the host: no thread start per request.
    m_pool->setExpiryTimeout(-1);
    m_queueBound = threads * 4;
    m_returnedLock.reset(new QMutex);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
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
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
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
    std::vector<Connection*> kept;
    std::vector<pollfd> watched;
    QElapsedTimer clock;
    clock.start();
    const qint64 idleLimit = qint64(m_options.idleSeconds) * 1000;
    while (m_running.load()) {
        {
            QMutexLocker lock(m_returnedLock.get());
            for (Connection* connection : m_returned) {
                W_HANDOVER_ACQUIRE(connection);
                connection->keptSince = clock.elapsed();
                kept.push_back(connection);
            }
            m_returned.clear();
        }
        // Idle too long, or more kept than memory allows: the longest idle
        // go first (kept is in the order they came back).
        const qint64 now = clock.elapsed();
        std::size_t drop = 0;
        while (drop < kept.size()
               && (now - kept[drop]->keptSince >= idleLimit || kept.size() - drop > std::size_t(kMaxKept)))
            closeConnection(kept[drop++]);
        kept.erase(kept.begin(), kept.begin() + qsizetype(drop));

        // The listening socket is always watched: a caller whose connection
        // ended (after its last allowed request) must not wait behind the
        // kept ones. Handing out a connection waits for a place in the queue,
        // so a flood of connections still waits in the listening socket's
        // backlog rather than in memory.
        watched.clear();
        watched.push_back({m_wakeFd, POLLIN, 0});
        watched.push_back({m_master->master, POLLIN, 0});
        for (Connection* connection : kept)
            watched.push_back({connection->context->socket, POLLIN, 0});
        const int ready = ::poll(watched.data(), nfds_t(watched.size()), kLoopWaitMs);
        if (ready < 0 && errno != EINTR) {
            W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host wait failed: %s", strerror(errno));
            QThread::msleep(kFailedWaitMs);
            continue;
        }
        if (ready <= 0)
            continue;
        if (watched[0].revents) {
            quint64 count = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &count, sizeof(count));
        }
        // A kept connection with its next request (or closed by its caller,
        // which the runtime reads as such) goes to a serving thread.
        std::size_t still = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (watched[i + 2].revents)
                dispatch(kept[i]);
            else
                kept[still++] = kept[i];
        }
        kept.resize(still);
        // Every caller waiting in the backlog is taken at once: callers
        // whose connections ended together (after their last allowed
        // request) come back together.
        for (int taken = 0; watched[1].revents && taken < kMaxAcceptsPerRound; ++taken) {
            pollfd listening{m_master->master, POLLIN, 0};
            if (taken > 0 && ::poll(&listening, 1, 0) <= 0)
                break;
            if (!soap_valid_socket(soap_accept(m_master))) {
                if (m_master->errnum)
                    W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host accept failed: %s",
                                                  qPrintable(hostFaultText(m_master)));
                break;
            }
            // The copy takes the accepted socket and the peer's address;
            // the master goes back to listening.
            struct soap* copy = soap_copy(m_master);
            if (!copy) {
                soap_force_closesock(m_master);
                break;
            }
            // The socket is the copy's now: the master must never close it.
            m_master->socket = SOAP_INVALID_SOCKET;
            auto* connection = new Connection;
            connection->context = copy;
            dispatch(connection);
        }
    }
    m_pool->waitForDone();
    W_HANDOVER_ACQUIRE(m_pool.get());
    // Stopping ends the kept connections too.
    for (Connection* connection : kept)
        closeConnection(connection);
    QMutexLocker lock(m_returnedLock.get());
    for (Connection* connection : m_returned) {
        W_HANDOVER_ACQUIRE(connection);
        closeConnection(connection);
    }
    m_returned.clear();
}

void WOrvantoHost::dispatch(Connection* connection)
{
    // A place in the queue, given back when a thread is done with the
    // request: when every place is taken this waits for a thread.
    m_slots->acquire();
    W_HANDOVER_ACQUIRE(m_slots.get());
    // The connection goes to a pool thread, which takes it over whole, with
    // the task that carries it (made here, handed over when started).
    QRunnable* task = QRunnable::create([this, connection] {
        W_HANDOVER_ACQUIRE(&s_dispatched);
        serve(connection);
        // What the thread did is seen by whoever waits for the pool.
        W_HANDOVER_RELEASE(m_pool.get());
    });
    W_HANDOVER_RELEASE(&s_dispatched);
    m_pool->start(task);
}

void WOrvantoHost::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
}

void WOrvantoHost::serve(Connection* connection)
{
    t_servingHost = this;
    t_connection = connection;
    t_kept = false;
    struct soap* copy = connection->context;
    if (soap_serve(copy) != SOAP_OK && copy->errnum)
        W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host request failed: %s", qPrintable(hostFaultText(copy)));
    const bool kept = t_kept && m_running.load() && soap_valid_socket(copy->socket);
    t_servingHost = nullptr;
    t_connection = nullptr;
    t_kept = false;
    if (kept) {
        {
            QMutexLocker lock(m_returnedLock.get());
            // Handed back to the host's thread, which keeps it from here.
            W_HANDOVER_RELEASE(connection);
            m_returned.push_back(connection);
        }
        wake();
    } else {
        closeConnection(connection);
    }
    W_HANDOVER_RELEASE(m_slots.get());
    m_slots->release();
}

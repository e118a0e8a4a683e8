// The connection side of the host: one thread that accepts callers, reads
// their requests until each is whole, hands whole requests to the serving
// threads in the order they came, writes the answers out and ends the
// connections that overstay. It never waits for a caller: every socket is
// non-blocking and watched with epoll.
#include "WOrvantoHost.h"
#include "WOrvantoHostConnection.h"

#include "WLogger.h"
#include "WOrvantoServiceLog.h"
#include "WThreadHandover.h"
#include "WTracer.h"
#include "WXmlRequestScreen.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "soapH.h"

namespace {
// How often the loop looks at the deadlines.
const int kSweepMs = 100;
// Bytes read from one connection in one turn, at most, so that one fast
// caller does not keep the others waiting.
const qsizetype kReadPerTurn = 256 * 1024;
// New callers taken in one turn, at most.
const int kAcceptsPerTurn = 256;
// An answer or request this large is followed by giving memory back to the
// system (at most once in kTrimMs).
const qsizetype kLargeBytes = 1024 * 1024;
const qint64 kTrimMs = 1000;
// After stop(): how long answers still going out may take.
const qint64 kDrainMs = 10000;
// How long a refused caller's further bytes are read and dropped.
const qint64 kDrainCallerMs = 2000;

QString addressText(const sockaddr_storage& peer)
{
    QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(v4);
    return address.isNull() ? QStringLiteral("an unknown address") : address.toString();
}

// Free memory back to the system, from whichever allocator the program
// runs on (the programs of the suite link tcmalloc; the tests do not).
void releaseFreeMemory()
{
    using Release = void (*)();
    static const Release tcmalloc = reinterpret_cast<Release>(::dlsym(RTLD_DEFAULT, "MallocExtension_ReleaseFreeMemory"));
    if (tcmalloc)
        tcmalloc();
    else
        ::malloc_trim(0);
}

int connectionLimit(int asked)
{
    rlimit files{};
    int most = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        most = int(qMin<rlim_t>(files.rlim_cur, 1 << 20));
    // Room for the process's own files: databases, logs, symbol files.
    most = qMax(16, most - 64);
    return asked > 0 ? qMin(asked, most) : most;
}
} // namespace

class WOrvantoHost::Loop
{
public:
    explicit Loop(WOrvantoHost& host);
    ~Loop();
    void run();

private:
    qint64 now() const { return m_clock.elapsed(); }
    void watch(Connection* c, unsigned events);
    void acceptCallers();
    void readFrom(Connection* c);
    void takeIn(Connection* c);
    void answer(Connection* c, const QByteArray& bytes);
    void writeTo(Connection* c);
    void afterAnswer(Connection* c);
    void close(Connection* c);
    void takeReturned();
    void dispatchWaiting();
    void sweep();
    void releaseMemory(qsizetype bytes);
    bool drained() const;

    WOrvantoHost& m_host;
    const qint64 m_idleMs, m_requestMs, m_answerMs;
    WOrvantoHttpRequest::Limits m_httpLimits;
    WXmlRequestScreen::Limits m_xmlLimits;
    int m_epoll = -1;
    QElapsedTimer m_clock;
    std::unordered_set<Connection*> m_connections;
    std::deque<Connection*> m_waiting; // whole requests, oldest first
    int m_serving = 0;
    bool m_listening = true;
    qint64 m_lastSweep = 0;
    qint64 m_lastTrim = -kTrimMs;
    bool m_trimWanted = false;
    qint64 m_stoppedAt = -1;
};

WOrvantoHost::Loop::Loop(WOrvantoHost& host)
    : m_host(host), m_idleMs(qint64(host.m_options.idleSeconds) * 1000),
      m_requestMs(qint64(host.m_options.requestSeconds) * 1000),
      m_answerMs(qint64(host.m_options.answerSeconds) * 1000)
{
    m_httpLimits.maxHeadBytes = kMaxHeadBytes;
    m_httpLimits.maxBodyBytes = host.m_options.maxRequestBytes;
    m_xmlLimits.maxAttributes = kMaxAttributes;
    m_xmlLimits.maxDepth = kMaxDepth;
    m_clock.start();
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = nullptr; // the wake-up
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_host.m_wakeFd, &event);
    // The listening socket: the loop takes every caller waiting and never
    // waits in an accept.
    const int listening = m_host.m_master->master;
    ::fcntl(listening, F_SETFL, ::fcntl(listening, F_GETFL) | O_NONBLOCK);
    event.data.ptr = &m_host;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, listening, &event);
}

WOrvantoHost::Loop::~Loop()
{
    for (Connection* c : std::vector<Connection*>(m_connections.begin(), m_connections.end()))
        close(c);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

void WOrvantoHost::Loop::watch(Connection* c, unsigned events)
{
    if (c->events == events)
        return;
    epoll_event event{};
    event.events = events;
    event.data.ptr = c;
    // A connection with a serving thread is not watched at all: a caller
    // that hangs up meanwhile would otherwise wake the loop without end.
    if (events == 0)
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, c->fd, nullptr);
    else
        ::epoll_ctl(m_epoll, c->events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, c->fd, &event);
    c->events = events;
}

void WOrvantoHost::Loop::run()
{
    epoll_event events[256];
    while (!drained()) {
        if (!m_host.m_running.load() && m_stoppedAt < 0) {
            // Stopped: no new callers, nothing more read; requests taken in
            // whole are still answered.
            m_stoppedAt = now();
            if (m_listening) {
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_host.m_master->master, nullptr);
                m_listening = false;
            }
            for (Connection* c : std::vector<Connection*>(m_connections.begin(), m_connections.end()))
                if (c->phase == Connection::Phase::Waiting || c->phase == Connection::Phase::Reading
                    || c->phase == Connection::Phase::Draining)
                    close(c);
        }
        const int ready = ::epoll_wait(m_epoll, events, 256, kSweepMs);
        if (ready < 0 && errno != EINTR) {
            W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host wait failed: %s", strerror(errno));
            QThread::msleep(20);
        }
        for (int i = 0; i < ready; ++i) {
            void* what = events[i].data.ptr;
            if (!what) {
                quint64 count = 0;
                [[maybe_unused]] const ssize_t read = ::read(m_host.m_wakeFd, &count, sizeof(count));
                continue;
            }
            if (what == &m_host) {
                acceptCallers();
                continue;
            }
            auto* c = static_cast<Connection*>(what);
            if (!m_connections.count(c))
                continue; // closed earlier in this turn
            if (c->phase == Connection::Phase::Writing) {
                if (events[i].events & (EPOLLOUT | EPOLLERR | EPOLLHUP))
                    writeTo(c);
            } else if (events[i].events & (EPOLLIN | EPOLLERR | EPOLLHUP)) {
                readFrom(c);
            }
        }
        takeReturned();
        dispatchWaiting();
        if (now() - m_lastSweep >= kSweepMs)
            sweep();
    }
}

bool WOrvantoHost::Loop::drained() const
{
    if (m_host.m_running.load() || m_stoppedAt < 0)
        return false;
    if (now() - m_stoppedAt > kDrainMs && m_serving == 0)
        return true;
    return m_connections.empty() && m_serving == 0;
}

void WOrvantoHost::Loop::acceptCallers()
{
    for (int taken = 0; taken < kAcceptsPerTurn; ++taken) {
        sockaddr_storage peer{};
        socklen_t length = sizeof(peer);
        const int fd = ::accept4(m_host.m_master->master, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "Symbol host accept failed: %s", strerror(errno));
            return;
        }
        if (int(m_connections.size()) >= m_host.m_maxConnections) {
            // Full: an idle kept connection makes room, else the newcomer
            // is turned away.
            Connection* oldest = nullptr;
            for (Connection* c : m_connections)
                if (c->phase == Connection::Phase::Waiting && (!oldest || c->phaseSince < oldest->phaseSince))
                    oldest = c;
            if (oldest) {
                close(oldest);
            } else {
                WOrvantoServiceLog::event(addressText(peer), QStringLiteral("turned away: %1 connections are open")
                                                                 .arg(m_connections.size()));
                ::close(fd);
                continue;
            }
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        auto* c = new Connection;
        c->fd = fd;
        c->peer = peer;
        c->peerLength = length;
        c->peerText = addressText(peer);
        c->phase = Connection::Phase::Waiting;
        c->phaseSince = now();
        m_connections.insert(c);
        watch(c, EPOLLIN | EPOLLRDHUP);
    }
}

void WOrvantoHost::Loop::readFrom(Connection* c)
{
    char buffer[64 * 1024];
    if (c->phase == Connection::Phase::Draining) {
        for (int turn = 0; turn < 16; ++turn) {
            const ssize_t n = ::recv(c->fd, buffer, sizeof(buffer), 0);
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                close(c);
            return;
        }
        return;
    }
    qsizetype taken = 0;
    bool ended = false;
    while (taken < kReadPerTurn) {
        const ssize_t n = ::recv(c->fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            if (c->phase == Connection::Phase::Waiting) {
                if (c->input.isEmpty())
                    c->requestSince = now();
                c->phase = Connection::Phase::Reading;
                c->phaseSince = now();
            }
            c->input.append(buffer, n);
            taken += n;
            // Less than a buffer: the socket is very likely empty, and a
            // further read would only say so (what comes later wakes the
            // loop again).
            if (n < ssize_t(sizeof(buffer)))
                break;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            ended = true;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (taken > 0)
        takeIn(c);
    if (ended && m_connections.count(c)
        && (c->phase == Connection::Phase::Waiting || c->phase == Connection::Phase::Reading))
        close(c);
}

void WOrvantoHost::Loop::takeIn(Connection* c)
{
    if (c->phase != Connection::Phase::Reading)
        return;
    const WOrvantoHttpRequest::State state = c->request.parse(c->input, m_httpLimits);
    if (state == WOrvantoHttpRequest::State::Refused) {
        WOrvantoServiceLog::event(c->peerText, QStringLiteral("refused a request: %1: %2")
                                                   .arg(c->request.reason(), c->request.detail()));
        answer(c, WOrvantoHttpRequest::faultAnswer(c->request.status(), c->request.soap12(), c->request.reason(),
                                                   c->request.detail()));
        return;
    }
    if (state == WOrvantoHttpRequest::State::Incomplete) {
        if (c->request.headRead() && c->request.expectsContinue() && !c->continueSent) {
            // Told here, where the caller's wait is; the runtime is given a
            // head without the request.
            static const char goOn[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const ssize_t sent = ::send(c->fd, goOn, sizeof(goOn) - 1, MSG_NOSIGNAL);
            c->continueSent = true;
        }
        return;
    }
    if (c->request.isPost()) {
        const QByteArray body = c->request.body(c->input);
        const QString problem = WXmlRequestScreen::check(body, m_xmlLimits);
        if (!problem.isEmpty()) {
            WOrvantoServiceLog::event(c->peerText, QStringLiteral("refused a request: Malformed request: ") + problem);
            answer(c, WOrvantoHttpRequest::faultAnswer(c->request.soap12() ? 400 : 500, c->request.soap12(),
                                                       QStringLiteral("Malformed request"), problem));
            return;
        }
    }
    c->forRuntime = c->request.forRuntime(c->input);
    c->input.remove(0, c->request.length());
    if (c->input.isEmpty() && c->input.capacity() > 64 * 1024)
        c->input = QByteArray();
    c->phase = Connection::Phase::Queued;
    c->phaseSince = now();
    watch(c, 0);
    m_waiting.push_back(c);
}

void WOrvantoHost::Loop::answer(Connection* c, const QByteArray& bytes)
{
    // Refused before any thread saw it: the connection ends with the answer.
    c->refused = true;
    c->output = bytes;
    c->written = 0;
    c->keep = false;
    c->input = QByteArray();
    c->phase = Connection::Phase::Writing;
    c->phaseSince = now();
    writeTo(c);
}

void WOrvantoHost::Loop::writeTo(Connection* c)
{
    while (c->written < c->output.size()) {
        const ssize_t n = ::send(c->fd, c->output.constData() + c->written, size_t(c->output.size() - c->written),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            c->written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            watch(c, EPOLLOUT);
            return;
        }
        close(c); // the caller has gone
        return;
    }
    afterAnswer(c);
}

void WOrvantoHost::Loop::afterAnswer(Connection* c)
{
    releaseMemory(c->output.capacity());
    c->output = QByteArray();
    c->written = 0;
    if (!c->keep || !m_host.m_running.load()) {
        // Said "close": the caller sees the end of the answer as the end.
        ::shutdown(c->fd, SHUT_WR);
        if (c->refused && m_host.m_running.load()) {
            // A caller refused in the middle of its request may still be
            // sending it: closing now would reset the connection and lose
            // the answer it has not read yet.
            c->phase = Connection::Phase::Draining;
            c->phaseSince = now();
            watch(c, EPOLLIN | EPOLLRDHUP);
            return;
        }
        close(c);
        return;
    }
    c->request.reset();
    c->continueSent = false;
    c->phase = Connection::Phase::Waiting;
    c->phaseSince = now();
    watch(c, EPOLLIN | EPOLLRDHUP);
    if (!c->input.isEmpty()) {
        // The caller's next request came with the last one.
        c->phase = Connection::Phase::Reading;
        c->requestSince = now();
        takeIn(c);
    }
}

void WOrvantoHost::Loop::close(Connection* c)
{
    if (c->events)
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, c->fd, nullptr);
    ::close(c->fd);
    m_connections.erase(c);
    releaseMemory(c->input.capacity() + c->output.capacity());
    delete c;
}

void WOrvantoHost::Loop::takeReturned()
{
    std::vector<Connection*> back;
    {
        QMutexLocker lock(m_host.m_returnedLock.get());
        back.swap(m_host.m_returned);
        m_host.m_wakePending = false;
    }
    for (Connection* c : back) {
        W_HANDOVER_ACQUIRE(c);
        --m_serving;
        c->phase = Connection::Phase::Writing;
        c->phaseSince = now();
        // The serving thread has sent what the socket took at once.
        writeTo(c);
    }
}

void WOrvantoHost::Loop::dispatchWaiting()
{
    // Every whole request goes to the serving threads' queue in the order
    // it came; a thread that finishes one takes the next without waiting
    // to be woken.
    if (m_waiting.empty())
        return;
    int wake = 0;
    {
        std::lock_guard<std::mutex> lock(m_host.m_readyLock);
        for (Connection* c : m_waiting) {
            c->phase = Connection::Phase::Serving;
            ++m_serving;
            W_HANDOVER_RELEASE(c);
            m_host.m_ready.push_back(c);
        }
        wake = qMin(int(m_waiting.size()), m_host.m_idle);
    }
    m_waiting.clear();
    for (int i = 0; i < wake; ++i)
        m_host.m_readyWait.notify_one();
}

void WOrvantoHost::Loop::sweep()
{
    const qint64 t = now();
    m_lastSweep = t;
    std::vector<Connection*> late;
    std::vector<Connection*> idle;
    for (Connection* c : m_connections) {
        switch (c->phase) {
        case Connection::Phase::Waiting:
            if (t - c->phaseSince >= m_idleMs)
                late.push_back(c);
            else
                idle.push_back(c);
            break;
        case Connection::Phase::Draining:
            if (t - c->phaseSince >= kDrainCallerMs)
                late.push_back(c);
            break;
        case Connection::Phase::Reading:
        case Connection::Phase::Writing:
            if (t - (c->phase == Connection::Phase::Reading ? c->requestSince : c->phaseSince)
                >= (c->phase == Connection::Phase::Reading ? m_requestMs : m_answerMs))
                late.push_back(c);
            break;
        default:
            break;
        }
    }
    for (Connection* c : late) {
        if (c->phase == Connection::Phase::Reading) {
            const QString detail =
                QStringLiteral("The request did not arrive whole within %1 seconds.").arg(m_requestMs / 1000);
            WOrvantoServiceLog::event(c->peerText, QStringLiteral("ended a connection: ") + detail);
            answer(c, WOrvantoHttpRequest::faultAnswer(408, c->request.soap12(), QStringLiteral("Request timed out"),
                                                       detail));
            // It had its time: the answer is not waited for either.
            if (m_connections.count(c) && c->phase == Connection::Phase::Writing)
                close(c);
        } else if (c->phase == Connection::Phase::Writing) {
            WOrvantoServiceLog::event(c->peerText, QStringLiteral("ended a connection: its answer was not taken "
                                                                  "within %1 seconds")
                                                       .arg(m_answerMs / 1000));
            close(c);
        } else {
            close(c);
        }
    }
    // More kept than memory allows: the longest idle go first.
    if (int(idle.size()) > kMaxKept) {
        std::sort(idle.begin(), idle.end(),
                  [](const Connection* a, const Connection* b) { return a->phaseSince < b->phaseSince; });
        for (std::size_t i = 0; i + kMaxKept < idle.size(); ++i)
            close(idle[i]);
    }
    if (m_trimWanted && t - m_lastTrim >= kTrimMs) {
        // A large request leaves the allocator holding pages it no longer
        // uses, in every serving thread's arena: they go back now.
        releaseFreeMemory();
        m_lastTrim = t;
        m_trimWanted = false;
    }
    WOrvantoServiceLog::tick();
}

void WOrvantoHost::Loop::releaseMemory(qsizetype bytes)
{
    if (bytes >= kLargeBytes)
        m_trimWanted = true;
}

void WOrvantoHost::run()
{
    m_maxConnections = connectionLimit(m_options.maxConnections);
    {
        std::lock_guard<std::mutex> lock(m_readyLock);
        m_servingEnds = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_checkLock);
        m_checksEnd = false;
    }
    std::vector<std::unique_ptr<QThread>> serving;
    for (int i = 0; i < m_threads; ++i) {
        serving.emplace_back(QThread::create([this] { serveInTurn(); }));
        serving.back()->setObjectName(QStringLiteral("Symbol host serving"));
        serving.back()->start();
    }
    std::vector<std::unique_ptr<QThread>> checking;
    for (int i = 0; i < m_checkThreads; ++i) {
        checking.emplace_back(QThread::create([this] { checkInTurn(); }));
        checking.back()->setObjectName(QStringLiteral("Symbol host checking"));
        checking.back()->start();
    }
    {
        Loop loop(*this);
        loop.run();
    }
    {
        std::lock_guard<std::mutex> lock(m_readyLock);
        m_servingEnds = true;
    }
    m_readyWait.notify_all();
    for (auto& thread : serving)
        thread->wait();
    // The serving threads hand no more requests over: the checks waiting
    // are made and their requests served.
    {
        std::lock_guard<std::mutex> lock(m_checkLock);
        m_checksEnd = true;
    }
    m_checkWait.notify_all();
    for (auto& thread : checking)
        thread->wait();
    QMutexLocker lock(m_returnedLock.get());
    for (Connection* c : m_returned) {
        W_HANDOVER_ACQUIRE(c);
        ::close(c->fd);
        delete c;
    }
    m_returned.clear();
}

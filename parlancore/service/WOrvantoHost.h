#pragma once
#include <QString>

#include "WOrvantoCallerPolicy.h"

#include <atomic>
#include <memory>
#include <vector>

struct soap;
class QSemaphore;
class QThreadPool;
class QMutex;

// The service's own multi-threaded host: one listening socket, and every
// accepted connection served on its own copy of the listening SOAP context
// by a pool of threads, so that one slow request holds up no other caller.
// By default a caller is never trusted for coming from loopback here: behind
// a proxy every caller does (see WOrvantoCallerPolicy for when it may be).
//
// HTTP keep-alive: between requests a kept connection holds no thread. Once
// answered it goes back to the accept loop, which waits for its next request
// beside the listening socket and hands it to the pool when it comes, in
// turn with new callers. So many callers share few threads fairly, none
// pays for a new connection per request, and an idle connection keeps no
// caller waiting. Each request's memory is freed as soon as it is answered.
class WOrvantoHost
{
public:
    struct Options
    {
        int port = 16627;
        QString bindAddress = QStringLiteral("127.0.0.1");
        // Serving threads; 0 takes one per processor.
        int threads = 0;
        WOrvantoCallerPolicy callers;
        // How long an idle kept connection waits for its next request.
        int idleSeconds = 5;
        // How long a caller may take to send a request once it has begun,
        // and to take the answer.
        int transferSeconds = 5;
    };

    explicit WOrvantoHost(const Options& options);
    ~WOrvantoHost();
    WOrvantoHost(const WOrvantoHost&) = delete;
    WOrvantoHost& operator=(const WOrvantoHost&) = delete;

    // Binds the listening socket; false with the reason in error when the
    // address or port cannot be had.
    bool bind(QString& error);
    // The port really bound (the chosen one when the options asked for 0).
    int port() const { return m_boundPort; }
    int threads() const;

    // Accepts and hands out connections until stop(); returns once every
    // connection taken has been served.
    void run();
    // Safe from any thread and from a signal handler: the accept loop ends
    // within one accept wait.
    void stop() { m_running.store(false); }

    // Connections accepted but not yet served, at most: beyond, the accept
    // loop waits for a serving thread.
    int queueBound() const { return m_queueBound; }

    // A served connection may stay for its caller's next request while the
    // host runs.
    bool keepsConnections() const { return m_running.load(); }
    // Kept connections waiting for their next request, at most: beyond, the
    // longest idle is closed.
    static constexpr int kMaxKept = 256;
    // Requests on one connection, at most: the last answer closes it.
    static constexpr int kMaxRequestsPerConnection = 100;

    struct Connection;

private:
    void serve(Connection* connection);
    void dispatch(Connection* connection);
    void wake();

    Options m_options;
    struct soap* m_master = nullptr;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QSemaphore> m_slots;
    int m_queueBound = 0;
    int m_boundPort = 0;
    std::atomic<bool> m_running{true};
    // Connections answered and kept, on their way back to the accept loop.
    std::unique_ptr<QMutex> m_returnedLock;
    std::vector<Connection*> m_returned;
    // Written to when a connection comes back, so the accept loop's wait ends.
    int m_wakeFd = -1;
};

#pragma once
#include <QString>

#include "WOrvantoCallerPolicy.h"

#include <atomic>
#include <memory>

struct soap;
class QSemaphore;
class QThreadPool;

// The service's own multi-threaded host: one listening socket, and every
// accepted connection served on its own copy of the listening SOAP context
// by a pool of threads, so that one slow request holds up no other caller.
// By default a caller is never trusted for coming from loopback here: behind
// a proxy every caller does (see WOrvantoCallerPolicy for when it may be).
//
// HTTP keep-alive: a connection is kept for its next request only while no
// other connection waits for a serving thread, so idle connections never
// keep new callers waiting; each request's memory is freed as soon as it is
// answered.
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

    // Connections accepted and waiting for a serving thread.
    int waiting() const { return m_waiting.load(); }
    // A served connection may stay for its caller's next request: no other
    // waits and the host runs.
    bool keepsConnections() const { return m_waiting.load() == 0 && m_running.load(); }
    int idleSeconds() const { return m_options.idleSeconds; }

private:
    void serve(struct soap* copy);

    Options m_options;
    struct soap* m_master = nullptr;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QSemaphore> m_slots;
    int m_queueBound = 0;
    int m_boundPort = 0;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_waiting{0};
};

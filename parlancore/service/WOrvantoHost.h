#pragma once
#include <QString>

#include "WOrvantoCallerPolicy.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <memory>
#include <vector>

struct soap;
class QMutex;

// The service's own multi-threaded host: one listening socket, one thread
// that does every connection's reading and writing, and a pool of threads
// that serve whole requests. By default a caller is never trusted for
// coming from loopback here: behind a proxy every caller does (see
// WOrvantoCallerPolicy for when it may be).
//
// A serving thread is given a request only once all of it has arrived, and
// its answer is written out by the connection thread, so a slow or idle
// caller holds no serving thread, however many there are: they cost a
// buffer each. A whole request must arrive within requestSeconds of its
// first byte, and an answer be taken within answerSeconds, else the
// connection is ended (a late request is told why). Before a request is
// served it is looked over in one pass (WOrvantoHttpRequest for its HTTP
// framing and size, WXmlRequestScreen for its XML): what is too large, not
// well-formed or beyond the limits is answered at once with a SOAP client
// fault and never reaches the runtime's parser.
//
// A key that is not known to be right costs the database and a slow hash
// to check: a serving thread hands such a request to threads of its own
// for it (a few, with a bounded queue), so that a flood of wrong keys waits
// on itself and never holds the threads that serve known keys.
//
// HTTP keep-alive: a connection stays for its caller's next request, which
// is served in turn with new callers; each request's memory is freed as
// soon as it is answered, and after a large answer the memory goes back to
// the system.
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
        // How long a caller may take to send a whole request once it has
        // begun, and to take the whole answer.
        int requestSeconds = 10;
        int answerSeconds = 30;
        // The largest request body taken, in bytes.
        int maxRequestBytes = kDefaultMaxRequestBytes;
        // Connections open at once, at most (0: as many as the process may
        // open files, less a margin).
        int maxConnections = 0;
        // The usual requests (textToCML and testXelda as the clients write
        // them) are read and answered by the host itself, without the SOAP
        // runtime's objects, parser and serialiser; off, every request goes
        // through the runtime (to compare the two).
        bool directAnswers = true;
    };
    static constexpr int kDefaultMaxRequestBytes = 512 * 1024;
    static constexpr int kMaxHeadBytes = 16 * 1024;
    static constexpr int kMaxAttributes = 64;
    static constexpr int kMaxDepth = 100;

    explicit WOrvantoHost(const Options& options);
    ~WOrvantoHost();
    WOrvantoHost(const WOrvantoHost&) = delete;
    WOrvantoHost& operator=(const WOrvantoHost&) = delete;

    // Binds the listening socket; false with the reason in error when the
    // address or port cannot be had.
    bool bind(QString& error);
    // The system's error number of a failed bind (EADDRINUSE: the port is
    // taken).
    int bindErrorNumber() const;
    // The port really bound (the chosen one when the options asked for 0).
    int port() const { return m_boundPort; }
    int threads() const;
    int maxConnections() const { return m_maxConnections; }
    // Requests the host has read and answered itself (Options::directAnswers).
    qint64 directlyAnswered() const { return m_directlyAnswered.load(); }

    // Accepts and serves connections until stop(); returns once every
    // request taken in whole has been answered.
    void run();
    // Safe from any thread and from a signal handler.
    void stop();

    // A served connection may stay for its caller's next request while the
    // host runs.
    bool keepsConnections() const { return m_running.load(); }
    // Kept connections waiting for their next request, at most: beyond, the
    // longest idle is closed.
    static constexpr int kMaxKept = 256;
    // Requests on one connection, at most: the last answer closes it.
    static constexpr int kMaxRequestsPerConnection = 100;
    // Requests waiting for a slow key check, at most: beyond, the caller
    // is told to try again later.
    static constexpr int kMaxChecksWaiting = 64;
    int checkThreads() const { return m_checkThreads; }

    struct Connection;

private:
    class Loop;
    // A serving thread: serves whole requests in the order they came.
    void serveInTurn();
    void serve(Connection* connection);
    // Sends what the socket takes of the answer at once (the connection
    // thread writes the rest).
    static void sendWhatGoes(Connection* connection);
    // A serving thread gives a request whose key needs the slow check to
    // the checking threads, which serve it in whole.
    void checkApart(Connection* connection);
    void checkInTurn();
    // Serves a usual request without the runtime.
    enum class Direct { NotUsual, Answered, NeedsSlowCheck };
    Direct serveDirectly(Connection* connection);
    struct soap* takeContext();
    void giveBack(struct soap* context);
    void returned(Connection* connection);
    void wake();

    Options m_options;
    int m_maxConnections = 1024;
    struct soap* m_master = nullptr;
    int m_threads = 1;
    // Whole requests for the serving threads, oldest first; the serving
    // threads waiting for one; set when they are to end.
    std::mutex m_readyLock;
    std::condition_variable m_readyWait;
    std::deque<Connection*> m_ready;
    int m_idle = 0;
    bool m_servingEnds = false;
    // Requests waiting for a slow key check, oldest first, and the threads
    // that make them.
    int m_checkThreads = 1;
    std::mutex m_checkLock;
    std::condition_variable m_checkWait;
    std::deque<Connection*> m_checks;
    bool m_checksEnd = false;
    int m_boundPort = 0;
    std::atomic<bool> m_running{true};
    std::atomic<qint64> m_directlyAnswered{0};
    // Serving contexts not in use, one made for each thread that needed one.
    std::unique_ptr<QMutex> m_contextLock;
    std::vector<struct soap*> m_contexts;
    // Connections served, on their way back to the connection thread.
    std::unique_ptr<QMutex> m_returnedLock;
    std::vector<Connection*> m_returned;
    // The connection thread has been woken for the connections returned
    // and has not taken them yet.
    bool m_wakePending = false;
    // Written to when a connection comes back or the host is stopped, so
    // the connection thread's wait ends.
    int m_wakeFd = -1;
};

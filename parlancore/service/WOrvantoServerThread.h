#pragma once
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

struct soap;
class WOrvantoHost;

// The thread of the local SOAP symbolisation server: it listens on one
// address and port and serves the service's operations one request at a
// time, for the programs of this machine. It runs the service's host
// (WOrvantoHost) with one serving thread, so a caller that is slow to send
// or to read holds up no other, and a malformed or oversized request is
// refused before it is parsed.
//
// Requests from 127.0.0.1 are served without an account check only while
// the thread trusts loopback (the default) and is itself bound to the
// loopback address; bound anywhere else, every request is checked.
class WOrvantoServerThread : public QThread
{
    Q_OBJECT
public:
    WOrvantoServerThread(int port = 16627, const QString& bindAddress = QStringLiteral("127.0.0.1"),
                         QObject* parent = nullptr);
    ~WOrvantoServerThread() override;

    int port() const { return m_port; }
    QString bindAddress() const { return m_bindAddress; }

    bool keepRunning() const { return m_keepRunning.load(); }
    // Cleared, the serving loop ends once the requests in hand are
    // answered.
    void setKeepRunning(bool keepRunning);
    // Ends the loop once the current accept wait or request is over.
    void exitLoop() { setKeepRunning(false); }
    bool isListening() const { return m_listening.load(); }
    bool isInitialised() const { return isListening(); }
    QString lastError() const;

    void setTrustLoopback(bool trust) { m_trustLoopback.store(trust); }
    // Trusts loopback callers: the setting, and a loopback bind address.
    bool trustsLoopback() const;

    // Tries a TCP connection to the server's port once a second, at most 60
    // times; true as soon as one succeeds. Gives up at once when the thread
    // has ended, since nothing will come to listen then.
    bool ensureServerIsAcceptingConnections();

    // The limits and time-outs every serving context of the service has:
    // 5 s to receive, send and connect, a bound on the size of a request,
    // its nesting depth and its repeated elements.
    static void configureServingContext(struct soap* context);
    static constexpr int kMaxRequestBytes = 16 * 1024 * 1024;
    static constexpr int kMaxNestingDepth = 200;
    static constexpr int kMaxOccurrences = 100000;

protected:
    void run() override;
    void setListening(bool listening) { m_listening.store(listening); }
    void setLastError(const QString& error);

private:
    int m_port;
    QString m_bindAddress;
    std::atomic<bool> m_keepRunning{true};
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_trustLoopback{true};
    mutable QMutex m_errorLock;
    QString m_lastError;
    // The host the thread runs, while it runs (under m_hostLock).
    QMutex m_hostLock;
    WOrvantoHost* m_host = nullptr;
};

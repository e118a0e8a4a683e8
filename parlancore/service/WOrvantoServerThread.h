#pragma once
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

// The thread of the local SOAP symbolisation server.
//
// Start-up form: the web service is not available yet; the thread reports
// that it cannot serve, clears its keep-running flag and ends, never
// claiming to listen.
class WOrvantoServerThread : public QThread
{
    Q_OBJECT
public:
    WOrvantoServerThread(int port, const QString& bindAddress, QObject* parent = nullptr);
    ~WOrvantoServerThread() override;

    int port() const { return m_port; }
    QString bindAddress() const { return m_bindAddress; }

    bool keepRunning() const { return m_keepRunning.load(); }
    void setKeepRunning(bool keepRunning) { m_keepRunning.store(keepRunning); }
    bool isListening() const { return m_listening.load(); }
    QString lastError() const;

    // Tries a TCP connection to the server's port once a second, at most 60
    // times; true as soon as one succeeds. Gives up at once when the thread
    // has ended, since nothing will come to listen then.
    bool ensureServerIsAcceptingConnections();

protected:
    void run() override;
    void setListening(bool listening) { m_listening.store(listening); }
    void setLastError(const QString& error);

private:
    int m_port;
    QString m_bindAddress;
    std::atomic<bool> m_keepRunning{true};
    std::atomic<bool> m_listening{false};
    mutable QMutex m_errorLock;
    QString m_lastError;
};

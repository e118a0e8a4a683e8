#pragma once
#include "WBridgeMessage.h"
#include <QMutex>
#include <QThread>
#include <atomic>

// Keeps this application registered with the bridge program and delivers
// the messages other programs send it.
//
// Start-up form: the shared-memory bridge is not available yet, so
// registration fails at once (state 2, with an error) and start-up goes on
// without the bridge; the thread then waits to be asked to quit.
class WBridgeCommunicationThread : public QThread
{
    Q_OBJECT
public:
    enum InitState { Undecided = 0, Registered = 1, Failed = 2 };

    WBridgeCommunicationThread(const QString& applicationName, const QString& applicationUuid);
    ~WBridgeCommunicationThread() override;

    // 0 while undecided, 1 once registered, 2 when registration failed.
    int initState() const { return m_initState.load(); }
    QString applicationName() const { return m_applicationName; }
    QString applicationUuid() const { return m_applicationUuid; }
    QString lastError() const;

signals:
    void bridgeFound();
    void bridgeLost();
    void messageRecieved(WBridgeMessage message);

protected:
    void run() override;

private:
    QString m_applicationName;
    QString m_applicationUuid;
    std::atomic<int> m_initState{Undecided};
    mutable QMutex m_errorLock;
    QString m_lastError;
};

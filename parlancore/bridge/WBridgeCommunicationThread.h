#pragma once
#include "WBridgeMessage.h"
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <optional>

class QTimer;
class QtSharedMemory;

// Keeps this application registered with the bridge program, notices when
// the bridge goes away or comes back, starts the bridge program when none
// runs (at most once every 20 seconds), and delivers the messages other
// programs send this one.
//
// The thread makes and keeps the application's client-thread segment
// ("lkw_app::" + application id) while it runs; the bridge drops the
// application as soon as that segment is gone.
class WBridgeCommunicationThread : public QThread
{
    Q_OBJECT
public:
    enum InitState { Pending = 0, Registered = 1, Failed = 2 };

    WBridgeCommunicationThread(const QString& applicationName, const QString& applicationUuid);
    ~WBridgeCommunicationThread() override;

    // Pending while undecided, Registered once a registration succeeded,
    // Failed when the segment could not be made, the bridge program could
    // not be started, or 50 registrations failed while still pending.
    int initState() const { return m_initState.load(); }
    // Waits while the state is Pending and the thread runs, at most
    // timeoutMs; returns at once when the state changes or the thread ends.
    void waitWhilePending(int timeoutMs);
    QString applicationName() const { return m_applicationName; }
    QString applicationUuid() const { return m_applicationUuid; }
    QString lastError() const;
    // Whether the latest registration succeeded.
    bool isRegistered() const { return m_registered.load(); }

    // The bridge program this thread starts when no bridge runs (empty:
    // never start one). By default the program "linkwell" beside this one.
    void setBridgeProgram(const QString& program);
    QString bridgeProgram() const;
    // The shortest time between two starts of the bridge program.
    void setRestartInterval(int ms) { m_restartIntervalMs.store(ms); }
    // How many times the bridge program was started.
    int bridgeStarts() const { return m_bridgeStarts.load(); }

    // Ends the thread at its next message poll (within 100 ms).
    void finish() { m_running.store(false); }

signals:
    void bridgeFound();
    void bridgeLost();
    void messageRecieved(WBridgeMessage message);

protected:
    void run() override;

protected slots:
    virtual void reregister();
    virtual void fetchMessages();

private:
    void setError(const QString& error);
    void setInitState(int state);
    void startBridge();
    // One registration; beat: the regular one (its failures count).
    void registerOnce(bool beat);

    QString m_applicationName;
    QString m_applicationUuid;
    std::atomic<int> m_initState{Pending};
    std::atomic<bool> m_registered{false};
    std::atomic<bool> m_running{true};
    std::atomic<int> m_restartIntervalMs{20000};
    std::atomic<int> m_bridgeStarts{0};
    int m_failedRegistrations = 0;
    // The registry's change sequence when the latest try queued a request.
    std::optional<quint32> m_queuedAt;
    // A monotonic clock: times of day would jump at midnight.
    QElapsedTimer m_lastStart;
    mutable QMutex m_mutex;
    QWaitCondition m_stateChanged;
    QString m_lastError;
    QString m_bridgeProgram;
    QtSharedMemory* m_threads = nullptr;
};

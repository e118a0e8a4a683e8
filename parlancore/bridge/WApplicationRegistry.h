#pragma once
#include "WApplicationInfo.h"
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <optional>

class QtSharedMemory;
class WApplicationRegistryServerThread;
class WBridgeServerThread;

// The shared registry of running applications (segment
// "Linkwell::applicationRegistry", laid out in WBridgeLayout) and each
// application's list of client threads (segment "lkw_app::" + its id).
//
// The static functions serve every program: they keep an application's
// record alive with a heartbeat, queue its removal, list its client threads
// and read the records. The object exists only in the bridge program: its
// registry server thread applies the queued requests as soon as a program
// queues one or lists a new client thread (they wake it through the
// registry's change sequence), else every 100 ms; it writes the bridge's
// heartbeat into every live record, drops applications that have gone, and
// keeps one bridge server thread per listed client thread.
class WApplicationRegistry : public QObject
{
    Q_OBJECT
    friend class WApplicationRegistryServerThread;

public:
    // A braced uuid, "::", "0x" and the process id in 8 lower-case hex
    // digits, "::", "0x" and the calling thread's kernel id likewise: 62
    // characters.
    static QString createUuid();

    // The heartbeat of an application (every 500 ms): true while the bridge
    // keeps the record alive, false when the registry is missing, cannot be
    // reached, or the bridge's own heartbeat in the record is more than 10 s
    // old. A new application's first calls queue a register request; then
    // queued (when given) holds the registry's change sequence just after.
    static bool registerApplication(const QString& name, const QString& uuid,
                                    std::optional<quint32>* queued = nullptr);
    // Waits at most timeoutMs until the registry's change sequence moves
    // from seen: the bridge moves it after a pass that registered a program.
    static void waitForRegistryChange(quint32 seen, int timeoutMs);
    static void unregisterApplication(const QString& name, const QString& uuid);
    static bool registerThread(const QString& applicationUuid, const QString& clientId);
    static void unregisterThread(const QString& applicationUuid, const QString& clientId);
    // Wakes the bridge's registry server thread for a pass now.
    static void wakeBridge();
    // Every record, earliest start first; empty without a registry.
    static QList<WApplicationInfo> runningApplications();
    // Whether an application of this id has a record.
    static bool isRegistered(const QString& uuid);
    // Zero-fills the registry segment (attached); false when it is not the
    // registry's size.
    static bool initShm(QtSharedMemory& segment);
    // Recovery after a crashed set-up: removes the registry and every
    // segment its records, requests and client threads name.
    static void tearDown();

    // The bridge side: opens the existing registry segment and, when it is
    // the registry's size, starts the registry server thread.
    explicit WApplicationRegistry(QObject* parent = nullptr);
    ~WApplicationRegistry() override;

    bool isValid() const { return m_valid; }
    // Records after the latest validation (the bridge's own included).
    int registrationCount() const;
    // Bridge server threads running now (all applications); any thread
    // may ask.
    int serverThreadCount() const;
    // Whether a program other than the bridge has ever registered.
    bool hasSeenOther() const { return m_seenOther.load(); }

signals:
    void registrationCountChanged(int count);
    void lastAppDetached();

protected:
    // One pass (run by the server thread); true when the last application
    // other than the bridge has gone.
    bool validateRegistrations();
    // Waits until a program wakes the bridge after the latest validation,
    // at most timeoutMs; false when the registry cannot be waited on (it
    // has been removed), at once.
    bool waitForRequests(int timeoutMs);
    static void eraseApp(void* registry, int index);

private slots:
    void threadRegistrationCountChanged(int count);
    void threadLastAppDetached();

private:
    // Server threads of one application, by client id.
    using ServerThreads = QHash<QString, WBridgeServerThread*>;

    void followThreadList(const QString& uuid, bool force);
    void reapServerThreads(const QString& uuid);
    void reapFinishedOrphans();

    bool m_valid = false;
    quint32 m_changeCounter = 0;
    std::atomic<int> m_recordCount{0};
    std::atomic<bool> m_seenOther{false};
    QHash<QString, quint32> m_threadCounters;
    QHash<QString, ServerThreads> m_serverThreads;
    // Threads of applications that went away while the thread still ran.
    QList<WBridgeServerThread*> m_orphans;
    qint64 m_lastSweep = 0;
    // The registry's change sequence as the latest validation saw it.
    quint32 m_seenSequence = 0;
    QtSharedMemory* m_segment = nullptr;
    WApplicationRegistryServerThread* m_thread = nullptr;
};

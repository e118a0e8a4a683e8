/*
 * Runs an event loop in its own thread with two repeating timers: one renews the registration
 * every 500 ms, the other polls for messages every 100 ms. run() first claims the client-thread
 * segment, and the loop starts only if that succeeds. Each registration's outcome drives the
 * start-up state, the found and lost signals and, on failure, the launch of the bridge program.
 * Other threads can read the atomics directly, while the error and program texts and the wait for
 * the start-up state go through m_mutex.
 */
#include "WBridgeCommunicationThread.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "WBridgeMessenger.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>
#include <cstring>

namespace {

WTracer communicationTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYMBOLISER);
}

// Messages that change what a program does are taken only from programs
// the registry knows.
bool needsKnownSender(const QString& message)
{
    return message == QLatin1String("quit") || message == QLatin1String("reload_db");
}

} // namespace

WBridgeCommunicationThread::WBridgeCommunicationThread(const QString& applicationName,
                                                       const QString& applicationUuid)
    : m_applicationName(applicationName), m_applicationUuid(applicationUuid)
{
    // Without an application object there is no folder to look in, so the program stays empty and
    // startBridge() does nothing until one is set.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!folder.isEmpty())
        m_bridgeProgram = folder + QStringLiteral("/linkwell");
}

WBridgeCommunicationThread::~WBridgeCommunicationThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

QString WBridgeCommunicationThread::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

void WBridgeCommunicationThread::setError(const QString& error)
{
    QMutexLocker lock(&m_mutex);
    m_lastError = error;
}

void WBridgeCommunicationThread::setBridgeProgram(const QString& program)
{
    QMutexLocker lock(&m_mutex);
    m_bridgeProgram = program;
}

void WBridgeCommunicationThread::setInitState(int state)
{
    // The state changes under the mutex that waitWhilePending() holds from its check until it
    // sleeps; otherwise a wake could fall between the two and be missed.
    QMutexLocker lock(&m_mutex);
    m_initState.store(state);
    m_stateChanged.wakeAll();
}

void WBridgeCommunicationThread::waitWhilePending(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    if (m_initState.load() != Pending || !isRunning())
        return;
    // A single wait, not a loop: it can end with the state still Pending, on timeout or when run()
    // ends, so the caller has to read initState() afterwards.
    m_stateChanged.wait(&m_mutex, QDeadlineTimer(timeoutMs));
}

QString WBridgeCommunicationThread::bridgeProgram() const
{
    QMutexLocker lock(&m_mutex);
    return m_bridgeProgram;
}

void WBridgeCommunicationThread::run()
{
    QTimer registration;
    QTimer messages;
    registration.setInterval(500);
    messages.setInterval(100);
    // The thread object belongs to the thread that created it, so a default connection would queue
    // these slots there; direct ones run them here, beside the timers.
    connect(&registration, &QTimer::timeout, this, &WBridgeCommunicationThread::reregister, Qt::DirectConnection);
    connect(&messages, &QTimer::timeout, this, &WBridgeCommunicationThread::fetchMessages, Qt::DirectConnection);

    QtSharedMemory threads(QLatin1String(WBridgeLayout::ThreadsKeyPrefix) + m_applicationUuid);
    if (threads.exists()) {
        setError(QStringLiteral("Another thread already keeps the segment of application %1").arg(m_applicationUuid));
        communicationTracer(__LINE__)(1, "%s", qPrintable(lastError()));
        setInitState(Failed);
        return;
    }
    if (!threads.create(WBridgeLayout::ThreadsSize) || !threads.lock(5000)) {
        setError(QStringLiteral("Cannot make the client-thread segment: %1").arg(threads.errorString()));
        communicationTracer(__LINE__)(1, "%s", qPrintable(lastError()));
        setInitState(Failed);
        return;
    }
    if (!threads.attach()) {
        threads.unlock();
        setError(QStringLiteral("Cannot attach the client-thread segment: %1").arg(threads.errorString()));
        communicationTracer(__LINE__)(1, "%s", qPrintable(lastError()));
        setInitState(Failed);
        return;
    }
    // Zeroed under the segment's lock, so that the thread count starts at 0 whatever the memory
    // held.
    std::memset(threads.data(), 0, size_t(WBridgeLayout::ThreadsSize));
    threads.detach();
    threads.unlock();
    m_threads = &threads;

    // Until the first registration goes through (the bridge this program
    // has just started makes its registry a moment later), it is tried
    // again at once rather than at the next beat: start-up waits for it.
    // Between two tries the thread waits for the bridge's pass that takes
    // the request (the bridge wakes it), at most 20 ms.
    QTimer first;
    first.setInterval(20);
    connect(
        &first, &QTimer::timeout, this,
        [this, &first] {
            if (m_registered.load() || m_initState.load() != Pending) {
                first.stop();
                return;
            }
            registerOnce(false);
            if (!m_registered.load() && m_initState.load() == Pending && m_queuedAt.has_value())
                WApplicationRegistry::waitForRegistryChange(*m_queuedAt, 20);
        },
        Qt::DirectConnection);

    registration.start();
    messages.start();
    reregister();
    if (!m_registered.load())
        first.start();
    exec();
    registration.stop();
    messages.stop();

    WApplicationRegistry::unregisterApplication(m_applicationName, m_applicationUuid);
    // With the segment gone the bridge drops the application at once.
    threads.destroy();
    m_threads = nullptr;
    m_registered.store(false);
    // Wakes a waiter even if the state was never decided, since no registration will follow.
    QMutexLocker lock(&m_mutex);
    m_stateChanged.wakeAll();
}

void WBridgeCommunicationThread::reregister()
{
    registerOnce(true);
}

void WBridgeCommunicationThread::registerOnce(bool beat)
{
    const bool before = m_registered.load();
    // Cleared first, so the quick timer never waits on the sequence of an earlier try.
    m_queuedAt.reset();
    const bool now = WApplicationRegistry::registerApplication(m_applicationName, m_applicationUuid, &m_queuedAt);
    m_registered.store(now);
    // The quick tries between beats while the first registration is due
    // do not count towards giving up.
    if (!now) {
        if (beat)
            ++m_failedRegistrations;
    } else if (m_initState.load() == Pending) {
        // Only Pending turns into Registered; after Failed a success still sets m_registered and
        // emits bridgeFound(), but the state stays Failed.
        setInitState(Registered);
    }
    // The first beat falls at once and the 50th 49 intervals later, so giving up takes about 24.5
    // s at 500 ms each. A success does not reset the count, which matters only while Pending.
    if (m_failedRegistrations >= 50 && m_initState.load() == Pending) {
        setError(QStringLiteral("The bridge did not answer 50 registrations"));
        setInitState(Failed);
    }
    // The signals mark changes only, so failures before the first success emit no bridgeLost().
    if (now != before) {
        if (now) {
            communicationTracer(__LINE__)(3, "Found the bridge");
            emit bridgeFound();
        } else {
            communicationTracer(__LINE__)(2, "Lost the bridge");
            emit bridgeLost();
        }
    }
    if (now)
        return;
    // The clock is invalid until the first start, so that one is tried at once; the quick tries
    // come through here too and are held back the same way.
    if (m_lastStart.isValid() && m_lastStart.elapsed() <= m_restartIntervalMs.load())
        return;
    startBridge();
}

void WBridgeCommunicationThread::startBridge()
{
    const QString program = bridgeProgram();
    if (program.isEmpty())
        return;
    // Started before the outcome is known, so a failed launch also waits out the interval.
    m_lastStart.start();
    const QFileInfo file(program);
    const bool started = file.isExecutable()
                         && QProcess::startDetached(program, QStringList(), file.absolutePath());
    if (started) {
        m_bridgeStarts.fetch_add(1);
        communicationTracer(__LINE__)(3, "Started the bridge program %s", qPrintable(program));
        return;
    }
    setError(QStringLiteral("Cannot start the bridge program %1").arg(program));
    communicationTracer(__LINE__)(1, "%s", qPrintable(lastError()));
    if (m_initState.load() == Pending)
        setInitState(Failed);
}

void WBridgeCommunicationThread::fetchMessages()
{
    // finish() only clears the flag; this poll sees it and ends exec(), after which run()
    // unregisters.
    if (!m_running.load()) {
        quit();
        return;
    }
    const QList<WBridgeMessenger::Envelope> messages = WBridgeMessenger::fetch(m_applicationName, m_applicationUuid);
    for (const WBridgeMessenger::Envelope& envelope : messages) {
        if (needsKnownSender(envelope.message.message()) && !WApplicationRegistry::isRegistered(envelope.sender)) {
            communicationTracer(__LINE__)(1, "Ignored the message \"%s\" from an unregistered sender",
                                          qPrintable(envelope.message.message()));
            continue;
        }
        emit messageRecieved(envelope.message);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeCommunicationThread.cpp"

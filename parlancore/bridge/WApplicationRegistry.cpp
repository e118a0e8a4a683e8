/*
 * Keeps a table of running applications in shared memory, with a separate segment per application
 * listing its client threads. Programs refresh their own heartbeat directly, but a record is added
 * or removed only through a request queued in the registry, which the bridge applies in
 * validateRegistrations(). That pass also starts and retires the server threads, so that they
 * match the thread lists. A change counter in each segment tells the bridge whether there is
 * anything to read, and a separate notify sequence ends waits early. Where both locks are needed,
 * the registry is locked before a thread list.
 */
#include "WApplicationRegistry.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistryServerThread.h"
#include "WBridgeLayout.h"
#include "WBridgeServerThread.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUuidGenerator.h"
#include "parlancore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using L = WBridgeLayout;

// Every wait for a registry lock has a bound: a bridge or program that hangs
// while holding it must not hang every other program too.
constexpr int kRegistryLockMs = 5000;
// A program treats the bridge as gone when its beat is older than this.
constexpr qint64 kBridgeBeatLimitMs = 10000;
// The bridge drops a program whose own beat is older than this.
constexpr qint64 kClientBeatLimitMs = 600000;
// How long the validation waits for one server thread to end.
constexpr int kServerThreadWaitMs = 2000;
// How often the bridge removes segments that dead processes left.
constexpr qint64 kSweepIntervalMs = 1000;

WTracer registryTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYMBOLISER);
}

QString threadsKey(const QString& uuid)
{
    return QLatin1String(L::ThreadsKeyPrefix) + uuid;
}

// A beat is stored as two 32-bit fields, because a millisecond date does not fit in one: 5250 ms
// becomes 5 and 250. Callers hold the registry lock, so no reader pairs the seconds of one beat
// with the milliseconds of another.
void writeBeat(void* record, int secsOffset, int msecsOffset)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    L::setU32(record, secsOffset, quint32(now / 1000));
    L::setU32(record, msecsOffset, quint32(now % 1000));
}

qint64 readBeat(const void* record, int secsOffset, int msecsOffset)
{
    // The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits.
    // The cap at 999 keeps a damaged field from moving the beat into a later second.
    return qint64(L::u32(record, secsOffset)) * 1000 + qMin<quint32>(L::u32(record, msecsOffset), 999);
}

// Does no range check; the index must lie within the application table.
char* appRecord(void* registry, int index)
{
    return static_cast<char*>(registry) + L::RegApps + index * L::AppRecordSize;
}

// The registry locked and attached for the life of the object, or nothing.
class WLockedRegistrySegment
{
public:
    // A failed lock or attach is not reported here, so callers must test ok() before they use
    // data().
    WLockedRegistrySegment(const QString& key, int timeoutMs = kRegistryLockMs) : m_segment(key)
    {
        if (!m_segment.lock(timeoutMs))
            return;
        // Kept apart from m_attached, because an attach can fail while the lock is held, and the
        // destructor must still release that lock.
        m_locked = true;
        m_attached = m_segment.attach();
    }
    ~WLockedRegistrySegment()
    {
        // Undone in reverse order: the segment is detached while the lock is still held.
        if (m_attached)
            m_segment.detach();
        if (m_locked)
            m_segment.unlock();
    }
    bool locked() const { return m_locked; }
    bool ok() const { return m_locked && m_attached; }
    void notify() { m_segment.notify(); }
    void* data() { return m_segment.data(); }
    int size() const { return m_segment.size(); }

private:
    QtSharedMemory m_segment;
    bool m_locked = false;
    bool m_attached = false;
};

// The caller must hold the registry lock. With 3 requests waiting, the new one goes into slot 3
// and the count becomes 4. Moving the change counter is what makes the next validation read the
// queues at all.
void queueRequest(void* registry, int countOffset, int arrayOffset, const QString& name, const QString& uuid)
{
    const int n = L::count(registry, countOffset, L::MaxRequests);
    if (n >= L::MaxRequests)
        return; // full: the bridge is not validating; nothing is written past the end
    char* request = static_cast<char*>(registry) + arrayOffset + n * L::RequestSize;
    L::setBytes(request, L::AppName, L::AppNameWidth, name.toLatin1());
    L::setBytes(request, L::AppUuid, L::AppUuidWidth, uuid.toLatin1());
    L::setU32(registry, countOffset, quint32(n + 1));
    L::setU32(registry, L::RegChangeCounter, L::u32(registry, L::RegChangeCounter) + 1);
}

// Thread segment ids, in order.
QStringList threadIds(const void* threads)
{
    QStringList ids;
    const int n = L::count(threads, L::ThrCount, L::MaxThreads);
    for (int i = 0; i < n; ++i)
        ids << L::latin1(threads, L::ThrIds + i * L::IdWidth, L::IdWidth);
    return ids;
}

// Removes one client's channel. The connection block holds the ids of the request and response
// segments, so these are read and destroyed before the block itself; afterwards nothing would lead
// to them. A block that cannot be attached is still destroyed.
void tearDownClient(const QByteArray& clientId)
{
    if (clientId.isEmpty())
        return;
    QtSharedMemory block(QLatin1String(L::ConnectionKeyPrefix) + QString::fromLatin1(clientId));
    if (!block.exists())
        return;
    if (block.attach()) {
        const QByteArray request = L::bytes(block.constData(), L::ConnRequestId, L::IdWidth);
        const QByteArray response = L::bytes(block.constData(), L::ConnResponseId, L::IdWidth);
        for (const auto& [prefix, id] : {std::pair(L::RequestKeyPrefix, request), std::pair(L::ResponseKeyPrefix, response)}) {
            if (id.isEmpty())
                continue;
            QtSharedMemory segment(QLatin1String(prefix) + QString::fromLatin1(id));
            if (segment.exists())
                segment.destroy(QtSharedMemory::Force);
        }
        block.detach();
    }
    block.destroy(QtSharedMemory::Force);
}

// Removes an application's channels first and its thread list last, since the list is what names
// them.
void tearDownApplication(const QByteArray& uuid)
{
    if (uuid.isEmpty())
        return;
    QtSharedMemory threads(threadsKey(QString::fromLatin1(uuid)));
    if (!threads.exists())
        return;
    if (threads.attach()) {
        // Goes through all slots instead of trusting the stored count, which a crash may have left
        // behind; tearDownClient() skips the empty ones.
        for (int i = 0; i < L::MaxThreads; ++i)
            tearDownClient(L::bytes(threads.constData(), L::ThrIds + i * L::IdWidth, L::IdWidth));
        threads.detach();
    }
    threads.destroy(QtSharedMemory::Force);
}

} // namespace

QString WApplicationRegistry::createUuid()
{
    // The kernel's thread id: small enough that the id keeps its 62
    // characters, and the same one the system tools show.
    const quint32 thread = quint32(::syscall(SYS_gettid));
    // The 62 characters are 38 for the braced uuid, 2 and 10 for the process part, 2 and 10 for
    // the thread part. Thread id 4660, for example, ends the text as 0x00001234.
    return WUuidGenerator::generateUuid().toString() + QStringLiteral("::") + parlancore::appHandle()
           + QStringLiteral("::0x") + QStringLiteral("%1").arg(thread, 8, 16, QLatin1Char('0'));
}

bool WApplicationRegistry::initShm(QtSharedMemory& segment)
{
    // The size must match exactly, whereas the client functions accept any segment that is at
    // least this large.
    if (!segment.isAttached() || segment.size() != L::RegistrySize)
        return false;
    // Zeroed counts stand for an empty table and empty queues. The change counter becomes 0, the
    // value a new bridge object starts with, so its first pass skips the queues unless a program
    // has queued something.
    std::memset(segment.data(), 0, size_t(L::RegistrySize));
    return true;
}

// Looks for the caller's record and refreshes it, or queues a request when there is none. A
// program whose record was dropped thus gets back in with its next heartbeat. While the request
// waits, further calls may queue duplicates; the bridge ignores these.
bool WApplicationRegistry::registerApplication(const QString& name, const QString& uuid,
                                               std::optional<quint32>* queued)
{
    QtSharedMemory segment{QLatin1String(L::RegistryKey)};
    if (!segment.lock(kRegistryLockMs))
        return false;
    // A registry that cannot be attached is no bridge to work with.
    if (!segment.attach() || segment.size() < L::RegistrySize) {
        // The attach may have succeeded on a segment that is too small, so it has to be undone
        // before the lock is released.
        if (segment.isAttached())
            segment.detach();
        segment.unlock();
        return false;
    }
    void* registry = segment.data();
    const QByteArray id = uuid.toLatin1();
    const int n = L::count(registry, L::RegAppCount, L::MaxApps);
    bool result = true;
    bool found = false;
    for (int i = 0; i < n; ++i) {
        char* record = appRecord(registry, i);
        if (!L::fieldEquals(record, L::AppUuid, L::AppUuidWidth, id))
            continue;
        found = true;
        // Written before the bridge is judged, so the record stays fresh even on a call that
        // returns false.
        writeBeat(record, L::AppClientBeatSecs, L::AppClientBeatMsecs);
        const qint64 bridgeBeat = readBeat(record, L::AppBridgeBeatSecs, L::AppBridgeBeatMsecs);
        // With a bridge beat of 50000, the call still succeeds at 60000 and fails from 60001 on.
        if (bridgeBeat + kBridgeBeatLimitMs < QDateTime::currentMSecsSinceEpoch())
            result = false; // the bridge has stopped beating
        break;
    }
    if (!found) {
        if (L::count(registry, L::RegRegisterCount, L::MaxRequests) >= L::MaxRequests)
            result = false; // nobody empties the queue: no bridge at work
        else
            queueRequest(registry, L::RegRegisterCount, L::RegRegisterRequests, name, uuid);
        // The bridge takes the request now, not at its next pass.
        segment.notify();
        // Taken after the program's own notify and still under the lock. The bridge cannot have
        // handled the request yet, so its answer moves the sequence past this value and a later
        // wait cannot miss it.
        if (queued)
            *queued = segment.sequence();
    }
    segment.detach();
    segment.unlock();
    return result;
}

// Only queues the removal; the record stays visible until the bridge's next pass. If the registry
// cannot be locked, nothing is queued, and the record goes when the bridge finds the thread list
// missing or the heartbeat too old.
void WApplicationRegistry::unregisterApplication(const QString& name, const QString& uuid)
{
    WLockedRegistrySegment registry{QLatin1String(L::RegistryKey)};
    if (!registry.ok() || registry.size() < L::RegistrySize)
        return;
    queueRequest(registry.data(), L::RegUnregisterCount, L::RegUnregisterRequests, name, uuid);
    registry.notify();
}

// Appends the client id to the application's list and returns false when the list is missing,
// cannot be locked or is full. It does not look for an id that is already listed.
bool WApplicationRegistry::registerThread(const QString& applicationUuid, const QString& clientId)
{
    {
        WLockedRegistrySegment threads(threadsKey(applicationUuid));
        if (!threads.ok() || threads.size() < L::ThreadsSize)
            return false;
        void* data = threads.data();
        const int n = L::count(data, L::ThrCount, L::MaxThreads);
        if (n >= L::MaxThreads)
            return false;
        L::setBytes(data, L::ThrIds + n * L::IdWidth, L::IdWidth, clientId.toLatin1());
        // followThreadList() compares this counter with the one it saw last, and would pass over
        // the new entry if it did not move.
        L::setU32(data, L::ThrChangeCounter, L::u32(data, L::ThrChangeCounter) + 1);
        L::setU32(data, L::ThrCount, quint32(n + 1));
    }
    // The bridge starts the channel's server thread now, not at its next
    // pass; woken after the list is let go, as the bridge takes the
    // registry before each list.
    wakeBridge();
    return true;
}

// Attaches without taking the lock: waiting with the lock held would keep the bridge from making
// the very pass that is awaited.
void WApplicationRegistry::waitForRegistryChange(quint32 seen, int timeoutMs)
{
    QtSharedMemory segment{QLatin1String(L::RegistryKey)};
    if (!segment.attach())
        return;
    segment.waitForNotify(seen, timeoutMs);
    segment.detach();
}

void WApplicationRegistry::wakeBridge()
{
    // The short bound is enough, because a missed wake only delays the work until the bridge's
    // next regular pass.
    WLockedRegistrySegment registry{QLatin1String(L::RegistryKey), 200};
    if (registry.ok())
        registry.notify();
}

// Removes each entry equal to the client id, duplicates included. It does not wake the bridge,
// which sees the change at its next pass.
void WApplicationRegistry::unregisterThread(const QString& applicationUuid, const QString& clientId)
{
    WLockedRegistrySegment threads(threadsKey(applicationUuid));
    if (!threads.ok() || threads.size() < L::ThreadsSize)
        return;
    char* data = static_cast<char*>(threads.data());
    const QByteArray id = clientId.toLatin1();
    int n = L::count(data, L::ThrCount, L::MaxThreads);
    // The index stays put after a removal, because the following entry has moved into the freed
    // slot.
    for (int i = 0; i < n;) {
        char* entry = data + L::ThrIds + i * L::IdWidth;
        if (!L::fieldEquals(entry, 0, L::IdWidth, id)) {
            ++i;
            continue;
        }
        // Shifts the whole rest of the array, used or not, then clears the last slot, which would
        // otherwise hold a second copy of its id. With ids A, B, C and B removed, slot 1 holds C
        // and slot 2 is empty.
        std::memmove(entry, entry + L::IdWidth, size_t((L::MaxThreads - 1 - i) * L::IdWidth));
        std::memset(data + L::ThrIds + (L::MaxThreads - 1) * L::IdWidth, 0, size_t(L::IdWidth));
        L::setU32(data, L::ThrChangeCounter, L::u32(data, L::ThrChangeCounter) + 1);
        --n;
        L::setU32(data, L::ThrCount, quint32(n));
    }
}

QList<WApplicationInfo> WApplicationRegistry::runningApplications()
{
    QList<WApplicationInfo> result;
    WLockedRegistrySegment registry{QLatin1String(L::RegistryKey)};
    if (!registry.ok() || registry.size() < L::RegistrySize)
        return result;
    void* data = registry.data();
    const int n = L::count(data, L::RegAppCount, L::MaxApps);
    for (int i = 0; i < n; ++i) {
        const char* record = appRecord(data, i);
        const QString uuid = L::latin1(record, L::AppUuid, L::AppUuidWidth);
        int threads = 0;
        {
            // While the registry is locked, as the bridge's validation does.
            WLockedRegistrySegment list(threadsKey(uuid), 200);
            // A list that is missing or stays locked for 200 ms is reported as 0 threads; the
            // application itself is still returned.
            if (list.ok() && list.size() >= L::ThreadsSize)
                threads = L::count(list.data(), L::ThrCount, L::MaxThreads);
        }
        result << WApplicationInfo(L::latin1(record, L::AppName, L::AppNameWidth), uuid,
                                   QDateTime::fromSecsSinceEpoch(L::u32(record, L::AppRegisteredTime)),
                                   readBeat(record, L::AppClientBeatSecs, L::AppClientBeatMsecs),
                                   readBeat(record, L::AppBridgeBeatSecs, L::AppBridgeBeatMsecs), threads);
    }
    // Registration times are whole seconds, so ties are likely; the stable sort leaves tied
    // applications in registry order.
    std::stable_sort(result.begin(), result.end(), &WApplicationInfo::sortInfoList);
    return result;
}

// Looks at the records only, so an application whose request is still queued counts as not
// registered. A registry that cannot be reached also gives false.
bool WApplicationRegistry::isRegistered(const QString& uuid)
{
    if (uuid.isEmpty())
        return false;
    WLockedRegistrySegment registry{QLatin1String(L::RegistryKey)};
    if (!registry.ok() || registry.size() < L::RegistrySize)
        return false;
    const QByteArray id = uuid.toLatin1();
    const int n = L::count(registry.data(), L::RegAppCount, L::MaxApps);
    for (int i = 0; i < n; ++i)
        if (L::fieldEquals(appRecord(registry.data(), i), L::AppUuid, L::AppUuidWidth, id))
            return true;
    return false;
}

void WApplicationRegistry::tearDown()
{
    QtSharedMemory registry{QLatin1String(L::RegistryKey)};
    if (registry.exists() && registry.attach()) {
        const char* data = static_cast<const char*>(registry.constData());
        if (registry.size() >= L::RegistrySize) {
            // Reads all slots, whatever the counts say. The queued requests are followed too,
            // because a program may own segments before the bridge has given it a record.
            for (int i = 0; i < L::MaxApps; ++i)
                tearDownApplication(L::bytes(data + L::RegApps + i * L::AppRecordSize, L::AppUuid, L::AppUuidWidth));
            for (int i = 0; i < L::MaxRequests; ++i) {
                tearDownApplication(L::bytes(data + L::RegRegisterRequests + i * L::RequestSize, L::AppUuid, L::AppUuidWidth));
                tearDownApplication(L::bytes(data + L::RegUnregisterRequests + i * L::RequestSize, L::AppUuid, L::AppUuidWidth));
            }
        }
        registry.detach();
    }
    // Comes last, since the registry is the way to the other segments, and is done even when it
    // could not be attached.
    registry.destroy(QtSharedMemory::Force);
}

// The caller must hold the registry lock. Order is kept: with 5 records and index 2, records 3 and
// 4 move to 2 and 3 and the count becomes 4. A loop that erases must look at the same index again.
void WApplicationRegistry::eraseApp(void* registry, int index)
{
    char* base = static_cast<char*>(registry);
    if (index < 0 || index >= L::MaxApps)
        return;
    std::memmove(appRecord(base, index), appRecord(base, index + 1),
                 size_t((L::MaxApps - 1 - index) * L::AppRecordSize));
    std::memset(appRecord(base, L::MaxApps - 1), 0, size_t(L::AppRecordSize));
    const int n = L::count(base, L::RegAppCount, L::MaxApps);
    L::setU32(base, L::RegAppCount, quint32(n > 0 ? n - 1 : 0));
}

// ------------------------------------------------------------- bridge side

WApplicationRegistry::WApplicationRegistry(QObject* parent) : QObject(parent)
{
    // The segment object lives as long as the registry object but is left detached and unlocked
    // here; each validation locks and attaches it anew.
    m_segment = new QtSharedMemory(QLatin1String(L::RegistryKey));
    if (m_segment->lock(kRegistryLockMs)) {
        if (m_segment->attach()) {
            m_valid = m_segment->size() == L::RegistrySize;
            m_segment->detach();
        }
        m_segment->unlock();
    }
    if (!m_valid) {
        registryTracer(__LINE__)(1, "The application registry is missing or has the wrong size");
        return;
    }
    // Started only for a registry of the right size, so validations never run on an invalid
    // object.
    m_thread = new WApplicationRegistryServerThread(this);
    // Queued, so that the slots, and the public signals they emit, run in the thread this object
    // lives in and not in the registry server thread.
    connect(m_thread, &WApplicationRegistryServerThread::registrationCountChanged, this,
            &WApplicationRegistry::threadRegistrationCountChanged, Qt::QueuedConnection);
    connect(m_thread, &WApplicationRegistryServerThread::lastAppDetached, this,
            &WApplicationRegistry::threadLastAppDetached, Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

WApplicationRegistry::~WApplicationRegistry()
{
    // Ended first, because its passes change the server thread lists that are collected below.
    if (m_thread) {
        m_thread->stop();
        m_thread->wait();
        delete m_thread;
    }
    // Every server thread still running is asked to end and waited for.
    QList<WBridgeServerThread*> all = m_orphans;
    for (const ServerThreads& threads : std::as_const(m_serverThreads))
        all += threads.values();
    // All threads are told to stop before the first wait, so they wind down side by side and the
    // waits do not add up.
    for (WBridgeServerThread* thread : all)
        thread->stop();
    for (WBridgeServerThread* thread : all) {
        thread->wait();
        delete thread;
    }
    delete m_segment;
}

int WApplicationRegistry::registrationCount() const
{
    return m_recordCount.load();
}

int WApplicationRegistry::serverThreadCount() const
{
    // Not counted over the lists of server threads: the registry's own
    // thread changes them, and deletes the threads, while others ask.
    return WBridgeServerThread::runningCount();
}

void WApplicationRegistry::threadRegistrationCountChanged(int count)
{
    emit registrationCountChanged(count);
}

void WApplicationRegistry::threadLastAppDetached()
{
    emit lastAppDetached();
}

void WApplicationRegistry::reapServerThreads(const QString& uuid)
{
    // The application has gone without ending its channels: each server
    // thread notices that its client is dead within its own wait bound.
    const ServerThreads threads = m_serverThreads.take(uuid);
    // Should the same id register again, its list is then compared with 0 and read afresh.
    m_threadCounters.remove(uuid);
    for (WBridgeServerThread* thread : threads) {
        thread->stop();
        // Not waited for here, as the pass still holds the registry lock; reapFinishedOrphans()
        // deletes the thread once it has ended.
        m_orphans << thread;
    }
}

void WApplicationRegistry::reapFinishedOrphans()
{
    for (int i = 0; i < m_orphans.size();) {
        WBridgeServerThread* thread = m_orphans.at(i);
        // A wait of 0 ms only asks whether the thread has ended. Deleting a QThread that still
        // runs would crash the program.
        if (thread->wait(0)) {
            delete thread;
            m_orphans.removeAt(i);
        } else {
            ++i;
        }
    }
}

// Brings the server threads of one application in line with its list: starts those for new ids,
// replaces ended ones and retires those no longer listed. The pass calls it with the registry
// locked. If the list cannot be had within 200 ms, nothing changes and the next pass tries again.
void WApplicationRegistry::followThreadList(const QString& uuid, bool force)
{
    WLockedRegistrySegment list(threadsKey(uuid), 200);
    if (!list.ok() || list.size() < L::ThreadsSize)
        return;
    const quint32 counter = L::u32(list.data(), L::ThrChangeCounter);
    ServerThreads& threads = m_serverThreads[uuid];
    // An unchanged counter is not enough to skip the work: a server thread may have ended by
    // itself, and its replacement depends on getting past this test.
    if (!force && counter == m_threadCounters.value(uuid, 0)
        && std::none_of(threads.cbegin(), threads.cend(), [](WBridgeServerThread* t) { return t->isFinished(); }))
        return;
    const QStringList ids = threadIds(list.data());
    const QSet<QString> listed(ids.cbegin(), ids.cend());
    for (const QString& id : ids) {
        WBridgeServerThread* running = threads.value(id);
        // A server thread that ended while its client still lists the
        // channel (it could not reach the block for a moment) is replaced.
        if (running && running->isFinished()) {
            // isFinished() can be true slightly before the system thread is gone, so it is joined
            // before the delete.
            running->wait();
            delete running;
            running = nullptr;
            threads.remove(id);
        }
        if (running || id.isEmpty())
            continue;
        auto* thread = new WBridgeServerThread(uuid, id);
        threads.insert(id, thread);
        thread->start(QThread::InheritPriority);
    }
    for (auto it = threads.begin(); it != threads.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        // The client has ended its channel; its thread has unregistered it
        // and needs no lock any more. A thread that does not end in time is
        // asked to stop and reaped later.
        WBridgeServerThread* thread = it.value();
        if (thread->wait(kServerThreadWaitMs)) {
            delete thread;
        } else {
            thread->stop();
            m_orphans << thread;
        }
        it = threads.erase(it);
    }
    // This is the value read under the same list lock as the ids, so a client change made after
    // the lock is released still differs from it.
    m_threadCounters.insert(uuid, counter);
}

// The order matters: queued registrations, queued removals, dropping of dead applications, then
// reaping of their server threads. The registry stays locked from the first request to the last
// notify. False also means that the lock or the attach failed.
bool WApplicationRegistry::validateRegistrations()
{
    reapFinishedOrphans();
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (nowMs - m_lastSweep >= kSweepIntervalMs) {
        m_lastSweep = nowMs;
        if (const int removed = QtSharedMemory::removeStaleSegments())
            registryTracer(__LINE__)(3, "Removed %d shared segments left by ended programs", removed);
    }
    if (!m_segment->lock(kRegistryLockMs))
        return false;
    if (!m_segment->attach()) {
        m_segment->unlock();
        return false;
    }
    void* registry = m_segment->data();
    QSet<QString> gone;

    bool registered = false;
    // Equal counters mean that no program has queued anything since the last pass.
    if (L::u32(registry, L::RegChangeCounter) != m_changeCounter) {
        const int registers = L::count(registry, L::RegRegisterCount, L::MaxRequests);
        for (int r = 0; r < registers; ++r) {
            const char* request = static_cast<const char*>(registry) + L::RegRegisterRequests + r * L::RequestSize;
            const QByteArray uuid = L::bytes(request, L::AppUuid, L::AppUuidWidth);
            // Read again for each request, because the one before may have added a record.
            const int n = L::count(registry, L::RegAppCount, L::MaxApps);
            // An empty id is treated as known and so skipped, like a duplicate request.
            bool known = uuid.isEmpty();
            for (int i = 0; i < n && !known; ++i)
                known = L::fieldEquals(appRecord(registry, i), L::AppUuid, L::AppUuidWidth, uuid);
            if (known)
                continue;
            if (n >= L::MaxApps) {
                registryTracer(__LINE__)(1, "The application registry is full; %s is not registered", uuid.constData());
                // The request is lost when the queue is cleared, but the program's next heartbeat
                // queues another.
                continue;
            }
            char* record = appRecord(registry, n);
            std::memset(record, 0, size_t(L::AppRecordSize));
            L::setBytes(record, L::AppName, L::AppNameWidth, L::bytes(request, L::AppName, L::AppNameWidth));
            L::setBytes(record, L::AppUuid, L::AppUuidWidth, uuid);
            L::setU32(record, L::AppRegisteredTime, quint32(nowMs / 1000));
            writeBeat(record, L::AppClientBeatSecs, L::AppClientBeatMsecs);
            writeBeat(record, L::AppBridgeBeatSecs, L::AppBridgeBeatMsecs);
            L::setU32(registry, L::RegAppCount, quint32(n + 1));
            // A program that came and went between two passes was here too.
            if (!L::fieldEquals(record, L::AppName, L::AppNameWidth, "Linkwell"))
                m_seenOther = true;
            registered = true;
            registryTracer(__LINE__)(3, "Registered application %s", uuid.constData());
        }
        L::setU32(registry, L::RegRegisterCount, 0);
        std::memset(static_cast<char*>(registry) + L::RegRegisterRequests, 0, size_t(L::MaxRequests * L::RequestSize));
        // Removals follow registrations, so a program that queued both since the last pass is
        // added and then removed, instead of staying behind as a record.
        const int unregisters = L::count(registry, L::RegUnregisterCount, L::MaxRequests);
        for (int r = 0; r < unregisters; ++r) {
            const char* request = static_cast<const char*>(registry) + L::RegUnregisterRequests + r * L::RequestSize;
            const QByteArray uuid = L::bytes(request, L::AppUuid, L::AppUuidWidth);
            for (int i = 0; i < L::count(registry, L::RegAppCount, L::MaxApps);) {
                if (L::fieldEquals(appRecord(registry, i), L::AppUuid, L::AppUuidWidth, uuid)) {
                    eraseApp(registry, i);
                    gone << QString::fromLatin1(uuid);
                } else {
                    ++i;
                }
            }
        }
        L::setU32(registry, L::RegUnregisterCount, 0);
        std::memset(static_cast<char*>(registry) + L::RegUnregisterRequests, 0, size_t(L::MaxRequests * L::RequestSize));
        // The bridge remembers its own step too. If programs moved the counter from 7 to 9, it
        // stores 10, and the next pass finds 10 and leaves the queues alone.
        m_changeCounter = L::u32(registry, L::RegChangeCounter) + 1;
        L::setU32(registry, L::RegChangeCounter, m_changeCounter);
    }

    const qint64 limit = nowMs - kClientBeatLimitMs;
    bool other = false;
    for (int i = 0; i < L::count(registry, L::RegAppCount, L::MaxApps);) {
        char* record = appRecord(registry, i);
        const QString uuid = L::latin1(record, L::AppUuid, L::AppUuidWidth);
        QtSharedMemory threads(threadsKey(uuid));
        // Either sign is enough: the thread list is gone, or the heartbeat is over 600000 ms old.
        // At 1000000, a beat of 399999 is dropped and one of 400000 is kept.
        if (!threads.exists() || readBeat(record, L::AppClientBeatSecs, L::AppClientBeatMsecs) < limit) {
            registryTracer(__LINE__)(3, "Dropping application %s", qPrintable(uuid));
            eraseApp(registry, i);
            gone << uuid;
            m_changeCounter = L::u32(registry, L::RegChangeCounter) + 1;
            L::setU32(registry, L::RegChangeCounter, m_changeCounter);
            // The index is not advanced, as eraseApp() has moved the next record here.
            continue;
        }
        if (!L::fieldEquals(record, L::AppName, L::AppNameWidth, "Linkwell"))
            other = true;
        // This is the beat registerApplication() checks to tell whether the bridge is still at
        // work.
        writeBeat(record, L::AppBridgeBeatSecs, L::AppBridgeBeatMsecs);
        followThreadList(uuid, false);
        ++i;
    }
    // An id may be listed twice; the second call finds no threads left and does nothing.
    for (const QString& uuid : std::as_const(gone))
        reapServerThreads(uuid);
    if (other)
        m_seenOther = true;
    m_recordCount.store(L::count(registry, L::RegAppCount, L::MaxApps));
    // Needs a change already processed, no other program present now, and one seen before, so a
    // bridge that has just started is not told that the last program has left. The result stays
    // true on later passes until another program registers.
    const bool lastGone = m_changeCounter != 0 && !other && m_seenOther.load();
    // A program waiting for its registration learns of it now.
    if (registered)
        m_segment->notify();
    // Read under the lock: a request queued after this wakes the next wait.
    m_seenSequence = m_segment->sequence();
    m_segment->detach();
    m_segment->unlock();
    return lastGone;
}

// Waits without the lock, so that programs can queue their requests meanwhile.
bool WApplicationRegistry::waitForRequests(int timeoutMs)
{
    if (!m_segment)
        return false;
    QElapsedTimer clock;
    clock.start();
    // Compares with the sequence saved under the lock, so a notify sent between the validation and
    // this call is not lost.
    if (m_segment->waitForNotify(m_seenSequence, timeoutMs))
        return true;
    // A removed segment ends every wait at once.
    return clock.elapsed() >= timeoutMs;
}

// The meta-object code of this class, compiled with it.
#include "moc_WApplicationRegistry.cpp"

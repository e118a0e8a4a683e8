#include "QtSharedMemory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QPair>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The first bytes of every segment: the lock, the change sequence and the
// segment's own facts. The caller's data follows at kDataOffset.
struct Header {
    std::atomic<quint32> magic;
    quint32 version;
    quint64 dataSize;
    std::atomic<quint32> lockWord; // the process holding the lock, 0 when free
    std::atomic<quint32> lockWaiters;
    std::atomic<quint32> sequence;
    std::atomic<quint32> sequenceWaiters;
    std::atomic<quint32> destroyed;
    quint32 creator;
    quint32 flags; // kStreamedFlag
};

constexpr quint32 kMagic = 0x4d534c50; // "PLSM"
constexpr qint64 kDataOffset = 64;
constexpr quint32 kStreamedFlag = 1;
constexpr off_t kMagicOffset = 0;
constexpr off_t kDestroyedOffset = 32;
// The lock of a streamed segment: an exclusive file lock on this byte.
constexpr off_t kLockByte = 2;
static_assert(sizeof(std::atomic<quint32>) == 4, "futex words are 32-bit");
static_assert(offsetof(Header, destroyed) == kDestroyedOffset, "the destroyed flag's place");
static_assert(sizeof(Header) <= kDataOffset, "the header fits before the data");

// The header as it is on file (for a segment that is not mapped).
struct HeaderCopy {
    quint32 magic = 0;
    quint32 version = 0;
    quint64 dataSize = 0;
    quint32 lockWord = 0;
    quint32 lockWaiters = 0;
    quint32 sequence = 0;
    quint32 sequenceWaiters = 0;
    quint32 destroyed = 0;
    quint32 creator = 0;
    quint32 flags = 0;
};
static_assert(sizeof(HeaderCopy) == sizeof(Header), "one header, two views");

bool readHeader(int fd, HeaderCopy& header)
{
    return ::pread(fd, &header, sizeof header, 0) == ssize_t(sizeof header);
}

// File-range locks on the segment's file (open-file-description locks: each
// object's own, dropped by the kernel when its process dies):
// byte 0 is held shared by every object that holds the segment, one byte
// from kSlotBase on exclusively by each attached object.
constexpr off_t kHolderByte = 0;
constexpr off_t kSlotBase = 1024;
constexpr int kSlots = 256;

// A segment without holders that is younger than this may still be being
// created (its creator takes its hold right after making it).
constexpr int kCreationGraceSeconds = 5;
// How often a waiter looks whether the holder of the lock is still alive.
constexpr int kLockSliceMs = 100;
// How long a waiter for the lock watches it before it sleeps.
constexpr qint64 kLockSpinNs = 20000;

bool fileLock(int fd, short type, off_t start, off_t length, bool wait)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    int r;
    do {
        r = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (r == -1 && errno == EINTR);
    return r == 0;
}

// The start of a range lock (any one) another open file description holds
// in [start, start + length) that would keep an exclusive lock out; -1 when
// none.
off_t firstLockHeld(int fd, off_t start, off_t length)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (::fcntl(fd, F_OFD_GETLK, &fl) == -1)
        return -1;
    return fl.l_type == F_UNLCK ? -1 : fl.l_start;
}

long futexWait(std::atomic<quint32>* word, quint32 expected, qint64 timeoutMs)
{
    struct timespec ts;
    ts.tv_sec = time_t(timeoutMs / 1000);
    ts.tv_nsec = long(timeoutMs % 1000) * 1000000L;
    return ::syscall(SYS_futex, reinterpret_cast<quint32*>(word), FUTEX_WAIT, expected,
                     timeoutMs < 0 ? nullptr : &ts, nullptr, 0);
}

void futexWake(std::atomic<quint32>* word, int count)
{
    ::syscall(SYS_futex, reinterpret_cast<quint32*>(word), FUTEX_WAKE, count, nullptr, nullptr, 0);
}

// A pause inside a spin: the other hardware thread of the core runs on.
inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// This process's id, asked of the kernel once (and again in a forked child):
// the lock word holds it at every lock.
std::atomic<pid_t> s_pid{0};

void forgetPid()
{
    s_pid.store(0, std::memory_order_relaxed);
}

quint32 myPid()
{
    pid_t pid = s_pid.load(std::memory_order_relaxed);
    if (pid == 0) {
        static const bool registered = (::pthread_atfork(nullptr, nullptr, forgetPid), true);
        Q_UNUSED(registered);
        pid = ::getpid();
        s_pid.store(pid, std::memory_order_relaxed);
    }
    return quint32(pid);
}

bool ownedByMe(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool youngerThanGrace(const struct stat& st)
{
    return ::time(nullptr) - st.st_ctime < kCreationGraceSeconds;
}

Header* headerAt(void* base)
{
    return static_cast<Header*>(base);
}

// What a look at a segment's name finds.
enum class Found { Absent, Live, Foreign };

// Marks the segment behind fd destroyed (waking every waiter) when its header
// can be mapped.
void markDestroyedAt(int fd, const struct stat& st)
{
    if (st.st_size < kDataOffset)
        return;
    HeaderCopy header;
    if (readHeader(fd, header) && (header.flags & kStreamedFlag)) {
        const quint32 one = 1;
        ::pwrite(fd, &one, sizeof one, kDestroyedOffset);
        return; // nobody waits on a streamed segment's words
    }
    void* base = ::mmap(nullptr, size_t(kDataOffset), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED)
        return;
    auto* h = static_cast<Header*>(base);
    h->destroyed.store(1);
    h->lockWord.store(0);
    futexWake(&h->lockWord, INT_MAX);
    h->sequence.fetch_add(1);
    futexWake(&h->sequence, INT_MAX);
    ::munmap(base, size_t(kDataOffset));
}

// Removes the segment behind fd when no object holds it any more. True when
// it was removed (or already gone).
bool removeIfUnheld(int fd, const QByteArray& name)
{
    if (!fileLock(fd, F_WRLCK, kHolderByte, 1, false))
        return false; // someone holds it (or is removing it)
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
        markDestroyedAt(fd, st);
        ::shm_unlink(name.constData());
    }
    fileLock(fd, F_UNLCK, kHolderByte, 1, false);
    return true;
}

// Looks at the segment of a name: live (held, or still being created),
// absent (never made, removed, or left by holders that have all gone, in
// which case it is removed now) or foreign (not this user's own).
Found look(const QByteArray& name)
{
    const int fd = ::shm_open(name.constData(), O_RDWR, 0);
    if (fd < 0)
        return errno == EACCES ? Found::Foreign : Found::Absent;
    struct stat st;
    Found result = Found::Live;
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        result = Found::Absent;
    } else if (!ownedByMe(st)) {
        result = Found::Foreign;
    } else if (firstLockHeld(fd, kHolderByte, 1) < 0) {
        // Nobody holds it: a creator in its first moments, or what dead
        // holders left.
        HeaderCopy header;
        const bool ready = st.st_size >= kDataOffset && readHeader(fd, header) && header.magic == kMagic;
        if (!ready && youngerThanGrace(st))
            result = Found::Live;
        else
            result = removeIfUnheld(fd, name) ? Found::Absent : Found::Live;
    }
    ::close(fd);
    return result;
}

} // namespace

QString QtSharedMemory::systemName(const QString& key)
{
    // The user's session (its runtime folder) is part of the name: programs
    // of one desktop session meet, those of another session (or of a test
    // with a runtime folder of its own) do not.
    const QByteArray session = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray digest =
        QCryptographicHash::hash(session + '\n' + key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("/parlance-%1-").arg(::geteuid()) + QString::fromLatin1(digest);
}

QtSharedMemory::QtSharedMemory(const QString& key) : m_key(key), m_name(systemName(key).toLatin1())
{
}

QtSharedMemory::~QtSharedMemory()
{
    // The hold ends before the lock is let go, as in destroy(): a waiter
    // woken by the unlock then finds the segment gone, rather than taking
    // the lock of a segment the last hold is about to remove.
    if (m_attached)
        detach();
    endHold();
    if (m_lockCount > 0) {
        m_lockCount = 1;
        unlock();
    }
    closeMapping();
}

bool QtSharedMemory::setError(const QString& text)
{
    m_error = text;
    return false;
}

bool QtSharedMemory::processAlive(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool QtSharedMemory::mapFd(int fd, qint64 total)
{
    void* base = ::mmap(nullptr, size_t(total), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED)
        return setError(QStringLiteral("QtSharedMemory: cannot map %1: %2").arg(m_key, QString::fromLocal8Bit(std::strerror(errno))));
    m_fd = fd;
    m_base = base;
    m_mappedSize = total;
    return true;
}

void QtSharedMemory::closeMapping()
{
    if (m_base)
        ::munmap(m_base, size_t(m_mappedSize));
    if (m_fd >= 0)
        ::close(m_fd);
    m_base = nullptr;
    m_fd = -1;
    m_mappedSize = 0;
    m_dataSize = 0;
    m_streamed = false;
    m_holder = false;
    m_attached = false;
    m_slot = -1;
    m_lockCount = 0;
}

bool QtSharedMemory::destroyed() const
{
    if (m_base)
        return headerAt(m_base)->destroyed.load() != 0;
    quint32 flag = 1;
    return m_fd < 0 || ::pread(m_fd, &flag, sizeof flag, kDestroyedOffset) != ssize_t(sizeof flag) || flag != 0;
}

bool QtSharedMemory::ensureMapped() const
{
    if (m_base)
        return true;
    if (m_fd < 0)
        return false;
    void* base = ::mmap(nullptr, size_t(kDataOffset + m_dataSize), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (base == MAP_FAILED)
        return false;
    m_base = base;
    m_mappedSize = kDataOffset + m_dataSize;
    return true;
}

bool QtSharedMemory::create(int size, Kind kind)
{
    if (m_fd >= 0)
        return setError(QStringLiteral("QtSharedMemory::create: this object already uses %1").arg(m_key));
    if (size <= 0)
        return setError(QStringLiteral("QtSharedMemory::create: size %1 is not positive").arg(size));
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::shm_open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0)
            break;
        if (errno != EEXIST)
            return setError(QStringLiteral("QtSharedMemory::create: %1: %2").arg(m_key, QString::fromLocal8Bit(std::strerror(errno))));
        // A segment of that name left by holders that have all gone is
        // removed by the look; a live one stays and refuses us.
        if (attempt == 0 && look(m_name) == Found::Absent)
            continue;
        return setError(QStringLiteral("QtSharedMemory::create: %1: already exists").arg(m_key));
    }
    // Held from the first moment, so nobody takes it for a stale one.
    if (!fileLock(fd, F_RDLCK, kHolderByte, 1, false) || ::fchmod(fd, 0600) != 0
        || ::ftruncate(fd, off_t(kDataOffset + size)) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::shm_unlink(m_name.constData());
        ::close(fd);
        return setError(QStringLiteral("QtSharedMemory::create: %1: %2").arg(m_key, reason));
    }
    m_dataSize = size;
    m_streamed = kind == Streamed;
    if (m_streamed) {
        HeaderCopy header;
        header.version = 1;
        header.dataSize = quint64(size);
        header.creator = quint32(::getpid());
        header.flags = kStreamedFlag;
        const quint32 magic = kMagic;
        // The magic last: a segment is ready once it is there.
        if (::pwrite(fd, &header, sizeof header, 0) != ssize_t(sizeof header)
            || ::pwrite(fd, &magic, sizeof magic, kMagicOffset) != ssize_t(sizeof magic)) {
            ::shm_unlink(m_name.constData());
            ::close(fd);
            m_dataSize = 0;
            m_streamed = false;
            return setError(QStringLiteral("QtSharedMemory::create: %1: cannot write").arg(m_key));
        }
        m_fd = fd;
    } else {
        if (!mapFd(fd, kDataOffset + size)) {
            ::shm_unlink(m_name.constData());
            ::close(fd);
            return false;
        }
        Header* h = headerAt(m_base);
        h->version = 1;
        h->dataSize = quint64(size);
        h->creator = quint32(::getpid());
        h->flags = 0;
        h->magic.store(kMagic);
    }
    m_holder = true;
    m_error.clear();
    return true;
}

bool QtSharedMemory::exists()
{
    if (m_fd >= 0 && m_holder) {
        struct stat st;
        return !destroyed() && ::fstat(m_fd, &st) == 0 && st.st_nlink > 0;
    }
    return look(m_name) == Found::Live;
}

bool QtSharedMemory::otherHolders() const
{
    return m_fd >= 0 && firstLockHeld(m_fd, kHolderByte, 1) >= 0;
}

bool QtSharedMemory::openExisting(bool requireHold)
{
    if (m_fd >= 0) {
        if (destroyed())
            return setError(QStringLiteral("QtSharedMemory: %1 was destroyed").arg(m_key));
        return !requireHold || m_holder || takeHold();
    }
    const int fd = ::shm_open(m_name.constData(), O_RDWR, 0);
    if (fd < 0)
        return setError(QStringLiteral("QtSharedMemory: %1 does not exist").arg(m_key));
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return setError(QStringLiteral("QtSharedMemory: %1 does not exist").arg(m_key));
    }
    if (!ownedByMe(st)) {
        ::close(fd);
        return setError(QStringLiteral("QtSharedMemory: %1 belongs to another user").arg(m_key));
    }
    if (st.st_size < kDataOffset + 1) {
        ::close(fd);
        return setError(QStringLiteral("QtSharedMemory: %1 is not ready").arg(m_key));
    }
    HeaderCopy header;
    if (!readHeader(fd, header) || header.magic != kMagic || qint64(header.dataSize) + kDataOffset > qint64(st.st_size)
        || header.destroyed) {
        ::close(fd);
        return setError(QStringLiteral("QtSharedMemory: %1 is not ready").arg(m_key));
    }
    m_dataSize = qint64(header.dataSize);
    m_streamed = (header.flags & kStreamedFlag) != 0;
    if (m_streamed) {
        m_fd = fd;
    } else if (!mapFd(fd, st.st_size)) {
        ::close(fd);
        return false;
    }
    if (!requireHold) {
        // Nobody holds it: what is left of a segment whose holders have gone.
        if (!otherHolders()) {
            removeIfUnheld(m_fd, m_name);
            closeMapping();
            return setError(QStringLiteral("QtSharedMemory: %1 does not exist").arg(m_key));
        }
        return true;
    }
    if (!takeHold()) {
        closeMapping();
        return false;
    }
    return true;
}

bool QtSharedMemory::takeHold()
{
    // Waits only for someone who is removing an unheld segment.
    if (!fileLock(m_fd, F_RDLCK, kHolderByte, 1, true))
        return setError(QStringLiteral("QtSharedMemory: cannot hold %1").arg(m_key));
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || st.st_nlink == 0 || destroyed() || !otherHolders()) {
        // Gone, or held by nobody but us: what dead holders left.
        fileLock(m_fd, F_UNLCK, kHolderByte, 1, false);
        removeIfUnheld(m_fd, m_name);
        return setError(QStringLiteral("QtSharedMemory: %1 does not exist").arg(m_key));
    }
    m_holder = true;
    return true;
}

void QtSharedMemory::endHold()
{
    if (!m_holder || m_fd < 0)
        return;
    m_holder = false;
    // The last hold removes the segment; a conversion to an exclusive lock
    // succeeds only when no other object holds it.
    if (fileLock(m_fd, F_WRLCK, kHolderByte, 1, false)) {
        struct stat st;
        if (::fstat(m_fd, &st) == 0 && st.st_nlink > 0) {
            markDestroyed();
            ::shm_unlink(m_name.constData());
        }
        fileLock(m_fd, F_UNLCK, kHolderByte, 1, false);
        return;
    }
    fileLock(m_fd, F_UNLCK, kHolderByte, 1, false);
    // Another holder that let go at the same moment may have seen us still
    // holding: whoever finds nobody left removes it.
    if (!otherHolders())
        removeIfUnheld(m_fd, m_name);
}

void QtSharedMemory::markDestroyed()
{
    if (!m_base) {
        const quint32 one = 1;
        if (m_fd >= 0)
            ::pwrite(m_fd, &one, sizeof one, kDestroyedOffset);
        return;
    }
    Header* h = headerAt(m_base);
    h->destroyed.store(1);
    futexWake(&h->lockWord, INT_MAX);
    h->sequence.fetch_add(1);
    futexWake(&h->sequence, INT_MAX);
}

qint64 QtSharedMemory::lockOwner() const
{
    return m_base && !m_streamed ? qint64(headerAt(m_base)->lockWord.load()) : 0;
}

bool QtSharedMemory::lock()
{
    return lock(-1);
}

bool QtSharedMemory::lock(int timeoutMs)
{
    if (m_lockCount > 0) {
        ++m_lockCount;
        return true;
    }
    if (!openExisting(false))
        return false;
    m_recovered = false;
    if (m_streamed) {
        if (!fileLockFor(timeoutMs))
            return setError(QStringLiteral("QtSharedMemory::lock: %1 is held by another").arg(m_key));
        if (destroyed()) {
            fileLock(m_fd, F_UNLCK, kLockByte, 1, false);
            return setError(QStringLiteral("QtSharedMemory::lock: %1 no longer exists").arg(m_key));
        }
        m_lockCount = 1;
        return true;
    }
    switch (waitLock(timeoutMs < 0 ? -1 : timeoutMs)) {
    case Taken:
        m_lockCount = 1;
        return true;
    case TimedOut:
        return setError(QStringLiteral("QtSharedMemory::lock: %1 is held by process %2").arg(m_key).arg(lockOwner()));
    case Gone:
        break;
    }
    return setError(QStringLiteral("QtSharedMemory::lock: %1 no longer exists").arg(m_key));
}

bool QtSharedMemory::fileLockFor(int timeoutMs)
{
    if (fileLock(m_fd, F_WRLCK, kLockByte, 1, false))
        return true;
    // A streamed segment is locked only around one copy: the holder lets go
    // in a moment, or dies and the kernel lets go for it.
    if (timeoutMs < 0)
        return fileLock(m_fd, F_WRLCK, kLockByte, 1, true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        ::usleep(200);
        if (fileLock(m_fd, F_WRLCK, kLockByte, 1, false))
            return true;
    }
    return false;
}

QtSharedMemory::LockOutcome QtSharedMemory::waitLock(qint64 timeoutMs)
{
    if (!ensureMapped())
        return Gone;
    Header* h = headerAt(m_base);
    const quint32 me = myPid();
    quint32 expected = 0;
    if (h->destroyed.load())
        return Gone;
    if (h->lockWord.compare_exchange_strong(expected, me))
        return Taken;
    // A lock handed over in the next moments is taken without sleeping.
    {
        QElapsedTimer spin;
        spin.start();
        while (spin.nsecsElapsed() < kLockSpinNs) {
            cpuRelax();
            expected = 0;
            if (h->lockWord.load(std::memory_order_relaxed) == 0 && h->lockWord.compare_exchange_strong(expected, me))
                return Taken;
        }
    }
    QElapsedTimer clock;
    clock.start();
    h->lockWaiters.fetch_add(1);
    LockOutcome outcome = TimedOut;
    for (;;) {
        if (h->destroyed.load()) {
            outcome = Gone;
            break;
        }
        quint32 owner = h->lockWord.load();
        if (owner == 0) {
            if (h->lockWord.compare_exchange_strong(owner, me)) {
                outcome = Taken;
                break;
            }
            continue;
        }
        qint64 slice = kLockSliceMs;
        if (timeoutMs >= 0) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                break;
            slice = qMin(slice, left);
        }
        if (futexWait(&h->lockWord, owner, slice) == -1 && errno == ETIMEDOUT) {
            // A holder that died never lets go: its lock passes to a waiter.
            if (h->lockWord.load() == owner && !processAlive(owner)
                && h->lockWord.compare_exchange_strong(owner, me)) {
                m_recovered = true;
                outcome = Taken;
                break;
            }
        }
    }
    h->lockWaiters.fetch_sub(1);
    return outcome;
}

bool QtSharedMemory::unlock()
{
    if (m_lockCount <= 0)
        return setError(QStringLiteral("QtSharedMemory::unlock: %1 is not locked").arg(m_key));
    if (--m_lockCount > 0)
        return true;
    if (m_streamed) {
        if (m_fd >= 0)
            fileLock(m_fd, F_UNLCK, kLockByte, 1, false);
        return true;
    }
    if (!m_base)
        return true;
    Header* h = headerAt(m_base);
    h->lockWord.store(0);
    if (h->lockWaiters.load() > 0)
        futexWake(&h->lockWord, 1);
    return true;
}

bool QtSharedMemory::attach(AccessMode)
{
    if (m_attached)
        return setError(QStringLiteral("QtSharedMemory::attach: %1 is already attached").arg(m_key));
    if (!openExisting(true))
        return false;
    for (int i = 0; i < kSlots; ++i) {
        if (fileLock(m_fd, F_WRLCK, kSlotBase + i, 1, false)) {
            m_slot = i;
            m_attached = true;
            return true;
        }
    }
    return setError(QStringLiteral("QtSharedMemory::attach: %1 has too many attachments").arg(m_key));
}

bool QtSharedMemory::detach()
{
    if (!m_attached)
        return setError(QStringLiteral("QtSharedMemory::detach: %1 is not attached").arg(m_key));
    fileLock(m_fd, F_UNLCK, kSlotBase + m_slot, 1, false);
    m_slot = -1;
    m_attached = false;
    return true;
}

int QtSharedMemory::size() const
{
    return m_attached ? int(m_dataSize) : 0;
}

void* QtSharedMemory::data()
{
    return m_attached && ensureMapped() ? static_cast<char*>(m_base) + kDataOffset : nullptr;
}

const void* QtSharedMemory::constData() const
{
    return m_attached && ensureMapped() ? static_cast<const char*>(m_base) + kDataOffset : nullptr;
}

QByteArray QtSharedMemory::readAll() const
{
    if (!m_attached)
        return QByteArray();
    if (m_base)
        return QByteArray(static_cast<const char*>(m_base) + kDataOffset, int(m_dataSize));
    QByteArray bytes(int(m_dataSize), Qt::Uninitialized);
    if (::pread(m_fd, bytes.data(), size_t(bytes.size()), kDataOffset) != ssize_t(bytes.size()))
        return QByteArray();
    return bytes;
}

bool QtSharedMemory::write(const QByteArray& bytes)
{
    if (!m_attached || bytes.size() > m_dataSize)
        return false;
    if (m_base) {
        std::memcpy(static_cast<char*>(m_base) + kDataOffset, bytes.constData(), size_t(bytes.size()));
        return true;
    }
    return ::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), kDataOffset) == ssize_t(bytes.size());
}

int QtSharedMemory::numAttachments()
{
    int fd = m_fd;
    bool temporary = false;
    if (fd < 0) {
        fd = ::shm_open(m_name.constData(), O_RDWR, 0);
        if (fd < 0)
            return 0;
        temporary = true;
    }
    // Every other object's attachment shows as a lock on its slot; this
    // object's own is not seen from its own file description.
    // The kernel reports one of the locks in a range, not the first: each
    // one found splits its range in two that are searched in turn.
    int count = m_attached ? 1 : 0;
    QList<QPair<off_t, off_t>> ranges{{kSlotBase, kSlotBase + kSlots}};
    while (!ranges.isEmpty()) {
        const auto [start, end] = ranges.takeLast();
        if (start >= end)
            continue;
        const off_t held = firstLockHeld(fd, start, end - start);
        if (held < start || held >= end)
            continue;
        ++count;
        ranges.append({start, held});
        ranges.append({held + 1, end});
    }
    if (temporary)
        ::close(fd);
    return count;
}

bool QtSharedMemory::destroy(DestroyMode mode)
{
    if (mode == Force) {
        if (m_fd < 0) {
            const int fd = ::shm_open(m_name.constData(), O_RDWR, 0);
            if (fd < 0)
                return setError(QStringLiteral("QtSharedMemory::destroy: %1 does not exist").arg(m_key));
            struct stat st;
            if (::fstat(fd, &st) == 0 && ownedByMe(st) && st.st_nlink > 0) {
                markDestroyedAt(fd, st);
                ::shm_unlink(m_name.constData());
            }
            ::close(fd);
            return true;
        }
        struct stat st;
        const bool linked = ::fstat(m_fd, &st) == 0 && st.st_nlink > 0;
        markDestroyed();
        if (linked)
            ::shm_unlink(m_name.constData());
        closeMapping();
        return true;
    }
    if (m_fd < 0)
        return setError(QStringLiteral("QtSharedMemory::destroy: %1 is not held by this object").arg(m_key));
    // The lock first, so nobody is inside the data when the last hold ends.
    const bool locked = m_lockCount > 0 || lock();
    if (m_attached)
        detach();
    endHold();
    if (locked) {
        m_lockCount = 1;
        unlock();
    }
    closeMapping();
    return true;
}

quint32 QtSharedMemory::sequence()
{
    return ensureMapped() ? headerAt(m_base)->sequence.load() : 0;
}

void QtSharedMemory::notify()
{
    if (!ensureMapped())
        return;
    Header* h = headerAt(m_base);
    h->sequence.fetch_add(1);
    if (h->sequenceWaiters.load() > 0)
        futexWake(&h->sequence, INT_MAX);
}

bool QtSharedMemory::waitForNotify(quint32 seen, int timeoutMs, int spinMicroseconds)
{
    if (!ensureMapped())
        return false;
    Header* h = headerAt(m_base);
    QElapsedTimer clock;
    clock.start();
    if (spinMicroseconds > 0) {
        const qint64 limit = qint64(qMin(spinMicroseconds, timeoutMs < 0 ? spinMicroseconds : timeoutMs * 1000)) * 1000;
        while (h->sequence.load(std::memory_order_acquire) == seen && !h->destroyed.load(std::memory_order_relaxed)
               && clock.nsecsElapsed() < limit)
            cpuRelax();
        if (h->sequence.load() != seen)
            return true;
    }
    h->sequenceWaiters.fetch_add(1);
    while (h->sequence.load() == seen && !h->destroyed.load()) {
        qint64 wait = -1;
        if (timeoutMs >= 0) {
            wait = timeoutMs - clock.elapsed();
            if (wait <= 0)
                break;
        }
        futexWait(&h->sequence, seen, wait);
    }
    h->sequenceWaiters.fetch_sub(1);
    return h->sequence.load() != seen;
}

int QtSharedMemory::removeStaleSegments()
{
    const QString prefix = QStringLiteral("parlance-%1-").arg(::geteuid());
    const QStringList names = QDir(QStringLiteral("/dev/shm")).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        const QByteArray systemName = '/' + name.toLatin1();
        struct stat st;
        if (::stat(("/dev/shm/" + name.toLatin1()).constData(), &st) != 0 || !ownedByMe(st))
            continue;
        if (look(systemName) == Found::Absent)
            ++removed;
    }
    return removed;
}

#pragma once
#include <QString>
#include <QtGlobal>

// A named shared-memory segment that every process of the same user can
// reach by its key: the stand-in of the shared-memory segment component the
// bridge was written against, over POSIX shared memory (shm_open, mmap).
//
// - create(size) makes a new segment of exactly that many bytes; it fails
//   when one of that key exists.
// - The segment lives as long as some object that created or attached it
//   still holds it: neither destroyed nor deleted. Detaching keeps the hold.
//   A process that dies lets go of its holds (the kernel drops its file
//   locks), so a crashed program's segments are seen as gone.
// - lock()/unlock() is one lock for the key, shared by all processes and
//   counted per object (an object may lock again). It belongs to the
//   process, not the thread: any thread of the locking process may unlock.
//   A holder that dies loses it: the next waiter takes it over. A wait ends
//   when the segment is destroyed; lock(ms) bounds it.
// - notify()/waitForNotify() let one side wake another that waits for a
//   change of the data (a sequence number beside the lock), so hand-offs
//   take microseconds instead of polling.
// - destroy() ends this object's hold (the segment vanishes with the last
//   hold) after taking the lock; destroy(Force) removes the segment for
//   everybody at once and wakes every waiter, whose waits then fail.
// - Names are per user and per session ("/parlance-<uid>-<hash of the
//   runtime folder and the key>") and owner-only (0600); a segment of that
//   name that belongs to another user, or that others may read, is refused.
class QtSharedMemory
{
public:
    enum AccessMode { ReadOnly, ReadWrite };
    enum DestroyMode { Default, Force };
    // How a segment is reached: Mapped into each process (data(), the
    // futex lock and the change sequence), or Streamed: copied in and out
    // with readAll()/write() and locked with a file lock, never mapped, for
    // a segment that lives for one copy in and one copy out. The bridge
    // uses neither form per call any more: its request and response
    // segments are mapped once per connection and reused from call to call,
    // so nothing in the suite makes a streamed segment today.
    enum Kind { Mapped, Streamed };

    explicit QtSharedMemory(const QString& key);
    ~QtSharedMemory();
    QtSharedMemory(const QtSharedMemory&) = delete;
    QtSharedMemory& operator=(const QtSharedMemory&) = delete;

    QString key() const { return m_key; }

    bool create(int size, Kind kind = Mapped);
    bool exists();

    // Waits as long as it takes; false when the segment does not exist or
    // is destroyed while waiting.
    bool lock();
    // Waits at most timeoutMs milliseconds.
    bool lock(int timeoutMs);
    bool unlock();
    bool isLocked() const { return m_lockCount > 0; }
    // The process that holds the lock (0 when free or unknown).
    qint64 lockOwner() const;
    // Whether the latest lock was taken over from a process that had died
    // holding it.
    bool lockWasRecovered() const { return m_recovered; }

    bool attach(AccessMode mode = ReadWrite);
    bool detach();
    bool isAttached() const { return m_attached; }
    // Size given at creation (after attach, else 0).
    int size() const;
    void* data();
    const void* constData() const;
    // The whole data, and a copy into it from its start (after attach).
    QByteArray readAll() const;
    bool write(const QByteArray& bytes);
    bool isStreamed() const { return m_streamed; }

    // Objects in all processes that have the segment attached.
    int numAttachments();

    bool destroy(DestroyMode mode = Default);
    QString errorString() const { return m_error; }

    // The change sequence: read it while holding the lock, let the lock go,
    // and waitForNotify() returns once another side has called notify()
    // (or at once if it already has), or after timeoutMs; true when the
    // sequence moved. notify() is called after a change, with the lock held.
    // spinMicroseconds: how long to watch the sequence (without sleeping)
    // before going to sleep; an answer expected within that time is then
    // taken without the delay of waking a sleeping thread.
    quint32 sequence();
    void notify();
    bool waitForNotify(quint32 seen, int timeoutMs, int spinMicroseconds = 0);

    // Removes every segment of this user that no object holds any more
    // (left behind by processes that died); returns how many went.
    static int removeStaleSegments();
    // Whether a process of this id is alive.
    static bool processAlive(qint64 pid);
    // The name the segment of a key has in the system.
    static QString systemName(const QString& key);

private:
    enum LockOutcome { Taken, TimedOut, Gone };

    bool openExisting(bool requireHolder);
    bool ensureMapped() const;
    bool fileLockFor(int timeoutMs);
    bool mapFd(int fd, qint64 total);
    void closeMapping();
    bool takeHold();
    void endHold();
    bool otherHolders() const;
    LockOutcome waitLock(qint64 deadlineMs);
    bool destroyed() const;
    void markDestroyed();
    bool setError(const QString& text);

    QString m_key;
    QByteArray m_name;
    int m_fd = -1;
    mutable void* m_base = nullptr;
    mutable qint64 m_mappedSize = 0;
    qint64 m_dataSize = 0;
    bool m_streamed = false;
    bool m_holder = false;
    bool m_attached = false;
    int m_slot = -1;
    int m_lockCount = 0;
    bool m_recovered = false;
    QString m_error;
};

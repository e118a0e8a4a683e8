#pragma once
#include <QFile>

// A file with an advisory whole-file lock that other processes see: shared
// (read) or exclusive (write), blocking or not. Backed by flock(2), so two
// opens of the same file conflict even inside one process, and the lock
// disappears with the process that held it (a crashed program never leaves
// a stale lock behind).
class WLockedFile : public QFile
{
    Q_OBJECT
public:
    enum LockMode { NoLock = 0, ReadLock, WriteLock };

    WLockedFile();
    explicit WLockedFile(const QString& name);
    ~WLockedFile() override;

    // The file must be open. Returns false when the lock is not granted
    // (at once when block is false) or the file is not open.
    bool lock(LockMode mode, bool block = true);
    bool unlock();
    bool isLocked() const { return m_mode != NoLock; }
    LockMode lockMode() const { return m_mode; }

    // Closing releases the lock.
    void close() override;

private:
    LockMode m_mode = NoLock;
};

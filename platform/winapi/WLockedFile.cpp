/*
 * Keeps m_mode in step with the flock(2) lock held on the file's own handle, so that asking again
 * for the mode already held needs no system call and a release comes before the handle is closed.
 */
#include "WLockedFile.h"

#include <cerrno>
#include <sys/file.h>

WLockedFile::WLockedFile() = default;

WLockedFile::WLockedFile(const QString& name)
    : QFile(name)
{
}

WLockedFile::~WLockedFile()
{
    if (isOpen())
        unlock();
}

bool WLockedFile::lock(LockMode mode, bool block)
{
    if (!isOpen() || mode == NoLock)
        return mode == NoLock ? unlock() : false;
    if (m_mode == mode)
        return true;
    int op = (mode == ReadLock) ? LOCK_SH : LOCK_EX;
    if (!block)
        op |= LOCK_NB;
    int rc;
    // A signal can interrupt a blocking flock() with EINTR, which is not a refusal, so the call is
    // repeated.
    do {
        rc = ::flock(handle(), op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return false;
    m_mode = mode;
    return true;
}

bool WLockedFile::unlock()
{
    if (!isOpen())
        return false;
    if (m_mode == NoLock)
        return true;
    if (::flock(handle(), LOCK_UN) != 0)
        return false;
    m_mode = NoLock;
    return true;
}

void WLockedFile::close()
{
    if (isOpen())
        unlock();
    m_mode = NoLock;
    QFile::close();
}

// The meta-object code of this class, compiled with it.
#include "moc_WLockedFile.cpp"

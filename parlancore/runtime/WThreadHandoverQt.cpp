// ThreadSanitizer builds only: Qt's locks and thread ends made visible to
// the checker.
//
// Debian's Qt is not built with ThreadSanitizer. QMutex tells the checker of
// itself (its lock and unlock are inline, annotated in Qt's headers), but
// QRecursiveMutex, QReadWriteLock and QSemaphore synchronise inside Qt where
// the checker cannot see, QWaitCondition::wait lets go of its mutex and takes
// it again there too, and QThread::wait learns that a thread has ended under
// Qt's own lock. Everything our code keeps behind such a lock, or reads once
// a thread is waited for, would show as a race, and a mutex waited on as
// locked twice. Our calls into these functions go through the library's
// symbol table, so this file, linked into the core library that every test
// and program loads before Qt, puts itself in front of each: it calls Qt's
// own function and tells the checker of the acquire or release, with the
// lock's (or the thread's) address as its key.
//
// A read lock is told as an acquire and its unlock as a release: readers are
// then ordered among themselves, which can only hide a race between two
// readers that both write (a fault no lock would stop either).
//
// Qt's own libraries and plugins call QWaitCondition::wait through the symbol
// table too (a QFileSystemModel's gatherer thread does), so they reach this
// file's wait as well. Their QMutex was locked by Qt's inline lock compiled
// without the checker, which therefore never saw it locked: told of the
// unlock inside the wait it would report an unlock of an unlocked mutex. So
// the wait tells the checker of the mutex's unlock and relock only when its
// caller was compiled with the checker (its module links the checker's
// runtime), as every QMutex lock in our code is.
#include "WThreadHandover.h"

#ifdef W_HANDOVER_TSAN

#include <QDeadlineTimer>
#include <QFutureInterfaceBase>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/tsan_interface.h>

namespace {
// Qt's own definition of a function this file stands in front of.
template <typename Function>
Function qtOwn(const char* name)
{
    void* found = dlvsym(RTLD_NEXT, name, "Qt_6");
    if (!found)
        found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "thread handover: Qt's %s was not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

void acquired(const void* lock) { W_HANDOVER_ACQUIRE(lock); }
void releasing(const void* lock) { W_HANDOVER_RELEASE(lock); }

// Whether the code at this address was compiled with the checker: its
// module (program or library) names the checker's runtime among the
// libraries it needs. Debian's Qt and its plugins do not.
bool compiledWithChecker(const void* code)
{
    Dl_info info;
    link_map* module = nullptr;
    if (!dladdr1(code, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) || !module || !module->l_ld)
        return false;
    ElfW(Addr) strings = 0;
    for (const ElfW(Dyn)* entry = module->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB)
            strings = entry->d_un.d_ptr;
    }
    if (!strings)
        return false;
    // The loader has usually moved the address to where the module lies;
    // otherwise it is still relative to the module.
    if (strings < module->l_addr)
        strings += module->l_addr;
    for (const ElfW(Dyn)* entry = module->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_NEEDED
            && std::strstr(reinterpret_cast<const char*>(strings + entry->d_un.d_val), "libtsan") != nullptr)
            return true;
    }
    return false;
}

// A QMutex is known to the checker as a mutex: a wait unlocks and relocks
// it, as the checker is told here (as Qt's inline unlock and lock tell it),
// when the caller's lock was told to it at all (see the top of the file).
void mutexLetGo(QMutex* mutex, bool told)
{
    if (!told)
        return;
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
}
void mutexTaken(QMutex* mutex, bool told)
{
    if (!told)
        return;
    __tsan_mutex_pre_lock(mutex, 0);
    __tsan_mutex_post_lock(mutex, 0, 0);
}
} // namespace

bool QRecursiveMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto own = qtOwn<bool (*)(QRecursiveMutex*, int)>("_ZN15QRecursiveMutex7tryLockEi");
    const bool locked = own(this, timeout);
    if (locked)
        acquired(this);
    return locked;
}

void QRecursiveMutex::unlock() noexcept
{
    static const auto own = qtOwn<void (*)(QRecursiveMutex*)>("_ZN15QRecursiveMutex6unlockEv");
    releasing(this);
    own(this);
}

void QReadWriteLock::lockForRead()
{
    static const auto own = qtOwn<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock11lockForReadEv");
    own(this);
    acquired(this);
}

bool QReadWriteLock::tryLockForRead()
{
    static const auto own = qtOwn<bool (*)(QReadWriteLock*)>("_ZN14QReadWriteLock14tryLockForReadEv");
    const bool locked = own(this);
    if (locked)
        acquired(this);
    return locked;
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    static const auto own = qtOwn<bool (*)(QReadWriteLock*, int)>("_ZN14QReadWriteLock14tryLockForReadEi");
    const bool locked = own(this, timeout);
    if (locked)
        acquired(this);
    return locked;
}

void QReadWriteLock::lockForWrite()
{
    static const auto own = qtOwn<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock12lockForWriteEv");
    own(this);
    acquired(this);
}

bool QReadWriteLock::tryLockForWrite()
{
    static const auto own = qtOwn<bool (*)(QReadWriteLock*)>("_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool locked = own(this);
    if (locked)
        acquired(this);
    return locked;
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    static const auto own = qtOwn<bool (*)(QReadWriteLock*, int)>("_ZN14QReadWriteLock15tryLockForWriteEi");
    const bool locked = own(this, timeout);
    if (locked)
        acquired(this);
    return locked;
}

void QReadWriteLock::unlock()
{
    static const auto own = qtOwn<void (*)(QReadWriteLock*)>("_ZN14QReadWriteLock6unlockEv");
    releasing(this);
    own(this);
}

void QSemaphore::acquire(int n)
{
    static const auto own = qtOwn<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7acquireEi");
    own(this, n);
    acquired(this);
}

bool QSemaphore::tryAcquire(int n)
{
    static const auto own = qtOwn<bool (*)(QSemaphore*, int)>("_ZN10QSemaphore10tryAcquireEi");
    const bool taken = own(this, n);
    if (taken)
        acquired(this);
    return taken;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    static const auto own = qtOwn<bool (*)(QSemaphore*, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    const bool taken = own(this, n, timeout);
    if (taken)
        acquired(this);
    return taken;
}

void QSemaphore::release(int n)
{
    static const auto own = qtOwn<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7releaseEi");
    releasing(this);
    own(this, n);
}

// A wait lets go of the lock and takes it again inside Qt; a wake orders
// what the waker did before the waiter's return.
bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline)
{
    static const auto own =
        qtOwn<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    const bool told = compiledWithChecker(__builtin_return_address(0));
    mutexLetGo(mutex, told);
    const bool woken = own(this, mutex, deadline);
    acquired(this);
    mutexTaken(mutex, told);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, unsigned long time)
{
    static const auto own =
        qtOwn<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    const bool told = compiledWithChecker(__builtin_return_address(0));
    mutexLetGo(mutex, told);
    const bool woken = own(this, mutex, time);
    acquired(this);
    mutexTaken(mutex, told);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock* lock, QDeadlineTimer deadline)
{
    static const auto own = qtOwn<bool (*)(QWaitCondition*, QReadWriteLock*, QDeadlineTimer)>(
        "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    releasing(lock);
    const bool woken = own(this, lock, deadline);
    acquired(this);
    acquired(lock);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock* lock, unsigned long time)
{
    static const auto own = qtOwn<bool (*)(QWaitCondition*, QReadWriteLock*, unsigned long)>(
        "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    releasing(lock);
    const bool woken = own(this, lock, time);
    acquired(this);
    acquired(lock);
    return woken;
}

void QWaitCondition::wakeOne()
{
    static const auto own = qtOwn<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeOneEv");
    releasing(this);
    own(this);
}

void QWaitCondition::wakeAll()
{
    static const auto own = qtOwn<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeAllEv");
    releasing(this);
    own(this);
}

// A thread's end is handed over to whoever waits for it: told in the thread
// as it finishes (finished() is emitted there, after run() and before Qt
// marks the thread ended), taken by a wait that saw it end.
void QThread::start(Priority priority)
{
    static const auto own = qtOwn<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    static const char* const told = "parlanceHandoverAtFinish";
    if (!property(told).toBool()) {
        setProperty(told, true);
        QObject::connect(this, &QThread::finished, [this] { W_HANDOVER_RELEASE(this); });
    }
    own(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto own = qtOwn<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = own(this, deadline);
    if (ended)
        acquired(this);
    return ended;
}

// A task's result is handed to whoever waits for its future. Every future
// shares one key: only tests run tasks through futures, and a waiter then
// also sees what other tasks did before they finished.
namespace {
char s_futures;
} // namespace

void QFutureInterfaceBase::reportFinished()
{
    static const auto own = qtOwn<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase14reportFinishedEv");
    releasing(&s_futures);
    own(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    static const auto own = qtOwn<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase15waitForFinishedEv");
    own(this);
    acquired(&s_futures);
}

void QFutureInterfaceBase::waitForResult(int resultIndex)
{
    static const auto own = qtOwn<void (*)(QFutureInterfaceBase*, int)>("_ZN20QFutureInterfaceBase13waitForResultEi");
    own(this, resultIndex);
    acquired(&s_futures);
}

#endif

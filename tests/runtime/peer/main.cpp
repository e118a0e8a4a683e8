// A program that uses Qt's threads and locks without the core library, as
// the page-layout program and the small tools do: one thread hands data to
// another through a wait condition, a read-write lock, a semaphore and its
// own end, and the program prints "handed over" when all arrived. Under
// ThreadSanitizer these hand-overs are made inside Qt, where the checker
// cannot see them: without the stand-in that tells it of Qt's locks it takes
// the mutex for held through the wait ("double lock") and the count read
// after the thread's end for a race, and stops the program.
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <cstdio>

namespace {
struct Shared
{
    QMutex lock;
    QWaitCondition wake;
    QReadWriteLock guard;
    QSemaphore placed;
    bool waiting = false;
    bool go = false;
    int written = 0;
    int read = 0;
    int counted = 0;
};

// A thread of its own class, not QThread::create(): that runs its function
// inside a call-once, whose calls the checker does not watch in these runs.
class Other : public QThread
{
public:
    explicit Other(Shared& shared)
        : m_shared(shared)
    {
    }

protected:
    void run() override
    {
        {
            // Waits on a mutex the main thread then takes.
            QMutexLocker locker(&m_shared.lock);
            m_shared.waiting = true;
            m_shared.wake.wakeAll();
            while (!m_shared.go)
                m_shared.wake.wait(&m_shared.lock);
        }
        {
            // Reads what the main thread wrote under the write lock.
            QReadLocker reader(&m_shared.guard);
            m_shared.read = m_shared.written;
        }
        // Hands its count over through a semaphore and its own end.
        m_shared.counted = 1;
        m_shared.placed.release();
        m_shared.counted = 2;
    }

private:
    Shared& m_shared;
};
} // namespace

int main()
{
    Shared shared;
    Other other(shared);
    other.start();
    {
        QWriteLocker writer(&shared.guard);
        shared.written = 42;
    }
    {
        QMutexLocker locker(&shared.lock);
        while (!shared.waiting)
            shared.wake.wait(&shared.lock);
        shared.go = true;
        shared.wake.wakeAll();
    }
    shared.placed.acquire();
    if (!other.wait(QDeadlineTimer(QDeadlineTimer::Forever)))
        return 1;
    if (shared.read != 42 || shared.counted != 2) {
        std::printf("read %d, counted %d\n", shared.read, shared.counted);
        return 1;
    }
    std::printf("handed over\n");
    return 0;
}

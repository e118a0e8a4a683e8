#include "WCallStack.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// The record. Slot 0 stands for the depth counter, so the first name goes
// to slot 1 and the array grows when the counter reaches its size.
//
// Only the GUI thread writes names and the counter. An exception built on
// a worker thread reads them: the names and the counter are atomics (reads
// may see a stack that is changing, never a torn pointer), and the array is
// only replaced while the growth mutex is held, which the reader holds while
// it copies, so it never reads freed storage.
struct Record
{
    std::unique_ptr<std::atomic<const char*>[]> names;
    std::atomic<int> size{0};
    std::atomic<int> counter{1};
    QMutex growth;

    // Snapshot and its hold, shared by every thread.
    QMutex snapshotLock;
    std::vector<const char*> snapshot; // outermost first, no counter slot
    std::atomic<int> hold{0};

    Record()
    {
        names.reset(new std::atomic<const char*>[WCallStack::InitialSlots]);
        for (int i = 0; i < WCallStack::InitialSlots; ++i)
            names[i].store(nullptr, std::memory_order_relaxed);
        size.store(WCallStack::InitialSlots);
    }
};

Record& record()
{
    // Created on first use and kept until the process ends, so that code
    // running in static destructors can still trace.
    static Record* r = new Record;
    return *r;
}

std::atomic<Qt::HANDLE> s_mainThread{nullptr};

bool onMainThread()
{
    Qt::HANDLE main = s_mainThread.load(std::memory_order_relaxed);
    return main && main == QThread::currentThreadId();
}

} // namespace

void WCallStack::push(const char* qualifiedName)
{
    if (!onMainThread())
        return;
    Record& r = record();
    int c = r.counter.load(std::memory_order_relaxed);
    if (c >= r.size.load(std::memory_order_relaxed)) {
        QMutexLocker lock(&r.growth);
        const int oldSize = r.size.load(std::memory_order_relaxed);
        const int newSize = oldSize + GrowSlots;
        std::unique_ptr<std::atomic<const char*>[]> grown(new std::atomic<const char*>[newSize]);
        for (int i = 0; i < oldSize; ++i)
            grown[i].store(r.names[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
        for (int i = oldSize; i < newSize; ++i)
            grown[i].store(nullptr, std::memory_order_relaxed);
        r.names = std::move(grown);
        r.size.store(newSize, std::memory_order_relaxed);
    }
    r.names[c].store(qualifiedName, std::memory_order_relaxed);
    r.counter.store(c + 1, std::memory_order_release);
}

void WCallStack::pop()
{
    if (!onMainThread())
        return;
    Record& r = record();
    int c = r.counter.load(std::memory_order_relaxed);
    // A pop without its push (a guard made before the application object
    // existed) must not corrupt the record.
    if (c > 1)
        r.counter.store(c - 1, std::memory_order_release);
}

int WCallStack::depth()
{
    return record().counter.load(std::memory_order_acquire) - 1;
}

int WCallStack::capacity()
{
    return record().size.load(std::memory_order_acquire);
}

void WCallStack::takeSnapshot()
{
    Record& r = record();
    QMutexLocker snap(&r.snapshotLock);
    if (r.hold.load() == 0) {
        QMutexLocker lock(&r.growth);
        const int size = r.size.load(std::memory_order_acquire);
        int c = r.counter.load(std::memory_order_acquire);
        if (c > size)
            c = size;
        std::vector<const char*> copy;
        copy.reserve(c > 1 ? c - 1 : 0);
        for (int i = 1; i < c; ++i)
            copy.push_back(r.names[i].load(std::memory_order_relaxed));
        r.snapshot.swap(copy);
    }
    r.hold.store(SnapshotHold);
}

QString WCallStack::snapshotText()
{
    Record& r = record();
    QMutexLocker snap(&r.snapshotLock);
    QString text;
    for (auto it = r.snapshot.rbegin(); it != r.snapshot.rend(); ++it) {
        text += QString::fromUtf8(*it ? *it : "?");
        text += QLatin1Char('\n');
    }
    return text;
}

void WCallStack::releaseHoldStep()
{
    std::atomic<int>& hold = record().hold;
    int h = hold.load(std::memory_order_relaxed);
    while (h > 0 && !hold.compare_exchange_weak(h, h - 1, std::memory_order_relaxed)) {
    }
}

int WCallStack::holdCounter()
{
    return record().hold.load();
}

QStringList WCallStack::currentNames()
{
    Record& r = record();
    QMutexLocker lock(&r.growth);
    QStringList names;
    const int c = qMin(r.counter.load(std::memory_order_acquire), r.size.load());
    for (int i = 1; i < c; ++i) {
        const char* n = r.names[i].load(std::memory_order_relaxed);
        names << QString::fromUtf8(n ? n : "?");
    }
    return names;
}

void WCallStack::resetSnapshot()
{
    Record& r = record();
    QMutexLocker snap(&r.snapshotLock);
    r.snapshot.clear();
    r.hold.store(0);
}

void WCallStack::setMainThread(Qt::HANDLE threadId)
{
    s_mainThread.store(threadId);
}

Qt::HANDLE WCallStack::mainThread()
{
    return s_mainThread.load();
}

#include "WThumbnailWorkerThread.h"

#include "WGraphicBrowserItemDelegate.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

WThumbnailWorkerThread::WThumbnailWorkerThread(const QSize& size)
    : m_size(size)
{
}

WThumbnailWorkerThread::~WThumbnailWorkerThread()
{
    finish();
    delete m_mailbox.fetchAndStoreAcquire(nullptr);
}

void WThumbnailWorkerThread::finish()
{
    m_quit.storeRelease(1);
    halt();
    m_wake.release();
    if (m_started)
        wait();
}

void WThumbnailWorkerThread::launch()
{
    if (m_started)
        return;
    m_started = true;
    QThread::start(QThread::InheritPriority);
}

void WThumbnailWorkerThread::start(WGraphicBrowserItemDelegate* delegate, const QStringList& paths)
{
    if (delegate != m_delegate.data()) {
        disconnect(m_delivery);
        m_delegate = delegate;
        // Queued to the delegate's thread: only that thread touches the
        // cache, and a deleted delegate drops what was still on its way.
        if (delegate)
            m_delivery = connect(this, &WThumbnailWorkerThread::made, delegate,
                                 [delegate](const QString& path, const QImage& image) {
                                     delegate->insertIntoCache(path, image);
                                 });
    }
    m_given = paths;
    // A list the worker never took is simply replaced.
    delete m_mailbox.fetchAndStoreOrdered(new QStringList(paths));
    m_halt.storeRelease(0);
    m_busy.storeRelease(1);
    if (!m_started) {
        m_started = true;
        QThread::start(QThread::InheritPriority);
    } else {
        m_wake.release();
    }
}

bool WThumbnailWorkerThread::hasWork() const
{
    if (m_halt.loadAcquire())
        return false;
    // A list still in the mailbox is the one last given (start() puts
    // both there together); the list itself is not looked into, as the
    // worker may be taking it out and freeing it at this very moment.
    return (m_mailbox.loadAcquire() && !m_given.isEmpty()) || m_remaining.loadAcquire() > 0;
}

void WThumbnailWorkerThread::run()
{
#ifdef Q_OS_LINUX
    // Six busy renderers must not take the CPU from the GUI thread that
    // paints their results: each worker runs at a lower scheduling
    // priority (Linux gives every thread its own nice value; the toolkit's
    // thread priorities do nothing for ordinary threads there).
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
    QStringList list;
    int next = 0;
    bool rendered = false;
    // The picture rendered last since the worker woke up.
    QString lastRendered;
    while (!m_quit.loadAcquire()) {
        // Busy before the list leaves the mailbox: isBusy() never reads
        // false while a list passes from the one to the other.
        if (m_mailbox.loadAcquire())
            m_busy.storeRelease(1);
        if (QStringList* fresh = m_mailbox.fetchAndStoreOrdered(nullptr)) {
            list = std::move(*fresh);
            delete fresh;
            // A list handed in while a picture was being rendered may
            // name it again: it was not in the cache yet, but its
            // thumbnail is on its way now.
            if (!lastRendered.isEmpty())
                list.removeOne(lastRendered);
            next = 0;
            m_busy.storeRelease(1);
            m_remaining.storeRelease(int(list.size()));
        }
        if (m_halt.loadAcquire() || next >= list.size()) {
            list.clear();
            next = 0;
            m_remaining.storeRelease(0);
            m_busy.storeRelease(0);
            // A list that came in meanwhile is taken at once.
            if (m_mailbox.loadAcquire() && !m_halt.loadAcquire())
                continue;
            if (rendered)
                emit idle();
            rendered = false;
            lastRendered.clear();
            m_wake.acquire();
            continue;
        }
        const QString path = list.at(next++);
        rendered = true;
        m_remaining.storeRelease(int(list.size()) - next);
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const bool ok = WGraphicBrowserItemDelegate::drawImageFromFile(path, image);
        emit made(path, ok ? image : QImage());
        lastRendered = path;
        emit done();
    }
}

#include "moc_WThumbnailWorkerThread.cpp"

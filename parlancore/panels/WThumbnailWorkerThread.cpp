#include "WThumbnailWorkerThread.h"

#include "WGraphicBrowserItemDelegate.h"

#include <QImage>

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
    halt();
    wait();
}

void WThumbnailWorkerThread::start(WGraphicBrowserItemDelegate* delegate, const QStringList& paths)
{
    {
        QMutexLocker lock(&m_mutex);
        m_delegate = delegate;
        m_paths = paths;
        m_next = 0;
        m_halt.storeRelease(0);
    }
    if (!isRunning())
        QThread::start(QThread::InheritPriority);
}

QStringList WThumbnailWorkerThread::paths() const
{
    QMutexLocker lock(&m_mutex);
    return m_paths;
}

bool WThumbnailWorkerThread::hasWork() const
{
    QMutexLocker lock(&m_mutex);
    return !m_halt.loadAcquire() && m_next < m_paths.size();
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
    for (;;) {
        QString path;
        WGraphicBrowserItemDelegate* delegate = nullptr;
        {
            QMutexLocker lock(&m_mutex);
            if (m_halt.loadAcquire() || m_next >= m_paths.size())
                return;
            path = m_paths.at(m_next++);
            // The GUI thread deletes the delegate only after stopping and
            // waiting for every worker, so the pointer cannot go while in use.
            delegate = m_delegate.data();
        }
        if (!delegate)
            return;
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const bool ok = WGraphicBrowserItemDelegate::drawImageFromFile(path, image);
        delegate->insertIntoCache(path, ok ? image : QImage());
        emit done();
    }
}

#include "moc_WThumbnailWorkerThread.cpp"

#include "WThumbnailWorkerThread.h"

#include "WGraphicBrowserItemDelegate.h"

#include <QImage>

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
    m_delegate = delegate;
    m_paths = paths;
    m_halt.storeRelease(0);
    QThread::start(QThread::InheritPriority);
}

void WThumbnailWorkerThread::run()
{
    for (const QString& path : std::as_const(m_paths)) {
        // The GUI thread deletes the delegate only after stopping and
        // waiting for every worker, so the pointer cannot go while in use.
        WGraphicBrowserItemDelegate* delegate = m_delegate.data();
        if (m_halt.loadAcquire() || !delegate)
            return;
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const bool ok = WGraphicBrowserItemDelegate::drawImageFromFile(path, image);
        delegate->insertIntoCache(path, ok ? image : QImage());
        emit done();
    }
}

#include "moc_WThumbnailWorkerThread.cpp"

#include "WThreadedGraphicThumbnailView.h"

#include "WGraphicBrowserItemDelegate.h"
#include "WThumbnailWorkerThread.h"

#include <QTimer>

WThreadedGraphicThumbnailView::WThreadedGraphicThumbnailView(QWidget* parent)
    : WGraphicThumbnailView(parent)
{
}

WThreadedGraphicThumbnailView::~WThreadedGraphicThumbnailView()
{
    killWorkers();
}

void WThreadedGraphicThumbnailView::createWorkers()
{
    killWorkers();
    if (auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate())) {
        disconnect(delegate, &WGraphicBrowserItemDelegate::pixmapNotInCache, this,
                   &WThreadedGraphicThumbnailView::checkCaching);
        connect(delegate, &WGraphicBrowserItemDelegate::pixmapNotInCache, this,
                &WThreadedGraphicThumbnailView::checkCaching);
    }
    for (int i = 0; i < workerCount; ++i) {
        auto* worker = new WThumbnailWorkerThread(iconSize());
        connect(worker, &WThumbnailWorkerThread::done, this, &WThreadedGraphicThumbnailView::thumbnailMade,
                Qt::QueuedConnection);
        connect(worker, &WThumbnailWorkerThread::idle, this, &WThreadedGraphicThumbnailView::workerFinished,
                Qt::QueuedConnection);
        m_workers.append(worker);
        worker->launch();
    }
    // The workers render every thumbnail; a paint never does it itself.
    if (auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate()))
        delegate->setPaintRenderBudget(0);
}

void WThreadedGraphicThumbnailView::killWorkers()
{
    for (WThumbnailWorkerThread* worker : std::as_const(m_workers))
        worker->halt();
    while (!m_workers.isEmpty()) {
        WThumbnailWorkerThread* worker = m_workers.takeLast();
        worker->finish();
        delete worker;
    }
    if (auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate()))
        delegate->setPaintRenderBudget(WGraphicBrowserItemDelegate::defaultPaintRenderBudgetMs);
}

bool WThreadedGraphicThumbnailView::anyWorkerRunning() const
{
    // The workers' own flags: asking the threads themselves would take
    // their locks, which a finishing low-priority thread may be holding.
    for (const WThumbnailWorkerThread* worker : m_workers)
        if (worker->isBusy())
            return true;
    return false;
}

void WThreadedGraphicThumbnailView::setRootIndex(const QModelIndex& index)
{
    WGraphicThumbnailView::setRootIndex(index);
    startCaching();
}

void WThreadedGraphicThumbnailView::checkCaching()
{
    // Every missing thumbnail of a paint reports itself; one look at the
    // queues after the paint serves them all.
    if (m_checkPending)
        return;
    m_checkPending = true;
    QTimer::singleShot(0, this, [this] {
        m_checkPending = false;
        // Idle workers start again; busy ones follow the user's scrolling.
        if (!anyWorkerRunning() || firstVisibleRow() != m_queuedFrom)
            startCaching();
    });
}

int WThreadedGraphicThumbnailView::firstVisibleRow() const
{
    if (!model())
        return 0;
    // Every item is at least a thumbnail wide and high: probing at half
    // that step finds the first one in view with few look-ups (each asks
    // the view's item tree).
    const QRect area = viewport()->rect();
    const int stepX = qMax(4, iconSize().width() / 2);
    const int stepY = qMax(4, iconSize().height() / 2);
    for (int y = area.top() + 1; y < area.bottom(); y += stepY)
        for (int x = area.left() + 1; x < area.right(); x += stepX) {
            const QModelIndex index = indexAt(QPoint(x, y));
            if (index.isValid())
                return index.row();
        }
    return 0;
}

void WThreadedGraphicThumbnailView::startCaching()
{
    auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate());
    if (!model() || !delegate || m_workers.isEmpty())
        return;
    // A picture a worker has just rendered is not in the cache until its
    // thumbnail has reached this thread; it is not handed out again.
    delegate->landThumbnailsOnTheirWay();
    const int rows = model()->rowCount(rootIndex());
    const int first = rows > 0 ? qBound(0, firstVisibleRow(), rows - 1) : 0;
    m_queuedFrom = first;
    // Rendering more than the cache holds only pushes out thumbnails made
    // before; three quarters of it leaves room for those painted at once.
    const QSize side = iconSize();
    const qint64 thumbnailBytes = qMax<qint64>(1, qint64(side.width()) * side.height() * 4);
    const qint64 room = qMax<qint64>(rows > 0 ? 1 : 0, delegate->cacheLimitBytes() * 3 / 4 / thumbnailBytes);
    QList<QStringList> queues(m_workers.size());
    qint64 queued = 0;
    for (int k = 0; k < rows && queued < room; ++k) {
        const int r = (first + k) % rows;
        const QString path = model()->index(r, 0, rootIndex()).data(Qt::DecorationRole).toString();
        if (path.isEmpty() || delegate->isCached(path))
            continue;
        queues[r % m_workers.size()].append(path);
        ++queued;
    }
    for (int i = 0; i < m_workers.size(); ++i) {
        WThumbnailWorkerThread* worker = m_workers.at(i);
        if (!queues.at(i).isEmpty()) {
            worker->start(delegate, queues.at(i));
        } else if (worker->isBusy()) {
            // Its old queue is out of date: it stops after the picture in hand.
            worker->halt();
        }
    }
}

void WThreadedGraphicThumbnailView::thumbnailMade()
{
    // Six workers make many thumbnails a second; the view is painted
    // again a few times a second, not once for each of them.
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    QTimer::singleShot(repaintIntervalMs, this, [this] {
        m_repaintPending = false;
        viewport()->update();
    });
}

void WThreadedGraphicThumbnailView::workerFinished()
{
    if (anyWorkerRunning())
        return;
    viewport()->update();
}

#include "moc_WThreadedGraphicThumbnailView.cpp"

#include "WThreadedGraphicThumbnailView.h"

#include "WGraphicBrowserItemDelegate.h"
#include "WThumbnailWorkerThread.h"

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
        connect(worker, &WThumbnailWorkerThread::done, viewport(), qOverload<>(&QWidget::update),
                Qt::QueuedConnection);
        connect(worker, &QThread::finished, this, &WThreadedGraphicThumbnailView::workerFinished);
        m_workers.append(worker);
    }
}

void WThreadedGraphicThumbnailView::killWorkers()
{
    for (WThumbnailWorkerThread* worker : std::as_const(m_workers))
        worker->halt();
    while (!m_workers.isEmpty()) {
        WThumbnailWorkerThread* worker = m_workers.takeLast();
        worker->wait();
        delete worker;
    }
}

bool WThreadedGraphicThumbnailView::anyWorkerRunning() const
{
    for (const WThumbnailWorkerThread* worker : m_workers)
        if (worker->isRunning())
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
    if (!anyWorkerRunning())
        startCaching();
}

void WThreadedGraphicThumbnailView::startCaching()
{
    auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate());
    if (!model() || !delegate || m_workers.isEmpty())
        return;
    for (WThumbnailWorkerThread* worker : std::as_const(m_workers))
        worker->halt();
    for (WThumbnailWorkerThread* worker : std::as_const(m_workers))
        worker->wait();
    QList<QStringList> queues(m_workers.size());
    const int rows = model()->rowCount(rootIndex());
    for (int r = 0; r < rows; ++r) {
        const QString path = model()->index(r, 0, rootIndex()).data(Qt::DecorationRole).toString();
        if (path.isEmpty() || delegate->isCached(path))
            continue;
        queues[r % m_workers.size()].append(path);
    }
    bool started = false;
    for (int i = 0; i < m_workers.size(); ++i)
        if (!queues.at(i).isEmpty()) {
            m_workers.at(i)->start(delegate, queues.at(i));
            started = true;
        }
    // While the workers render, a paint leaves missing thumbnails to them
    // rather than wait for the picture readers they keep busy.
    delegate->setPaintRenderBudget(started ? 0 : WGraphicBrowserItemDelegate::defaultPaintRenderBudgetMs);
}

void WThreadedGraphicThumbnailView::workerFinished()
{
    if (anyWorkerRunning())
        return;
    if (auto* delegate = qobject_cast<WGraphicBrowserItemDelegate*>(itemDelegate()))
        delegate->setPaintRenderBudget(WGraphicBrowserItemDelegate::defaultPaintRenderBudgetMs);
    viewport()->update();
}

#include "moc_WThreadedGraphicThumbnailView.cpp"

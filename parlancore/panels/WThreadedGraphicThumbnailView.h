#pragma once
#include "WGraphicThumbnailView.h"

#include <QList>

class WThumbnailWorkerThread;

// A thumbnail view that renders the pictures of its folder ahead on six
// worker threads, each a sixth of the rows. The rows are queued from the
// first one in view onwards, and no more of them than the thumbnail cache
// holds, so that the workers do not push out what is being looked at. The
// GUI thread never waits for a worker while the user browses: the threads
// are started with the view and sleep between queues, new queues replace
// the old ones as soon as the pictures in hand are done, and a paint
// leaves every missing thumbnail to them.
class WThreadedGraphicThumbnailView : public WGraphicThumbnailView
{
    Q_OBJECT
public:
    static constexpr int workerCount = 6;
    // New thumbnails are shown at most this often.
    static constexpr int repaintIntervalMs = 100;

    explicit WThreadedGraphicThumbnailView(QWidget* parent = nullptr);
    ~WThreadedGraphicThumbnailView() override;

    void createWorkers();
    void killWorkers();
    void startCaching();
    bool anyWorkerRunning() const;
    const QList<WThumbnailWorkerThread*>& workers() const { return m_workers; }

public slots:
    void setRootIndex(const QModelIndex& index) override;
    void checkCaching();

private slots:
    void workerFinished();
    void thumbnailMade();

private:
    // The first row in view (0 when nothing is).
    int firstVisibleRow() const;

    QList<WThumbnailWorkerThread*> m_workers;
    // A caching check is coming (misses of one paint make one check).
    bool m_checkPending = false;
    bool m_repaintPending = false;
    // The first row of the queues last handed out.
    int m_queuedFrom = -1;
};

#pragma once
#include "WGraphicThumbnailView.h"

#include <QList>

class WThumbnailWorkerThread;

// A thumbnail view that renders the pictures of its folder ahead on six
// worker threads, each a sixth of the rows.
class WThreadedGraphicThumbnailView : public WGraphicThumbnailView
{
    Q_OBJECT
public:
    static constexpr int workerCount = 6;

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

private:
    QList<WThumbnailWorkerThread*> m_workers;
};

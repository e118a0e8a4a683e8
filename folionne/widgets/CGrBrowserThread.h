#pragma once
#include <QImage>
#include <QMutex>
#include <QRect>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class CGraphicBrowserDlg;
class CPictureGlosses;

// The picture browser's worker: draws the grid of one folder's thumbnails
// into an image the browser copies to the screen, cell by cell, and tells
// the browser by queued signals what it has drawn. A new folder waits until
// the pass before it has ended; a stop request ends a pass at its next cell.
// The settings a pass draws by (the program's folder of folder icons, small
// icons) are read when the folder is asked for, on the caller's thread: the
// program's settings belong to that thread, which writes them at any time.
class CGrBrowserThread : public QThread
{
    Q_OBJECT
public:
    explicit CGrBrowserThread(CGraphicBrowserDlg* owner);
    ~CGrBrowserThread() override;

    // Starts a pass over the folder (the previous one must have ended).
    void ShowFolder(const QString& folder, int columns, int rows, const QSize& area);
    void RequestStop();
    bool IsBusy() const;
    // The labels the next passes list the pictures by (read only; they
    // outlive the thread).
    void SetGlosses(const CPictureGlosses* glosses, const QString& sharedFolder);
    void Quit();

    // Guarded by the drawing lock.
    QMutex m_drawingLock;
    QImage m_grid;
    // Guarded by the list lock.
    mutable QMutex m_listLock;
    QStringList m_cellNames;
    // Guarded by the metrics lock.
    mutable QMutex m_metricsLock;
    int m_nRowHeight = 0;
    int m_nTotalHeight = 0;
    int m_nGridWidth = 0;

    // The colours of the cells: even (or checkerboard) cells and the others.
    static QColor FirstCellColour() { return QColor(230, 240, 240); }
    static QColor SecondCellColour() { return QColor(255, 250, 200); }
    static bool IsSecondColour(int index, int columns);

signals:
    void rectDrawn(const QRect& rect);
    void resetScroll();

protected:
    void run() override;

private:
    // What one pass draws, and by which settings.
    struct Request {
        QString folder;
        int columns = 3;
        int rows = 8;
        QSize area;
        QString appFolder;
        bool smallIcons = false;
    };
    void pass(const Request& request);

    CGraphicBrowserDlg* m_owner;
    mutable QMutex m_lock;
    bool m_busy = false;
    bool m_stop = false;
    bool m_quit = false;
    Request m_request;
    const CPictureGlosses* m_pGlosses = nullptr;
    QString m_strSharedFolder;
    bool m_pending = false;
    QWaitCondition m_wake;
};

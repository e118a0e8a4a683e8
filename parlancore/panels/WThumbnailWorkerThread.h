#pragma once
#include <QAtomicInteger>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QThread>

class WGraphicBrowserItemDelegate;

// Renders a list of pictures into thumbnails of one size, in order, and
// stores them in the delegate's cache; done() after each one. A halt
// request stops it before the next picture.
class WThumbnailWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit WThumbnailWorkerThread(const QSize& size);
    ~WThumbnailWorkerThread() override;

    void start(WGraphicBrowserItemDelegate* delegate, const QStringList& paths);
    void halt() { m_halt.storeRelease(1); }
    QSize size() const { return m_size; }
    QStringList paths() const { return m_paths; }

signals:
    void done();

protected:
    void run() override;

private:
    QStringList m_paths;
    QPointer<WGraphicBrowserItemDelegate> m_delegate;
    const QSize m_size;
    QAtomicInteger<int> m_halt{0};
};

#pragma once
#include <QAtomicInteger>
#include <QMutex>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QThread>

class WGraphicBrowserItemDelegate;

// Renders a list of pictures into thumbnails of one size, in order, and
// stores them in the delegate's cache; done() after each one. A halt
// request stops it before the next picture.
//
// Starting a running worker hands it the new list without waiting: it
// takes the new list's first picture once the one it is rendering is done,
// so the GUI thread never waits for a render. A worker that was just
// finishing when it got a new list ends anyway; hasWork() then tells its
// owner to start it again.
class WThumbnailWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit WThumbnailWorkerThread(const QSize& size);
    ~WThumbnailWorkerThread() override;

    void start(WGraphicBrowserItemDelegate* delegate, const QStringList& paths);
    void halt() { m_halt.storeRelease(1); }
    QSize size() const { return m_size; }
    // The list last given, whole (pictures already rendered included).
    QStringList paths() const;
    // Whether pictures of the list are left and no halt is requested.
    bool hasWork() const;

signals:
    void done();

protected:
    void run() override;

private:
    mutable QMutex m_mutex; // guards the list, the next index and the delegate
    QStringList m_paths;
    int m_next = 0;
    QPointer<WGraphicBrowserItemDelegate> m_delegate;
    const QSize m_size;
    QAtomicInteger<int> m_halt{0};
};

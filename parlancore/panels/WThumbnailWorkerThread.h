#pragma once
#include <QAtomicInteger>
#include <QAtomicPointer>
#include <QImage>
#include <QPointer>
#include <QSemaphore>
#include <QSize>
#include <QStringList>
#include <QThread>

class WGraphicBrowserItemDelegate;

// Renders a list of pictures into thumbnails of one size, in order, and
// hands each one to the delegate's thread, which puts it in the cache;
// made() and done() after each one. A halt request stops it before the
// next picture.
//
// The GUI thread and a worker share no lock: a worker runs at a lower
// priority and, on a busy machine, may lose the processor at any point,
// also while holding a lock the GUI thread would then wait for. A new list
// goes through an atomic mailbox instead, and the thumbnails come back as
// queued signals. The thread is started once and then sleeps on a
// semaphore between lists (starting a thread again waits for its last end,
// which a low-priority thread may take long to reach). Giving a busy
// worker a new list does not wait either: it takes the new list's first
// picture once the one it is rendering is done (leaving that one out of
// the new list, where it may be named again). idle() tells when it has
// run out of pictures.
class WThumbnailWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit WThumbnailWorkerThread(const QSize& size);
    ~WThumbnailWorkerThread() override;

    // Starts the thread with nothing to do, so that the first list does
    // not wait for a new thread.
    void launch();
    // From the thread that owns the worker (the GUI thread).
    void start(WGraphicBrowserItemDelegate* delegate, const QStringList& paths);
    void halt() { m_halt.storeRelease(1); }
    QSize size() const { return m_size; }
    // The list last given, whole (pictures already rendered included).
    QStringList paths() const { return m_given; }
    // Whether pictures of the list are left and no halt is requested.
    // From the owner's thread, like start().
    bool hasWork() const;
    // From start() until the worker has finished its lists; unlike
    // isRunning() it takes no lock. A list still waiting for the worker
    // counts: the worker clears its flag on ending one list just before
    // it takes the next. The mailbox is read first: the worker raises its
    // flag before it empties the mailbox.
    bool isBusy() const
    {
        return (m_mailbox.loadAcquire() && !m_halt.loadAcquire()) || m_busy.loadAcquire() != 0;
    }
    // Ends the thread (after the picture in hand) and waits for it.
    void finish();

signals:
    // A thumbnail, null when the picture could not be read.
    void made(const QString& path, const QImage& image);
    void done();
    // The worker has rendered or dropped its lists and sleeps.
    void idle();

protected:
    void run() override;

private:
    // The newest list not yet taken by the worker; whoever takes it out
    // owns it.
    QAtomicPointer<QStringList> m_mailbox{nullptr};
    // Pictures of the worker's current list not yet rendered.
    QAtomicInteger<int> m_remaining{0};
    QAtomicInteger<int> m_halt{0};
    QAtomicInteger<int> m_busy{0};
    QAtomicInteger<int> m_quit{0};
    // A permit for each list handed in (and for the end).
    QSemaphore m_wake;
    // Owner's side only.
    QStringList m_given;
    QPointer<WGraphicBrowserItemDelegate> m_delegate;
    QMetaObject::Connection m_delivery;
    bool m_started = false;
    const QSize m_size;
};

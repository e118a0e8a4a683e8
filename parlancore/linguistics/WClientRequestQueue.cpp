#include "WClientRequestQueue.h"

#include "WClientRequestThread.h"
#include "WThreadHandover.h"

#include <memory>
#include <utility>

WClientRequestQueue::WClientRequestQueue(QObject* parent)
    : QObject(parent)
{
}

WClientRequestQueue::~WClientRequestQueue()
{
    for (const Request& waiting : std::as_const(m_waiting))
        delete waiting.thread;
    // The connection to this queue goes with it, so the running thread's
    // result is never delivered; the thread reclaims itself once its call is
    // through. Connections the start hook made (a limiter's) stay. Whoever
    // deletes it first waits for its end (at most the last steps of a thread
    // that has said it is finishing): what its call wrote, read by its
    // destructor, is then handed over to the deleting thread.
    if (WClientRequestThread* running = m_running.data()) {
        const auto reclaim = [running] {
            running->wait();
            running->deleteLater();
        };
        connect(running, &QThread::finished, running, reclaim);
        if (running->isFinished())
            reclaim();
    }
}

void WClientRequestQueue::setAdmission(Admission admission, StartHook onStart)
{
    m_admission = std::move(admission);
    m_onStart = std::move(onStart);
}

void WClientRequestQueue::setDeliverSuperseded(bool deliver)
{
    m_deliverSuperseded = deliver;
}

bool WClientRequestQueue::admit() const
{
    return !m_admission || m_admission();
}

bool WClientRequestQueue::hasWaiting(int userData) const
{
    for (const Request& waiting : m_waiting) {
        if (waiting.thread->userData() == userData)
            return true;
    }
    return false;
}

void WClientRequestQueue::submit(WClientRequestThread* thread, Delivery deliver)
{
    if (!thread)
        return;
    // The admission is asked last: it may take a slot that only a request
    // that really starts may hold.
    if (m_waiting.isEmpty() && m_running.isNull() && admit()) {
        start({ thread, std::move(deliver) });
        return;
    }
    // A newer request with the same userData makes a waiting one pointless;
    // the newer one waits at the end of the queue. A running one is left
    // alone: its result is dropped when it finishes.
    const int userData = thread->userData();
    m_waiting.removeIf([userData](const Request& waiting) {
        if (waiting.thread->userData() != userData)
            return false;
        delete waiting.thread;
        return true;
    });
    m_waiting.append({ thread, std::move(deliver) });
}

bool WClientRequestQueue::startWaiting()
{
    if (m_waiting.isEmpty() || !m_running.isNull() || !admit())
        return false;
    start(takeNext());
    return true;
}

WClientRequestQueue::Request WClientRequestQueue::takeNext()
{
    Request next = m_waiting.takeFirst();
    // A client's queue is mostly empty: the room a burst of requests grew
    // goes with the last of them. (A document's paragraphs each hold a
    // client, whose requests come while the document is made; the rooms
    // kept stayed among the short-lived blocks made meanwhile, holding
    // their pages.)
    if (m_waiting.isEmpty())
        m_waiting = QList<Request>();
    return next;
}

void WClientRequestQueue::start(Request request)
{
    WClientRequestThread* thread = request.thread;
    // The worker's result is handed over at dataReady(): marked in the
    // worker, before the queued delivery below is posted.
    connect(
        thread, &WClientRequestThread::dataReady, thread, [thread] { W_HANDOVER_RELEASE(thread); },
        Qt::DirectConnection);
    // dataReady() is emitted in the worker thread; the connection queues it
    // to this queue's thread.
    connect(thread, &WClientRequestThread::dataReady, this, &WClientRequestQueue::threadFinished);
    if (m_onStart)
        m_onStart(thread);
    m_running = thread;
    m_runningDelivery = std::move(request.deliver);
    thread->start(QThread::InheritPriority);
}

void WClientRequestQueue::threadFinished()
{
    std::unique_ptr<WClientRequestThread> finished(m_running.data());
    if (!finished)
        return;
    m_running.clear();
    const Delivery deliver = std::move(m_runningDelivery);
    m_runningDelivery = nullptr;

    // The next request starts before the finished one is answered.
    const int userData = finished->userData();
    bool superseded = false;
    if (!m_waiting.isEmpty() && admit()) {
        Request next = takeNext();
        superseded = next.thread->userData() == userData;
        start(std::move(next));
    }
    superseded = superseded || hasWaiting(userData);

    // The worker has emitted dataReady() and is about to end. Its result is
    // read only once it has ended, so that a receiver may tear down whatever
    // the worker used. The receiver may also destroy this queue: nothing of
    // it is touched after the delivery; the thread is held here.
    finished->wait();
    W_HANDOVER_ACQUIRE(finished.get());
    if (deliver && (m_deliverSuperseded || !superseded))
        deliver();
}

QList<int> WClientRequestQueue::waitingUserData() const
{
    QList<int> result;
    for (const Request& waiting : m_waiting)
        result.append(waiting.thread->userData());
    return result;
}

qsizetype WClientRequestQueue::waitingRoom() const
{
    return m_waiting.capacity();
}

bool WClientRequestQueue::isRunning() const
{
    return !m_running.isNull();
}

// The meta-object code of this class, compiled with it.
#include "moc_WClientRequestQueue.cpp"

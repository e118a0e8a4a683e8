#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class WClientRequestThread;

// One kind of request of an asynchronous client (one wordlist operation, one
// symbolisation kind): at most one request thread runs, the others wait in
// arrival order. The caller tags every request with an integer (userData)
// that names what it is about, a paragraph say, and only the newest request
// of a tag is answered: a newer request replaces a waiting one with its tag,
// and the result of a finished request is dropped when a newer one with its
// tag waits or has just been started.
//
// The queue lives in the client's thread and owns every thread handed to it.
// A finished thread is waited for, then its result is delivered, then the
// thread is deleted. Delivery is the last thing the queue does, so its
// receiver may destroy the client and the queue with it.
class WClientRequestQueue : public QObject
{
    Q_OBJECT
public:
    // Hands the result of a finished thread to the caller, typically by
    // emitting the client's completion signal.
    using Delivery = std::function<void()>;
    // Tells whether a request may start now and takes what its run needs (a
    // slot of a process-wide limit, say). Consulted only when a request is
    // about to start; a request it refuses waits for startWaiting().
    using Admission = std::function<bool()>;
    // Called with each admitted thread just before it starts, after the
    // queue has connected itself to the thread's dataReady().
    using StartHook = std::function<void(WClientRequestThread* thread)>;

    explicit WClientRequestQueue(QObject* parent = nullptr);
    // Deletes the waiting threads. A running thread cannot be stopped: it
    // finishes its call and then deletes itself; its result goes nowhere.
    ~WClientRequestQueue() override;

    // Without an admission every request may start as soon as none runs.
    void setAdmission(Admission admission, StartHook onStart = {});
    // When set, every request that runs is answered, even one a newer
    // request with its tag has superseded. Off from construction.
    void setDeliverSuperseded(bool deliver);

    // Takes over a thread that has not been started. It starts at once when
    // nothing runs or waits and the admission agrees; otherwise it waits at
    // the end of the queue, and a waiting request with its userData is
    // dropped. deliver is called once the thread has finished, unless a
    // newer request superseded it or the queue is destroyed first.
    void submit(WClientRequestThread* thread, Delivery deliver);
    // Starts the oldest waiting request when none runs and the admission
    // agrees; true when one was started.
    bool startWaiting();

    // The userData of the waiting requests, oldest first.
    QList<int> waitingUserData() const;
    // Whether a request runs or its completion has not yet been handled.
    bool isRunning() const;
    // The room held for waiting requests; none once none waits.
    qsizetype waitingRoom() const;

private slots:
    void threadFinished();

private:
    struct Request
    {
        WClientRequestThread* thread = nullptr;
        Delivery deliver;
    };

    bool admit() const;
    // The oldest waiting request, taken out of the queue.
    Request takeNext();
    void start(Request request);
    bool hasWaiting(int userData) const;

    QList<Request> m_waiting;
    QPointer<WClientRequestThread> m_running;
    Delivery m_runningDelivery;
    Admission m_admission;
    StartHook m_onStart;
    bool m_deliverSuperseded = false;
};

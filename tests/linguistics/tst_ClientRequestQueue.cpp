#include "WTestRegistry.h"

#include "WClientRequestQueue.h"
#include "WClientRequestThread.h"
#include "WSymboliserCredentials.h"

#include <QPointer>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <atomic>

namespace {

// A request whose call lasts until the test lets one call through the gate.
// Like the real requests it leaves a result behind, which its destructor
// gives back: whoever deletes it must have seen the call end.
class GatedThread : public WClientRequestThread
{
public:
    GatedThread(int userData, QSemaphore& gate, std::atomic<int>& runs)
        : WClientRequestThread(WSymboliserCredentials(), userData), m_gate(gate), m_runs(runs)
    {
    }

protected:
    void run() override
    {
        ++m_runs;
        m_gate.acquire();
        m_success = true;
        m_result = QStringList { QStringLiteral("answer") };
        emit dataReady();
    }

private:
    QStringList m_result;
    QSemaphore& m_gate;
    std::atomic<int>& m_runs;
};

}

// The queue shared by the asynchronous clients: one request of a kind runs,
// the newest request of a tag is the one answered, and a result is handed
// over only once its thread has ended.
class tst_ClientRequestQueue : public QObject
{
    Q_OBJECT
private:
    QSemaphore m_gate;
    std::atomic<int> m_runs { 0 };
    QList<int> m_delivered;

    // Submits a gated request; its delivery records the tag.
    QPointer<GatedThread> submit(WClientRequestQueue& queue, int userData)
    {
        auto* thread = new GatedThread(userData, m_gate, m_runs);
        queue.submit(thread, [this, userData] { m_delivered.append(userData); });
        return thread;
    }

private slots:
    void init()
    {
        m_gate.acquire(m_gate.available());
        m_runs = 0;
        m_delivered.clear();
    }
    void cleanup()
    {
        // Lets whatever still runs end before the gate goes.
        m_gate.release(100);
        QTest::qWait(50);
    }

    void newestOfATagIsAnswered_data()
    {
        QTest::addColumn<QList<int>>("tags");
        QTest::addColumn<bool>("deliverSuperseded");
        QTest::addColumn<QList<int>>("delivered");
        QTest::addColumn<int>("runs");
        // The first tag runs at once; the others are issued while it runs.
        QTest::newRow("other tags in order") << QList<int> { 1, 2, 3 } << false << QList<int> { 1, 2, 3 } << 3;
        QTest::newRow("waiting twin replaced") << QList<int> { 1, 2, 2 } << false << QList<int> { 1, 2 } << 2;
        QTest::newRow("running twin dropped") << QList<int> { 1, 1 } << false << QList<int> { 1 } << 2;
        QTest::newRow("replaced goes to the end") << QList<int> { 9, 1, 2, 1 } << false << QList<int> { 9, 2, 1 } << 3;
        QTest::newRow("twin waiting behind another") << QList<int> { 5, 6, 5 } << false << QList<int> { 6, 5 } << 3;
        QTest::newRow("every run answered") << QList<int> { 3, 3, 3 } << true << QList<int> { 3, 3 } << 2;
    }
    void newestOfATagIsAnswered()
    {
        QFETCH(QList<int>, tags);
        QFETCH(bool, deliverSuperseded);
        QFETCH(QList<int>, delivered);
        QFETCH(int, runs);
        WClientRequestQueue queue;
        queue.setDeliverSuperseded(deliverSuperseded);
        for (int tag : tags)
            submit(queue, tag);
        QVERIFY(queue.isRunning());
        m_gate.release(100);
        QTRY_VERIFY(!queue.isRunning());
        QVERIFY(queue.waitingUserData().isEmpty());
        // The room the waiting requests took goes with the last of them.
        QCOMPARE(queue.waitingRoom(), 0);
        QTest::qWait(30);
        QCOMPARE(m_delivered, delivered);
        QCOMPARE(m_runs.load(), runs);
    }

    void admissionHoldsRequestsBack()
    {
        WClientRequestQueue queue;
        bool open = false;
        int asked = 0;
        int started = 0;
        QList<int> deliveredBeforeHook;
        queue.setAdmission(
            [&] {
                ++asked;
                return open;
            },
            [&](WClientRequestThread* thread) {
                ++started;
                // Like a limiter's release: runs after the queue's handling.
                connect(thread, &WClientRequestThread::dataReady, this,
                        [&] { deliveredBeforeHook.append(int(m_delivered.size())); });
            });

        submit(queue, 1);
        QCOMPARE(asked, 1);
        QVERIFY(!queue.isRunning());
        // Behind a waiting request the admission is not asked.
        submit(queue, 2);
        QCOMPARE(asked, 1);
        QCOMPARE(queue.waitingUserData(), (QList<int> { 1, 2 }));
        QVERIFY(!queue.startWaiting());
        QCOMPARE(asked, 2);

        open = true;
        QVERIFY(queue.startWaiting());
        QCOMPARE(started, 1);
        QVERIFY(queue.isRunning());
        QCOMPARE(queue.waitingUserData(), QList<int> { 2 });
        // One runs: nothing to ask.
        QVERIFY(!queue.startWaiting());
        QCOMPARE(asked, 3);

        // When it ends, the admission lets the next one start at once.
        open = false;
        m_gate.release();
        QTRY_COMPARE(m_delivered, QList<int> { 1 });
        QCOMPARE(asked, 4);
        QVERIFY(!queue.isRunning());
        QCOMPARE(queue.waitingUserData(), QList<int> { 2 });
        QTRY_COMPARE(deliveredBeforeHook, QList<int> { 1 });

        open = true;
        QVERIFY(queue.startWaiting());
        QCOMPARE(queue.waitingRoom(), 0);
        m_gate.release();
        QTRY_COMPARE(m_delivered, (QList<int> { 1, 2 }));
        QCOMPARE(started, 2);
    }

    void deliveryFollowsTheEndOfTheThread()
    {
        // The worker lingers after signalling, as a thread may while it
        // unwinds. Its result is handed over only once it has ended, and the
        // thread is deleted right after.
        WClientRequestQueue queue;
        queue.setAdmission(nullptr, [](WClientRequestThread* thread) {
            // Connected after the queue: runs in the worker once the queue
            // has been told.
            connect(thread, &WClientRequestThread::dataReady, [] { QThread::msleep(150); });
        });
        auto* thread = new GatedThread(4, m_gate, m_runs);
        QPointer<GatedThread> guard(thread);
        bool endedAtDelivery = false;
        queue.submit(thread, [&] { endedAtDelivery = guard && guard->isFinished(); });
        m_gate.release();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(endedAtDelivery);
    }

    void receiverMayDestroyTheQueue()
    {
        // 1 ends while 2 waits: 2 starts, then 1 is delivered and its
        // receiver destroys the queue. 2 runs to its end and goes unheard.
        auto* queue = new WClientRequestQueue;
        auto* first = new GatedThread(1, m_gate, m_runs);
        QPointer<GatedThread> firstGuard(first);
        queue->submit(first, [&] {
            m_delivered.append(1);
            delete queue;
        });
        QPointer<GatedThread> second = submit(*queue, 2);
        m_gate.release();
        QTRY_COMPARE(m_delivered, QList<int> { 1 });
        QTRY_VERIFY(firstGuard.isNull());
        QTRY_COMPARE(m_runs.load(), 2);
        QVERIFY(second);
        m_gate.release();
        QTRY_VERIFY(second.isNull());
        QCOMPARE(m_delivered, QList<int> { 1 });
    }

    void destroyedQueueDeliversNothing()
    {
        auto* queue = new WClientRequestQueue;
        QPointer<GatedThread> running = submit(*queue, 1);
        QPointer<GatedThread> waiting = submit(*queue, 2);
        QTRY_COMPARE(m_runs.load(), 1);
        delete queue;
        // What waited never started; what runs ends on its own.
        QVERIFY(waiting.isNull());
        QVERIFY(running);
        m_gate.release();
        QTRY_VERIFY(running.isNull());
        QTest::qWait(30);
        QVERIFY(m_delivered.isEmpty());
        QCOMPARE(m_runs.load(), 1);
    }
};

PARLANCE_TEST(tst_ClientRequestQueue)
#include "tst_ClientRequestQueue.moc"

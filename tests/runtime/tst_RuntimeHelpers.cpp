/*
 * Checks small runtime helpers: random uuids, a value type that wraps a uuid, sleeping, and a
 * socket initialiser that deletes itself. The tests share no objects and do not depend on each
 * other's order.
 */
#include "WTestRegistry.h"
#include "WExplicitUuid.h"
#include "WFunctionThread.h"
#include "WSleeper.h"
#include "WSocketInitialiser.h"
#include "WUuidGenerator.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

class tst_RuntimeHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Random uuids as other programs read them (version 4, variant 1),
    // never repeated, also between threads that each draw their own.
    void uuidsAreFreshAndNotNull()
    {
        QSet<QUuid> seen;
        for (int i = 0; i < 200; ++i) {
            const QUuid id = WUuidGenerator::generateUuid();
            QVERIFY(!id.isNull());
            QCOMPARE(id.version(), QUuid::Random);
            QCOMPARE(id.variant(), QUuid::DCE);
            QVERIFY2(!seen.contains(id), "generateUuid repeated a value");
            seen.insert(id);
        }
        // Each thread fills its own list, so no lock is needed, and the lists are read only after
        // wait() has returned.
        QList<QUuid> fromThreads[4];
        QList<QThread*> threads;
        for (QList<QUuid>& ids : fromThreads)
            threads << WFunctionThread::create([&ids] {
                for (int i = 0; i < 1000; ++i)
                    ids << WUuidGenerator::generateUuid();
            });
        for (QThread* thread : std::as_const(threads))
            thread->start();
        for (QThread* thread : std::as_const(threads)) {
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        for (const QList<QUuid>& ids : fromThreads)
            for (const QUuid& id : ids) {
                // seen still holds the 200 values drawn above, so a thread that repeats one of
                // those fails here too.
                QVERIFY2(!seen.contains(id), "two threads drew the same uuid");
                seen.insert(id);
            }
    }

    // Two default values are null and equal. A copy equals its source until it is given another
    // uuid, and that change must not reach the source.
    void explicitUuidValueSemantics()
    {
        const WExplicitUuid a, b;
        QVERIFY(a.isNull());
        QVERIFY(a == b);

        const QUuid raw = WUuidGenerator::generateUuid();
        WExplicitUuid c(raw);
        WExplicitUuid d = c;
        QCOMPARE(d.uuid(), raw);
        QVERIFY(c == d);
        QVERIFY(c != a);

        // Copies through the base stay independent of the original.
        d = WExplicitUuid(WUuidGenerator::generateUuid());
        QCOMPARE(c.uuid(), raw);
        QVERIFY(c != d);
    }

    // The limits lie 5 ms below the time asked for, which leaves room for coarse timers. There is
    // no upper limit, as a busy machine may wake the thread late. usleep() counts in microseconds,
    // so 20000 is 20 ms.
    void sleeperBlocksForAtLeastTheGivenTime()
    {
        QElapsedTimer t;
        t.start();
        WSleeper::msleep(30);
        QVERIFY(t.elapsed() >= 25);
        t.restart();
        WSleeper::usleep(20000);
        QVERIFY(t.elapsed() >= 15);
    }

    // A QPointer becomes null when its object is destroyed, which makes the deletion visible. The
    // QTRY macro keeps the event loop running while it waits, so queued signals and deferred
    // deletion can take place.
    void socketInitialiserDeletesItselfWhenFinished()
    {
        QObject parent;
        QPointer<WSocketInitialiser> init = new WSocketInitialiser(&parent);
        init->start();
        QTRY_VERIFY_WITH_TIMEOUT(init.isNull(), 10000);
    }
};

PARLANCE_TEST(tst_RuntimeHelpers)
#include "tst_RuntimeHelpers.moc"

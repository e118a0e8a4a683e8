#include "WTestRegistry.h"

#include <QAtomicInt>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <memory>

#include "WFunctionThread.h"
#include "WObjectPool.h"

// The pool that keeps expensive objects (tokenizers) for reuse.
class tst_ObjectPool : public QObject
{
    Q_OBJECT

private slots:
    void reusesReleasedObjects()
    {
        int created = 0;
        WObjectPool<QObject> pool([&created] { ++created; return new QObject; },
                                  [](QObject* o) { delete o; });
        QObject* a = pool.acquire();
        QObject* b = pool.acquire();
        QVERIFY(a && b && a != b);
        pool.release(a);
        pool.release(b);
        QObject* c = pool.acquire();
        QVERIFY(c == a || c == b);
        QCOMPARE(created, 2);
        QCOMPARE(pool.size(), 2);
    }

    void failedCreationIsNotPooled()
    {
        bool fail = true;
        WObjectPool<QObject> pool([&fail]() -> QObject* { return fail ? nullptr : new QObject; },
                                  [](QObject* o) { delete o; });
        QVERIFY(!pool.acquire());
        QCOMPARE(pool.size(), 0);
        fail = false;
        QVERIFY(pool.acquire());
        QCOMPARE(pool.size(), 1);
    }

    void maximumBoundsTheObjects()
    {
        WObjectPool<QObject> pool([] { return new QObject; }, [](QObject* o) { delete o; }, 1);
        QObject* a = pool.acquire();
        QVERIFY(a);
        QVERIFY(!pool.acquire());
        pool.release(a);
        QCOMPARE(pool.acquire(), a);
    }

    void objectDestroyedElsewhereIsNeverHandedOut()
    {
        WObjectPool<QObject> pool([] { return new QObject; }, [](QObject* o) { delete o; });
        QObject* a = pool.acquire();
        pool.release(a);
        delete a;
        QObject* b = pool.acquire();
        QVERIFY(b);
        b->setObjectName("alive"); // would crash under ASan were b the deleted one
        QCOMPARE(pool.size(), 2);
    }

    // A thread gets back the object it used last when that one is free,
    // though another free object comes first in the pool; with its own
    // object held, it gets another free one, not a new one.
    void threadGetsBackItsLastObject()
    {
        WObjectPool<QObject> pool([] { return new QObject; }, [](QObject* o) { delete o; });
        QObject* a = pool.acquire();
        QObject* b = pool.acquire();
        QVERIFY(a && b && a != b);
        pool.release(a);
        pool.release(b);
        // Another thread takes the first free object (both last used here)
        // and gives it back.
        QObject* theirs = nullptr;
        std::unique_ptr<QThread> other(WFunctionThread::create([&] {
            theirs = pool.acquire();
            pool.release(theirs);
        }));
        other->start();
        QVERIFY(other->wait(10000));
        QVERIFY(theirs == a || theirs == b);
        QObject* mine = theirs == a ? b : a;
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(pool.acquire(), mine);
            pool.release(mine);
        }
        QCOMPARE(pool.acquire(), mine);
        QCOMPARE(pool.acquire(), theirs);
        QCOMPARE(pool.size(), 2);
    }

    void destructionDeletesEveryObject()
    {
        QPointer<QObject> kept;
        {
            WObjectPool<QObject> pool([] { return new QObject; }, [](QObject* o) { delete o; });
            kept = pool.acquire();
            QVERIFY(kept);
        }
        QVERIFY(kept.isNull());
    }

    // Many threads: every caller gets an object nobody else holds at the
    // same time, and every object made is kept in the pool.
    void concurrentCallersNeverShareAnObject()
    {
        QAtomicInt created;
        WObjectPool<QObject> pool([&created] { created.ref(); return new QObject; },
                                  [](QObject* o) { delete o; });
        QMutex mutex;
        QSet<QObject*> inUse;
        QAtomicInt clashes;
        QList<int> jobs(400);
        QtConcurrent::blockingMap(jobs, [&](int&) {
            QObject* o = pool.acquire();
            if (!o) {
                clashes.ref();
                return;
            }
            {
                QMutexLocker lock(&mutex);
                if (inUse.contains(o))
                    clashes.ref();
                inUse.insert(o);
            }
            QThread::usleep(50);
            {
                QMutexLocker lock(&mutex);
                inUse.remove(o);
            }
            pool.release(o);
        });
        QCOMPARE(clashes.loadRelaxed(), 0);
        QVERIFY(created.loadRelaxed() <= QThreadPool::globalInstance()->maxThreadCount() + 1);
        QCOMPARE(pool.size(), created.loadRelaxed());
    }
};

PARLANCE_TEST(tst_ObjectPool)
#include "tst_ObjectPool.moc"

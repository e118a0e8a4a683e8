/*
 * Hands lists and maps of elements that record their own destruction to WListDisposer and checks
 * how many were freed and on which threads. The order is fixed: fill the container, reset the
 * shared counters, dispose, wait, then read the counters under their mutex. Resetting earlier
 * would count destructions from the filling; reading before waitForDone() would race with the
 * freeing threads.
 */
#include "WTestRegistry.h"

#include "WListDisposer.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QThreadPool>

// Long lists are freed beside the window: every element is let go, none on
// the calling thread and none on the global pool, where the toolkit's own
// painting waits for its work; a list still shared elsewhere stays whole.
class tst_ListDisposer : public QObject
{
    Q_OBJECT

    // Notes on which threads elements were let go.
    struct Tracked {
        static inline QMutex mutex;
        static inline int freed = 0;
        static inline QSet<QThread*> threads;
        static inline QSet<QThread*> inGlobalPool;
        int value = 0;
        Tracked() = default;
        explicit Tracked(int v) : value(v) {}
        // Declaring copies and a destructor leaves the type without a move, so a growing list
        // copies its elements and destroys the old ones, which count as freed until reset().
        Tracked(const Tracked&) = default;
        Tracked& operator=(const Tracked&) = default;
        ~Tracked()
        {
            // Default-made elements have the value 0 and are not counted, so the tests number
            // theirs from 1.
            if (value == 0)
                return;
            QMutexLocker lock(&mutex);
            ++freed;
            threads << QThread::currentThread();
            if (QThreadPool::globalInstance()->contains(QThread::currentThread()))
                inGlobalPool << QThread::currentThread();
        }
        static void reset()
        {
            QMutexLocker lock(&mutex);
            freed = 0;
            threads.clear();
            inGlobalPool.clear();
        }
    };

private slots:
    void everyElementIsFreedBesideTheCaller_data()
    {
        QTest::addColumn<bool>("map");
        QTest::addColumn<int>("count");
        QTest::newRow("list, one batch") << false << 10;
        QTest::newRow("list, many batches") << false << 5000;
        QTest::newRow("map, many batches") << true << 5000;
    }
    void everyElementIsFreedBesideTheCaller()
    {
        QFETCH(bool, map);
        QFETCH(int, count);
        if (map) {
            QMap<int, Tracked> elements;
            for (int i = 1; i <= count; ++i)
                elements.insert(i, Tracked(i));
            Tracked::reset(); // the temporaries
            WListDisposer::dispose(elements);
            QVERIFY(elements.isEmpty());
        } else {
            QList<Tracked> elements;
            for (int i = 1; i <= count; ++i)
                elements.emplace_back(i);
            Tracked::reset(); // the copies left behind as the list grew
            WListDisposer::dispose(elements);
            QVERIFY(elements.isEmpty());
        }
        WListDisposer::waitForDone();
        QMutexLocker lock(&Tracked::mutex);
        QCOMPARE(Tracked::freed, count);
        QVERIFY(!Tracked::threads.contains(QThread::currentThread()));
        QCOMPARE(Tracked::inGlobalPool.size(), 0);
    }

    void aSharedListStaysWhole()
    {
        QList<Tracked> elements;
        for (int i = 1; i <= 3000; ++i)
            elements.emplace_back(i);
        // Copying a QList shares its data, so disposing of one owner destroys nothing. It is const
        // so that last() below does not detach and make 3000 copies of its own.
        const QList<Tracked> kept = elements;
        Tracked::reset();
        WListDisposer::dispose(elements);
        WListDisposer::waitForDone();
        QCOMPARE(kept.size(), qsizetype(3000));
        QCOMPARE(kept.last().value, 3000);
        QMutexLocker lock(&Tracked::mutex);
        QCOMPARE(Tracked::freed, 0);
    }
};

PARLANCE_TEST(tst_ListDisposer)
#include "tst_ListDisposer.moc"

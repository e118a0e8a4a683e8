#include "WCacheReaderSlot.h"
#include "WShardedCache.h"
#include "WTestRegistry.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// The kit's shared cache of analysed forms: threads that read while others
// write, empty full shards and clear the cache must only ever see a key's
// own value or nothing, and threads beyond the reader slots must still be
// served.
class tst_ShardedCache : public QObject
{
    Q_OBJECT

private:
    // Each key's one right value: long enough that a torn or freed string
    // would show.
    static QString valueOf(const QString& key) { return key.repeated(20) + QStringLiteral("|end"); }
    static QString keyOf(int i) { return QStringLiteral("form%1").arg(i); }

    // Readers and writers over the same keys at once; returns the number
    // of wrong values seen, and the entries found in found.
    static int hammer(WShardedCache<QString, 4>& cache, int threads, int rounds, int keys, bool clearing,
                      std::atomic<int>& found)
    {
        std::atomic<int> wrong{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                for (int r = 0; r < rounds; ++r) {
                    const QString key = keyOf((r * 7 + t * 13) % keys);
                    if ((r + t) % 5 == 0) {
                        cache.insert(key, valueOf(key));
                    } else if (clearing && t == 0 && r % 997 == 0) {
                        cache.clear();
                    } else {
                        QString value;
                        if (cache.find(key, value)) {
                            ++found;
                            if (value != valueOf(key))
                                ++wrong;
                        }
                        // Taken in place, as the analyser takes streams.
                        QString appended = QStringLiteral(">");
                        if (cache.visit(key, [&appended](const QString& v) { appended += v; })
                            && appended != QLatin1Char('>') + valueOf(key))
                            ++wrong;
                    }
                }
            });
        }
        for (std::thread& t : pool)
            t.join();
        return wrong;
    }

private slots:
    void findsWhatWasInserted()
    {
        WShardedCache<QString, 4> cache(100);
        QString value;
        QVERIFY(!cache.find(QStringLiteral("walk"), value));
        cache.insert(QStringLiteral("walk"), QStringLiteral("^walk/walk<vblex><inf>$"));
        cache.insert(QString(), QStringLiteral("empty"));
        QVERIFY(cache.find(QStringLiteral("walk"), value));
        QCOMPARE(value, QStringLiteral("^walk/walk<vblex><inf>$"));
        QVERIFY(cache.find(QString(), value));
        QCOMPARE(value, QStringLiteral("empty"));
        cache.insert(QStringLiteral("walk"), QStringLiteral("again"));
        QVERIFY(cache.find(QStringLiteral("walk"), value));
        QCOMPARE(value, QStringLiteral("again"));
        cache.clear();
        QVERIFY(!cache.find(QStringLiteral("walk"), value));
        QVERIFY(!cache.visit(QString(), [](const QString&) { QFAIL("visited an entry that was cleared"); }));
    }

    void staysBounded()
    {
        // A full shard is emptied: never more than a shard's size per shard.
        WShardedCache<QString, 4> cache(8);
        for (int i = 0; i < 1000; ++i)
            cache.insert(keyOf(i), valueOf(keyOf(i)));
        int kept = 0;
        for (int i = 0; i < 1000; ++i) {
            QString value;
            if (cache.find(keyOf(i), value)) {
                ++kept;
                QCOMPARE(value, valueOf(keyOf(i)));
            }
        }
        QVERIFY(kept > 0);
        QVERIFY2(kept <= 4 * 8, qPrintable(QString::number(kept)));
    }

    void manyThreadsSeeOnlyRightValues_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("clearing");
        // Few keys: readers and writers meet in the same shards all the time.
        QTest::newRow("8 threads, few keys") << 8 << 16 << false;
        // More keys than the shards hold: writers empty full shards.
        QTest::newRow("8 threads, shards emptied") << 8 << 400 << false;
        QTest::newRow("8 threads, cache cleared meanwhile") << 8 << 64 << true;
        // More threads than reader slots: the rest read under the locks.
        QTest::newRow("more threads than slots") << WCacheReaderSlot::kSlots + 8 << 64 << true;
    }

    void manyThreadsSeeOnlyRightValues()
    {
        QFETCH(int, threads);
        QFETCH(int, keys);
        QFETCH(bool, clearing);
        WShardedCache<QString, 4> cache(50);
        std::atomic<int> found{0};
        QCOMPARE(hammer(cache, threads, 20000, keys, clearing, found), 0);
        QVERIFY(found > 0);
    }

    void threadsGiveTheirSlotsBack()
    {
        // Threads that came and went leave their slots free for new ones.
        for (int round = 0; round < 3; ++round) {
            std::vector<int> claimed(size_t(WCacheReaderSlot::kSlots));
            std::vector<std::thread> pool;
            std::atomic<int> ready{0};
            std::atomic<bool> go{false};
            for (int t = 0; t < WCacheReaderSlot::kSlots; ++t) {
                pool.emplace_back([&, t] {
                    claimed[size_t(t)] = WCacheReaderSlot::index();
                    ++ready;
                    while (!go)
                        std::this_thread::yield();
                });
            }
            while (ready < WCacheReaderSlot::kSlots)
                std::this_thread::yield();
            int extra = 0;
            std::thread beyond([&extra] { extra = WCacheReaderSlot::index(); });
            beyond.join();
            go = true;
            for (std::thread& t : pool)
                t.join();
            // The test's own thread may hold a slot too, so one of the
            // threads may have found none; all the others got distinct ones.
            std::vector<int> taken;
            for (int s : claimed) {
                if (s >= 0)
                    taken.push_back(s);
            }
            std::sort(taken.begin(), taken.end());
            QVERIFY(std::adjacent_find(taken.begin(), taken.end()) == taken.end());
            QVERIFY(int(taken.size()) >= WCacheReaderSlot::kSlots - 1);
            QCOMPARE(extra, -1);
        }
    }
};

PARLANCE_TEST(tst_ShardedCache)
#include "tst_ShardedCache.moc"

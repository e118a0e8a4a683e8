#include "WTestRegistry.h"

#include "WDrawable.h"
#include "WDrawableBufferCache.h"

#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace {
QPixmap filled(int w, int h, Qt::GlobalColor colour)
{
    QPixmap p(w, h);
    p.fill(colour);
    return p;
}
qsizetype costOf(const QPixmap& p)
{
    return qsizetype(p.depth()) * p.height() * p.width() / 8;
}
}

class tst_WDrawableBufferCache : public QObject
{
    Q_OBJECT
private slots:
    void keepsACopyNotTheCallersPixmap();
    void replaceDestroyAndClear();
    void leastRecentlyUsedMakesRoom();
    void roomMadeForManyTakesOnlyTheLeastRecentlyUsed();
    void anEntryLetGoAndTakenAgainAnswersOnlyItsNewDrawable();
    void bufferLargerThanTheCacheIsNotKept();
};

void tst_WDrawableBufferCache::keepsACopyNotTheCallersPixmap()
{
    WDrawableBufferCache cache;
    WDrawable drawable;
    QVERIFY(cache[&drawable].isNull());
    QPixmap buffer = filled(10, 10, Qt::red);
    cache.replace(&drawable, buffer);
    // The caller paints on; the cached buffer stays as it was given.
    buffer.fill(Qt::blue);
    QCOMPARE(cache[&drawable].toImage().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(cache.totalCost(), int(costOf(buffer)));
}

void tst_WDrawableBufferCache::replaceDestroyAndClear()
{
    WDrawableBufferCache cache;
    WDrawable a;
    WDrawable b;
    cache.replace(&a, filled(10, 10, Qt::red));
    cache.replace(&a, filled(20, 5, Qt::green));
    QCOMPARE(cache[&a].size(), QSize(20, 5));
    cache.replace(&b, filled(4, 4, Qt::black));
    QCOMPARE(cache.totalCost(), int(costOf(cache[&a]) + costOf(cache[&b])));
    cache.destroy(&a);
    QVERIFY(cache[&a].isNull());
    QVERIFY(!cache[&b].isNull());
    cache.clearCache();
    QVERIFY(cache[&b].isNull());
    QCOMPARE(cache.totalCost(), 0);
}

void tst_WDrawableBufferCache::leastRecentlyUsedMakesRoom()
{
    WDrawableBufferCache cache;
    const QPixmap sample = filled(1, 1, Qt::white);
    // Each buffer takes a little over a third of the cache.
    const int side = int(std::sqrt(double(WDrawableBufferCache::maximumCost) / 3.0 * 8.0 / sample.depth())) + 1;
    WDrawable first;
    WDrawable second;
    WDrawable third;
    cache.replace(&first, filled(side, side, Qt::white));
    cache.replace(&second, filled(side, side, Qt::white));
    QVERIFY(!cache[&first].isNull()); // first becomes the most recently used
    cache.replace(&third, filled(side, side, Qt::white));
    QVERIFY(cache.contains(&first));
    QVERIFY(!cache.contains(&second));
    QVERIFY(cache.contains(&third));
    QVERIFY(cache.totalCost() <= WDrawableBufferCache::maximumCost);
}

void tst_WDrawableBufferCache::roomMadeForManyTakesOnlyTheLeastRecentlyUsed()
{
    // A page of small buffers fills the cache; those painted since stay
    // while new ones come, whatever order the entries were made in.
    WDrawableBufferCache cache;
    const QPixmap buffer = filled(100, 100, Qt::white);
    const int fit = int(WDrawableBufferCache::maximumCost / costOf(buffer));
    std::vector<std::unique_ptr<WDrawable>> drawables;
    for (int i = 0; i < fit + 40; ++i)
        drawables.push_back(std::make_unique<WDrawable>());
    for (int i = 0; i < fit; ++i)
        cache.keep(drawables[size_t(i)].get(), buffer);
    QCOMPARE(cache.totalCost(), int(costOf(buffer) * fit));
    // Every third one is painted again, from the last made to the first.
    for (int i = fit - 1; i >= 0; --i)
        if (i % 3 == 0)
            QVERIFY(cache.find(drawables[size_t(i)].get()));
    for (int i = fit; i < fit + 40; ++i)
        cache.keep(drawables[size_t(i)].get(), buffer);
    QVERIFY(cache.totalCost() <= WDrawableBufferCache::maximumCost);
    int gone = 0;
    for (int i = 0; i < fit + 40; ++i) {
        const bool kept = cache.contains(drawables[size_t(i)].get());
        if (i % 3 == 0 || i >= fit)
            QVERIFY2(kept, qPrintable(QString::number(i)));
        gone += kept ? 0 : 1;
    }
    QVERIFY(gone >= 40);
    // The cost counted is that of the buffers kept.
    QCOMPARE(cache.totalCost(), int(costOf(buffer) * (fit + 40 - gone)));
}

void tst_WDrawableBufferCache::anEntryLetGoAndTakenAgainAnswersOnlyItsNewDrawable()
{
    WDrawableBufferCache cache;
    WDrawable a;
    WDrawable b;
    cache.replace(&a, filled(10, 10, Qt::red));
    cache.destroy(&a);
    // b takes the place a's buffer had.
    cache.replace(&b, filled(6, 6, Qt::blue));
    QVERIFY(!cache.contains(&a));
    QVERIFY(cache[&a].isNull());
    QVERIFY(!cache.find(&a));
    QCOMPARE(cache[&b].size(), QSize(6, 6));
    // Another cache knows neither, though b keeps a place in the first.
    WDrawableBufferCache other;
    QVERIFY(!other.contains(&b));
    other.replace(&a, filled(3, 3, Qt::green));
    QVERIFY(!cache.contains(&a));
    QCOMPARE(other[&a].size(), QSize(3, 3));
    QCOMPARE(cache.totalCost(), int(costOf(filled(6, 6, Qt::blue))));
}

void tst_WDrawableBufferCache::bufferLargerThanTheCacheIsNotKept()
{
    WDrawableBufferCache cache;
    WDrawable drawable;
    cache.replace(&drawable, filled(10, 10, Qt::red));
    const QPixmap sample = filled(1, 1, Qt::white);
    const int side = int(std::sqrt(double(WDrawableBufferCache::maximumCost) * 8.0 / sample.depth())) + 2;
    cache.replace(&drawable, filled(side, side, Qt::white));
    // Neither the huge buffer nor the stale one it replaced is answered.
    QVERIFY(cache[&drawable].isNull());
    QCOMPARE(cache.totalCost(), 0);
}

PARLANCE_TEST(tst_WDrawableBufferCache)
#include "tst_WDrawableBufferCache.moc"

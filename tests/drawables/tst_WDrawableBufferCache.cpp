#include "WTestRegistry.h"

#include "WDrawable.h"
#include "WDrawableBufferCache.h"

#include <QPainter>
#include <QTest>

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

#include "WTestRegistry.h"

#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"
#include "WSymbolPictureSource.h"
#include "WText.h"

#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// A 100 x 100 picture: a filled circle and a slanted line, whose
// antialiased edges show where within a pixel the picture lands.
class WRoundPictures : public WSymbolPictureSource
{
public:
    WRoundPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~WRoundPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    QString resolve(const QString& stored, bool) override { return stored; }
    QSize naturalSize(const QString&) override { return QSize(100, 100); }
    bool draw(QPainter& p, const QRectF& target, const QString&) override
    {
        const double w = target.width();
        const double h = target.height();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 60));
        p.drawEllipse(QRectF(target.left() + w / 5, target.top() + h / 5, w * 0.6, h * 0.55));
        p.setPen(QPen(QColor(200, 0, 90, 180), w / 17));
        p.drawLine(QPointF(target.left(), target.bottom()), QPointF(target.right(), target.top() + h / 3));
        return true;
    }
};

using Build = std::function<void(WDrawableWidget&)>;

WText* run(WDrawableWidget& widget, const QString& text, const QPoint& at, int height)
{
    auto* t = new WText(&widget, QStringLiteral("DejaVu Sans"), 300, 50, false, false, QColor(10, 10, 10), false);
    t->setText(text);
    const QSize natural = t->contentsSize();
    t->setGeometry(QRect(at, QSize(natural.width() * height / natural.height(), height)));
    return t;
}

void word(WDrawableWidget& w) { run(w, QStringLiteral("gentle "), QPoint(2, 3), 19); }
void bulletedWord(WDrawableWidget& w)
{
    WText* t = run(w, QStringLiteral("first"), QPoint(2, 3), 21);
    t->setBulletHang(150);
}
void symbol(WDrawableWidget& w)
{
    auto* s = new WSymbol(&w);
    s->setQualifier(WSymbol::Main, QStringLiteral("round"));
    s->setGeometry(5, 4, 47, 43);
}
// A buffer wider than the scratch image is painted on a pixmap of its own.
void wideWord(WDrawableWidget& w)
{
    run(w, QStringLiteral("a long line of words, longer than any buffer painted on the scratch image"), QPoint(1, 2),
        WDrawableBufferCache::scratchMaximumSide / 8);
}
// A small buffer painted after a large one: nothing of the large one shows
// in it.
void smallAfterLarge(WDrawableWidget& w)
{
    auto* big = new WSymbol(&w);
    big->setQualifier(WSymbol::Main, QStringLiteral("round"));
    big->setGeometry(0, 0, 300, 280);
    run(w, QStringLiteral("ox"), QPoint(310, 7), 17);
}
} // namespace
Q_DECLARE_METATYPE(Build)

// Buffers painted on the cache's scratch image show exactly what a buffer
// painted on a pixmap of its own shows.
class tst_BufferPainting : public QObject
{
    Q_OBJECT
    WRoundPictures m_pictures;

    static QImage render(const Build& build)
    {
        WDrawableWidget widget;
        widget.resize(720, 300);
        widget.show();
        build(widget);
        if (!QTest::qWaitFor([&widget] { return !widget.bufferProtected(); }, 10000))
            qWarning("the widget still keeps its buffers after 10 s; drawing it as it is");
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // What the cache held while the drawables lived.
        const auto* cache = WServiceRegistry::get<WDrawableBufferCache>();
        s_keptCost = cache ? cache->totalCost() : 0;
        return image;
    }
    static inline int s_keptCost = 0;

private slots:
    void scratchPaintsAsAPixmapOfItsOwn_data()
    {
        QTest::addColumn<Build>("build");
        QTest::newRow("word") << Build(word);
        QTest::newRow("bulleted word") << Build(bulletedWord);
        QTest::newRow("symbol") << Build(symbol);
        QTest::newRow("wider than the scratch") << Build(wideWord);
        QTest::newRow("small after large") << Build(smallAfterLarge);
    }
    void scratchPaintsAsAPixmapOfItsOwn()
    {
        QFETCH(Build, build);
        // With no cache every buffer is painted on a pixmap of its own.
        const QImage own = render(build);
        WDrawableBufferCache cache;
        WServiceRegistry::provide<WDrawableBufferCache>(&cache);
        const QImage scratch = render(build);
        const int kept = s_keptCost;
        // And again, on the scratch image as the first paint left it.
        cache.clearCache();
        const QImage again = render(build);
        WServiceRegistry::withdraw<WDrawableBufferCache>(&cache);
        QVERIFY(kept > 0);
        QCOMPARE(scratch, own);
        QCOMPARE(again, own);
    }

    void scratchBufferIsAPlainCopy()
    {
        // What paintBuffer hands back is the size asked for, transparent
        // where nothing was painted, and not painted into afterwards.
        WDrawableBufferCache cache;
        const QPixmap first = cache.paintBuffer(QSize(40, 30), [](QPainter& p) { p.fillRect(0, 0, 100, 100, Qt::red); });
        const QPixmap second = cache.paintBuffer(QSize(20, 10), [](QPainter& p) { p.fillRect(5, 2, 4, 4, Qt::blue); });
        QCOMPARE(first.size(), QSize(40, 30));
        QCOMPARE(second.size(), QSize(20, 10));
        const QImage a = first.toImage();
        const QImage b = second.toImage();
        QCOMPARE(a.pixelColor(39, 29), QColor(Qt::red));
        QCOMPARE(b.pixelColor(6, 3), QColor(Qt::blue));
        QCOMPARE(b.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(b.pixelColor(19, 9).alpha(), 0);
        QVERIFY(cache.paintBuffer(QSize(WDrawableBufferCache::scratchMaximumSide + 1, 4), [](QPainter&) {}).isNull());
    }
};

PARLANCE_TEST(tst_BufferPainting)
#include "tst_BufferPainting.moc"

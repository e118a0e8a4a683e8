#include "WTestRegistry.h"

#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"
#include "WSymbolPictureSource.h"

#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// A 100 x 100 picture: white with a black square in its middle and a
// slanted black line (its antialiased edge shows where within a pixel the
// picture lands). Counts its drawings; draws nothing while unavailable.
class WCountedPictures : public WSymbolPictureSource
{
public:
    WCountedPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~WCountedPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    QString resolve(const QString& stored, bool) override { return stored; }
    QSize naturalSize(const QString&) override { return QSize(100, 100); }
    bool draw(QPainter& p, const QRectF& target, const QString&) override
    {
        if (!available)
            return false;
        ++drawings;
        const double w = target.width();
        const double h = target.height();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(target);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(target.left() + w / 4, target.top() + h / 4, w / 2, h / 2));
        p.setPen(QPen(Qt::black, w / 20));
        p.drawLine(QPointF(target.left() + w / 10, target.bottom()), QPointF(target.right(), target.top() + h / 7));
        return true;
    }
    int drawings = 0;
    bool available = true;
};

// Two symbols of the same picture side by side, a whole number of pixels
// apart.
struct Scene
{
    Scene()
    {
        widget.resize(200, 80);
        widget.show();
        for (int i = 0; i < 2; ++i) {
            symbols[i] = new WSymbol(&widget);
            symbols[i]->setQualifier(WSymbol::Main, QStringLiteral("cat"));
            symbols[i]->setGeometry(i * 70, 0, 60, 60);
        }
    }
    QImage render()
    {
        // A widget just resized keeps its buffers a moment (a scaled redraw
        // follows); what is drawn then is what changes show.
        if (!QTest::qWaitFor([this] { return !widget.bufferProtected(); }, 10000))
            qWarning("the widget still keeps its buffers after 10 s; drawing it as it is");
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    WDrawableWidget widget;
    WSymbol* symbols[2] = {nullptr, nullptr};
};

using Change = std::function<void(Scene&)>;

void recolourSecond(Scene& s) { s.symbols[1]->mainGraphic()->setLineColor(Qt::red); }
void resizeSecond(Scene& s) { s.symbols[1]->setGeometry(70, 0, 45, 45); }
void zoomBoth(Scene& s)
{
    s.symbols[0]->setGeometry(0, 0, 75, 75);
    s.symbols[1]->setGeometry(80, 0, 75, 75);
}
void paperBehindSecond(Scene& s) { s.symbols[1]->mainGraphic()->setBackgroundColor(Qt::yellow); }
void linesApart(Scene& s)
{
    s.symbols[0]->mainGraphic()->setLineColor(Qt::blue);
    s.symbols[1]->mainGraphic()->setLineColor(Qt::red);
}
void papersApart(Scene& s)
{
    s.symbols[0]->mainGraphic()->setBackgroundColor(Qt::cyan);
    s.symbols[1]->mainGraphic()->setBackgroundColor(Qt::yellow);
}
} // namespace
Q_DECLARE_METATYPE(Change)

// Equal symbols share their painted pictures; every change of look, size
// or scale must still show each symbol as it would be drawn on its own.
class tst_SharedSymbolBuffers : public QObject
{
    Q_OBJECT
    std::unique_ptr<WCountedPictures> m_pictures;
    std::unique_ptr<WDrawableBufferCache> m_cache;

    // The scene painted, changed and painted again with no cache at all:
    // each picture drawn for itself at every paint.
    QImage drawnAlone(const Change& change)
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        Scene alone;
        alone.render();
        change(alone);
        const QImage image = alone.render();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
        return image;
    }

private slots:
    void init()
    {
        m_pictures = std::make_unique<WCountedPictures>();
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
        m_pictures.reset();
    }

    void equalSymbolsArePaintedOnce()
    {
        Scene scene;
        const QImage image = scene.render();
        QCOMPARE(m_pictures->drawings, 1);
        QCOMPARE(image.copy(70, 0, 60, 60), image.copy(0, 0, 60, 60));
        QCOMPARE(image.pixelColor(100, 30), QColor(Qt::black));
        // A symbol made again (a word laid out anew) finds it too.
        delete scene.symbols[1];
        auto* again = new WSymbol(&scene.widget);
        again->setQualifier(WSymbol::Main, QStringLiteral("cat"));
        again->setGeometry(140, 10, 60, 60);
        QCOMPARE(scene.render().copy(140, 10, 60, 60), image.copy(0, 0, 60, 60));
        QCOMPARE(m_pictures->drawings, 1);
    }

    void changedSymbolShowsItsOwnLook_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QPoint>("secondMiddle");
        QTest::addColumn<QColor>("secondColour");
        QTest::newRow("recoloured") << Change(recolourSecond) << QPoint(100, 30) << QColor(Qt::red);
        QTest::newRow("resized") << Change(resizeSecond) << QPoint(92, 22) << QColor(Qt::black);
        QTest::newRow("zoomed") << Change(zoomBoth) << QPoint(117, 37) << QColor(Qt::black);
        QTest::newRow("background") << Change(paperBehindSecond) << QPoint(75, 5) << QColor(Qt::yellow);
    }
    void changedSymbolShowsItsOwnLook()
    {
        QFETCH(Change, change);
        QFETCH(QPoint, secondMiddle);
        QFETCH(QColor, secondColour);
        Scene scene;
        const QImage before = scene.render();
        change(scene);
        const QImage after = scene.render();
        QCOMPARE(after.pixelColor(secondMiddle), secondColour);
        QCOMPARE(after, drawnAlone(change));
        // The first symbol's shared picture is not touched by the change of
        // the second's.
        if (scene.symbols[0]->geometry() == QRect(0, 0, 60, 60))
            QCOMPARE(after.copy(0, 0, 60, 60), before.copy(0, 0, 60, 60));
        // Going back finds the first look again.
        Scene back;
        QCOMPARE(back.render(), before);
    }

    void colouredApartShowTheirOwnColours_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        // The same kinds of change, to other colours: only the colours
        // tell the looks apart.
        QTest::newRow("line colours") << Change(linesApart) << QPoint(30, 30) << QColor(Qt::blue) << QColor(Qt::red);
        QTest::newRow("backgrounds") << Change(papersApart) << QPoint(5, 5) << QColor(Qt::cyan) << QColor(Qt::yellow);
    }
    void colouredApartShowTheirOwnColours()
    {
        QFETCH(Change, change);
        QFETCH(QPoint, at);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        Scene scene;
        change(scene);
        const QImage image = scene.render();
        QCOMPARE(image.pixelColor(at), first);
        QCOMPARE(image.pixelColor(at + QPoint(70, 0)), second);
        QCOMPARE(image, drawnAlone([&](Scene& s) { change(s); }));
    }

    void pictureNotReadYetIsNotShared()
    {
        m_pictures->available = false;
        Scene scene;
        const QImage blank = scene.render();
        QCOMPARE(blank.pixelColor(30, 30), blank.pixelColor(100, 30));
        QVERIFY(blank.pixelColor(30, 30) != QColor(Qt::black));
        // The picture arrives: a symbol made now shows it, not the blank.
        m_pictures->available = true;
        auto* later = new WSymbol(&scene.widget);
        later->setQualifier(WSymbol::Main, QStringLiteral("cat"));
        later->setGeometry(140, 0, 60, 60);
        QCOMPARE(scene.render().pixelColor(170, 30), QColor(Qt::black));
    }

    void cacheStaysBounded()
    {
        // Many sizes of one picture: the shared buffers stay within the
        // cache's bound.
        WDrawableWidget widget;
        widget.resize(400, 400);
        auto* s = new WSymbol(&widget);
        s->setQualifier(WSymbol::Main, QStringLiteral("cat"));
        for (int side = 100; side <= 400; side += 5) {
            s->setGeometry(0, 0, side, side);
            widget.grab();
        }
        QVERIFY(m_cache->sharedCost() <= WDrawableBufferCache::sharedMaximumCost);
        QVERIFY(m_cache->sharedCost() > 0);
    }
};

PARLANCE_TEST(tst_SharedSymbolBuffers)
#include "tst_SharedSymbolBuffers.moc"

#include "WTestRegistry.h"

#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"
#include "WSymbolPictureSource.h"

#include <QTest>
#include <functional>
#include <memory>

namespace preparedsymbols {
// A symbol's picture as the symbol sets draw them: filled curves under a
// round-capped outline, a turned group, a dashed stroke and a
// half-transparent patch, whose antialiased edges show where within a
// pixel each part lands.
const char kPicture[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='160' viewBox='0 0 200 160'>"
    "<path d='M20 140 C40 10 140 190 180 30 Q120 120 20 140 Z' fill='#f0a014' stroke='#1428c8'"
    " stroke-width='7' stroke-linecap='round' stroke-linejoin='round'/>"
    "<g transform='translate(4.5,2) rotate(11 60 50)'><circle cx='60' cy='50' r='27' fill='#3c9' opacity='0.6'/>"
    "<ellipse cx='60' cy='50' rx='9' ry='20' fill='#fff'/></g>"
    "<polyline points='10,10 70,30 120,12 190,70' fill='none' stroke='#700' stroke-width='4'"
    " stroke-dasharray='9 5'/>"
    "<rect x='130.5' y='100.25' width='50.3' height='40.7' fill='#6464fa' fill-opacity='0.4'/>"
    "</svg>";

// Symbols of the picture at several sizes, so that it lands at many
// scales and places within a pixel, and one recoloured. Another growth
// gives other sizes.
struct SizedSymbols
{
    explicit SizedSymbols(const QString& file, int growth)
    {
        widget.resize(500, 200);
        widget.show();
        const int sides[] = {37, 41, 52, 60, 66, 83, 90};
        int x = growth;
        for (int side : sides) {
            auto* s = new WSymbol(&widget);
            s->setQualifier(WSymbol::Main, file);
            s->setGeometry(x, 3 + side % 7, side + growth, side + growth);
            x += side + growth + 3;
        }
        auto* recoloured = new WSymbol(&widget);
        recoloured->setQualifier(WSymbol::Main, file);
        recoloured->mainGraphic()->setLineColor(Qt::red);
        recoloured->setGeometry(10, 100, 70 + growth, 70 + growth);
    }
    QImage render()
    {
        if (!QTest::qWaitFor([this] { return !widget.bufferProtected(); }, 10000))
            qWarning("the widget still keeps its buffers after 10 s; drawing it as it is");
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    WDrawableWidget widget;
};
} // namespace preparedsymbols
using namespace preparedsymbols;

// Symbols drawn from their pictures' prepared forms show exactly what the
// pictures played afresh show: at the first paint that makes the forms and
// at the later ones that reuse them in other places and sizes.
class tst_PreparedSymbolPictures : public QObject
{
    Q_OBJECT
    const QString m_file = QStringLiteral("shape.svg");
    std::unique_ptr<WResourceCache> m_resources;

    // The scene drawn with no forms: every picture played for itself, with
    // the buffers kept or not as in the drawing compared.
    QImage playedAlone(int growth, bool buffersKept)
    {
        WDrawableBufferCache buffers;
        WSymbolPictureSource plain;
        plain.setPreparedMaximumCost(0);
        WServiceRegistry::provide<WSymbolPictureSource>(&plain);
        if (buffersKept)
            WServiceRegistry::provide<WDrawableBufferCache>(&buffers);
        QImage image;
        {
            SizedSymbols scene(m_file, growth);
            image = scene.render();
        }
        if (buffersKept)
            WServiceRegistry::withdraw<WDrawableBufferCache>(&buffers);
        WServiceRegistry::withdraw<WSymbolPictureSource>(&plain);
        [&] { QCOMPARE(plain.preparedCost(), 0); }();
        return image;
    }

private slots:
    void initTestCase()
    {
        // The program's pictures come through the resource cache, as
        // recorded drawings.
        m_resources = std::make_unique<WResourceCache>();
        QVERIFY(m_resources->initialise());
        QVERIFY(!m_resources->insertPicture(m_file, kPicture, QStringLiteral("svg")).isNull());
        WServiceRegistry::provide<WResourceCache>(m_resources.get());
    }
    void cleanupTestCase()
    {
        WServiceRegistry::withdraw<WResourceCache>(m_resources.get());
        m_resources.reset();
    }

    void preparedFormsPaintWhatThePicturesPaint_data()
    {
        QTest::addColumn<bool>("buffersKept");
        QTest::newRow("with the buffer cache") << true;
        QTest::newRow("each buffer on its own") << false;
    }
    void preparedFormsPaintWhatThePicturesPaint()
    {
        QFETCH(bool, buffersKept);
        WDrawableBufferCache buffers;
        WSymbolPictureSource source;
        WServiceRegistry::provide<WSymbolPictureSource>(&source);
        if (buffersKept)
            WServiceRegistry::provide<WDrawableBufferCache>(&buffers);
        QImage first;
        QImage moved;
        {
            SizedSymbols scene(m_file, 0);
            first = scene.render();
        }
        const int keptAfterFirst = source.preparedCost();
        {
            // Other sizes: the buffers kept miss, the forms made at the
            // first paint draw them.
            SizedSymbols scene(m_file, 3);
            moved = scene.render();
        }
        if (buffersKept)
            WServiceRegistry::withdraw<WDrawableBufferCache>(&buffers);
        WServiceRegistry::withdraw<WSymbolPictureSource>(&source);
        QVERIFY(keptAfterFirst > 0);
        QCOMPARE(source.preparedCost(), keptAfterFirst);
        QCOMPARE(first, playedAlone(0, buffersKept));
        QCOMPARE(moved, playedAlone(3, buffersKept));
        QVERIFY(first != moved);
    }

    // A picture drawn once keeps no form (most are, their buffers kept
    // after); its second drawing makes one. Both show what the picture
    // played shows.
    void aFormIsMadeAtThePicturesSecondDrawing()
    {
        const auto draw = [this](WSymbolPictureSource& source, const QRectF& target) {
            QImage image(90, 80, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            [&] { QVERIFY(source.draw(p, target, m_file)); }();
            return image;
        };
        const QRectF first(3.5, 2.25, 61, 49);
        const QRectF second(7.75, 4.5, 72.5, 58);
        WSymbolPictureSource plain;
        plain.setPreparedMaximumCost(0);
        WSymbolPictureSource source;
        QCOMPARE(draw(source, first), draw(plain, first));
        QCOMPARE(source.preparedCost(), 0);
        QCOMPARE(draw(source, second), draw(plain, second));
        const int kept = source.preparedCost();
        QVERIFY(kept > 0);
        // The third drawing replays the form made.
        QCOMPARE(draw(source, first), draw(plain, first));
        QCOMPARE(source.preparedCost(), kept);
    }

    void formsStayWithinTheirBound()
    {
        WSymbolPictureSource source;
        source.setPreparedMaximumCost(1);
        WServiceRegistry::provide<WSymbolPictureSource>(&source);
        QImage drawn;
        {
            SizedSymbols scene(m_file, 0);
            drawn = scene.render();
        }
        WServiceRegistry::withdraw<WSymbolPictureSource>(&source);
        QCOMPARE(source.preparedCost(), 0);
        QCOMPARE(drawn, playedAlone(0, false));
    }
};

PARLANCE_TEST(tst_PreparedSymbolPictures)
#include "tst_PreparedSymbolPictures.moc"

/*
 * Replaces colours in recorded pictures and writes such pictures as SVG, then checks the outcome.
 * Drawing is recorded into a QPicture, either with a QPainter or by reading metafile bytes built
 * in memory, and handed to WMappedPicture or WSvgPicture. Results are judged by playing the
 * picture back on a transparent image and reading single pixels, or by comparing the SVG text. The
 * tests build their own pictures and share no state, so their order doesn't matter.
 */
#include "WEmfReader.h"
#include "WMappedPicture.h"
#include "WMetafileFixture.h"
#include "WSvgPicture.h"
#include "WTestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Two shapes in one pen colour and two brush colours.
QPicture cmdTestPicture()
{
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 100, 100));
    // The painter has to end before the picture is returned, because the recording is complete
    // only then. The centres of the shapes, (25, 25) for the red rectangle and (75, 25) for the
    // green ellipse, are the points the tests probe.
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawRect(QRect(10, 10, 30, 30));
    painter.setBrush(QColor(0, 255, 0));
    painter.drawEllipse(QRectF(60, 10, 30, 30));
    painter.end();
    return picture;
}

// Plays the picture back at its own size and returns one pixel; x and y must lie within 0 to 99.
// The picture comes in as a QPicture reference, so a WMappedPicture passed here has to show its
// replacements through the base class.
QColor cmdPixel(const QPicture& picture, int x, int y)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image.pixelColor(x, y);
}

} // namespace

// Pictures recoloured through a colour map, and pictures written as SVG:
// both walk the picture's recorded commands.
class tst_PictureCommands : public QObject
{
    Q_OBJECT
private slots:
    void listsColoursInOrderOfFirstUse()
    {
        WMappedPicture mapped(cmdTestPicture());
        const QList<QColor> colours = mapped.listColors();
        QVERIFY(colours.contains(QColor(0, 0, 255)));
        QVERIFY(colours.indexOf(QColor(255, 0, 0)) < colours.indexOf(QColor(0, 255, 0)));
        // The blue pen outlines both shapes but is listed once: the list holds distinct colours,
        // not uses.
        QCOMPARE(colours.count(QColor(0, 0, 255)), 1);
    }

    void mappingRecolours()
    {
        WMappedPicture mapped(cmdTestPicture());
        mapped.mapColor(QColor(255, 0, 0), QColor(255, 255, 0));
        QVERIFY(mapped.colorMapped(QColor(255, 0, 0)));
        // The probes sit well inside the fills, away from the blue outline and from antialiased
        // edges. The second one shows that a colour without a mapping stays as recorded.
        QCOMPARE(cmdPixel(mapped, 25, 25), QColor(255, 255, 0));
        QCOMPARE(cmdPixel(mapped, 75, 25), QColor(0, 255, 0));
        // The result is held as a plain QPicture, which knows no map, so the yellow must be in its
        // recorded commands.
        const QPicture plain = mapped.recoloredPicture();
        QCOMPARE(cmdPixel(plain, 25, 25), QColor(255, 255, 0));
        // Red of another alpha is another colour.
        QVERIFY(!mapped.colorMapped(QColor(255, 0, 0, 128)));
        // Mapping to itself removes the replacement.
        mapped.mapColor(QColor(255, 0, 0), QColor(255, 0, 0));
        QVERIFY(!mapped.colorMapped(QColor(255, 0, 0)));
        QCOMPARE(cmdPixel(mapped, 25, 25), QColor(255, 0, 0));
        // The map is empty again at this point, so this pair has to be the only one that
        // mappedColors() returns.
        mapped.mapColor(QColor(0, 255, 0), QColor(0, 0, 0));
        QCOMPARE(mapped.mappedColors(), (QList<WMappedPicture::ColorMapping>{{QColor(0, 255, 0), QColor(0, 0, 0)}}));
        mapped.clearMap();
        QVERIFY(mapped.mappedColors().isEmpty());
        QCOMPARE(cmdPixel(mapped, 75, 25), QColor(0, 255, 0));
    }

    void assigningAPlainPictureKeepsTheMap()
    {
        WMappedPicture mapped(cmdTestPicture());
        mapped.mapColor(QColor(255, 0, 0), QColor(0, 0, 0));
        WMappedPicture fresh(cmdTestPicture());
        QVERIFY(fresh.mappedColors().isEmpty());
        // Assigning a plain picture replaces the drawing only. The map set before still applies,
        // so the new picture's red comes out black.
        mapped = cmdTestPicture();
        QCOMPARE(cmdPixel(mapped, 25, 25), QColor(0, 0, 0));
        // The cast selects construction from a QPicture instead of the copy constructor. The
        // mapping has to survive that route too, although the static type of the argument says
        // nothing of a map.
        WMappedPicture copy(static_cast<const QPicture&>(mapped));
        QVERIFY(copy.colorMapped(QColor(255, 0, 0)));
    }

    void metafileColoursAreMapped()
    {
        QPicture picture;
        QVERIFY(WEmfReader::read(WMetafileFixture::Emf(QRect(0, 0, 100, 100))
                                     .createBrush(1, 0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(1)
                                     .select(0x80000008)
                                     .rectangle(QRect(0, 0, 100, 100))
                                     .bytes(),
                                 picture));
        WMappedPicture mapped(picture);
        QVERIFY(mapped.listColors().contains(QColor(255, 0, 0)));
        mapped.mapColor(QColor(255, 0, 0), QColor(0, 128, 0));
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The picture made by the reader uses much finer units than the metafile's own 100 by 100.
        // At this scale pixel 25 shows picture coordinate 2500 or so, and the 50 pixels of the
        // image span 5000 units, so the probe is filled only if the rectangle reaches that far.
        painter.scale(0.01, 0.01);
        painter.drawPicture(0, 0, mapped);
        painter.end();
        QCOMPARE(image.pixelColor(25, 25), QColor(0, 128, 0));
    }

    void svgOfAnEmptyPicture()
    {
        // No bounding rectangle was set and nothing was drawn, so the viewBox is all zeros, yet
        // the result is still a complete document. The comparison is exact, down to the final line
        // break.
        WSvgPicture svg;
        QCOMPARE(svg.svgData(), QString("<?xml version=\"1.0\"?>\n"
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" viewBox=\"0 0 0 0\">\n"
                                        "</svg>\n"));
    }

    void svgElementsAndAttributes()
    {
        QPicture picture;
        picture.setBoundingRect(QRect(0, 0, 100, 50));
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(0, 255, 128), 0, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin));
        painter.setBrush(QColor(255, 0, 0));
        QPolygonF triangle;
        // The values cover a whole number, a fraction and a large number. Points are written with
        // six significant digits, so 1000000 becomes 1e+06, which SVG accepts as a number.
        triangle << QPointF(1, 1) << QPointF(12.5, 1) << QPointF(5, 1000000);
        painter.drawPolygon(triangle, Qt::WindingFill);
        painter.drawPolygon(triangle, Qt::OddEvenFill);
        painter.drawPolyline(triangle);
        painter.drawEllipse(QRectF(10, 20, 30, 40));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(0, 0);
        path.cubicTo(1, 2, 3, 4, 5, 6);
        painter.drawPath(path);
        painter.drawText(QPointF(5, 5), "text");
        painter.end();
        const QString svg = WSvgPicture(picture).svgData();
        QVERIFY2(svg.contains("<polygon points=\"1,1 12.5,1 5,1e+06\" stroke=\"#00ff80\" stroke-width=\"0\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"bevel\" fill=\"#ff0000\" fill-rule=\"nonzero\" />"),
                 qPrintable(svg));
        // The second polygon differs from the first in its fill rule alone. Matching on into the
        // next line also proves that elements follow the order of drawing, one to a line.
        QVERIFY(svg.contains("fill=\"#ff0000\" fill-rule=\"evenodd\" />\n<polyline"));
        QVERIFY(!svg.contains("nonzero \""));
        QVERIFY(svg.contains("<polyline points=\"1,1 12.5,1 5,1e+06\""));
        // A polyline is open, so it gets no fill although the red brush is still set, and no
        // fill-rule either. The path further down has no brush but does carry a fill-rule, which
        // keeps the two matches apart.
        QVERIFY(svg.contains("stroke-linejoin=\"bevel\" fill=\"none\" />"));
        // The rectangle becomes centre and radii: 10 + 30 / 2 = 25, 20 + 40 / 2 = 40, then 15 and
        // 20. Unlike the points, these are written with six fixed decimals.
        QVERIFY(svg.contains("<ellipse cx=\"25.000000\" cy=\"40.000000\" rx=\"15.000000\" ry=\"20.000000\""));
        QVERIFY(svg.contains("<path d=\"M 0 0 C 1 2 3 4 5 6\""));
        QVERIFY(svg.contains("fill=\"none\" fill-rule=\"evenodd\" />"));
        // A recorded command that has no SVG form leaves an XML comment in the output, so the loss
        // can be seen and the document stays well formed.
        QVERIFY(svg.contains("<!-- undefined command of type: "));
    }

    void svgOfAMetafileOpensInQtSvg()
    {
        QPicture picture;
        QVERIFY(WEmfReader::read(WMetafileFixture::Emf(QRect(0, 0, 100, 100))
                                     .createPen(1, 0, 1, WMetafileFixture::rgb(0, 0, 255))
                                     .createBrush(2, 0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(1)
                                     .select(2)
                                     .rectangle(QRect(10, 10, 30, 30))
                                     .ellipse(QRect(50, 50, 40, 40))
                                     .polygon16({{60, 10}, {90, 10}, {75, 40}})
                                     .moveTo({10, 90})
                                     .lineTo({40, 60})
                                     .bytes(),
                                 picture));
        const QByteArray svg = WSvgPicture(picture).svgData().toUtf8();
        QSvgRenderer renderer(svg);
        QVERIFY2(renderer.isValid(), svg.constData());
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Rendering fits the SVG's viewBox to the whole image, so the probes can use the
        // metafile's coordinates whatever units the picture has inside.
        renderer.render(&painter);
        painter.end();
        QCOMPARE(image.pixelColor(25, 25), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(70, 70), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(75, 20), QColor(255, 0, 0));
        // This point lies between the rectangle, which ends at 40, and the ellipse, which starts
        // at 50. It must stay transparent, so no background may be painted.
        QCOMPARE(image.pixelColor(45, 45).alpha(), 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated moc code must be included after it, or
// its meta-object is missing at link time.
PARLANCE_TEST(tst_PictureCommands)
#include "tst_PictureCommands.moc"

/*
 * Feeds EMF and WMF bytes from the fixture builders through the picture format registry and checks
 * the resulting QPicture, by its bounding rectangle or by single pixels of a rendering. In the
 * plain cases the picture is 5000 units high and coordinates are multiplied by s = 5000 / frame
 * height, so many tests render at one pixel per metafile unit and can use the same numbers for
 * drawing and checking. Damaged input, from a fixed table and from timed random edits, must either
 * be read or be refused with a message.
 */
#include "WEmfReader.h"
#include "WMetafileFixture.h"
#include "WPictureFormatRegistry.h"
#include "WTestRegistry.h"
#include "WWmfReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>
#include <QTest>

namespace {

using Emf = WMetafileFixture::Emf;
using Wmf = WMetafileFixture::Wmf;

// Opaque colours, so comparing a pixel with them checks its alpha as well.
const QColor kMetaRed(255, 0, 0);
const QColor kMetaBlue(0, 0, 255);

// The picture drawn into an image of the size, its frame stretched over it.
QImage metaRender(const QPicture& picture, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent lets a test recognise an unpainted place by alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A picture 5000 units wide rendered at 100 pixels is scaled by 0.02. The picture's bounding
    // rectangle must not be empty, as its sides are divisors here.
    painter.scale(double(size.width()) / picture.boundingRect().width(),
                  double(size.height()) / picture.boundingRect().height());
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

// fromRgba keeps the alpha value, which the QColor constructor taking a QRgb would ignore.
QColor metaPixel(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// Wraps the bytes in a read-only buffer and names the format explicitly. The result and the
// message are passed on unchanged, and error may be left null.
bool metaReadEmf(const QByteArray& bytes, QPicture& picture, QString* error = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return WPictureFormatRegistry::read(&buffer, QStringLiteral("emf"), picture, error);
}

bool metaReadWmf(const QByteArray& bytes, QPicture& picture, QString* error = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return WPictureFormatRegistry::read(&buffer, QStringLiteral("wmf"), picture, error);
}

// Random damage to a valid file: every outcome must be an answer.
template <typename Reader>
int metaFuzz(const QByteArray& seed, Reader read, int milliseconds)
{
    // A fixed seed repeats the same sequence of edits in each call; only the number of runs
    // depends on the speed of the machine.
    QRandomGenerator random(99);
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    // The time is looked at only between runs, so a read that never returns would hang the test
    // rather than fail it.
    while (timer.elapsed() < milliseconds) {
        QByteArray bytes = seed;
        // One to six edits, since bounded(6) gives 0 to 5.
        const int edits = 1 + random.bounded(6);
        // A truncation at 0 leaves nothing to edit, and the emptiness check then ends the loop
        // before a position is drawn from an empty range.
        for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
            const int at = random.bounded(int(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes[at] = char(0xFF); break;
            case 2: bytes[at] = char(0x7F); break;
            default: bytes.truncate(at); break;
            }
        }
        QPicture picture;
        QString error;
        // A refusal without a message is the failure being looked for. It returns -1, which the
        // callers' "greater than 0" check rejects, as it would a loop that finished no run.
        if (!read(bytes, picture, &error) && error.isEmpty())
            return -1;
        ++runs;
    }
    return runs;
}

} // namespace

// The two metafile readers, fed with metafiles built record by record: the
// picture's frame, what is drawn where, in which colours, and what damaged
// files give.
class tst_MetafileReaders : public QObject
{
    Q_OBJECT
private slots:
    void emfFrameGivesThePictureSize_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("size");
        // s = 5000 / 50 = 100, so the width is 100 * 100 = 10000.
        QTest::newRow("twice as wide") << QRect(0, 0, 100, 50) << QSize(10000, 5000);
        // 5000 / 300 is not a whole number, yet the picture must come out at exactly 5000.
        QTest::newRow("square") << QRect(0, 0, 300, 300) << QSize(5000, 5000);
        // s = 25. The origin 20, 40 affects neither the size nor the position, as the picture's
        // rectangle is compared from (0, 0).
        QTest::newRow("offset frame") << QRect(20, 40, 100, 200) << QSize(2500, 5000);
    }
    void emfFrameGivesThePictureSize()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, size);
        QPicture picture;
        QVERIFY(metaReadEmf(Emf(frame).bytes(), picture));
        QCOMPARE(picture.boundingRect(), QRect(QPoint(0, 0), size));
    }

    // A count of 1 covers the header alone. The rectangle is still in the bytes but must not be
    // drawn, while the frame still gives the picture its size.
    void emfRecordCountOfOneGivesAnEmptyPictureOfTheFrame()
    {
        QPicture picture;
        QVERIFY(metaReadEmf(Emf(QRect(0, 0, 100, 50)).rectangle(QRect(0, 0, 50, 50)).bytes(1), picture));
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 10000, 5000));
        const QImage image = metaRender(picture, QSize(100, 50));
        // This point lies inside the skipped rectangle, which runs from 0 to 50.
        QCOMPARE(metaPixel(image, 25, 25).alpha(), 0);
    }

    void emfDrawsShapesInTheirColours()
    {
        // Frame 100 x 100 (0.01 mm): s = 50, the picture is 5000 square;
        // rendered at 100 px one pixel is one metafile unit.
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .createPen(1, 5, 0, 0) // no pen
                                     .createBrush(2, 0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(1)
                                     .select(2)
                                     .rectangle(QRect(10, 10, 30, 30))
                                     .raw(84, QByteArray(40, '\0')) // text output: passed over
                                     .createBrush(3, 0, WMetafileFixture::rgb(0, 0, 255))
                                     .select(3)
                                     .ellipse(QRect(60, 10, 30, 30))
                                     .polygon16({{10, 60}, {40, 60}, {40, 90}, {10, 90}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        // The first three points are the centres of the shapes. The polygon is blue because brush
        // 3 is still selected after the ellipse.
        QCOMPARE(metaPixel(image, 25, 25), kMetaRed);
        QCOMPARE(metaPixel(image, 75, 25), kMetaBlue);
        QCOMPARE(metaPixel(image, 25, 75), kMetaBlue);
        // No shape covers the lower right quarter, nor the corner at 5, 5.
        QCOMPARE(metaPixel(image, 75, 75).alpha(), 0);
        QCOMPARE(metaPixel(image, 5, 5).alpha(), 0);
    }

    void emfStockObjects_data()
    {
        QTest::addColumn<quint32>("stock");
        QTest::addColumn<QColor>("inside");
        QTest::newRow("white brush leaves shapes unfilled") << quint32(0x80000000) << QColor(Qt::transparent);
        QTest::newRow("light grey brush") << quint32(0x80000001) << QColor(0xc0, 0xc0, 0xc0);
        QTest::newRow("grey brush") << quint32(0x80000002) << QColor(0xa0, 0xa0, 0xa4);
        QTest::newRow("dark grey brush") << quint32(0x80000003) << QColor(0x80, 0x80, 0x80);
        QTest::newRow("black brush") << quint32(0x80000004) << QColor(0, 0, 0);
        QTest::newRow("null brush") << quint32(0x80000005) << QColor(Qt::transparent);
        // The red brush selected before it must stay in force.
        QTest::newRow("font changes nothing") << quint32(0x8000000A) << QColor(255, 0, 0);
        // A created white brush fills white, unlike the stock white brush.
        QTest::newRow("created white brush") << quint32(9) << QColor(255, 255, 255);
        // A colour this close to black must come through exactly, not rounded to black. Handles 9
        // and 10 are the brushes created in the test itself.
        QTest::newRow("created near-black brush") << quint32(10) << QColor(0, 0, 3);
    }
    // Red is selected first and the handle under test after it, so a selection that is ignored
    // shows as red inside the rectangle. The null pen leaves the fill as the only paint.
    void emfStockObjects()
    {
        QFETCH(quint32, stock);
        QFETCH(QColor, inside);
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .createBrush(1, 0, WMetafileFixture::rgb(255, 0, 0))
                                     .createBrush(9, 0, WMetafileFixture::rgb(255, 255, 255))
                                     .createBrush(10, 0, WMetafileFixture::rgb(0, 0, 3))
                                     .select(1)
                                     .select(0x80000008) // null pen
                                     .select(stock)
                                     .rectangle(QRect(20, 20, 60, 60))
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        const QColor got = metaPixel(metaRender(picture, QSize(100, 100)), 50, 50);
        // For an unfilled shape only alpha is compared, as the colour of a transparent pixel has
        // no meaning.
        if (inside.alpha() == 0)
            QCOMPARE(got.alpha(), 0);
        else
            QCOMPARE(got, inside);
    }

    void emfLinesAndPens()
    {
        // Move to A, line to B, line to C: the segments A-B and B-C only.
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .createPen(1, 0, 2, WMetafileFixture::rgb(0, 0, 255))
                                     .select(1)
                                     .select(0x8000000C) // a stock font after the pen: the pen stays
                                     .moveTo({10, 10})
                                     .lineTo({90, 10})
                                     .lineTo({90, 90})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        // The pen is 2 units wide, so the line along y 10 covers 9 to 11 and pixel row 10 lies
        // within it. The same holds for column 90 on the second segment.
        QCOMPARE(metaPixel(image, 50, 10), kMetaBlue);
        QCOMPARE(metaPixel(image, 90, 50), kMetaBlue);
        QCOMPARE(metaPixel(image, 50, 50).alpha(), 0); // no closing segment C-A
        QCOMPARE(metaPixel(image, 10, 50).alpha(), 0);
    }

    void emfDrawingBeyondTheFrameWidensThePicture()
    {
        // s = 50; a zero-width line from x -4 to 99 reaches from -200 to 4950:
        // wider than the frame's 5000 by 151, so the picture widens and
        // shifts right by 200.
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .createPen(1, 0, 0, WMetafileFixture::rgb(0, 0, 255))
                                     .select(1)
                                     .moveTo({-4, 10})
                                     .lineTo({99, 10})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        // From -200 to 4950 inclusive is 5151 units. The height stays at the frame's 5000.
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 5151, 5000));

        // An extent within the frame's width, though beyond its edge: no change.
        QPicture inside;
        // From x 50 to 110 is 2500 to 5500 in the picture, about 3000 units wide. That is less
        // than 5000, so the picture keeps its size although the line ends outside it.
        QVERIFY(metaReadEmf(Emf(QRect(0, 0, 100, 100)).moveTo({50, 10}).lineTo({110, 10}).bytes(), inside));
        QCOMPARE(inside.boundingRect(), QRect(0, 0, 5000, 5000));
    }

    // With the null pen and the stock black brush, fills are the only paint, so a painted pixel is
    // black.
    void emfPointRules()
    {
        // A negative polygon point is drawn at 0; a one-point polygon draws nothing.
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .select(0x80000008)
                                     .select(0x80000004)
                                     .polygon16({{-30, 10}, {20, 10}, {20, 30}, {-30, 30}})
                                     .polygon16({{70, 70}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        QCOMPARE(metaPixel(image, 1, 20), QColor(0, 0, 0));
        // The single point of the second polygon must leave no mark.
        QCOMPARE(metaPixel(image, 70, 70).alpha(), 0);
    }

    void scaledPointsKeepThirtyTwoBits()
    {
        // Frame 200 x 10: s = 500, so x 170 becomes 85000, beyond 16 bits.
        // Kept in 16 bits it would wrap to 19464 (x 39 of the frame).
        const QByteArray bytes = Emf(QRect(0, 0, 200, 10))
                                     .select(0x80000008)
                                     .select(0x80000004)
                                     .polygon16({{160, 2}, {190, 2}, {190, 8}, {160, 8}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        // 200 * 500 = 100000 units wide.
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 100000, 5000));
        const QImage image = metaRender(picture, QSize(200, 10));
        // Rendered at one pixel per unit, the polygon covers 160 to 190. With 16-bit wrapping its
        // edges would fall near 29 and 59, which is why pixel 39 must stay empty.
        QCOMPARE(metaPixel(image, 175, 5), QColor(0, 0, 0));
        QCOMPARE(metaPixel(image, 39, 5).alpha(), 0);

        // The same polygon through the WMF reader. Its coordinates fit the file's 16-bit fields;
        // only the scaled values go beyond them.
        QPicture wmf;
        QVERIFY(metaReadWmf(Wmf(QRect(0, 0, 200, 10))
                                .createPen(5, 0, 0)
                                .select(0)
                                .createBrush(0, 0)
                                .select(1)
                                .polygon({{160, 2}, {190, 2}, {190, 8}, {160, 8}})
                                .bytes(),
                            wmf));
        const QImage wmfImage = metaRender(wmf, QSize(200, 10));
        QCOMPARE(metaPixel(wmfImage, 175, 5), QColor(0, 0, 0));
        QCOMPARE(metaPixel(wmfImage, 39, 5).alpha(), 0);
    }

    void emfPolyPolygonAndExtPen()
    {
        const QByteArray bytes = Emf(QRect(0, 0, 100, 100))
                                     .extCreatePen(1, 0x10005, 0, 0) // geometric, no pen
                                     .select(1)
                                     .createBrush(2, 0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(2)
                                     .polyPolygon16({{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                                     {{40, 40}, {60, 40}, {60, 60}, {40, 60}}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadEmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        // 20, 20 lies between the two squares and is painted. 50, 50 lies inside both, an even
        // number, so it stays empty.
        QCOMPARE(metaPixel(image, 20, 20), kMetaRed);
        QCOMPARE(metaPixel(image, 50, 50).alpha(), 0); // odd-even: the hole
    }

    void wmfBoxGivesThePictureSize_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QSize>("size");
        // The builder writes the box edges as signed 16-bit values, so frames for WMF tests must
        // stay within that range.
        QTest::newRow("s = 5") << QRect(0, 0, 2000, 1000) << QSize(10000, 5000);
        QTest::newRow("tall") << QRect(0, 0, 500, 1000) << QSize(2500, 5000);
        // The box runs from -100 to 100 across, so its width is 200 and s is 5000 / 100 = 50. The
        // picture still starts at (0, 0).
        QTest::newRow("negative origin") << QRect(-100, -100, 200, 100) << QSize(10000, 5000);
    }
    void wmfBoxGivesThePictureSize()
    {
        QFETCH(QRect, box);
        QFETCH(QSize, size);
        QPicture picture;
        QVERIFY(metaReadWmf(Wmf(box).bytes(), picture));
        QCOMPARE(picture.boundingRect(), QRect(QPoint(0, 0), size));
    }

    // WMF creation records carry no number: each new object goes into the lowest free slot, and
    // select() names that slot. Deleting the font frees slot 0 for the blue brush. Slots 0 to 2
    // are then taken, so the hollow brush lands in slot 3.
    void wmfDrawsWithItsObjectTable()
    {
        // Box 100 square: s = 50. A font takes slot 0, so the pen is slot 1
        // and the brush slot 2, as on the system that wrote the file.
        const QByteArray bytes = Wmf(QRect(0, 0, 100, 100))
                                     .createFont()
                                     .createPen(5, 0, 0)
                                     .createBrush(0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(1)
                                     .select(2)
                                     .rectangle(QRect(10, 10, 30, 30))
                                     .deleteObject(0)
                                     .createBrush(0, WMetafileFixture::rgb(0, 0, 255)) // takes slot 0 again
                                     .select(0)
                                     .ellipse(QRect(60, 10, 30, 30))
                                     .raw(0x0B41, QByteArray(20, '\0')) // a bitmap: passed over
                                     .polygon({{10, 60}, {40, 60}, {40, 90}, {10, 90}})
                                     .createBrush(1, 0)                   // hollow
                                     .select(3)
                                     .rectangle(QRect(60, 60, 30, 30))
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadWmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        QCOMPARE(metaPixel(image, 25, 25), kMetaRed);
        QCOMPARE(metaPixel(image, 75, 25), kMetaBlue);
        QCOMPARE(metaPixel(image, 25, 75), kMetaBlue);
        // The last rectangle does cover this point, but with a hollow brush and no pen it must
        // paint nothing.
        QCOMPARE(metaPixel(image, 75, 75).alpha(), 0);
    }

    // A pen keeps the scale in force when it was created, while points use the scale in force when
    // they are drawn. Both pens are 20 wide in the file: the first becomes 20 * 5 = 100 units, the
    // second 20 * 10 = 200.
    void wmfWindowExtentChangesTheScaleOfLaterPens()
    {
        // Box height 1000: s = 5; after an extent of 500, s = 10.
        const QByteArray bytes = Wmf(QRect(0, 0, 1000, 1000))
                                     .createPen(0, 20, WMetafileFixture::rgb(0, 0, 255)) // 100 wide
                                     .setWindowExt(500, 500)
                                     .createPen(0, 20, WMetafileFixture::rgb(255, 0, 0)) // 200 wide
                                     .select(0)
                                     .polyline({{100, 100}, {400, 100}})
                                     .select(1)
                                     .polyline({{100, 300}, {400, 300}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadWmf(bytes, picture));
        // 5000 units over 500 pixels is 10 units per pixel.
        const QImage image = metaRender(picture, QSize(500, 500));
        // The points follow the new scale too: y 100 -> 1000 units -> 100 px.
        // Blue: 100 units (10 px) wide.
        QCOMPARE(metaPixel(image, 150, 100), kMetaBlue);
        // The blue line covers y 95 to 105. Had the pen followed the later scale it would reach
        // 110 and cover this pixel.
        QCOMPARE(metaPixel(image, 150, 108).alpha(), 0);
        // Red: y 300 -> 3000 units -> 300 px, 200 units (20 px) wide.
        QCOMPARE(metaPixel(image, 300, 300), kMetaRed);
        // The red line covers y 290 to 310, so the same distance of 8 pixels from its middle is
        // painted.
        QCOMPARE(metaPixel(image, 300, 308), kMetaRed);
    }

    // The two squares share the area from 40 to 60. Points in just one of them are red; the shared
    // area lies inside both and stays empty.
    void wmfPolyPolygonOverlapStaysUnpainted()
    {
        const QByteArray bytes = Wmf(QRect(0, 0, 100, 100))
                                     .createPen(5, 0, 0)
                                     .createBrush(0, WMetafileFixture::rgb(255, 0, 0))
                                     .select(0)
                                     .select(1)
                                     .polyPolygon({{{10, 10}, {60, 10}, {60, 60}, {10, 60}},
                                                   {{40, 40}, {90, 40}, {90, 90}, {40, 90}}})
                                     .bytes();
        QPicture picture;
        QVERIFY(metaReadWmf(bytes, picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        QCOMPARE(metaPixel(image, 20, 20), kMetaRed);
        QCOMPARE(metaPixel(image, 80, 80), kMetaRed);
        QCOMPARE(metaPixel(image, 50, 50).alpha(), 0);
    }

    // Reading must succeed with further shapes left out, not refuse the file. The 1200 counted
    // ellipses lie on top of each other around 20, 20, and the one after them stands apart at 70,
    // 70, so one pixel shows whether it was drawn.
    void wmfStopsAfter1200Shapes()
    {
        Wmf wmf(QRect(0, 0, 100, 100));
        wmf.createPen(5, 0, 0).createBrush(0, WMetafileFixture::rgb(255, 0, 0)).select(0).select(1);
        for (int i = 0; i < 1200; ++i)
            wmf.ellipse(QRect(10, 10, 20, 20));
        wmf.ellipse(QRect(60, 60, 20, 20));
        QPicture picture;
        QVERIFY(metaReadWmf(wmf.bytes(), picture));
        const QImage image = metaRender(picture, QSize(100, 100));
        QCOMPARE(metaPixel(image, 20, 20), kMetaRed);
        QCOMPARE(metaPixel(image, 70, 70).alpha(), 0);
    }

    void damagedFilesAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        // This file is 132 bytes long: the 88-byte header, the 24-byte rectangle record and the
        // 20-byte end record. The offsets below rely on that layout.
        const QByteArray emf = Emf(QRect(0, 0, 100, 100)).rectangle(QRect(1, 1, 5, 5)).bytes();
        const QByteArray wmf = Wmf(QRect(0, 0, 100, 100)).rectangle(QRect(1, 1, 5, 5)).bytes();
        QTest::newRow("emf empty") << "emf" << QByteArray();
        // The signature stands at byte 40. The edit is made on a copy, because replace() changes
        // the array it is called on and the later rows still need the valid file.
        QTest::newRow("emf wrong signature") << "emf" << QByteArray(emf).replace(40, 4, "XXXX");
        QTest::newRow("emf cut in the header") << "emf" << emf.left(50);
        // 102 bytes remain: the end record is gone and the rectangle record, which should reach
        // byte 112, lacks its last 10 bytes.
        QTest::newRow("emf cut in a record") << "emf" << emf.left(emf.size() - 30);
        QByteArray zeroSize = emf;
        // The size is 24, so its low byte is the only one that is not zero, and clearing it makes
        // the whole field 0. A reader that simply moved on by the size would stay at this record
        // for ever.
        zeroSize[88 + 4] = 0; // the rectangle's size
        QTest::newRow("emf record of size 0") << "emf" << zeroSize;
        QByteArray hugeSize = emf;
        // The highest byte of the size field, which turns 24 into 0x7F000018.
        hugeSize[88 + 7] = char(0x7F);
        QTest::newRow("emf record beyond the data") << "emf" << hugeSize;
        // With a frame height of 0 there is no scale to compute.
        QTest::newRow("emf zero frame") << "emf" << Emf(QRect(0, 0, 100, 0)).bytes();
        // Unlike a count of 1, which gives an empty picture, 0 does not even cover the header and
        // is refused.
        QTest::newRow("emf record count 0") << "emf" << Emf(QRect(0, 0, 10, 10)).bytes(0);
        // With s = 500 these ends scale to 1,000,000,000,000 units either way, far beyond 32 bits.
        QTest::newRow("emf drawing far outside its frame") << "emf"
                                                           << Emf(QRect(0, 0, 10, 10)).moveTo({-2000000000, 0}).lineTo({2000000000, 0}).bytes();
        // After the 16 zero bytes of bounds comes a count of 0x0FFFFFFF with no points behind it.
        QTest::newRow("emf huge point count") << "emf"
                                              << Emf(QRect(0, 0, 10, 10))
                                                     .raw(86, QByteArray(16, '\0') + QByteArray("\xff\xff\xff\x0f", 4))
                                                     .bytes();
        // A polygon count of 0x7FFFFFFF with a point total of 1. The explicit length of 8 keeps
        // the zero bytes, at which a plain C string would end.
        QTest::newRow("emf huge polygon count") << "emf"
                                                << Emf(QRect(0, 0, 10, 10))
                                                       .raw(91, QByteArray(16, '\0') + QByteArray("\xff\xff\xff\x7f\x01\0\0\0", 8))
                                                       .bytes();
        // Without its first 22 bytes, the placeable header, the file starts with the standard
        // header.
        QTest::newRow("wmf not placeable") << "wmf" << wmf.mid(22);
        QTest::newRow("wmf empty") << "wmf" << QByteArray();
        QTest::newRow("wmf cut in the header") << "wmf" << wmf.left(14);
        QTest::newRow("wmf zero box") << "wmf" << Wmf(QRect(0, 0, 100, 0)).bytes();
        QByteArray wmfZero = wmf;
        // Byte 40 follows the 22-byte and 18-byte headers. The size there is 7 words, so clearing
        // the low byte makes it 0.
        wmfZero[40] = 0; // the rectangle's size in words
        QTest::newRow("wmf record of size 0") << "wmf" << wmfZero;
        // A count of 65535 points with none following.
        QTest::newRow("wmf huge point count") << "wmf" << Wmf(QRect(0, 0, 10, 10)).raw(0x0324, "\xff\xff").bytes();
        // The literal converts up to its first zero byte, giving three bytes, and raw() pads them
        // to four. The record therefore holds a count of 65535 polygons and one polygon size of 5.
        QTest::newRow("wmf huge polygon count") << "wmf" << Wmf(QRect(0, 0, 10, 10)).raw(0x0538, "\xff\xff\x05\0").bytes();
    }
    void damagedFilesAreRefusedWithAReason()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QPicture picture;
        QString error;
        const bool ok = format == "emf" ? metaReadEmf(bytes, picture, &error) : metaReadWmf(bytes, picture, &error);
        QVERIFY(!ok);
        // A plain false is not enough: the reader has to say why it refused.
        QVERIFY(!error.isEmpty());
    }

    // The WMF part selects and deletes slots when no object was ever created, and the EMF part
    // uses handle 999 although the header written by the builder announces 16. Both files must
    // still be read successfully.
    void selectionsOutsideTheTableChangeNothing()
    {
        QPicture picture;
        QVERIFY(metaReadWmf(Wmf(QRect(0, 0, 100, 100)).select(300).deleteObject(65535).rectangle(QRect(1, 1, 5, 5)).bytes(),
                            picture));
        QVERIFY(metaReadEmf(Emf(QRect(0, 0, 100, 100)).createPen(999, 0, 1, 0).select(999).rectangle(QRect(1, 1, 5, 5)).bytes(),
                            picture));
    }

    // The seeds mix pens, brushes, selections and shapes with nested counts, so that random edits
    // reach sizes, counts and handles alike. Each loop runs for about two seconds.
    void fuzzLoops()
    {
        const QByteArray emf = Emf(QRect(0, 0, 100, 100))
                                   .createPen(1, 0, 2, 0xFF)
                                   .createBrush(2, 0, 0xFF00)
                                   .select(1)
                                   .select(2)
                                   .rectangle(QRect(1, 1, 50, 50))
                                   .polyPolygon16({{{1, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 3}, {2, 3}}})
                                   .moveTo({1, 1})
                                   .lineTo({50, 50})
                                   .bytes();
        const QByteArray wmf = Wmf(QRect(0, 0, 100, 100))
                                   .createPen(0, 3, 0xFF)
                                   .createBrush(0, 0xFF00)
                                   .select(0)
                                   .select(1)
                                   .polyPolygon({{{1, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 3}, {2, 3}}})
                                   .ellipse(QRect(1, 1, 40, 40))
                                   .bytes();
        QVERIFY(metaFuzz(emf, [](const QByteArray& b, QPicture& p, QString* e) { return metaReadEmf(b, p, e); }, 2000) > 0);
        QVERIFY(metaFuzz(wmf, [](const QByteArray& b, QPicture& p, QString* e) { return metaReadWmf(b, p, e); }, 2000) > 0);
    }
};

// The generated moc file is included below because a class with Q_OBJECT is defined in this source
// file rather than in a header.
PARLANCE_TEST(tst_MetafileReaders)
#include "tst_MetafileReaders.moc"

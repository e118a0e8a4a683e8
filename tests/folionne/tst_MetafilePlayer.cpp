// The recolouring metafile player: black and white, skin tones, colour
// lists, line widths and the small white rectangles, on hand-made EMF and
// WMF pictures drawn into images; the recoloured EMF written back; the
// picture drawing passes.
#include "WFolionneFixture.h"
#include "WMetafileFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CMetaDataList.h"
#include "CPictureDrawPass.h"
#include "CPictureLibrary.h"
#include "WEmfReader.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>

#include <limits>

namespace {

using Emf = WMetafileFixture::Emf;
using Wmf = WMetafileFixture::Wmf;

// Colours for the player hold red in the lowest byte: mpRgb(255, 0, 0) is 0x0000FF. That is the
// reverse of Qt's QRgb, so pixels read from an image can't be compared with these values directly.
quint32 mpRgb(int r, int g, int b)
{
    return WMetafileFixture::rgb(r, g, b);
}

// The canvas starts fully transparent, so alpha above 0 means that something was drawn there, even
// if it was drawn in white.
QImage mpCanvas(int w = 101, int h = 101)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QRgb mpPixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

// An EMF that fills a rectangle with a brush of the colour, without a pen.
QByteArray mpFilledEmf(quint32 colour, const QRect& box = QRect(10, 10, 80, 80))
{
    return Emf(QRect(0, 0, 2000, 2000)).select(0x80000008u).createBrush(1, 0, colour).select(1).rectangle(box).bytes();
}

// Plays the file over the whole 101 x 101 canvas. The caller's white comes before its black in the
// arguments. The player's answer is not passed on, so a picture that fails to play shows up as an
// image without ink.
QImage mpPlayEmf(const QString& path, int crWhite, int crBlack, CColourList* list = nullptr, bool thick = false,
                 int tone = 0, CMetaData* result = nullptr)
{
    QImage image = mpCanvas();
    QPainter painter(&image);
    CMetaDataList::PlayEnhMetafile(path, painter, QRectF(0, 0, 101, 101), crWhite, crBlack, list, thick, tone, result);
    return image;
}

// Rows of ink in a column.
int mpInkRows(const QImage& image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) > 0)
            ++rows;
    return rows;
}

} // namespace

// Most cases build a small metafile in memory with the Emf or Wmf builder, write it through the
// fixture, play it into a transparent image and read single pixels or count rows of ink. The knees
// and the default skin tone are read from the global CAppContext, so a case that depends on them
// sets them before it plays. Other cases go through CPictureLibrary for shapes, sizes and SVG
// files, or read the bytes of a written EMF at fixed header positions.
class tst_MetafilePlayer : public QObject
{
    Q_OBJECT

private slots:
    void skinTones_data();
    void skinTones();
    void blackAndWhiteTakeTheCallersColours();
    void colourListRecolours();
    void smallWhiteRectangleIsLeftOut();
    void blackPenWidthAboveTheKnee();
    void penWidthsBeyondTheWidestAreTheWidest_data();
    void penWidthsBeyondTheWidestAreTheWidest();
    void wmfLineWidthClass();
    void wmfPenAndBrushRecolouring();
    void wmfEscapesAndDegenerateExtents();
    void lineClassThresholds_data();
    void lineClassThresholds();
    void aspects();
    void svgPictures_data();
    void svgPictures();
    void svgPicturesOfAnySize_data();
    void svgPicturesOfAnySize();
    void skinToneDetectionKeepsToItsPlaying();
    void recolouredEmfIsWritten();
    void recolouringRefusesPicturesTooWide_data();
    void recolouringRefusesPicturesTooWide();
    void drawPasses();
    void damagedPicturesDrawNothing();
};

void tst_MetafilePlayer::skinTones_data()
{
    QTest::addColumn<quint32>("source");
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("defaultTone");
    QTest::addColumn<quint32>("drawn");
    QTest::newRow("light, tone 5") << mpRgb(246, 227, 217) << 5 << 1 << mpRgb(156, 109, 78);
    // Tone 0 means that the caller names no tone, and the default from the application context
    // applies: the result is the tan that stands for tone 4. The other rows name a tone, and their
    // default must have no effect.
    QTest::newRow("light, default 4") << mpRgb(246, 227, 217) << 0 << 4 << mpRgb(207, 151, 109);
    QTest::newRow("light, tone 1") << mpRgb(246, 227, 217) << 1 << 1 << mpRgb(246, 227, 217);
    QTest::newRow("light, tone 6") << mpRgb(246, 227, 217) << 6 << 1 << mpRgb(255, 175, 128);
    // The mapping also runs from tan back to light, so the result depends on the tone asked for
    // and not on which of the two skin colours the picture was drawn with.
    QTest::newRow("tan, tone 1") << mpRgb(207, 151, 109) << 1 << 1 << mpRgb(246, 227, 217);
    QTest::newRow("tan, tone 4 unchanged") << mpRgb(207, 151, 109) << 4 << 1 << mpRgb(207, 151, 109);
    // The shades have replacements of their own for a tone: at tone 5 shade 1 becomes (50, 45,
    // 24), where shade 3 becomes black.
    QTest::newRow("shade 1, tone 1") << mpRgb(172, 142, 138) << 1 << 1 << mpRgb(172, 142, 138);
    QTest::newRow("shade 1, tone 5") << mpRgb(172, 142, 138) << 5 << 1 << mpRgb(50, 45, 24);
    QTest::newRow("shade 2, tone 3") << mpRgb(225, 202, 186) << 3 << 1 << mpRgb(192, 192, 192);
    QTest::newRow("shade 3, tone 5") << mpRgb(230, 176, 104) << 5 << 1 << mpRgb(0, 0, 0);
    QTest::newRow("shade 3, tone 6") << mpRgb(230, 176, 104) << 6 << 1 << mpRgb(168, 114, 42);
    // A tone above 6 has no colours, so the source comes through as it was drawn.
    QTest::newRow("tone 7 changes nothing") << mpRgb(246, 227, 217) << 7 << 1 << mpRgb(246, 227, 217);
    QTest::newRow("other colour") << mpRgb(10, 20, 30) << 5 << 1 << mpRgb(10, 20, 30);
}

void tst_MetafilePlayer::skinTones()
{
    QFETCH(quint32, source);
    QFETCH(int, tone);
    QFETCH(int, defaultTone);
    QFETCH(quint32, drawn);
    WFolionneFixture fx;
    CAppContext::app().skinTone = defaultTone;
    const QString path = fx.writeFile(QStringLiteral("skin.emf"), mpFilledEmf(source));
    const QImage image = mpPlayEmf(path, 0xFFFFFF, 0, nullptr, false, tone);
    const QRgb p = mpPixel(image, 50, 50);
    // QRgb holds red in bits 16 to 23, the player's colours in bits 0 to 7. The pixel is repacked
    // in the player's order and its alpha left out before the comparison.
    QCOMPARE(quint32(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)), drawn);
}

void tst_MetafilePlayer::blackAndWhiteTakeTheCallersColours()
{
    WFolionneFixture fx;
    // The stock null pen is selected first so that no outline adds ink; the black and the white
    // rectangle are 10 units apart, and each is sampled well inside its own area.
    const QByteArray bytes = Emf(QRect(0, 0, 2000, 2000))
                                 .select(0x80000008u)
                                 .createBrush(1, 0, 0)
                                 .select(1)
                                 .rectangle(QRect(0, 0, 40, 100))
                                 .createBrush(2, 0, 0xFFFFFF)
                                 .select(2)
                                 .rectangle(QRect(50, 0, 50, 100))
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("bw.emf"), bytes);
    // White is to become blue and black red. Two different colours, neither of them black or
    // white, would show up a swap of the two arguments.
    const QImage image = mpPlayEmf(path, mpRgb(0, 0, 255), mpRgb(255, 0, 0));
    QCOMPARE(QColor(mpPixel(image, 20, 50)), QColor(255, 0, 0));
    QCOMPARE(QColor(mpPixel(image, 75, 50)), QColor(0, 0, 255));
    // The stock black brush follows the same rule.
    const QString stock = fx.writeFile(QStringLiteral("stock.emf"), Emf(QRect(0, 0, 2000, 2000))
                                                                       .select(0x80000008u)
                                                                       .select(0x80000004u)
                                                                       .rectangle(QRect(10, 10, 80, 80))
                                                                       .bytes());
    QCOMPARE(QColor(mpPixel(mpPlayEmf(stock, 0xFFFFFF, mpRgb(0, 128, 0)), 50, 50)), QColor(0, 128, 0));
}

void tst_MetafilePlayer::colourListRecolours()
{
    WFolionneFixture fx;
    const QByteArray bytes = Emf(QRect(0, 0, 2000, 2000))
                                 .select(0x80000008u)
                                 .createBrush(1, 0, mpRgb(0, 0, 255))
                                 .select(1)
                                 .rectangle(QRect(0, 0, 40, 100))
                                 .createBrush(2, 0, mpRgb(0, 255, 0))
                                 .select(2)
                                 .rectangle(QRect(50, 0, 50, 100))
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("list.emf"), bytes);
    // Each pair holds the picture's colour and then its replacement: blue is listed to become red,
    // while green is left unlisted.
    CColourList list{{qint32(mpRgb(0, 0, 255)), qint32(mpRgb(255, 0, 0))}};
    const QImage image = mpPlayEmf(path, 0xFFFFFF, 0, &list);
    QCOMPARE(QColor(mpPixel(image, 20, 50)), QColor(255, 0, 0));
    QCOMPARE(QColor(mpPixel(image, 75, 50)), QColor(0, 255, 0));
    // The list is also filled by playing. Green was not in it, so it is drawn unchanged and added
    // as a pair of green with green; the blue pair stays first.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1), qMakePair(qint32(mpRgb(0, 255, 0)), qint32(mpRgb(0, 255, 0))));
    // Without a list the colour comes back as it went in.
    QCOMPARE(CMetaDataList::MapListedColour(5, nullptr), 5);
}

void tst_MetafilePlayer::smallWhiteRectangleIsLeftOut()
{
    WFolionneFixture fx;
    // The limit lies between these two heights: a white rectangle 80 wide and 69 high is dropped,
    // one of 70 is drawn. The sampled point (50, 40) is inside both, so its alpha tells only
    // whether the rectangle was played.
    for (int height : {69, 70}) {
        const QByteArray bytes = Emf(QRect(0, 0, 2000, 2000))
                                     .select(0x80000008u)
                                     .createBrush(1, 0, 0xFFFFFF)
                                     .select(1)
                                     .rectangle(QRect(10, 10, 80, height))
                                     .bytes();
        const QString path = fx.writeFile(QStringLiteral("white%1.emf").arg(height), bytes);
        const QImage image = mpPlayEmf(path, 0xFFFFFF, 0);
        QCOMPARE(qAlpha(mpPixel(image, 50, 40)) > 0, height >= 70);
    }
}

void tst_MetafilePlayer::blackPenWidthAboveTheKnee()
{
    WFolionneFixture fx;
    // This is the percentage a pen keeps once the drawn height passes thicknessKnee. It has no
    // effect in the first playing below, where 101 is less than 2000.
    CAppContext::app().scaleKnee = 50;
    const QByteArray bytes = Emf(QRect(0, 0, 2000, 2000))
                                 .createPen(1, 0, 20, 0)
                                 .select(1)
                                 .moveTo(QPoint(0, 50))
                                 .lineTo(QPoint(100, 50))
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("pen.emf"), bytes);
    // Drawn 101 high: below a knee of 2000 the thick pen is 25 wide; above
    // a knee of 50 it is 25 x 50 / 100 = 12 wide.
    CAppContext::app().thicknessKnee = 2000;
    QCOMPARE(mpInkRows(mpPlayEmf(path, 0xFFFFFF, 0, nullptr, true), 50), 25);
    CAppContext::app().thicknessKnee = 50;
    QCOMPARE(mpInkRows(mpPlayEmf(path, 0xFFFFFF, 0, nullptr, true), 50), 12);
    // Without the thick option the pen keeps its 20 units and only the knee acts: 20 x 50 / 100 =
    // 10.
    QCOMPARE(mpInkRows(mpPlayEmf(path, 0xFFFFFF, 0, nullptr, false), 50), 10);
}

// A pen's width is read from the file: widened for thick lines and scaled
// above the knee, a width near the largest int overflowed and came out
// negative, and the line was drawn a pixel wide (as it was for any width
// beyond the widest a pen takes). Every width beyond the widest pen is
// drawn as that one.
void tst_MetafilePlayer::penWidthsBeyondTheWidestAreTheWidest_data()
{
    QTest::addColumn<qint32>("width");
    QTest::addColumn<int>("knee");
    QTest::addColumn<int>("scale");
    // With a knee of 2000 the 101-pixel picture is not scaled, so only the widening for thick
    // lines can push this width past the largest int.
    QTest::newRow("the largest width, thick") << std::numeric_limits<qint32>::max() << 2000 << 100;
    // A scale of 100 percent leaves the width as it is, so this row tries the room for the
    // multiplication by the scale and not a change of size.
    QTest::newRow("the largest width, above the knee") << std::numeric_limits<qint32>::max() << 50 << 100;
    // 30,000,000 x 10,000 / 100 is 3,000,000,000, already above the largest int of 2,147,483,647
    // before the widening is counted.
    QTest::newRow("a wide pen, above a knee scaling a hundredfold") << 30000000 << 50 << 10000;
    // Nothing overflows here: 100,000 is simply above 32,767, the widest pen in the next row, and
    // must be held to it.
    QTest::newRow("wider than a pen can be") << 100000 << 2000 << 100;
    QTest::newRow("the widest pen") << 32767 << 2000 << 100;
}

void tst_MetafilePlayer::penWidthsBeyondTheWidestAreTheWidest()
{
    QFETCH(qint32, width);
    QFETCH(int, knee);
    QFETCH(int, scale);
    WFolionneFixture fx;
    CAppContext::app().thicknessKnee = knee;
    CAppContext::app().scaleKnee = scale;
    const QByteArray bytes = Emf(QRect(0, 0, 2000, 2000))
                                 .createPen(1, 0, width, 0)
                                 .select(1)
                                 .moveTo(QPoint(0, 50))
                                 .lineTo(QPoint(100, 50))
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("pen.emf"), bytes);
    const QImage image = mpPlayEmf(path, 0xFFFFFF, 0, nullptr, true);
    // The knees are put back before the check, since a failing QCOMPARE returns at once and would
    // leave the row's values to the next test.
    CAppContext::app().thicknessKnee = 2000;
    CAppContext::app().scaleKnee = 100;
    // The pen is far wider than the picture: the whole column is ink.
    QCOMPARE(mpInkRows(image, 3), 101);
}

void tst_MetafilePlayer::wmfLineWidthClass()
{
    WFolionneFixture fx;
    // The extent record takes the height before the width, so setWindowExt(500, 1000) describes
    // the same 1000 x 500 area as the box. The black pen is 1 unit wide in the file; the player
    // replaces that width by one worked out from the drawn size.
    const QByteArray bytes = Wmf(QRect(0, 0, 1000, 500))
                                 .setWindowExt(500, 1000)
                                 .createPen(0, 1, 0)
                                 .select(0)
                                 .polyline({{0, 250}, {1000, 250}})
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("w.wmf"), bytes);
    QImage image = mpCanvas(300, 150);
    QPainter painter(&image);
    CMetaData result;
    QVERIFY(CMetaDataList::PlayWindowsMetafile(path, painter, QRectF(0, 0, 300, 150), -1, 0xFFFFFF, 0, nullptr, 0, &result));
    // The painter is ended before the image is read, so that the drawing is complete and the image
    // no longer in use as a paint device.
    painter.end();
    // h = 300 x 500 / 1000 = 150: class 3; 1000 x 3.01 / 300 = 10.
    QCOMPARE(result.m_nBlackPenWidth, 10);
    // Ten metafile units are three pixels of this picture.
    QCOMPARE(mpInkRows(image, 150), 3);
}

void tst_MetafilePlayer::wmfPenAndBrushRecolouring()
{
    WFolionneFixture fx;
    // Objects are numbered in the order of their creation: the null pen is 0, the brush 1 and the
    // green pen 2. Adding an object earlier in the chain shifts the numbers the select calls need.
    const QByteArray bytes = Wmf(QRect(0, 0, 100, 100))
                                 .setWindowExt(100, 100)
                                 .createPen(5, 0, 0)
                                 .createBrush(0, mpRgb(246, 227, 217))
                                 .select(0)
                                 .select(1)
                                 .rectangle(QRect(0, 0, 50, 100))
                                 .createPen(0, 7, mpRgb(0, 255, 0))
                                 .select(2)
                                 .polyline({{60, 50}, {100, 50}})
                                 .bytes();
    const QString path = fx.writeFile(QStringLiteral("skin.wmf"), bytes);
    QImage image = mpCanvas(100, 100);
    QPainter painter(&image);
    CMetaData result;
    CColourList list;
    QVERIFY(CMetaDataList::PlayWindowsMetafile(path, painter, QRectF(0, 0, 100, 100), -1, 0xFFFFFF, 0, &list, 5, &result));
    painter.end();
    // The same light skin and tone 5 give the same colour as in the EMF row of skinTones, so both
    // players must agree on the tones.
    QCOMPARE(QColor(mpPixel(image, 25, 50)), QColor(156, 109, 78));
    QVERIFY(result.m_bSkinColourSeen);
    // A green pen is no black pen: it keeps its own width.
    QCOMPARE(mpInkRows(image, 80), 7);
    QVERIFY(list.contains(qMakePair(qint32(mpRgb(0, 255, 0)), qint32(mpRgb(0, 255, 0)))));
}

void tst_MetafilePlayer::wmfEscapesAndDegenerateExtents()
{
    WFolionneFixture fx;
    // The escape record draws nothing and has to be stepped over. The two extent records then give
    // a zero width and a zero height; they must neither stop the playing nor end in a division by
    // zero.
    const QByteArray escape = Wmf(QRect(0, 0, 100, 100))
                                  .raw(0x0626, QByteArray::fromHex("0f000400deadbeef"))
                                  .setWindowExt(100, 0)
                                  .setWindowExt(0, 100)
                                  .createPen(0, 1, 0)
                                  .select(0)
                                  .polyline({{0, 50}, {100, 50}})
                                  .bytes();
    const QString path = fx.writeFile(QStringLiteral("escape.wmf"), escape);
    for (const QRectF& target : {QRectF(0, 0, 100, 100), QRectF(0, 0, 0, 0)}) {
        QImage image = mpCanvas(100, 100);
        QPainter painter(&image);
        CMetaData result;
        QVERIFY(CMetaDataList::PlayWindowsMetafile(path, painter, target, -1, 0xFFFFFF, 0, nullptr, 0, &result));
        // The pen width is a quotient with the target's width below the line, so an empty target
        // has no usable width and reports 0; playing into it still counts as a success.
        QCOMPARE(result.m_nBlackPenWidth, target.width() > 0 ? 1 : 0);
    }
}

void tst_MetafilePlayer::lineClassThresholds_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("lineClass");
    // The rows stand on both sides of a step, 77 and 78 or 396 and 397, so a limit moved by one
    // shows up. Class 12 is the last: 5000 is no higher than 397.
    QTest::newRow("77") << 77 << 1;
    QTest::newRow("78") << 78 << 2;
    QTest::newRow("150") << 150 << 3;
    QTest::newRow("396") << 396 << 11;
    QTest::newRow("397") << 397 << 12;
    QTest::newRow("5000") << 5000 << 12;
}

void tst_MetafilePlayer::lineClassThresholds()
{
    QFETCH(int, h);
    QFETCH(int, lineClass);
    QCOMPARE(CMetaDataList::WmfLineClass(h), lineClass);
}

void tst_MetafilePlayer::aspects()
{
    WFolionneFixture fx;
    // The shape is width x 50 / height, so 50 stands for a square. It is also the answer for a
    // missing file, for junk and for a height of 0, which could not be divided by.
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.root() + QStringLiteral("/missing.png")), 50);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("junk.png"), "not a picture")), 50);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("wide.png"), WFolionneFixture::png(40, 20, 0))), 100);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("wide.emf"), Emf(QRect(0, 0, 200, 100)).bytes())), 100);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("flat.emf"), Emf(QRect(0, 0, 200, 0)).bytes())), 50);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("wide.wmf"), Wmf(QRect(0, 0, 400, 200)).bytes())), 100);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("flat.wmf"), Wmf(QRect(0, 0, 400, 0)).bytes())), 50);
    // Cutting the first 22 bytes takes away the placeable header, the part that holds the box.
    // What is left is still a WMF, but its 400 x 200 is no longer known and the square shape is
    // taken.
    QByteArray plain = Wmf(QRect(0, 0, 400, 200)).bytes().mid(22);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("plain.wmf"), plain)), 50);
    // A header may name a width of tens of millions: the shape (width x 50
    // / height) passed the largest int and came out negative. A picture is
    // taken as at most 1,000 times as wide as high (the pictures' places
    // are worked out as a height times the shape).
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The fields of a bare BMP header: pixels start at 54, the information block has 40 bytes,
    // then width, height, one plane and 24 bits per pixel. No pixels follow, so the shape has to
    // come from the header alone. 50,000,000 x 50 is 2,500,000,000, more than an int holds.
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<quint32>(50000000, bmp.data() + 18);
    qToLittleEndian<quint32>(1, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("band.bmp"), bmp)), 50000);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(
                 QStringLiteral("band.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90000000\" height=\"1\"/>")),
             50000);
    // 2,000,000 / 10 x 50 would be 10,000,000 and is held to 1000 x 50 = 50,000. The next picture,
    // 999 times as wide as high, stays just below the limit and keeps its exact 49,950.
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("band.emf"), Emf(QRect(0, 0, 2000000, 10)).bytes())),
             50000);
    QCOMPARE(CPictureLibrary::GetPictureAspect(fx.writeFile(QStringLiteral("long.emf"), Emf(QRect(0, 0, 9990, 10)).bytes())),
             49950);
}

// SVG pictures are read, measured and drawn; one nested far deeper than any
// drawing is refused with its reason before the SVG reader spends seconds
// on it.
void tst_MetafilePlayer::svgPictures_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QSize>("size");
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">";
    const QByteArray rect = "<rect width=\"40\" height=\"20\" fill=\"red\"/>";
    QTest::newRow("plain") << head + rect + "</svg>" << QSize(40, 20);
    // Plain nesting is allowed: 100 groups are read like the flat picture. Only the 20,000 of the
    // next row are past the limit, and its invalid QSize() marks the picture as refused.
    QTest::newRow("nested 100 deep") << head + QByteArray("<g>").repeated(100) + rect + QByteArray("</g>").repeated(100)
                                            + "</svg>"
                                     << QSize(40, 20);
    QTest::newRow("nested 20,000 deep") << head + QByteArray("<g>").repeated(20000) + rect
                                                + QByteArray("</g>").repeated(20000) + "</svg>"
                                        << QSize();
}

void tst_MetafilePlayer::svgPictures()
{
    QFETCH(QByteArray, svg);
    QFETCH(QSize, size);
    WFolionneFixture fx;
    const QString path = fx.writeFile(QStringLiteral("picture.svg"), svg);
    const bool readable = size.isValid();
    // A refused picture answers each call in its own way: Size gives an invalid size, the shape
    // falls back to 50, Load gives a null image, whose size is 0 x 0 and not invalid, and Show
    // returns false.
    QCOMPARE(CPictureLibrary::Size(path), size);
    QCOMPARE(CPictureLibrary::GetPictureAspect(path), readable ? 100 : 50);
    const QImage image = CPictureLibrary::Load(path);
    QCOMPARE(image.size(), size.isValid() ? size : QSize(0, 0));
    if (readable)
        QCOMPARE(image.pixelColor(20, 10), QColor(Qt::red));
    // The page is white and not transparent, so a refused picture must leave white behind and a
    // readable one red.
    QImage page(10, 10, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QCOMPARE(CPictureLibrary::Show(path, painter, QRectF(0, 0, 10, 10)), readable);
    }
    QCOMPARE(page.pixelColor(5, 5), readable ? QColor(Qt::red) : QColor(Qt::white));
    // The reason names the limit of 2000 levels. It is read after Show, so it must still be there
    // once the last of the calls has refused the picture.
    if (!readable)
        QVERIFY2(CPictureLibrary::GetLastError().contains(QStringLiteral("2000")), qPrintable(CPictureLibrary::GetLastError()));
}

// An SVG picture that declares a huge size is drawn into an image of at
// most 4096 pixels on its longer side, in its proportions, while its
// measured size stays what it declares.
void tst_MetafilePlayer::svgPicturesOfAnySize_data()
{
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<QSize>("drawn");
    // The longer side becomes 4096 and the other follows with its fraction cut off: 4096 x 20000 /
    // 30000 = 2730.67 gives 2730. In the next row 4096 x 1000 / 50000 = 81.92 gives 81.
    QTest::newRow("wide, 30000 x 20000") << QSize(30000, 20000) << QSize(4096, 2730);
    QTest::newRow("tall, 1000 x 50000") << QSize(1000, 50000) << QSize(81, 4096);
    // A longer side of exactly 4096 is not scaled.
    QTest::newRow("at the limit") << QSize(4096, 100) << QSize(4096, 100);
}

void tst_MetafilePlayer::svgPicturesOfAnySize()
{
    QFETCH(QSize, declared);
    QFETCH(QSize, drawn);
    WFolionneFixture fx;
    // The view box is square whatever size is declared. SVG centres such a drawing by default, so
    // the middle pixel is red even where the sides stay empty.
    const QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                          "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>")
                               .arg(declared.width())
                               .arg(declared.height())
                               .toUtf8();
    const QString path = fx.writeFile(QStringLiteral("big.svg"), svg);
    const QImage image = CPictureLibrary::Load(path);
    QCOMPARE(image.size(), drawn);
    QCOMPARE(CPictureLibrary::Size(path), declared);
    QCOMPARE(image.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));
}

void tst_MetafilePlayer::skinToneDetectionKeepsToItsPlaying()
{
    WFolionneFixture fx;
    const QString skin = fx.writeFile(QStringLiteral("Res7/skin.emf"), mpFilledEmf(mpRgb(207, 151, 109)));
    const QString plain = fx.writeFile(QStringLiteral("Res7/plain.emf"), mpFilledEmf(mpRgb(1, 2, 3)));
    fx.resourceFolder(7);
    QVERIFY(CMetaDataList::PictureHasSkinTones(skin));
    QVERIFY(!CMetaDataList::PictureHasSkinTones(plain));
    // A WMF with no drawing in it and a PNG both answer no.
    QVERIFY(!CMetaDataList::PictureHasSkinTones(fx.writeFile(QStringLiteral("a.wmf"), Wmf(QRect(0, 0, 9, 9)).bytes())));
    QVERIFY(!CMetaDataList::PictureHasSkinTones(fx.writeFile(QStringLiteral("a.png"), WFolionneFixture::png(2, 2, 0))));
    // Playings on two threads at once each answer for their own picture.
    QList<int> jobs;
    // Odd jobs ask about the skin picture and even ones about the plain one. If the mark for a
    // skin colour were shared between playings, a plain picture could pick up the yes of its
    // neighbour on another thread. blockingMapped keeps the order of the jobs, so the index of an
    // answer tells which picture it is for.
    for (int i = 0; i < 200; ++i)
        jobs << i;
    const QList<bool> answers = QtConcurrent::blockingMapped(jobs, [&](int i) {
        return CMetaDataList::PictureHasSkinTones(i % 2 ? skin : plain);
    });
    for (int i = 0; i < answers.size(); ++i)
        QCOMPARE(answers.at(i), i % 2 == 1);
}

void tst_MetafilePlayer::recolouredEmfIsWritten()
{
    WFolionneFixture fx;
    const QString source = fx.writeFile(QStringLiteral("black.emf"),
                                        Emf(QRect(0, 0, 200, 100)).select(0x80000008u).createBrush(1, 0, 0).select(1)
                                            .rectangle(QRect(0, 0, 100, 100)).bytes());
    const QString output = fx.root() + QStringLiteral("/painted.emf");
    // The arguments name the output before the source. The last colour replaces black, so the
    // black rectangle must come out red in the written file; 1 means that it was written.
    QCOMPARE(CMetaDataList::SaveRecolouredMetafile(output, source, -1, 0xFFFFFF, mpRgb(255, 0, 0), nullptr, false, 0), 1);
    const QByteArray bytes = WFolionneFixture::readFile(output);
    // An EMF header with its extensions takes 108 bytes, so anything longer holds records too, and
    // the header fields read below lie inside the data.
    QVERIFY(bytes.size() > 108);
    // The frame: aspect 100, 24 mm high.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 32), 4800);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 36), 2400);
    // The description: "Folionne", NUL, "color enhanced", NUL, NUL.
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 60);
    const quint32 offset = qFromLittleEndian<quint32>(bytes.constData() + 64);
    QCOMPARE(count, 25u);
    const QString description = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + offset), count);
    QCOMPARE(description, QStringLiteral("Folionne") + QChar(0) + QStringLiteral("color enhanced") + QChar(0) + QChar(0));
    // Played again, the rectangle is red; the suite's own reader reads it.
    QImage image = mpCanvas(200, 100);
    QPainter painter(&image);
    QVERIFY(CMetaDataList::PlayEnhMetafile(output, painter, QRectF(0, 0, 200, 100), 0xFFFFFF, 0, nullptr, false, 0));
    painter.end();
    QCOMPARE(QColor(mpPixel(image, 50, 50)), QColor(255, 0, 0));
    QPicture picture;
    QString error;
    QVERIFY2(WEmfReader::read(bytes, picture, &error), qPrintable(error));
    QImage suite = mpCanvas(200, 100);
    QPainter suitePainter(&suite);
    // The reader's picture has units of its own, so it is stretched from its bounding box to the
    // canvas before the middle of the rectangle is sampled.
    suitePainter.scale(200.0 / picture.boundingRect().width(), 100.0 / picture.boundingRect().height());
    suitePainter.drawPicture(0, 0, picture);
    suitePainter.end();
    QCOMPARE(QColor(mpPixel(suite, 50, 50)), QColor(255, 0, 0));
    // A source that cannot be played writes nothing.
    const QString none = fx.root() + QStringLiteral("/none.emf");
    QCOMPARE(CMetaDataList::SaveRecolouredMetafile(none, fx.writeFile(QStringLiteral("bad.emf"), "EMF?"), -1, 0, 0,
                                                   nullptr, false, 0), 0);
    QVERIFY(!QFile::exists(none));
}

// The recoloured copy is 24 mm high and as wide as the picture's shape: a
// picture far wider than any symbol is refused as damaged, with its reason
// (its width times 2400 passed the largest int before).
void tst_MetafilePlayer::recolouringRefusesPicturesTooWide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frameWidth"); // 0: refused
    // The frame's corners (0.01 mm) as the header holds them.
    const auto emf = [](qint32 left, qint32 right, qint32 bottom) {
        QByteArray b = Emf(QRect(0, 0, 100, 100)).createBrush(1, 0, 0).select(1).rectangle(QRect(0, 0, 100, 100)).bytes();
        qToLittleEndian<qint32>(left, b.data() + 24);
        qToLittleEndian<qint32>(right, b.data() + 32);
        qToLittleEndian<qint32>(bottom, b.data() + 36);
        return b;
    };
    const qint32 largest = std::numeric_limits<qint32>::max();
    const auto wmf = [](const QRect& box) {
        return Wmf(box).createBrush(0, mpRgb(0, 0, 255)).select(0).rectangle(QRect(0, 0, 50, 50)).bytes();
    };
    QTest::newRow("EMF, square") << QStringLiteral("square.emf") << emf(0, 100, 100) << 2400;
    QTest::newRow("EMF, a hundred times as wide") << QStringLiteral("wide.emf") << emf(0, 10000, 100) << 240000;
    // 100 times as wide as high is the widest shape that is written, 2400 x 100 = 240,000; 101
    // times is refused. This limit is narrower than the 1,000 times that GetPictureAspect lets
    // through.
    QTest::newRow("EMF, wider still") << QStringLiteral("wider.emf") << emf(0, 10100, 100) << 0;
    QTest::newRow("EMF, as wide as its numbers go") << QStringLiteral("widest.emf") << emf(0, largest, 1) << 0;
    // Right minus left is 4,294,967,295 here, so the width overflows an int in the subtraction,
    // before it is multiplied by anything. The smallest int is written as -largest - 1 because its
    // positive counterpart does not exist.
    QTest::newRow("EMF, from the smallest number to the largest")
        << QStringLiteral("span.emf") << emf(-largest - 1, largest, 1) << 0;
    QTest::newRow("WMF, a hundred times as wide") << QStringLiteral("wide.wmf") << wmf(QRect(0, 0, 10000, 100)) << 240000;
    // WMF boxes hold signed 16-bit numbers, so 32,767 is the widest they can name.
    QTest::newRow("WMF, as wide as its numbers go") << QStringLiteral("widest.wmf") << wmf(QRect(0, 0, 32767, 1)) << 0;
}

void tst_MetafilePlayer::recolouringRefusesPicturesTooWide()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, frameWidth);
    WFolionneFixture fx;
    const QString source = fx.writeFile(name, bytes);
    const QString output = fx.root() + QStringLiteral("/painted.emf");
    QString error;
    const int written = CMetaDataList::SaveRecolouredMetafile(output, source, -1, 0xFFFFFF, mpRgb(255, 0, 0), nullptr,
                                                              false, 0, &error);
    // A refusal has three signs: the result 0, a reason that calls the picture damaged, and no
    // output file left behind.
    if (frameWidth == 0) {
        QCOMPARE(written, 0);
        QVERIFY2(error.contains(QStringLiteral("dañado")), qPrintable(error));
        QVERIFY(!QFile::exists(output));
        return;
    }
    QVERIFY2(written == 1, qPrintable(error));
    const QByteArray out = WFolionneFixture::readFile(output);
    // The two fields read next end at byte 40, so a shorter file must fail here and not be read
    // past its end.
    QVERIFY(out.size() > 40);
    QCOMPARE(qFromLittleEndian<qint32>(out.constData() + 32), frameWidth);
    QCOMPARE(qFromLittleEndian<qint32>(out.constData() + 36), 2400);
}

void tst_MetafilePlayer::drawPasses()
{
    WFolionneFixture fx;
    const QString emf = fx.writeFile(QStringLiteral("m.emf"), mpFilledEmf(mpRgb(0, 0, 255), QRect(0, 0, 100, 100)));
    const QString png = fx.writeFile(QStringLiteral("r.png"), WFolionneFixture::png(10, 10, 0x00FF00));
    // Tells whether the file left ink on the painter it was given. Ink that a pass sends
    // elsewhere, such as into pageImage, counts as not drawn.
    const auto drawn = [&](const QString& path, CPictureDrawPass* pass) {
        QImage image = mpCanvas();
        QPainter painter(&image);
        CMetaDataList::DrawPictureFile(path, painter, QRectF(0, 0, 101, 101), 1, 0xFFFFFF, 0, nullptr, false, 0, pass);
        painter.end();
        return qAlpha(mpPixel(image, 50, 50)) > 0;
    };
    QVERIFY(drawn(emf, nullptr));
    QVERIFY(drawn(png, nullptr));
    CPictureDrawPass metafilesOnly;
    // In pass 1 metafiles reach the painter and bitmaps are passed over.
    metafilesOnly.drawPass = 1;
    QVERIFY(drawn(emf, &metafilesOnly));
    QVERIFY(!drawn(png, &metafilesOnly));
    CPictureDrawPass compose;
    // In pass 2 nothing reaches the painter: the PNG goes into pageImage at the same coordinates,
    // where its green is found at (50, 50). The page image has to be given its size before the
    // pass.
    compose.drawPass = 2;
    compose.pageImage = mpCanvas(200, 200);
    QVERIFY(!drawn(emf, &compose));
    QVERIFY(!drawn(png, &compose));
    QCOMPARE(QColor(compose.pageImage.pixel(50, 50)), QColor(0, 255, 0));
    CPictureDrawPass inkjet;
    // With both flags set the metafile is not painted; its place is noted in pictureRects, one
    // entry for the one picture.
    inkjet.inkjetPrint = true;
    inkjet.collectPictureRects = true;
    QVERIFY(!drawn(emf, &inkjet));
    QCOMPARE(inkjet.pictureRects.size(), 1);
    QVERIFY(!drawn(fx.root() + QStringLiteral("/none.emf"), nullptr));
}

void tst_MetafilePlayer::damagedPicturesDrawNothing()
{
    WFolionneFixture fx;
    const QByteArray emf = mpFilledEmf(mpRgb(0, 0, 255));
    const QByteArray wmf = Wmf(QRect(0, 0, 100, 100)).createBrush(0, mpRgb(0, 0, 255)).select(0).rectangle(QRect(0, 0, 50, 50)).bytes();
    // Cuts the file short at every third byte, from an empty file on. A step of 3 against fields
    // of 4 bytes puts the cuts at all positions within a field. No pixels are compared: the case
    // passes when each call returns, whatever was lost.
    for (int n = 0; n < emf.size(); n += 3) {
        const QString path = fx.writeFile(QStringLiteral("cut.emf"), emf.left(n));
        QImage image = mpCanvas();
        QPainter painter(&image);
        CMetaDataList::DrawPictureFile(path, painter, QRectF(0, 0, 101, 101), 1, 0xFFFFFF, 0);
    }
    // WMF records are made of 16-bit words, so a step of 2 ends the file after each whole word in
    // turn, between records as well as inside them.
    for (int n = 0; n < wmf.size(); n += 2) {
        const QString path = fx.writeFile(QStringLiteral("cut.wmf"), wmf.left(n));
        QImage image = mpCanvas();
        QPainter painter(&image);
        CMetaDataList::DrawPictureFile(path, painter, QRectF(0, 0, 101, 101), 1, 0xFFFFFF, 0);
    }
}

PARLANCE_TEST(tst_MetafilePlayer)
#include "tst_MetafilePlayer.moc"

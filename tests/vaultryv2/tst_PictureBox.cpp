// Where a picture box draws its picture: the picture's shape read from the
// file's header, and the place fitted to the box from it. A damaged or odd
// file may name any size in its header.
#include "WTestRegistry.h"

#include "CPictureBox.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The 54-byte header of an uncompressed 24-bit BMP of the given size, with
// no pixels after it: the shape is all the box reads.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    auto put32 = [&b](int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    auto put16 = [&b](int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return b;
}

QByteArray svgOfSize(const QByteArray& width, const QByteArray& height)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height
           + "\"><rect width=\"1\" height=\"1\"/></svg>";
}

QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_PictureBox : public QObject
{
    Q_OBJECT

private slots:
    // The shape is width x 50 / height. A header naming a width of tens of
    // millions made that product pass the largest int: the shape came out
    // negative, and the box stretched the picture over all of itself
    // instead of drawing a thin band across it.
    void shapeFromTheFilesHeader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("aspect");
        QTest::addColumn<QRect>("placed");
        const QRect box(0, 0, 100, 100);
        QTest::newRow("ordinary, twice as wide") << "wide.png" << pngOfSize(40, 20) << 100 << QRect(0, 25, 100, 50);
        QTest::newRow("ordinary, twice as high") << "high.png" << pngOfSize(20, 40) << 25 << QRect(25, 0, 50, 100);
        QTest::newRow("bmp 50,000,000 x 1") << "band.bmp" << bmpHeader(50000000, 1) << std::numeric_limits<int>::max()
                                            << QRect(0, 50, 100, 0);
        QTest::newRow("bmp 45,000,000 x 1") << "band2.bmp" << bmpHeader(45000000, 1)
                                            << std::numeric_limits<int>::max() << QRect(0, 50, 100, 0);
        QTest::newRow("bmp 40,000,000 x 2") << "fits.bmp" << bmpHeader(40000000, 2) << 1000000000
                                            << QRect(0, 50, 100, 0);
        QTest::newRow("svg 90,000,000 x 1") << "band.svg" << svgOfSize("90000000", "1")
                                            << std::numeric_limits<int>::max() << QRect(0, 50, 100, 0);
        QTest::newRow("not a picture") << "text.png" << QByteArray("not a picture") << 50 << box;
    }

    void shapeFromTheFilesHeader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, aspect);
        QFETCH(QRect, placed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(CPictureBox::Aspect(path), aspect);
        QCOMPARE(CPictureBox::FitPicture(QRect(0, 0, 100, 100), aspect), placed);
    }
};

PARLANCE_TEST(tst_PictureBox)
#include "tst_PictureBox.moc"

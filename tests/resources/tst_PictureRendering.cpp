/*
 * Tests how pictures are fitted into rectangles, read from files or bytes, and drawn into pixmaps.
 * The first tests use small cases with known numbers: exact rectangles, single pixels, and
 * pictures recorded here or written as bytes. The later ones go through whole folders of picture
 * files and need each to leave at least one visible pixel at 64 by 64. Where the cache is used, a
 * directory provider on the stack is handed to a static setter, so it has to be in place before
 * the cache is initialised and taken away again before the test function returns.
 */
#include "WDirectoryProvider.h"
#include "WGraphicUtility.h"
#include "WMetafileFixture.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WTestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records one filled rectangle as a picture whose bounds are stated rather than left to the
// drawing. The painter is ended before the return, because the recording is complete only then.
QPicture renderTestRect(const QSize& size, const QColor& color)
{
    QPicture picture;
    picture.setBoundingRect(QRect(QPoint(0, 0), size));
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size), color);
    painter.end();
    return picture;
}

// Whether any pixel of the image is not transparent.
bool renderTestDrawn(const QImage& image)
{
    // Stops at the first pixel with any alpha, so even a faint antialiased edge counts as drawn.
    // An image without pixels, such as that of a null pixmap, gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// Fitting pictures into rectangles, loading them by format, drawing them
// into pixmaps, and the whole shipped symbol set drawn once.
class tst_PictureRendering : public QObject
{
    Q_OBJECT
private slots:
    void aspectRatio_data()
    {
        QTest::addColumn<QRectF>("source");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QRectF>("fitted");
        // The smaller of the two scales wins: 100/200 = 0.5 across against 100/100 = 1 down, so
        // 200 x 100 becomes 100 x 50.
        QTest::newRow("wide into square") << QRectF(0, 0, 200, 100) << QRect(0, 0, 100, 100) << QRectF(0, 0, 100, 50);
        // Here the height decides: 100/200 = 0.5 against 300/100 = 3, which gives 50 x 100 and
        // leaves the rest of the width unused.
        QTest::newRow("tall into wide") << QRectF(0, 0, 100, 200) << QRect(0, 0, 300, 100) << QRectF(0, 0, 50, 100);
        QTest::newRow("square into landscape") << QRectF(0, 0, 7, 7) << QRect(0, 0, 80, 60) << QRectF(0, 0, 60, 60);
        // A QRect built from two corners includes both, so 0 to 9 is 10 wide. Taking right minus
        // left would give 9 and fail this row.
        QTest::newRow("inclusive corners") << QRectF(0, 0, 5, 5) << QRect(QPoint(0, 0), QPoint(9, 9)) << QRectF(0, 0, 10, 10);
        // The result keeps the target's top left corner. Centring is not done here; the drawing
        // test below checks that on the pixmap.
        QTest::newRow("kept at the corner") << QRectF(0, 0, 200, 100) << QRect(10, 20, 100, 100) << QRectF(10, 20, 100, 50);
        // Both sides are too large and the height is the tighter one: 10/100 = 0.1 against 100/400
        // = 0.25, hence 40 x 10.
        QTest::newRow("wide into narrow") << QRectF(0, 0, 400, 100) << QRect(0, 0, 100, 10) << QRectF(0, 0, 40, 10);
        QTest::newRow("tall into thin") << QRectF(0, 0, 100, 400) << QRect(0, 0, 10, 100) << QRectF(0, 0, 10, 40);
        // A source without a size has no ratio to keep. It is treated as a square, the largest
        // that fits 30 x 20, so no division by zero reaches the result.
        QTest::newRow("empty source") << QRectF(0, 0, 0, 0) << QRect(0, 0, 30, 20) << QRectF(0, 0, 20, 20);
    }
    void aspectRatio()
    {
        QFETCH(QRectF, source);
        QFETCH(QRect, target);
        QFETCH(QRectF, fitted);
        QCOMPARE(WGraphicUtility::aspectRatio(source, target), fitted);
    }

    void sizeHelpers()
    {
        // The third argument is the tolerance: a difference of 0.4 lies within 0.5, one of 0.6
        // does not.
        QVERIFY(WGraphicUtility::similarValues(1.0, 1.4, 0.5));
        QVERIFY(!WGraphicUtility::similarValues(1.0, 1.6, 0.5));
        QCOMPARE(WGraphicUtility::aspectRatioWidthHeight(200, 100), 2.0);
        QCOMPARE(WGraphicUtility::aspectRatioHeightWidth(200, 100), 0.5);
        // One side beyond its tolerance is enough: 13 against 10 is 3, more than 2. A difference
        // of exactly 2 on both sides still counts as the same size.
        QVERIFY(WGraphicUtility::isDifferentSize(QSize(10, 10), QSize(13, 10), 2, 2));
        QVERIFY(!WGraphicUtility::isDifferentSize(QSize(10, 10), QSize(12, 12), 2, 2));
    }

    void drawingFitsAndCentres_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        // 100 x 50 into 64 x 64: scale 0.64, centred vertically (rows 16 to 48).
        QTest::newRow("wide") << QSize(100, 50) << QPoint(32, 20) << QPoint(32, 10);
        // The same fit turned round: 50 x 100 becomes 32 x 64 in columns 16 to 48, so x = 20 is
        // inside and x = 10 is outside.
        QTest::newRow("tall") << QSize(50, 100) << QPoint(20, 32) << QPoint(10, 32);
        // A square fills the whole pixmap, so there is no outside point. The negative coordinates
        // say so and are checked for before use.
        QTest::newRow("square") << QSize(300, 300) << QPoint(1, 1) << QPoint(-1, -1);
    }
    void drawingFitsAndCentres()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        WPictureRenderer renderer;
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::black); // replaced, not drawn over
        renderer.drawPictureToPixmap(renderTestRect(pictureSize, Qt::red), pixmap);
        QCOMPARE(pixmap.size(), QSize(64, 64));
        // Black was opaque everywhere, so a transparent pixel outside the fitted area proves that
        // the old content went, and a red one inside proves that the picture arrived.
        const QImage image = pixmap.toImage();
        QCOMPARE(image.pixelColor(inside), QColor(Qt::red));
        // Skips rows without an outside point; reading pixel (-1, -1) would be outside the image.
        if (outside.x() >= 0)
            QCOMPARE(qAlpha(image.pixel(outside)), 0);
    }

    void formatsAndFiles()
    {
        QTemporaryDir dir;
        WPictureRenderer renderer;
        QPicture picture;
        // Capitals in the extension: read as "wmf".
        const QByteArray wmf = WMetafileFixture::Wmf(QRect(0, 0, 200, 100)).bytes();
        QFile file(dir.filePath("B.WMF"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wmf);
        file.close();
        QVERIFY(renderer.getPicture(dir.filePath("B.WMF"), picture));
        // The rectangle given to the fixture, 200 x 100, comes back as 10000 x 5000: fifty units
        // for one, with the 2:1 shape kept and the corner at the origin.
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 10000, 5000));
        QVERIFY(!renderer.getPicture(dir.filePath("missing.wmf"), picture));
        // The picture still held the metafile from the read before, so this also shows that a
        // failed read empties it instead of leaving the old drawing.
        QVERIFY(picture.isNull());
        // SVG with only a view box, and with a size.
        // A view box away from the origin: what it frames fills the picture.
        QVERIFY(renderer.pictureFromByteArray(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"10 20 30 40\"><rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"red\"/></svg>",
            "svg", picture));
        // A view box lists x, y, width and height. Only the last two make the size; the offset of
        // 10, 20 must not show in the bounds.
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 30, 40));
        // The pixmap has the picture's own size, so nothing is scaled. Were the offset left in,
        // red would start at (10, 20) and the pixel at (2, 2) would stay empty.
        QPixmap framed(30, 40);
        renderer.drawPictureToPixmap(picture, framed);
        QCOMPARE(framed.toImage().pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(framed.toImage().pixelColor(27, 37), QColor(Qt::red));
        QVERIFY(renderer.pictureFromByteArray(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"25\" viewBox=\"0 0 100 50\"><rect width=\"100\" height=\"50\"/></svg>",
            "svg", picture));
        // A stated width and height win over the view box, whose 100 x 50 only sets the inner
        // coordinates.
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 50, 25));
        QVERIFY(!renderer.pictureFromByteArray("<svg", "svg", picture));
        // "SVG" in capitals is not the SVG route; no reader has that name.
        QVERIFY(!renderer.pictureFromByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>", "SVG", picture));
        QVERIFY(!renderer.pictureFromByteArray(QByteArray(), "wmf", picture));
        QPixmap pixmap;
        QVERIFY(!renderer.getPixmap(dir.filePath("missing.png"), pixmap));
    }

    // Every shipped symbol and qualifier picture, read and drawn once at
    // 64 px: each must leave something on the pixmap.
    void everyShippedPictureRenders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("symbols") << QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/mulberry/EN");
        QTest::newRow("qualifiers") << QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/qualifiers");
    }
    void everyShippedPictureRenders()
    {
        QFETCH(QString, folder);
        WPictureRenderer renderer;
        // The subfolders are searched too. A folder that does not exist simply yields no files,
        // which the count at the end has to catch.
        QDirIterator it(folder, {"*.svg", "*.emf", "*.wmf"}, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        QStringList failures;
        while (it.hasNext()) {
            const QString path = it.next();
            // A new picture and pixmap for each file, so nothing drawn for one can pass for the
            // next. The pixmap starts without defined content and relies on the renderer to
            // replace it.
            QPicture picture;
            QPixmap pixmap(64, 64);
            if (!renderer.getPicture(path, picture)) {
                failures << path + " (not read)";
                continue;
            }
            renderer.drawPictureToPixmap(picture, pixmap);
            if (!renderTestDrawn(pixmap.toImage()))
                failures << path + " (nothing drawn)";
            // Counts files that could be read, including those that drew nothing; those are
            // already in the failures.
            ++count;
        }
        // All files are tried before the test fails, and the message names the first ten at most.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join("\n")));
        // Without a lower bound, an empty or misplaced folder would pass with no failures at all.
        QVERIFY(count >= (folder.endsWith("qualifiers") ? 8 : 3000));
    }

    // The installed set as the programs find it: the manifest beside them,
    // stored paths decoded and drawn through the cache.
    void installedSetRendersThroughTheCache()
    {
        const QString bin = QStringLiteral(PARLANCE_BINARY_DIR "/bin/");
        if (!QFile::exists(bin + "directories.xml") || !QFileInfo(bin + "pictures/mulberry").isDir()
            || !QFileInfo(bin + "resources/qualifiers").isDir())
            QSKIP("the shipped pictures are not installed in this build");
        WDirectoryProvider provider("Quillpage", false, bin);
        // The setter is static and gets the address of a local object. The provider is declared
        // before the cache, so it also outlives it.
        WResourceCache::setDirectoryProvider(&provider);
        WResourceCache cache;
        cache.initialise();
        cache.setCacheSizeInK(64 * 1024);
        QStringList stored;
        // Built in the stored form, a marker and forward slashes, so that decodeGraphicPath has to
        // turn each one into a real file path. Only files directly in the folder are listed.
        for (const QString& name : QDir(bin + "pictures/mulberry").entryList({"*.svg"}, QDir::Files))
            stored << "$(PelPics)/mulberry/" + name;
        for (const char* name : {"p\\plural.emf", "p\\past tense.emf", "f\\future.emf", "n\\negative.emf",
                                 "e\\er.emf", "e\\est.emf", "p\\person.emf", "p\\people qual.emf"})
            stored << QString("qualifiers\\ppavix\\") + name;
        QStringList failures;
        for (const QString& path : stored) {
            const QPixmap pixmap = cache.getRenderedPixmap(cache.decodeGraphicPath(path, true), QSize(64, 64));
            if (pixmap.isNull() || !renderTestDrawn(pixmap.toImage()))
                failures << path;
        }
        // Done before the checks, because a failing QVERIFY returns at once and would leave the
        // static pointer aimed at a destroyed provider.
        WResourceCache::setDirectoryProvider(nullptr);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join("\n")));
        // Eight of these are the qualifiers added above, so the symbol folder itself must give at
        // least 2993.
        QVERIFY(stored.size() > 3000);
    }

    void qualifierAddressesOfTheRulesResolve_data()
    {
        QTest::addColumn<QString>("stored");
        // The address has no marker and uses backslashes. Each one becomes a row of its own, so a
        // failure names the qualifier.
        for (const char* name : {"p\\plural.emf", "p\\past tense.emf", "f\\future.emf", "n\\negative.emf",
                                 "e\\er.emf", "e\\est.emf", "p\\person.emf", "p\\people qual.emf"})
            QTest::newRow(name) << QString("qualifiers\\ppavix\\") + name;
    }
    void qualifierAddressesOfTheRulesResolve()
    {
        QFETCH(QString, stored);
        // The shipped folder as the resources folder, through a manifest.
        QTemporaryDir program;
        QFile manifest(program.filePath("directories.xml"));
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        // The folder is joined in as a string literal at compile time. With it as the resources
        // folder, "qualifiers\ppavix\p\plural.emf" has to be found below data/symbols.
        manifest.write("<manifest><directories><PelResources>" PARLANCE_SOURCE_DIR "/data/symbols</PelResources>"
                       "</directories></manifest>");
        // Closed first, so that the text is in the file before the provider is built on that
        // folder.
        manifest.close();
        WDirectoryProvider provider("Quillpage", false, program.path());
        WResourceCache::setDirectoryProvider(&provider);
        WResourceCache cache;
        cache.initialise();
        const QString path = cache.decodeGraphicPath(stored, true);
        const QPixmap pixmap = cache.getRenderedPixmap(path, QSize(64, 64));
        // Cleared before the checks below, which may leave the function early.
        WResourceCache::setDirectoryProvider(nullptr);
        QVERIFY2(!pixmap.isNull(), qPrintable(path));
        QVERIFY(renderTestDrawn(pixmap.toImage()));
    }
};

PARLANCE_TEST(tst_PictureRendering)
#include "tst_PictureRendering.moc"

#include "WImageResourceDecoder.h"
#include "WImageResourceEncoder.h"
#include "WPictureFolderFixture.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WTestRegistry.h"
#include "WWordlistGraphicAttachment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The colour at the centre of a picture drawn into a small pixmap.
QColor cacheCentreColour(const QPicture& picture)
{
    WPictureRenderer renderer;
    QPixmap pixmap(20, 20);
    renderer.drawPictureToPixmap(picture, pixmap);
    return QColor::fromRgba(pixmap.toImage().pixel(10, 10));
}

// Packs a folder into a package inside the package folder, working in a
// scratch current folder.
bool cachePack(const QString& source, const QString& packageFolder, const QString& name)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(packageFolder);
    WImageResourceEncoder encoder;
    const bool ok = encoder.PackResourceFiles(packageFolder + name, source, packageFolder, "1");
    QDir::setCurrent(previous);
    return ok;
}

} // namespace

// The resource cache over a scratch set of picture folders: stored paths
// in every form, colour and black-and-white versions, older folders,
// packages, the case of paths on disk, what it refuses to read, and the
// synchronised copies.
class tst_WResourceCache : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_folders = std::make_unique<WPictureFolderFixture>(); }
    void cleanup() { m_folders.reset(); }

    void encoding_data()
    {
        QTest::addColumn<QString>("relative"); // below the fixture's root, or absolute when it has ":" or "{"
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("resources") << "res/graphics/a/age.wmf" << true << "$(PelRes)/graphics/a/age.wmf";
        QTest::newRow("pictures, case of the folder differs") << "pics/mulberry/x.svg" << true << "$(PelPics)/mulberry/x.svg";
        QTest::newRow("third party") << "third/graphics_co/b.emf" << false << "$(3rdParty)/graphics_co/b.emf";
        QTest::newRow("my pictures") << "my1/holiday.png" << true << "$(MyPics1)/holiday.png";
        QTest::newRow("outside every folder") << "elsewhere/x.png" << true << "@elsewhere/x.png";
        QTest::newRow("embedded reduced") << "{a}{b}{c}" << true << "{c}";
        QTest::newRow("embedded kept") << "{a}{b}{c}" << false << "{a}{b}{c}";
        QTest::newRow("brace pair at the start") << "}{x" << true << "}{x";
    }
    void encoding()
    {
        QFETCH(QString, relative);
        QFETCH(bool, reduce);
        QFETCH(QString, encoded);
        const QString path = relative.contains('{') || relative.contains('}') ? relative : m_folders->root() + relative;
        QCOMPARE(WResourceCache::encodeGraphicPath(path, reduce), QString(encoded).replace("@", m_folders->root()));
    }

    void decodingWithoutColourStep_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("decoded"); // "@" stands for the fixture's root
        QTest::newRow("empty") << "" << "";
        QTest::newRow("drive letter") << "C:\\pics\\a.wmf" << "C:/pics/a.wmf";
        QTest::newRow("url") << "http://example.org/a.png" << "http://example.org/a.png";
        QTest::newRow("embedded") << "{a}{b}{c}" << "{a}{b}{c}";
        QTest::newRow("marker of another case is not one") << "$(pelres)/x.wmf" << "$(pelres)/x.wmf";
        QTest::newRow("no marker") << "some/where.wmf" << "some/where.wmf";
        QTest::newRow("pictures marker") << "$(PelPics)/mulberry/x.svg" << "@Pics/mulberry/x.svg";
        QTest::newRow("numbered root") << "7\\mulberry\\x.svg" << "@Pics/mulberry/x.svg";
        QTest::newRow("two markers, the first in test order") << "$(PelPics)/$(PelRes)/x.svg" << "$(PelPics)/@Res/x.svg";
    }
    void decodingWithoutColourStep()
    {
        QFETCH(QString, stored);
        QFETCH(QString, decoded);
        WResourceCache cache;
        cache.initialise();
        QCOMPARE(cache.decodeGraphicPath(stored, false), decoded.replace("@", m_folders->root()));
    }

    void colourVersions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("bwExists");
        QTest::addColumn<bool>("colourExists");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("colour asked, both there") << "2\\graphics\\a\\age.wmf" << true << true << true << "graphics_co";
        QTest::newRow("colour asked, colour missing") << "2\\graphics\\a\\age.wmf" << true << false << true << "graphics";
        QTest::newRow("black-and-white asked, both there") << "$(PelRes)/graphics_co/a/age.wmf" << true << true << false << "graphics";
        QTest::newRow("black-and-white asked, missing") << "$(PelRes)/graphics/a/age.wmf" << false << true << false << "graphics_co";
        // The colour tokens compare with exact case: "Graphics" stays.
        QTest::newRow("bare resource path") << "Graphics/a/age.wmf" << true << true << true << "Graphics";
    }
    void colourVersions()
    {
        QFETCH(QString, stored);
        QFETCH(bool, bwExists);
        QFETCH(bool, colourExists);
        QFETCH(bool, colour);
        QFETCH(QString, decoded);
        if (bwExists)
            QVERIFY(m_folders->write(m_folders->resources() + "graphics/a/age.wmf", m_folders->wmf(Qt::black)));
        if (colourExists)
            QVERIFY(m_folders->write(m_folders->resources() + "graphics_co/a/age.wmf", m_folders->wmf(Qt::red)));
        WResourceCache cache;
        cache.initialise();
        QCOMPARE(cache.decodeGraphicPath(stored, colour), m_folders->resources() + decoded + "/a/age.wmf");
    }

    void pathsWithCapitalsAreOpenedAsTheyAre()
    {
        // The disk has capitals; stored paths use other cases.
        QVERIFY(m_folders->write(m_folders->pictures() + "Mulberry/Apple.svg", m_folders->svg(Qt::red)));
        WResourceCache cache;
        cache.initialise();
        for (const char* stored : {"$(PelPics)/Mulberry/Apple.svg", "$(PelPics)/mulberry/apple.svg",
                                      "$(PelPics)/MULBERRY/APPLE.SVG"}) {
            const QString path = cache.decodeGraphicPath(stored, false);
            const QPicture picture = cache.getPicture(path);
            QVERIFY2(!picture.isNull(), stored);
            QCOMPARE(cacheCentreColour(picture), QColor(Qt::red));
        }
        // One file, one cache entry: keys are lower-cased.
        QCOMPARE(cache.pictureCacheCount(), 1);
        QVERIFY(m_folders->write(m_folders->pictures() + "Mulberry/Photo.PNG", m_folders->png(Qt::blue)));
        QVERIFY(!cache.getPixmap(m_folders->pictures() + "mulberry/photo.png").isNull());
    }

    void olderFoldersServeMissingFiles()
    {
        QVERIFY(m_folders->write(m_folders->olderResources() + "graphics/b/bee.wmf", m_folders->wmf(Qt::blue)));
        WResourceCache cache;
        cache.initialise();
        const QPicture picture = cache.getPicture(m_folders->resources() + "graphics/b/bee.wmf");
        QVERIFY(!picture.isNull());
        QCOMPARE(cacheCentreColour(picture), QColor(Qt::blue));
        QVERIFY(cache.getPicture(m_folders->resources() + "graphics/b/none.wmf").isNull());
    }

    void qualifierMetafileNamesAreServedBySvg()
    {
        QVERIFY(m_folders->write(m_folders->resources() + "qualifiers/ppavix/p/plural.svg", m_folders->svg(Qt::black)));
        WResourceCache cache;
        cache.initialise();
        const QString path = cache.decodeGraphicPath("qualifiers\\ppavix\\p\\plural.emf", true);
        QCOMPARE(path, m_folders->resources() + "qualifiers/ppavix/p/plural.emf");
        QVERIFY(!cache.getPicture(path).isNull());
        QVERIFY(!cache.getRenderedPixmap(path, QSize(64, 64)).isNull());
    }

    void localFilesOutsideThePictureFoldersAreNotRead()
    {
        const QString secret = m_folders->outside() + "secret.svg";
        QVERIFY(m_folders->write(secret, m_folders->svg(Qt::green)));
        WResourceCache cache;
        cache.initialise();
        QVERIFY(cache.getPicture(secret).isNull());
        QVERIFY(cache.getPicture("file://" + secret).isNull());
        QVERIFY(cache.loadGraphic("file://" + secret).isEmpty());
        QVERIFY(cache.getPicture(m_folders->pictures() + "../elsewhere/secret.svg").isNull());
        // A link inside a picture folder that leads out is not followed either.
        QVERIFY(QFile::link(secret, m_folders->pictures() + "link.svg"));
        QVERIFY(cache.getPicture(m_folders->pictures() + "link.svg").isNull());
        // What the user picks is allowed.
        cache.allowLocalPath(secret);
        QVERIFY(!cache.getPicture(secret).isNull());
    }

    // The pictures the program ships beside itself (the chooser's "no
    // symbol" entry, the browser's folder picture) are read like the
    // picture folders' own.
    void theProgramsOwnPicturesAreRead()
    {
        const QString icon = m_folders->root() + "program/img/nosymbol.svg";
        QVERIFY(m_folders->write(icon, m_folders->svg(Qt::green)));
        WResourceCache cache;
        cache.initialise();
        const QPicture picture = cache.getPicture(icon);
        QVERIFY(!picture.isNull());
        QCOMPARE(cacheCentreColour(picture), QColor(Qt::green));
        // Beside the program folder is still outside.
        const QString sibling = m_folders->root() + "program-img/nosymbol.svg";
        QVERIFY(m_folders->write(sibling, m_folders->svg(Qt::green)));
        QVERIFY(cache.getPicture(sibling).isNull());
    }

    void renderedPixmapsAreCached()
    {
        QVERIFY(m_folders->write(m_folders->pictures() + "a.svg", m_folders->svg(Qt::red, QSize(40, 20))));
        WResourceCache cache;
        cache.initialise();
        const QPixmap first = cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(64, 64));
        QCOMPARE(first.size(), QSize(64, 64));
        const QImage image = first.toImage();
        QCOMPARE(QColor::fromRgba(image.pixel(32, 32)), QColor(Qt::red));
        QCOMPARE(qAlpha(image.pixel(32, 5)), 0); // wider than high: centred vertically
        // The same picture at sizes that share a width, or a height, is
        // rendered for each size, and each is kept apart.
        const QPixmap lower = cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(64, 32));
        QCOMPARE(lower.size(), QSize(64, 32));
        QCOMPARE(QColor::fromRgba(lower.toImage().pixel(32, 16)), QColor(Qt::red));
        QCOMPARE(qAlpha(lower.toImage().pixel(32, 2)), 255); // two to one: it fills the height
        const QPixmap narrower = cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(32, 64));
        QCOMPARE(narrower.size(), QSize(32, 64));
        QCOMPARE(qAlpha(narrower.toImage().pixel(16, 5)), 0);
        QFile::remove(m_folders->pictures() + "a.svg");
        QCOMPARE(cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(64, 64)).cacheKey(), first.cacheKey());
        QCOMPARE(cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(64, 32)).cacheKey(), lower.cacheKey());
        QCOMPARE(cache.getRenderedPixmap(m_folders->pictures() + "a.svg", QSize(32, 64)).cacheKey(),
                 narrower.cacheKey());
    }

    // Whether a picture is there is answered without reading its file
    // again once it was read, though the cache has no room to keep it (a
    // long document asks for every word's symbols); a name not found is
    // not taken for one found, and the picture itself is read afresh.
    void picturesFoundAreNotReadAgainToSayTheyAreThere()
    {
        const QString file = m_folders->pictures() + "cat.svg";
        QVERIFY(m_folders->write(file, m_folders->svg(Qt::blue)));
        WResourceCache cache;
        cache.initialise();
        cache.setCacheSizes(1);
        QVERIFY(cache.isUnavailable(m_folders->pictures() + "dog.svg"));
        QVERIFY(!cache.isUnavailable(file));
        QCOMPARE(cache.pictureCacheCount(), 0);
        // Read again, the file would no longer give a picture.
        QVERIFY(m_folders->write(file, "not a picture"));
        QVERIFY(!cache.isUnavailable(file));
        QVERIFY(cache.getPicture(file).isNull());
        QVERIFY(cache.isUnavailable(m_folders->pictures() + "dog.svg"));
    }

    // Asking whether a picture is there reads it but keeps nothing: a long
    // document asks for the symbols of words far from any page drawn, and
    // the cache would fill with pictures never drawn. The picture drawn
    // is kept as before, a name not there is still said to be missing,
    // and a picture that appears later is found.
    void askingWhetherAPictureIsThereKeepsNothing()
    {
        const QString file = m_folders->pictures() + "cat.svg";
        const QString later = m_folders->pictures() + "dog.svg";
        QVERIFY(m_folders->write(file, m_folders->svg(Qt::blue)));
        WResourceCache cache;
        cache.initialise();
        QVERIFY(!cache.isUnavailable(file));
        QVERIFY(cache.isUnavailable(later));
        QCOMPARE(cache.pictureCacheCount(), 0);
        QVERIFY(!cache.getPicture(file).isNull());
        QCOMPARE(cache.pictureCacheCount(), 1);
        QVERIFY(m_folders->write(later, m_folders->svg(Qt::red)));
        QTRY_VERIFY_WITH_TIMEOUT(!cache.isUnavailable(later), 5000);
        QCOMPARE(cache.pictureCacheCount(), 1);
        QVERIFY(!cache.getPicture(later).isNull());
        QCOMPARE(cache.pictureCacheCount(), 2);
    }

    void packagesServePicturesUnderTheirMarkerKeys()
    {
        // Pack the resources folder (a root-level picture among them), load
        // the listing with markers, then remove the files: only the package
        // can answer.
        const QString stage = m_folders->root() + "stage/";
        QVERIFY(m_folders->write(stage + "graphics/a/Age.wmf", m_folders->wmf(Qt::red)));
        QVERIFY(m_folders->write(stage + "top.png", m_folders->png(Qt::blue)));
        QVERIFY(cachePack(stage, m_folders->resources(), "pictures.dat"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceListing(m_folders->resources(), true));
        QVERIFY(decoder.ResourceListTable().contains("$(PelRes)/graphics/a/age.wmf"));
        QVERIFY(decoder.ResourceListTable().contains("$(PelRes)/top.png"));

        WResourceCache cache;
        cache.setImageResourceDecoder(&decoder);
        QVERIFY(cache.initialise());
        const QPicture picture = cache.getPicture(m_folders->resources() + "graphics/a/AGE.wmf");
        QVERIFY(!picture.isNull());
        QCOMPARE(cacheCentreColour(picture), QColor(Qt::red));
        const QPixmap top = cache.getPixmap(m_folders->resources() + "top.png");
        QVERIFY(!top.isNull());
        QCOMPARE(top.toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    void packagedPixmapLargerThanTheCacheIsStillReturned()
    {
        const QString stage = m_folders->root() + "stage/";
        QVERIFY(m_folders->write(stage + "graphics/big.png", m_folders->png(Qt::red, QSize(200, 200))));
        QVERIFY(cachePack(stage, m_folders->resources(), "big.dat"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceListing(m_folders->resources(), true));
        WResourceCache cache;
        cache.setImageResourceDecoder(&decoder);
        cache.initialise();
        cache.setCacheSizes(1000); // smaller than the pixmap
        const QPixmap pixmap = cache.getPixmap(m_folders->resources() + "graphics/big.png");
        QCOMPARE(pixmap.size(), QSize(200, 200));
        QCOMPARE(cache.pixmapCacheCount(), 0);
    }

    void packageOffsetsOutsideTheDataAreRefused()
    {
        const QString stage = m_folders->root() + "stage/";
        QVERIFY(m_folders->write(stage + "graphics/a.wmf", m_folders->wmf(Qt::red)));
        QVERIFY(cachePack(stage, m_folders->resources(), "p.dat"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceListing(m_folders->resources(), true));
        decoder.ResourceListTable()["$(PelRes)/graphics/a.wmf"].SetUser1("999999");
        WResourceCache cache;
        cache.setImageResourceDecoder(&decoder);
        cache.initialise();
        QVERIFY(cache.getPicture(m_folders->resources() + "graphics/a.wmf").isNull());
    }

    void thirdPartyFindsTheOtherColourVersion()
    {
        // No package: the missing colour picture is served by the
        // black-and-white one on disk.
        QVERIFY(m_folders->write(m_folders->thirdParty() + "graphics/c/cat.wmf", m_folders->wmf(Qt::blue)));
        {
            WResourceCache cache;
            cache.initialise();
            const QPicture picture = cache.getPicture(m_folders->thirdParty() + "graphics_co/c/cat.wmf");
            QVERIFY(!picture.isNull());
            QCOMPARE(cacheCentreColour(picture), QColor(Qt::blue));
        }
        // Packaged in black and white only: the colour name gets it too.
        const QString stage = m_folders->root() + "stage/";
        QVERIFY(m_folders->write(stage + "graphics/d/dog.wmf", m_folders->wmf(Qt::red)));
        QVERIFY(cachePack(stage, m_folders->thirdParty(), "third.dat"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceListing(m_folders->thirdParty(), true));
        WResourceCache cache;
        cache.setImageResourceDecoder(&decoder);
        cache.initialise();
        const QPicture dog = cache.getPicture(m_folders->thirdParty() + "graphics_co/d/dog.wmf");
        QVERIFY(!dog.isNull());
        QCOMPARE(cacheCentreColour(dog), QColor(Qt::red));
    }

    void embeddedPictures()
    {
        WResourceCache cache;
        cache.initialise();
        const QString svgName = "{11111111-1111-1111-1111-111111111111}{22222222-2222-2222-2222-222222222222}"
                                "{33333333-3333-3333-3333-333333333333}";
        const QString pngName = "{11111111-1111-1111-1111-111111111111}{22222222-2222-2222-2222-222222222222}"
                                "{44444444-4444-4444-4444-444444444444}";
        QVERIFY(cache.addToCache(svgName, WWordlistGraphicAttachment(m_folders->svg(Qt::red), WWordlistGraphicAttachment::SVG)));
        QVERIFY(cache.addToCache(pngName, WWordlistGraphicAttachment(m_folders->png(Qt::red), WWordlistGraphicAttachment::PNG)));
        QVERIFY(!cache.addToCache(svgName, WWordlistGraphicAttachment(m_folders->svg(Qt::red), WWordlistGraphicAttachment::SVG)));
        QVERIFY(!cache.addToCache("not braced", WWordlistGraphicAttachment(m_folders->svg(Qt::red), WWordlistGraphicAttachment::SVG)));
        QCOMPARE(cache.formatForFilename(svgName), QString("svg"));
        QCOMPARE(cache.formatForFilename(pngName), QString("pixmap"));
        QVERIFY(!cache.getPicture(svgName).isNull());
        QVERIFY(!cache.getPixmap(pngName).isNull());
        QCOMPARE(cache.formatForFilename("{x}{y}{00000000-0000-0000-0000-000000000000}"), QString());
        QCOMPARE(cache.formatForFilename("dog.WMF"), QString("wmf"));
        QCOMPARE(cache.formatForFilename("NoDot"), QString("nodot"));
    }

    void synchronisedCopies()
    {
        WResourceCache cache;
        cache.initialise();
        const QString a = m_folders->outside() + "a.png";
        const QString b = m_folders->outside() + "b.png";
        QVERIFY(m_folders->write(a, m_folders->png(Qt::red)));
        QVERIFY(m_folders->write(b, m_folders->png(Qt::red)));
        cache.allowLocalPath(m_folders->outside());
        QVERIFY(cache.needsSynchronisation(a));
        QVERIFY(!cache.needsSynchronisation(m_folders->outside() + "missing.png"));
        const QString copyA = cache.synchroniseResource(a);
        QVERIFY(!copyA.isEmpty());
        QVERIFY(copyA != a);
        QCOMPARE(cache.synchroniseResource(b), copyA); // same bytes, one copy
        QVERIFY(cache.resourceInUse(copyA));
        QFile copy(copyA);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), m_folders->png(Qt::red));
        // Different bytes get a copy of their own.
        QVERIFY(m_folders->write(b, m_folders->png(Qt::blue)));
        QVERIFY(cache.synchroniseResource(b) != copyA);
        // Even when a 32-bit running hash of the two is the same ("Aa" and
        // "B@" both give 5381 * 33 * 33 + 2242).
        const QString aa = m_folders->outside() + "aa.txt";
        const QString b64 = m_folders->outside() + "b64.txt";
        QVERIFY(m_folders->write(aa, "Aa"));
        QVERIFY(m_folders->write(b64, "B@"));
        const QString copyAa = cache.synchroniseResource(aa);
        const QString copyB64 = cache.synchroniseResource(b64);
        QVERIFY(!copyAa.isEmpty() && !copyB64.isEmpty());
        QVERIFY(copyAa != copyB64);
        QFile second(copyB64);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("B@"));
        // A file in a picture folder is used where it is.
        const QString inside = m_folders->pictures() + "c.png";
        QVERIFY(m_folders->write(inside, m_folders->png(Qt::red)));
        QCOMPARE(cache.synchroniseResource(inside), inside);
    }

    void oversizedPicturesAreScaledInTheirCopies_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("copied");
        QTest::addColumn<int>("emitted");
        QTest::newRow("too large") << QSize(1600, 1200) << QSize(800, 600) << 1;
        QTest::newRow("fits") << QSize(640, 480) << QSize(640, 480) << 0;
        QTest::newRow("exactly the limit") << QSize(800, 300) << QSize(800, 300) << 0;
    }
    void oversizedPicturesAreScaledInTheirCopies()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, copied);
        QFETCH(int, emitted);
        WResourceCache cache;
        cache.initialise();
        cache.setEnforceMaxImageSize(true);
        QSignalSpy spy(&cache, &WResourceCache::imageSizeExceedsMaximum);
        const QString path = m_folders->outside() + "photo.png";
        QVERIFY(m_folders->write(path, m_folders->png(Qt::red, size)));
        cache.allowLocalPath(path);
        const QString copy = cache.synchroniseResource(path);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(QImage(copy).size(), copied);
        QCOMPARE(spy.count(), emitted);
    }

    void locations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("result");
        QTest::newRow("another scheme") << "ftp://example.org/a.png" << "";
        QTest::newRow("file scheme loses seven characters") << "file:///C:/x.png" << "/C:/x.png";
    }
    void locations()
    {
        QFETCH(QString, location);
        QFETCH(QString, result);
        WResourceCache cache;
        cache.initialise();
        QCOMPARE(cache.loadGraphic(location), result);
    }

private:
    std::unique_ptr<WPictureFolderFixture> m_folders;
};

PARLANCE_TEST(tst_WResourceCache)
#include "tst_WResourceCache.moc"

/*
 * Checks how symbol pictures are measured and found on disk. Small SVG files are written to
 * temporary folders, and the size read from the root element is held against the one QSvgRenderer
 * reports for the same file. Other tests send stored paths through the picture source and through
 * a saved and reloaded picture, with a folder manifest in place or with none. The directory
 * provider and the working folder are shared by the whole process, so the tests that change them
 * put them back before their final comparisons.
 */
#include "WTestRegistry.h"

#include "WDirectoryProvider.h"
#include "WGraphic.h"
#include "WResourceCache.h"
#include "WSymbolPictureSource.h"
#include "WXmlSerializer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

// A picture's size is known from its SVG root element before the drawing is
// read: it must be the size the SVG renderer gives, or nothing (then the
// whole file is read as before).
class tst_SymbolPictureSizes : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a complete little SVG around the given root tag and returns its full path, or an
    // empty string when the file cannot be opened. The XML declaration and the comment come first,
    // so a reader of the size has to get past them to reach the root.
    QString write(const QString& name, const QByteArray& root)
    {
        const QString file = m_dir.filePath(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write("<?xml version=\"1.0\"?>\n<!-- made for the test -->\n" + root +
                  "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" fill=\"#f00\"/></svg>");
        // The local QFile is flushed and closed by its destructor on return, so the caller finds
        // the whole text on disk.
        return file;
    }

private slots:
    void declaredSizeIsTheRenderersSize_data()
    {
        QTest::addColumn<QByteArray>("root");
        // Says whether the root alone is enough to know the size. The size itself is not in the
        // table, because the test asks the renderer for it.
        QTest::addColumn<bool>("declared");
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
        QTest::newRow("fractional width and height")
            << svg + "width=\"854.853\" height=\"850.394\" viewBox=\"0 0 854.853 850.394\">"
            << true;
        QTest::newRow("pixels") << svg + "width=\"100px\" height=\"50px\">" << true;
        QTest::newRow("view box alone, rounded")
            << svg + "viewBox=\"0 0 120.6 80.4\">" << true;
        QTest::newRow("view box with commas") << svg + "viewBox=\"10,10,300,200\">"
                                              << true;
        // Only one of the two lengths is given, so the size cannot come from the attributes alone;
        // the view box has to supply what is missing.
        QTest::newRow("width alone takes the view box")
            << svg + "width=\"40\" viewBox=\"0 0 90 30\">" << true;
        QTest::newRow("percentages are left to the renderer")
            << svg + "width=\"50%\" height=\"50%\" viewBox=\"0 0 90 30\">" << false;
        QTest::newRow("other units are left to the renderer")
            << svg + "width=\"10mm\" height=\"20mm\">" << false;
        QTest::newRow("no size at all") << svg + ">" << false;
    }
    void declaredSizeIsTheRenderersSize()
    {
        QFETCH(QByteArray, root);
        QFETCH(bool, declared);
        // Each row writes over the same file, since opening it for writing empties it first.
        const QString file = write(QStringLiteral("p.svg"), root);
        QVERIFY(!file.isEmpty());
        const QSize rendered = QSvgRenderer(file).defaultSize();
        const QSize size = WSymbolPictureSource::declaredSvgSize(file);
        // isEmpty() holds as soon as one side is zero or less, so a size with only a width counts
        // as not declared.
        QCOMPARE(!size.isEmpty(), declared);
        if (declared)
            QCOMPARE(size, rendered);
        // Either way the source answers the renderer's size, and draws.
        WSymbolPictureSource source;
        // The renderer itself may find no size; the source must then give an empty one too, and
        // its draw() below must return false.
        if (rendered.isEmpty())
            QVERIFY(source.naturalSize(file).isEmpty());
        else
            QCOMPARE(source.naturalSize(file), rendered);
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QCOMPARE(source.draw(painter, QRectF(0, 0, 20, 20), file), !rendered.isEmpty());
    }

    void notAnSvg()
    {
        // The comparison is with QSize(), which is (-1, -1): an answer of 0 x 0 would fail here
        // although it is empty as well.
        QCOMPARE(WSymbolPictureSource::declaredSvgSize(m_dir.filePath("missing.svg")), QSize());
        // The name ends in .svg but the root is another element, so the decision has to rest on
        // the content.
        const QString html = write(QStringLiteral("page.svg"), "<html>");
        QCOMPARE(WSymbolPictureSource::declaredSvgSize(html), QSize());
        QCOMPARE(WSymbolPictureSource::declaredSvgSize(QStringLiteral(PARLANCE_SOURCE_DIR "/README.md")), QSize());
    }

    // Without the resource cache (a program or test that made none), a
    // stored path still names the file in the picture folder the manifest
    // gives: a marked or numbered path is never loaded as it stands, for a
    // symbol's part and for a picture read back from a document alike.
    void storedPathsFindTheirFolderWithoutTheCache_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file"); // below the test folder
        // (no stored path: the file's own full path is stored)
        QTest::newRow("numbered picture folder") << QStringLiteral("7\\mulberry\\cat.svg") << QStringLiteral("pics/mulberry/cat.svg");
        QTest::newRow("marked picture folder") << QStringLiteral("$(PelPics)/mulberry/cat.svg") << QStringLiteral("pics/mulberry/cat.svg");
        QTest::newRow("marked, Windows separators") << QStringLiteral("$(PelPics)\\mulberry\\cat.svg") << QStringLiteral("pics/mulberry/cat.svg");
        QTest::newRow("numbered resources") << QStringLiteral("2\\graphics\\dot.svg") << QStringLiteral("res/graphics/dot.svg");
        QTest::newRow("bare graphics folder") << QStringLiteral("graphics\\dot.svg") << QStringLiteral("res/graphics/dot.svg");
        QTest::newRow("a real path") << QString() << QString();
    }
    void storedPathsFindTheirFolderWithoutTheCache()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile manifest(dir.filePath(QStringLiteral("directories.xml")));
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write("<?xml version=\"1.0\"?>\n<directories_manifest><directories>"
                       "<PellixPictures>pics</PellixPictures><PelResources>res</PelResources>"
                       "</directories></directories_manifest>\n");
        // Closed before the provider is made, so that the manifest is on disk in full when it is
        // read.
        manifest.close();
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">";
        // QFile does not create missing folders, so both have to exist before the pictures are
        // written.
        QDir(dir.path()).mkpath(QStringLiteral("pics/mulberry"));
        QDir(dir.path()).mkpath(QStringLiteral("res/graphics"));
        for (const char* name : {"pics/mulberry/cat.svg", "res/graphics/dot.svg"}) {
            QFile out(dir.filePath(QLatin1String(name)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(svg + "<rect width=\"40\" height=\"20\"/></svg>");
        }
        // The full path of the real file is known only now that the temporary folder exists, so
        // the data row leaves it empty and it is filled in here.
        if (stored.isEmpty()) {
            stored = dir.filePath(QStringLiteral("pics/mulberry/cat.svg"));
            file = QStringLiteral("pics/mulberry/cat.svg");
        }
        WDirectoryProvider provider(QStringLiteral("Quillpage"), false, dir.path());
        // The cache is given the address of a local object. No check that could leave the function
        // stands between here and the reset below, because a failing QCOMPARE returns at once and
        // would leave the pointer behind.
        WResourceCache::setDirectoryProvider(&provider);
        WSymbolPictureSource source;
        const QString resolved = source.resolve(stored, false);
        const QSize size = source.naturalSize(resolved);
        // A document written elsewhere holds the stored path as it is.
        WGraphic saved;
        saved.setFilename(stored);
        WXmlSerializer xml;
        saved.serialize(xml);
        WDrawable holder;
        QList<QPointer<WDrawable>> read;
        WXmlSerializer::deserializeDrawables(xml.toString(), read, &holder);
        // From here on no folder is known, so the reloaded picture's file name, compared further
        // down, has to have been worked out while it was read.
        WResourceCache::setDirectoryProvider(nullptr);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link. For a file that does not exist the canonical path is empty, so an
        // unresolved path cannot match.
        const QString wanted = QFileInfo(dir.filePath(file)).canonicalFilePath();
        QCOMPARE(QFileInfo(resolved).canonicalFilePath(), wanted);
        QCOMPARE(size, QSize(40, 20));
        const auto* picture = qobject_cast<const WGraphic*>(read.value(0).data());
        QVERIFY(picture);
        QCOMPARE(QFileInfo(picture->filename()).canonicalFilePath(), wanted);
    }

    // With no folder named for a marker the path keeps it: a picture of the
    // same name below the folder the program runs in is never taken for it.
    void anUnnamedPictureFolderIsNotTheWorkingFolder()
    {
        // With a folder named for the markers the stored paths could rightly be found, and the
        // test would prove nothing.
        if (WResourceCache::hasFolders())
            QSKIP("the picture folders are named here");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The picture lies exactly where the path would lead if its marker were merely cut off:
        // mulberry/cat.svg below the working folder.
        QDir(dir.path()).mkpath(QStringLiteral("mulberry"));
        QFile out(dir.filePath(QStringLiteral("mulberry/cat.svg")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\"/></svg>");
        out.close();
        const QString previous = QDir::currentPath();
        // The working folder belongs to the whole process. Hits are therefore collected in a list
        // and compared only after the old folder is back, since a failing check inside the loop
        // would leave the function too early.
        QVERIFY(QDir::setCurrent(dir.path()));
        WSymbolPictureSource source;
        QStringList found;
        for (const char* stored : {"7\\mulberry\\cat.svg", "$(PelPics)/mulberry/cat.svg"}) {
            const QString resolved = source.resolve(QString::fromLatin1(stored), false);
            // Two ways of being taken for the file: the path exists as it stands, or the source
            // can measure it.
            if (QFileInfo::exists(resolved) || !source.naturalSize(resolved).isEmpty())
                found << resolved;
        }
        QDir::setCurrent(previous);
        QCOMPARE(found, QStringList());
    }

    // The shipped pictures declare the size the renderer gives them.
    void shippedPictures()
    {
        const QDir folder(QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/mulberry/EN"));
        const QStringList files = folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
        // Also protects the loop below, whose step is the count divided by 60: with fewer than 60
        // files it would be 0 and the loop would never end.
        QVERIFY(files.size() > 100);
        // Takes an even sample instead of the whole folder: 3000 files give a step of 50 and so 60
        // pictures, 101 files a step of 1 and so each of them.
        for (int i = 0; i < files.size(); i += files.size() / 60) {
            const QString file = folder.filePath(files.at(i));
            QCOMPARE(WSymbolPictureSource::declaredSvgSize(file), QSvgRenderer(file).defaultSize());
        }
    }
};

PARLANCE_TEST(tst_SymbolPictureSizes)
#include "tst_SymbolPictureSizes.moc"

/*
 * Saves pages of pictures and opens them again, checking which names are written and which files
 * the opened page refers to. The tests build a page from file paths and save it, mostly through
 * WDocumentXmlSerializer to an archive. They then load it back and compare filenames and file
 * bytes. In the archive tests the temporary base must be empty after endLoad. The fixture sets up
 * a fresh resource cache and that base around each run, while one scratch folder serves the whole
 * class.
 */
#include "WTestRegistry.h"

#include "WDirectoryProvider.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WGraphic.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A file that can't be opened gives the same empty array as an empty file, so a comparison of two
// results means something only when one side is known to exist.
QByteArray graphicBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system files are included so that no leftover is missed, and the list is sorted
// because the iterator promises no order. Folders aren't listed, so an empty folder left behind
// still gives an empty list.
QStringList filesBelowBase(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A page holding one graphic per file.
std::unique_ptr<WDrawable> pageOfGraphics(const QStringList& files)
{
    // The factory is one shared instance and this helper runs many times in a process, so the
    // creator is registered only while the name is still free.
    if (!WDrawableFactory::instance().isRegistered(QStringLiteral("WDrawable")))
        WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawable"),
                                                      [](QObject* parent) { return new WDrawable(parent); });
    auto page = std::make_unique<WDrawable>();
    page->setGeometry(QRect(0, 0, 800, 600));
    int x = 0;
    for (const QString& file : files) {
        // The page is the parent, so it deletes its graphics, and graphicFilenames finds them
        // among its children.
        auto* graphic = new WGraphic(page.get());
        graphic->setGeometry(QRect(x, 10, 50, 40));
        graphic->setFilename(file);
        // Each graphic is 50 wide, so a step of 60 leaves a gap of 10: three files land at x = 0,
        // 60 and 120.
        x += 60;
    }
    return page;
}

// The names come in the order of the page's children, which is the order the files were given to
// pageOfGraphics. The tests rely on this when they match names to pictures by index. A null page
// gives an empty list.
QStringList graphicFilenames(const WDrawable* page)
{
    QStringList out;
    if (page)
        for (const WGraphic* g : page->findChildren<WGraphic*>())
            out << g->filename();
    return out;
}
} // namespace

// How a picture's file is stored with the document: a picture from outside
// the picture folders travels inside the archive and opens from a copy that
// outlives the load; one inside them is stored with its folder as a marker.
class tst_GraphicFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;
    // The temporary base lies inside the scratch folder, while pictures and archives are written
    // beside it. That way filesBelowBase(m_base) sees only what a load left there.
    QString m_base;
    // Owned here; the registry is handed only the raw pointer, so the cache must be withdrawn
    // before it is destroyed.
    std::unique_ptr<WResourceCache> m_cache;

    // The image format follows from the suffix of the name. An empty string means that saving
    // failed, and a second call with the same name overwrites the first file.
    QString picture(const QString& name, const QColor& colour)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_scratch.filePath(name);
        return image.save(path) ? path : QString();
    }

private slots:
    // Qt Test runs this before each test function and before each data row, so no row inherits
    // cached pictures from the one before.
    void init()
    {
        m_base = m_scratch.filePath(QStringLiteral("Temp"));
        QDir().mkpath(m_base);
        WDocumentXmlSerializer::setTemporaryBase(m_base);
        m_cache = std::make_unique<WResourceCache>();
        WServiceRegistry::provide<WResourceCache>(m_cache.get());
    }
    void cleanup()
    {
        // Withdraw first, then destroy, or the registry would hold a dangling pointer. Qt Test
        // calls cleanup even when a check has failed, so the static settings don't leak into the
        // next test.
        WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
        m_cache.reset();
        // The folder test installs a provider that lives on its own stack, so the static pointer
        // must not stay set for later tests.
        WResourceCache::setDirectoryProvider(nullptr);
        WDocumentXmlSerializer::setTemporaryBase(QString());
    }

    void embeddedPicturesTravelInTheArchive()
    {
        const QString red = picture(QStringLiteral("My Picture.png"), Qt::red);
        const QString blue = picture(QStringLiteral("other.png"), Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        // The red picture is used twice to show that a repeated file shares one id and one archive
        // entry.
        const auto page = pageOfGraphics({red, blue, red});
        const QString path = m_scratch.filePath(QStringLiteral("pictures.pxd"));
        {
            WDocumentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            out.addDocument(*page, QStringLiteral("T"), QStringLiteral("A"));
            // Each file once, numbered in the order first met; no paths.
            const QDomNodeList items = out.document().elementsByTagName(QStringLiteral("BinaryFile"));
            // There is one item per graphic, not per file: three graphics from two files give
            // three items, the first and last with the same id.
            QCOMPARE(items.size(), 3);
            QStringList ids;
            QStringList names;
            for (int i = 0; i < items.size(); ++i) {
                ids << items.at(i).toElement().attribute(QStringLiteral("objectId"));
                names << items.at(i).toElement().text();
            }
            QCOMPARE(ids, (QStringList{"BIN00000", "BIN00001", "BIN00000"}));
            QCOMPARE(names, (QStringList{"My Picture.png", "other.png", "My Picture.png"}));
            QVERIFY(!out.toString().contains(m_scratch.path()));
            QVERIFY2(out.saveFile(path), qPrintable(out.errorString()));
        }
        // The listing is checked only where unzip is installed. The option prints bare entry names
        // one per line, which shows doc.xml first and each picture stored once.
        if (const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip")); !unzip.isEmpty()) {
            QProcess p;
            p.start(unzip, {QStringLiteral("-Z1"), path});
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                     (QStringList{"doc.xml", "My Picture.png", "other.png"}));
        }
        // The originals go: the document must bring its own pictures.
        QVERIFY(QFile::rename(red, red + ".gone"));
        QVERIFY(QFile::rename(blue, blue + ".gone"));

        WDocumentXmlSerializer in;
        QString title, version, docTitle, author;
        QVERIFY2(in.beginLoad(path, title, version), qPrintable(in.errorString()));
        std::unique_ptr<WDrawable> loaded(in.loadDocument(docTitle, author, nullptr));
        QVERIFY(loaded);
        // The load is ended before the files are looked at, since the pictures must still be there
        // afterwards.
        in.endLoad();
        const QStringList files = graphicFilenames(loaded.get());
        QCOMPARE(files.size(), 3);
        for (const QString& f : files) {
            QVERIFY2(QFileInfo(f).isFile(), qPrintable(f));
            QVERIFY2(!f.startsWith(m_base), "the picture must outlive the load");
        }
        // The originals were renamed rather than deleted so that their bytes are still at hand for
        // this comparison.
        QCOMPARE(graphicBytes(files.at(0)), graphicBytes(red + ".gone"));
        QCOMPARE(graphicBytes(files.at(1)), graphicBytes(blue + ".gone"));
        QCOMPARE(files.at(2), files.at(0));
        // Nothing of the load stays in the extraction area.
        QCOMPARE(filesBelowBase(m_base), QStringList());
    }

    // Different pictures of one file name (dropped from two folders, or
    // named alike but for case) each travel under a name of their own; the
    // first keeps its name, so a document saved and opened again keeps the
    // names it had, and every picture opens as itself.
    void picturesOfOneNameKeepTheirOwnEntries_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two folders") << QStringList{"a/image.png", "b/image.png"}
                                     << QStringList{"image.png", "image (2).png"};
        QTest::newRow("case apart") << QStringList{"a/Image.png", "b/image.PNG"}
                                    << QStringList{"Image.png", "image (2).PNG"};
        // Traced: a/cat.png keeps its name and so does cat (2).png. For c/cat.png the number 2 is
        // then taken, so it becomes cat (3).png, and d/cat.png becomes cat (4).png.
        QTest::newRow("three, one name already taken")
            << QStringList{"a/cat.png", "b/cat (2).png", "c/cat.png", "d/cat.png"}
            << QStringList{"cat.png", "cat (2).png", "cat (3).png", "cat (4).png"};
        QTest::newRow("no suffix") << QStringList{"a/picture", "b/picture"}
                                   << QStringList{"picture", "picture (2)"};
        // The name doc.xml belongs to the document itself, so even the first picture is numbered.
        // Names are compared without regard to case, so DOC.XML finds 2 taken and gets 3, keeping
        // its own spelling.
        QTest::newRow("named like the document") << QStringList{"a/doc.xml", "b/DOC.XML"}
                                                 << QStringList{"doc (2).xml", "DOC (3).XML"};
    }
    void picturesOfOneNameKeepTheirOwnEntries()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, entries);
        QStringList paths;
        QList<QByteArray> bytes;
        for (int i = 0; i < files.size(); ++i) {
            QVERIFY(QDir().mkpath(m_scratch.filePath(files.at(i).section(QLatin1Char('/'), 0, 0))));
            // Width and hue both change with the index, 4 by 3 at hue 0, then 5 by 3 at hue 40, so
            // that mixed-up pictures would show as different bytes.
            QImage image(4 + i, 3, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(40 * i, 200, 200));
            const QString path = m_scratch.filePath(files.at(i));
            // The format is given outright because names such as a/picture or a/doc.xml have no
            // suffix that tells it.
            QVERIFY(image.save(path, "PNG"));
            paths << path;
            bytes << graphicBytes(path);
        }
        const auto itemNames = [](const WDocumentXmlSerializer& s) {
            QStringList out;
            const QDomNodeList items = const_cast<WDocumentXmlSerializer&>(s).document().elementsByTagName(
                QStringLiteral("BinaryFile"));
            for (int i = 0; i < items.size(); ++i)
                out << items.at(i).toElement().text();
            return out;
        };
        // Returns an empty string on success, otherwise the reason; the loaded page is handed over
        // through the second argument.
        const auto load = [this](const QString& path, std::unique_ptr<WDrawable>& into) {
            WDocumentXmlSerializer in;
            QString title, version, docTitle, author;
            if (!in.beginLoad(path, title, version))
                return in.errorString();
            into.reset(in.loadDocument(docTitle, author, nullptr));
            in.endLoad();
            return into ? QString() : QStringLiteral("no document");
        };

        const auto page = pageOfGraphics(paths);
        const QString path = m_scratch.filePath(QStringLiteral("same names.pxd"));
        {
            WDocumentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            out.addDocument(*page, QStringLiteral("T"), QStringLiteral("A"));
            QCOMPARE(itemNames(out), entries);
            QVERIFY2(out.saveFile(path), qPrintable(out.errorString()));
        }
        // With the originals gone, the pictures can only come from the archive.
        for (const QString& p : std::as_const(paths))
            QVERIFY(QFile::remove(p));

        std::unique_ptr<WDrawable> loaded;
        QString error = load(path, loaded);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList opened = graphicFilenames(loaded.get());
        QCOMPARE(opened.size(), files.size());
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(graphicBytes(opened.at(i)) == bytes.at(i), qPrintable(files.at(i)));

        // Saved again from the copies it opened: the same names, the same
        // pictures.
        const QString again = m_scratch.filePath(QStringLiteral("again.pxd"));
        {
            WDocumentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            // The page now names the copies made by the load. Their names must go in unchanged, so
            // image (2).png must not be numbered a second time.
            out.addDocument(*loaded, QStringLiteral("T"), QStringLiteral("A"));
            QCOMPARE(itemNames(out), entries);
            QVERIFY2(out.saveFile(again), qPrintable(out.errorString()));
        }
        std::unique_ptr<WDrawable> reloaded;
        error = load(again, reloaded);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        opened = graphicFilenames(reloaded.get());
        QCOMPARE(opened.size(), files.size());
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(graphicBytes(opened.at(i)) == bytes.at(i), qPrintable(files.at(i)));
        QCOMPARE(filesBelowBase(m_base), QStringList());
    }

    // Binary items name files only by bare names of this archive's own
    // entries; anything else opens no file.
    void binaryItemsOpenOnlyTheirOwnEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing") << "../../outside.png";
        QTest::newRow("absolute") << "/etc/hostname";
        QTest::newRow("backslashes") << "..\\..\\outside.png";
        QTest::newRow("drive letter") << "C:outside.png";
        QTest::newRow("not in the archive") << "missing.png";
        QTest::newRow("empty") << "";
        // This entry does exist in the archive, but it is not a picture, so being present is not
        // enough.
        QTest::newRow("the document itself") << "doc.xml";
    }
    void binaryItemsOpenOnlyTheirOwnEntries()
    {
        QFETCH(QString, name);
        // A real file just above the temporary base gives a climbing name something to hit: from a
        // folder directly inside the base, ../../outside.png leads here.
        QVERIFY(!picture(QStringLiteral("outside.png"), Qt::green).isEmpty());
        // A document as it is saved, its item then made to name another file.
        const QString inside = picture(QStringLiteral("inside.png"), Qt::yellow);
        const auto page = pageOfGraphics({inside});
        WDocumentXmlSerializer out;
        out.beginSave(QStringLiteral("Quillpage"), QString());
        out.addDocument(*page, QStringLiteral("T"), QStringLiteral("A"));
        // An indent of -1 writes no added whitespace, so the file name sits directly between the
        // tags and the replacement below can match it.
        QByteArray xml = out.document().toByteArray(-1);
        // Makes sure the replacement has something to replace; otherwise the unaltered document
        // would be tested.
        QVERIFY(xml.contains(">inside.png</BinaryFile>"));
        // Escaping keeps the XML well formed whatever characters a row's name holds.
        xml.replace(">inside.png</BinaryFile>", ">" + name.toHtmlEscaped().toUtf8() + "</BinaryFile>");
        const QString path = m_scratch.filePath(QStringLiteral("hostile.pxd"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(WZipFixture::archive({{"doc.xml", xml}, {"inside.png", graphicBytes(inside)}}));
        }
        WDocumentXmlSerializer in;
        QString title, version, docTitle, author;
        QVERIFY2(in.beginLoad(path, title, version), qPrintable(in.errorString()));
        std::unique_ptr<WDrawable> loaded(in.loadDocument(docTitle, author, nullptr));
        in.endLoad();
        // The page opens; its picture names no file.
        QVERIFY(loaded);
        // The count comes first because the loop below would pass without checking anything if the
        // graphic had been dropped.
        QCOMPARE(graphicFilenames(loaded.get()).size(), 1);
        for (const QString& f : graphicFilenames(loaded.get()))
                QVERIFY2(f.isEmpty(), qPrintable(f));
        QCOMPARE(filesBelowBase(m_base), QStringList());
    }

    // A picture inside a picture folder is stored by marker, not by where
    // the folder lies on this computer, and found there again.
    void folderPicturesAreStoredByMarker()
    {
        const QString bin = QStringLiteral(PARLANCE_BINARY_DIR "/bin/");
        if (!QFile::exists(bin + "directories.xml"))
            QSKIP("no folder manifest in this build");
        WDirectoryProvider provider(QStringLiteral("Quillpage"), false, bin);
        WResourceCache::setDirectoryProvider(&provider);
        const QString folder = provider.path(WDir::PellixPictures);
        if (folder.isEmpty())
            QSKIP("no picture folder in the manifest");
        // The path is brought to forward slashes and single separators, so that it can be compared
        // as plain text with the name read back.
        const QString file = QDir::cleanPath(QDir::fromNativeSeparators(folder) + QStringLiteral("/animals/Cat.png"));
        const auto page = pageOfGraphics({file});
        WXmlSerializer out;
        const QList<QPointer<WDrawable>> list{page.get()};
        QString text;
        WXmlSerializer::serializeDrawables(text, list);
        QVERIFY2(text.contains(QStringLiteral("$(PelPics)/animals/Cat.png")), qPrintable(text));
        QVERIFY(!text.contains(QDir::fromNativeSeparators(folder)));
        QList<QPointer<WDrawable>> back;
        QVERIFY(WXmlSerializer::deserializeDrawables(text, back, nullptr));
        QCOMPARE(back.size(), 1);
        // The marker has been turned back into the full path under the provider's folder.
        QCOMPARE(graphicFilenames(back.first()), QStringList{file});
        // The pages were read with no parent, so they are deleted here.
        qDeleteAll(back);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
PARLANCE_TEST(tst_GraphicFiles)
#include "tst_GraphicFiles.moc"

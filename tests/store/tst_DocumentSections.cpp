#include "WTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "WArchiveFixture.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"
#include "WZipFixture.h"

// The document's own sections: picture browser folder, restricted symbols,
// wordlist references and topic wordlist files.
class tst_DocumentSections : public QObject
{
    Q_OBJECT

    // A serializer loaded from a saved document with the given extra
    // sections written by `write`.
    template <class Write>
    static bool saveAndLoad(WDocumentXmlSerializer& loaded, const QString& folder, Write write)
    {
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 1, 0));
        WDocumentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        out.addDocument(*document, QStringLiteral("T"), QString());
        write(out);
        const QString path = folder + QStringLiteral("/sections.pxd");
        if (!out.saveFile(path))
            return false;
        QString title, version;
        return loaded.beginLoad(path, title, version);
    }

private slots:
    void browserFolder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("inResources");
        QTest::addColumn<QString>("inPictures");
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("used");
        // Installed folders: resources /opt/Parlance/Resources, pictures
        // /opt/Parlance/Pictures; folders are stored with their own case.
        QTest::newRow("in pictures, case kept")
            << "/opt/Parlance/Pictures/Animals/Big Cats" << "n" << "y" << "./Animals/Big Cats"
            << "/opt/Parlance/Pictures/Animals/Big Cats" << true;
        QTest::newRow("in pictures, other case of base")
            << "/OPT/parlance/pictures/Food" << "n" << "y" << "./Food" << "/opt/Parlance/Pictures/Food" << true;
        QTest::newRow("in resources") << "/opt/Parlance/Resources/Shapes" << "y" << "n" << "./Shapes"
                                      << "/opt/Parlance/Resources/Shapes" << true;
        QTest::newRow("the pictures folder itself")
            << "/opt/Parlance/Pictures" << "n" << "y" << "./" << "/opt/Parlance/Pictures" << true;
        QTest::newRow("outside both") << "/home/user/Photos" << "n" << "n" << "" << "/opt/Parlance/Pictures"
                                      << false;
        QTest::newRow("sibling with a common prefix")
            << "/opt/Parlance/PicturesOld/X" << "n" << "n" << "" << "/opt/Parlance/Pictures" << false;
    }
    void browserFolder()
    {
        QFETCH(QString, current);
        QFETCH(QString, inResources);
        QFETCH(QString, inPictures);
        QFETCH(QString, storedPath);
        QFETCH(QString, start);
        QFETCH(bool, used);
        const QString resources = QStringLiteral("/opt/Parlance/Resources");
        const QString pictures = QStringLiteral("/opt/Parlance/Pictures");
        QTemporaryDir folder;
        WDocumentXmlSerializer s;
        QVERIFY(saveAndLoad(s, folder.path(), [&](WDocumentXmlSerializer& out) {
            out.saveGraphicBrowserInfo(current, resources, pictures);
        }));
        const QDomElement e = s.findDocumentElement(QStringLiteral("GraphicBrowser"));
        QCOMPARE(e.attribute(QStringLiteral("inPelResources")), inResources);
        QCOMPARE(e.attribute(QStringLiteral("inPellixPictures")), inPictures);
        QCOMPARE(e.attribute(inResources == QLatin1String("y") ? QStringLiteral("pelResourcesPath")
                                                               : QStringLiteral("pellixPicturesPath")),
                 storedPath);
        QString got;
        QCOMPARE(s.loadGraphicBrowserInfo(resources, pictures, got), used);
        QCOMPARE(QDir::fromNativeSeparators(got), start);
    }

    // Stored folders from a file never lead out of their base.
    void hostileBrowserFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("climbing") << "./../../etc";
        QTest::newRow("climbing inside") << "./Animals/../../../etc";
        QTest::newRow("absolute") << "/etc";
        QTest::newRow("drive") << "C:/Windows";
        QTest::newRow("backslash climbing") << ".\\..\\..\\etc";
    }
    void hostileBrowserFolders()
    {
        QFETCH(QString, path);
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomElement e = s.createTopLevelNode(QStringLiteral("GraphicBrowser"));
        e.setAttribute(QStringLiteral("inPelResources"), QStringLiteral("n"));
        e.setAttribute(QStringLiteral("inPellixPictures"), QStringLiteral("y"));
        e.setAttribute(QStringLiteral("pellixPicturesPath"), path);
        QString start;
        QVERIFY(!s.loadGraphicBrowserInfo(QStringLiteral("/opt/P/Resources"), QStringLiteral("/opt/P/Pictures"),
                                          start));
        QCOMPARE(start, QStringLiteral("/opt/P/Pictures"));
    }

    // A file cannot switch restricted symbols on by itself.
    void restrictedSymbols_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<bool>("userAllows");
        QTest::addColumn<bool>("shown");
        QTest::newRow("asked, allowed") << "y" << true << true;
        QTest::newRow("asked, not allowed") << "y" << false << false;
        QTest::newRow("not asked, allowed") << "n" << true << false;
        QTest::newRow("no element") << "" << true << false;
        QTest::newRow("other text") << "yes" << true << false;
    }
    void restrictedSymbols()
    {
        QFETCH(QString, show);
        QFETCH(bool, userAllows);
        QFETCH(bool, shown);
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomElement wordlists = s.createTopLevelNode(QStringLiteral("Wordlists"));
        if (!show.isEmpty()) {
            QDomElement r = s.document().createElement(QStringLiteral("restrictedSymbols"));
            r.setAttribute(QStringLiteral("show"), show);
            wordlists.appendChild(r);
        }
        QCOMPARE(s.loadRestrictedSymbols(userAllows), shown);
    }

    // Concept codes of the document's own entries name the fixed custom
    // identifier in the file and the open document's evanescent list in
    // memory; other codes are left alone.
    void customWordlistIdentifiers()
    {
        const QUuid evanescent = QUuid::createUuid();
        const QUuid other = QUuid::createUuid();
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomElement data = s.createTopLevelNode(QStringLiteral("DocData"));
        QList<QDomElement> codes;
        for (const QUuid& source : {evanescent, other, evanescent}) {
            QDomElement word = s.document().createElement(QStringLiteral("cmap"));
            QDomElement cc = s.document().createElement(QStringLiteral("cc"));
            cc.setAttribute(QStringLiteral("wordlistsource"), source.toString());
            word.appendChild(cc);
            data.appendChild(word);
            codes << cc;
        }
        QCOMPARE(s.restoreCustomWordlistUuids(evanescent), 2);
        const QString custom = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}");
        QCOMPARE(codes.at(0).attribute(QStringLiteral("wordlistsource")), custom);
        QCOMPARE(codes.at(1).attribute(QStringLiteral("wordlistsource")), other.toString());
        QCOMPARE(codes.at(2).attribute(QStringLiteral("wordlistsource")), custom);

        const QUuid reopened = QUuid::createUuid();
        QCOMPARE(s.updateDocumentEvanescentWordlistUuids(reopened), 2);
        QCOMPARE(codes.at(0).attribute(QStringLiteral("wordlistsource")), reopened.toString());
        QCOMPARE(codes.at(1).attribute(QStringLiteral("wordlistsource")), other.toString());
    }

    // Topic wordlist names from a file are never used as paths.
    void topicWordlistNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("carried") << "Animals" << true;
        QTest::newRow("not carried") << "Plants" << false;
        QTest::newRow("climbing") << "../Animals" << false;
        QTest::newRow("in a folder") << "sub/Animals" << false;
        QTest::newRow("absolute") << "/tmp/Animals" << false;
        QTest::newRow("empty") << "" << false;
    }
    void topicWordlistNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir folder;
        const QString wordlist = folder.filePath(QStringLiteral("Animals.tykf"));
        {
            QFile f(wordlist);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("wordlist bytes");
        }
        WDocumentXmlSerializer s;
        QVERIFY(saveAndLoad(s, folder.path(), [&](WDocumentXmlSerializer& out) {
            QVERIFY(out.addExtraFile(wordlist, QStringLiteral("Animals.tykf")));
        }));
        const QString got = s.topicWordlistFile(name);
        QCOMPARE(!got.isEmpty(), found);
        if (found) {
            QFile f(got);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("wordlist bytes"));
        }
    }
};

PARLANCE_TEST(tst_DocumentSections)
#include "tst_DocumentSections.moc"

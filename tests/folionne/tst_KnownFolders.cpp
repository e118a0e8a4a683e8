// The suite's well-known folders as the page-layout program finds them
// (the directory manifest beside the program, its own element first), and
// the Spanish wordlist the build ships for it: typed words find their
// pictures through those folders.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppEnvironment.h"
#include "CKnownFolders.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// Checks the way from a directory manifest to a picture file. The first case hands
// CKnownFolders::Read one manifest per data row and compares the folders it returns. The second
// installs such folders into the application environment and expects the word list service to find
// a file below them. The last installs the folders of the build itself, reads the shipped list and
// follows the picture references of a word to files on disk. Environment variables and installed
// paths belong to the whole process, so each case sets up what it needs before it calls Read or
// Install.
class tst_KnownFolders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot with the _data ending before the slot of the same name, and runs that
    // slot once for each row. The two names must therefore be changed together.
    void manifestNamesTheFolders_data();
    void manifestNamesTheFolders();
    void sharedDocumentsComeFromTheKnownFolder();
    void shippedSpanishWordsHavePictures_data();
    void shippedSpanishWordsHavePictures();
};

void tst_KnownFolders::manifestNamesTheFolders_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("sharedDocuments"); // below the program folder, or "<shared>/..."
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<bool>("prepared"); // a copy prepared in the shared folder


    const QByteArray head = "<?xml version=\"1.0\"?><directories_manifest><directories>";
    const QByteArray tail = "</directories></directories_manifest>";
    QTest::newRow("own element before the common one")
        << head + "<SharedDocuments>common</SharedDocuments><PellixPictures>pictures</PellixPictures>"
                  "<Folionne2><SharedDocuments>folionne-shared</SharedDocuments></Folionne2>" + tail
        << "folionne-shared" << "pictures" << false;
    // The manifest gives a relative name here, which means a folder inside the installation.
    // Because the prepared copy exists in the shared root, that copy is expected and not
    // bin/folionne-shared.
    QTest::newRow("a prepared shared copy before the installed one")
        << head + "<Folionne2><SharedDocuments>folionne-shared</SharedDocuments></Folionne2>" + tail
        << "<shared>/Documents/Pellix/Folionne2" << "/opt/Pellix/Pellix Pictures" << true;
    // An absolute path in the manifest outranks even an existing prepared copy, so together with
    // the row before it this fixes the order: absolute path, prepared copy, installed folder.
    QTest::newRow("a folder named outside the installation before a prepared copy")
        << head + "<Folionne2><SharedDocuments>/srv/folionne</SharedDocuments></Folionne2>" + tail
        << "/srv/folionne" << "/opt/Pellix/Pellix Pictures" << true;
    // The SharedDocuments inside Quillpage must not leak out, so the default below the shared root
    // is expected, while PellixPictures, which stands outside that element, still counts.
    QTest::newRow("another program's element is not ours")
        << head + "<Quillpage><SharedDocuments>quill</SharedDocuments></Quillpage><PellixPictures>pics</PellixPictures>" + tail
        << "<shared>/Documents/Pellix/Folionne2" << "pics" << false;
    QTest::newRow("absolute path kept")
        << head + "<Folionne2><SharedDocuments>/srv/folionne</SharedDocuments></Folionne2>" + tail
        << "/srv/folionne" << "/opt/Pellix/Pellix Pictures" << false;
    QTest::newRow("no manifest") << QByteArray() << "<shared>/Documents/Pellix/Folionne2"
                                 << "/opt/Pellix/Pellix Pictures" << false;
    // The text ends inside SharedDocuments, with no closing tags. The half-read name "half" must
    // not be used: both folders fall back to the same values as in the row without a manifest.
    QTest::newRow("damaged manifest names nothing")
        << head + "<Folionne2><SharedDocuments>half" << "<shared>/Documents/Pellix/Folionne2"
        << "/opt/Pellix/Pellix Pictures" << false;
}

void tst_KnownFolders::manifestNamesTheFolders()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QString, sharedDocuments);
    QFETCH(QString, pictures);
    QFETCH(bool, prepared);
    WFolionneFixture fx;
    const QString shared = fx.root() + QStringLiteral("/shared");
    if (prepared)
        QVERIFY(QDir().mkpath(shared + QStringLiteral("/Documents/Pellix/Folionne2")));
    qputenv("PARLANCE_SHARED_ROOT", shared.toLocal8Bit());
    // The default /opt/Pellix/Pellix Pictures in the rows holds only while this variable is unset;
    // a value left in the tester's own environment could change it.
    qunsetenv("PARLANCE_PROGRAM_FILES");
    const QString program = fx.root() + QStringLiteral("/bin");
    QDir().mkpath(program);
    // With an empty column no file is written at all, so that row tries a missing manifest and not
    // an empty one.
    if (!manifest.isEmpty())
        fx.writeFile(QStringLiteral("bin/directories.xml"), manifest);
    // Turns the shorthand of a row into a full path. "<shared>" is 8 characters long, so
    // "<shared>/Documents/Pellix/Folionne2" keeps its text from the slash on, behind the shared
    // root; "pictures" becomes the program folder plus "/pictures"; "/srv/folionne" stays as it
    // is.
    const auto expected = [&](const QString& text) {
        if (text.startsWith(QLatin1String("<shared>")))
            return shared + text.mid(8);
        return QDir::isRelativePath(text) ? program + QLatin1Char('/') + text : text;
    };
    const QHash<QString, QString> folders = CKnownFolders::Read(program);
    // Cleared before the comparisons, because a failing QCOMPARE leaves the function at once and
    // the variable would stay set for later tests.
    qunsetenv("PARLANCE_SHARED_ROOT");
    QCOMPARE(folders.value(QStringLiteral("SharedDocuments")), expected(sharedDocuments));
    QCOMPARE(folders.value(QStringLiteral("PellixPictures")), expected(pictures));
    QCOMPARE(folders.value(QStringLiteral("ProgramFiles")), program);
    // The user's own picture folders, in the user's pictures.
    QVERIFY(folders.value(QStringLiteral("LegacyPellixMyPics1")).endsWith(QStringLiteral("/Pellix/MyPics1")));
    QVERIFY(folders.value(QStringLiteral("LegacyPellixMyPics2")).endsWith(QStringLiteral("/Pellix/MyPics2")));
}

void tst_KnownFolders::sharedDocumentsComeFromTheKnownFolder()
{
    WFolionneFixture fx;
    const QString program = fx.root() + QStringLiteral("/bin");
    fx.writeFile(QStringLiteral("bin/directories.xml"),
                 "<directories_manifest><directories><Folionne2><SharedDocuments>shared</SharedDocuments>"
                 "</Folionne2></directories></directories_manifest>");
    const QString list = fx.writeFile(QStringLiteral("bin/shared/Lista de palabras/Wordlist/Pellix A.mox"), "x");
    // A stale value in the profile does not hide the shipped folder.
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"),
                                        fx.root() + QStringLiteral("/elsewhere"));
    // Install comes after the manifest and the stale profile value are both in place, so the paths
    // read back below show which of the two wins.
    CKnownFolders::Install(program);
    QCOMPARE(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString()),
             program + QStringLiteral("/shared"));
    QCOMPARE(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"), QString()), program);
    CWordlists service;
    // The service is asked with the old backslash path and its "2.00" folder, and must end at the
    // file below "Lista de palabras". Canonical paths make two spellings of one file equal; a path
    // to no file gives an empty string, which cannot equal that of the list just written.
    QCOMPARE(QFileInfo(service.GetWordlistPath(QStringLiteral("2.00\\Wordlist\\Pellix A.mox"))).canonicalFilePath(),
             QFileInfo(list).canonicalFilePath());
}

void tst_KnownFolders::shippedSpanishWordsHavePictures_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("picture"); // the file of its first choice
    QTest::newRow("gato") << "gato" << "cat.svg";
    QTest::newRow("casa") << "casa" << "house.svg";
    QTest::newRow("perro") << "perro" << "dog.svg";
    QTest::newRow("sol") << "sol" << "sun.svg";
    QTest::newRow("accented word") << QStringLiteral("árbol") << "tree.svg";
    QTest::newRow("from the second set") << QStringLiteral("niño") << "child.svg";
}

void tst_KnownFolders::shippedSpanishWordsHavePictures()
{
    QFETCH(QString, word);
    QFETCH(QString, picture);
    WFolionneFixture fx;
    // The build's own folders: the test programs lie beside the programs.
    CKnownFolders::Install(QCoreApplication::applicationDirPath());
    CWordlists service;
    const QString path = service.GetWordlistPath(QStringLiteral("2.00\\Wordlist\\Pellix A.mox"));
    QVERIFY2(QFileInfo::exists(path), "the build ships the Spanish wordlist");
    CWordlist list;
    QVERIFY(service.ReadWordlist(path, list));
    QStringList references;
    // One word may have several entries with different pictures, so the references of all matching
    // entries are collected. The comparison is exact, including case and accents.
    for (int i = 0; i < list.Count(); ++i) {
        if (list.At(i).m_strWord == word)
            references << list.At(i).m_strPicture;
    }
    QVERIFY2(!references.isEmpty(), qPrintable(word));
    QStringList files;
    // Every reference of the word must lead to an existing file, while the expected picture may be
    // at any place among them; the last check ignores case in file names.
    for (const QString& reference : std::as_const(references)) {
        const QString file = CAppEnvironment::ResolvePicturePath(reference, 2);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(reference + QStringLiteral(" -> ") + file));
        files << QFileInfo(file).fileName();
    }
    QVERIFY2(files.contains(picture, Qt::CaseInsensitive), qPrintable(files.join(QLatin1Char(' '))));
}

PARLANCE_TEST(tst_KnownFolders)
#include "tst_KnownFolders.moc"

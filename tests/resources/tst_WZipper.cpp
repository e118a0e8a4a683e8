/*
 * Tests WZipper through Qt Test, by packing files and unpacking them again, and by unpacking
 * archives whose raw bytes come from WZipFixture. A test function with a partner named after it
 * plus _data runs once for each row that partner adds. The tests share no state: each works in its
 * own QTemporaryDir, where the helpers below write inputs, read results back and list what was
 * left on disk. The usual path is add, commit, unzip, then a comparison of bytes and paths.
 * Refusals are checked by a false result, and mostly also by an error text or by what is absent
 * from disk.
 */
#include "WTestRegistry.h"
#include "WZipFixture.h"
#include "WZipper.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <tuple>
#include <QTest>

// Lets a list of fixture entries be the type of a test data column, as the table of hostile
// archives needs.
Q_DECLARE_METATYPE(QList<WZipFixture::Entry>)

namespace {

// Creates the parent folders first, so callers can name nested paths. The result is true only if
// the file opened and took all the bytes; empty input counts as success, since 0 bytes written
// equals size 0. The file is closed on return, so the content is on disk for whoever opens it
// next.
bool zipTestWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives a marker text instead of an empty array, so a missing file
// never passes for an entry that is truly empty.
QByteArray zipTestRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file below a folder, relative, sorted.
QStringList zipTestListing(const QString& folder)
{
    QStringList names;
    // Hidden and system files are included so that nothing unexpected goes unseen. Folders are not
    // listed and linked folders are not entered. A folder that doesn't exist gives an empty list,
    // which the checks for "nothing written" rely on.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the names are sorted to make lists comparable.
    names.sort();
    return names;
}

} // namespace

// The archive under documents and environments: what goes in comes out byte
// for byte, and a hostile archive never writes outside its folder.
class tst_WZipper : public QObject
{
    Q_OBJECT
private slots:
    // Each case both ways: the file read when added, and read as the
    // archive is written (addFileReadAtCommit).
    void roundTripIsByteExact_data()
    {
        // QFETCH finds a column by the name of its variable, so names and types here must match
        // those in the test function.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readAtCommit");
        QByteArray binary;
        // 70000 bytes is more than 65536, so the content's length doesn't fit in 16 bits. The
        // bytes are random and differ from run to run.
        for (int i = 0; i < 70000; ++i)
            binary.append(char(QRandomGenerator::global()->bounded(256)));
        // The content with zero bytes needs its length given as 4; measured as a C string it would
        // end at the first zero and be empty.
        const QList<std::tuple<const char*, QByteArray, QString>> cases{
            {"three letters", QByteArray("abc"), "doc.xml"},
            {"empty file", QByteArray(), "empty.txt"},
            {"line feeds kept as they are", QByteArray("a\nb\n\n"), "lines.txt"},
            {"carriage returns", QByteArray("a\r\nb\r"), "crlf.txt"},
            {"no final line feed", QByteArray("tail"), "x/y/tail.txt"},
            {"binary picture", binary, "pictures/cat.png"},
            {"zero bytes inside", QByteArray("\0\0\n\0", 4), "sounds/bell.wav"},
            {"non-ASCII name", QByteArray("k"), QString::fromUtf8("bilder/äpfel und €.svg")}};
        // The eight cases give sixteen rows. The suffix keeps the row names apart, so a failure
        // tells which way of adding was used.
        for (const bool atCommit : {false, true})
            for (const auto& [row, bytes, name] : cases)
                QTest::addRow("%s%s", row, atCommit ? " (read at commit)" : "") << bytes << name << atCommit;
    }
    void roundTripIsByteExact()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, readAtCommit);
        QTemporaryDir dir;
        const QString source = dir.filePath("source.bin");
        QVERIFY(zipTestWrite(source, bytes));
        const QString archive = dir.filePath("doc.zip");
        {
            WZipper zipper(archive);
            const bool added = readAtCommit ? zipper.addFileReadAtCommit(source, name) : zipper.addFile(source, name);
            QVERIFY2(added, qPrintable(zipper.lastError()));
            QVERIFY(zipper.commit());
        }
        QStringList files;
        QString error;
        QVERIFY2(WZipper::unzip(archive, dir.filePath("out"), files, &error), qPrintable(error));
        QCOMPARE(files.size(), 1);
        // The path relative to the target must equal the entry name, so folder parts such as x/y/
        // and non-ASCII letters have to survive too.
        QCOMPARE(QDir(dir.filePath("out")).relativeFilePath(files.first()), name);
        QCOMPARE(zipTestRead(files.first()), bytes);

        // The entry held in memory instead: the same bytes (an empty one
        // found, so not null), nothing written for it.
        QByteArray held;
        QStringList written;
        QVERIFY2(WZipper::unzip(archive, dir.filePath("held"), written, &error, name, held), qPrintable(error));
        QCOMPARE(held, bytes);
        // Needed besides the comparison above, because QByteArray treats null and empty as equal:
        // for the empty file, a null result would pass there.
        QVERIFY(!held.isNull());
        QVERIFY(written.isEmpty());
        QCOMPARE(zipTestListing(dir.filePath("held")), QStringList());
        // Another name: the entry is written as ever and nothing is held.
        QVERIFY(WZipper::unzip(archive, dir.filePath("other"), written, &error, QStringLiteral("none.xml"), held));
        // The variable still holds the bytes from the call before, so this also shows that unzip
        // resets it when no entry has the wanted name.
        QVERIFY(held.isNull());
        QCOMPARE(written.size(), 1);
        QCOMPARE(zipTestRead(written.first()), bytes);
    }

    // A file is read into the entry by the length it gives; one whose
    // length is not known ahead (the system's files read as empty by their
    // size) is stored whole all the same.
    void fileOfUnknownLengthIsStoredWhole()
    {
        const QString source = QStringLiteral("/proc/self/cmdline");
        QFile probe(source);
        // Runs only where the file exists and reports size 0 although it has content; elsewhere
        // the test is skipped, not failed.
        if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0)
            QSKIP("no file of unknown length here");
        // The command line of the running test stays the same between reads, so what is read here
        // can be compared with what the zipper reads later.
        const QByteArray bytes = probe.readAll();
        // With no bytes, the final comparison would hold even if the content had been lost.
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        const QString archive = dir.filePath("proc.zip");
        {
            WZipper zipper(archive);
            QVERIFY2(zipper.addFile(source, QStringLiteral("cmdline")), qPrintable(zipper.lastError()));
            QVERIFY(zipper.commit());
        }
        QStringList files;
        QVERIFY(WZipper::unzip(archive, dir.filePath("out"), files));
        QCOMPARE(files.size(), 1);
        QCOMPARE(zipTestRead(files.first()), bytes);
    }

    void documentArchiveKeepsPicturesAndSounds()
    {
        QTemporaryDir dir;
        QByteArray png;
        // 7 shares no factor with 256, so all 256 byte values occur and the pattern repeats every
        // 256 bytes. For example, i = 37 gives 259, stored as 3.
        for (int i = 0; i < 4096; ++i)
            png.append(char(i * 7));
        const QList<QPair<QString, QByteArray>> parts{{"doc.xml", "<doc>\n<p>Hi</p>\n</doc>\n"},
                                                      {"files/picture.png", png},
                                                      {"files/sound.wav", QByteArray("RIFF\0\0\0\0WAVE", 12)}};
        const QString archive = dir.filePath("letter.qpd");
        {
            WZipper zipper(archive);
            for (const auto& part : parts) {
                QVERIFY(zipTestWrite(dir.filePath("in/" + part.first), part.second));
                QVERIFY(zipper.addFile(dir.filePath("in/" + part.first), part.first));
            }
            // Destroyed without commit: the archive is still complete.
        }
        QStringList files;
        // The target folder is given with a trailing slash here, which must not change where the
        // entries land.
        QVERIFY(WZipper::unzip(archive, dir.filePath("out/"), files));
        QCOMPARE(files.size(), parts.size());
        for (const auto& part : parts)
            QCOMPARE(zipTestRead(dir.filePath("out/" + part.first)), part.second);
    }

    void addingAfterCommitIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(zipTestWrite(dir.filePath("a.txt"), "first"));
        QVERIFY(zipTestWrite(dir.filePath("b.txt"), "second"));
        const QString archive = dir.filePath("a.zip");
        WZipper zipper(archive);
        QVERIFY(zipper.addFile(dir.filePath("a.txt"), "a.txt"));
        QVERIFY(zipper.commit());
        QVERIFY(!zipper.addFile(dir.filePath("b.txt"), "b.txt"));
        QVERIFY(!zipper.lastError().isEmpty());
        QVERIFY(!zipper.addFileReadAtCommit(dir.filePath("b.txt"), "b.txt"));
        QStringList files;
        // The zipper is still alive at this point, so commit itself must have left a complete
        // archive on disk, and the refused additions must not have altered it.
        QVERIFY(WZipper::unzip(archive, dir.filePath("out"), files));
        QCOMPARE(zipTestListing(dir.filePath("out")), QStringList{"a.txt"});
    }

    void addFileRefusals_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readAtCommit");
        const QList<std::tuple<const char*, bool, QString>> cases{{"missing file", false, "a.txt"},
                                                                  {"a folder, not a file", true, "a.txt"},
                                                                  {"empty name", true, ""},
                                                                  {"climbing name", true, "../a.txt"},
                                                                  {"absolute name", true, "/etc/a.txt"},
                                                                  {"folder name", true, "dir/"}};
        for (const bool atCommit : {false, true})
            for (const auto& [row, exists, name] : cases)
                QTest::addRow("%s%s", row, atCommit ? " (read at commit)" : "") << exists << name << atCommit;
    }
    void addFileRefusals()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, name);
        QFETCH(bool, readAtCommit);
        QTemporaryDir dir;
        // (The folder case names a folder where the file would be.)
        const bool folder = QByteArray(QTest::currentDataTag()).startsWith("a folder");
        if (folder)
            QVERIFY(QDir(dir.path()).mkdir("f"));
        else if (fileExists)
            QVERIFY(zipTestWrite(dir.filePath("f"), "x"));
        const QString archive = dir.filePath("r.zip");
        {
            WZipper zipper(archive);
            // Reading at commit postpones only the content: a bad name or a missing source must
            // already be refused when it is added.
            QVERIFY(readAtCommit ? !zipper.addFileReadAtCommit(dir.filePath("f"), name)
                                 : !zipper.addFile(dir.filePath("f"), name));
            QVERIFY(!zipper.lastError().isEmpty());
            // Nothing refused is stored: the archive is written empty.
            QVERIFY(zipper.commit());
        }
        QStringList files;
        QVERIFY(WZipper::unzip(archive, dir.filePath("out"), files));
        QVERIFY(files.isEmpty());
    }

    void duplicateEntryNameIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(zipTestWrite(dir.filePath("f"), "x"));
        // Declared after the temporary folder and so destroyed before it; a zipper that was not
        // committed still finishes its archive on destruction and needs the folder to exist then.
        WZipper zipper(dir.filePath("d.zip"));
        QVERIFY(zipper.addFile(dir.filePath("f"), "same.txt"));
        QVERIFY(!zipper.addFile(dir.filePath("f"), "same.txt"));
    }

    void emptyArchiveIsValid()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("empty.zip");
        {
            WZipper zipper(archive);
            QVERIFY(zipper.commit());
        }
        // An archive without entries is still a real file that unzip accepts, unlike the file of
        // zero bytes among the damaged archives.
        QVERIFY(QFileInfo(archive).isFile());
        QStringList files;
        QVERIFY(WZipper::unzip(archive, dir.filePath("out"), files));
        QVERIFY(files.isEmpty());
    }

    void hostileArchivesWriteNothing_data()
    {
        QTest::addColumn<QList<WZipFixture::Entry>>("entries");
        using E = WZipFixture::Entry;
        // A harmless entry placed before or after the bad one shows that one bad name rejects the
        // whole archive, with the good entry not left behind either.
        const E good{"good.txt", "fine"};
        QTest::newRow("parent step") << QList<E>{good, E{"../evil.txt", "x"}};
        QTest::newRow("parent step deeper") << QList<E>{E{"a/../../evil.txt", "x"}, good};
        QTest::newRow("absolute") << QList<E>{good, E{"/tmp/evil.txt", "x"}};
        QTest::newRow("backslash") << QList<E>{E{"..\\evil.txt", "x"}, good};
        QTest::newRow("drive") << QList<E>{E{"C:/evil.txt", "x"}};
        QTest::newRow("link") << QList<E>{E{"link", "/etc", true}, E{"link/passwd", "x"}};
        // This name and the next would resolve to places inside the folder, a.txt and a/b.txt, yet
        // they are refused too.
        QTest::newRow("dot step") << QList<E>{E{"./a.txt", "x"}};
        QTest::newRow("empty step") << QList<E>{E{"a//b.txt", "x"}};
    }
    void hostileArchivesWriteNothing()
    {
        QFETCH(QList<WZipFixture::Entry>, entries);
        QTemporaryDir dir;
        const QString archive = dir.filePath("hostile.zip");
        // The bytes come from the fixture because the zipper refuses to add names that climb or
        // are absolute.
        QVERIFY(zipTestWrite(archive, WZipFixture::archive(entries)));
        // The target lies two levels down, so an escape by one step would land in box/evil.txt and
        // by two in evil.txt, both within the temporary folder where the checks below can see
        // them.
        const QString out = dir.filePath("box/out");
        QStringList files;
        QString error;
        QVERIFY(!WZipper::unzip(archive, out, files, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(files.isEmpty());
        QCOMPARE(zipTestListing(dir.filePath("box")), QStringList());
        QVERIFY(!QFile::exists(dir.filePath("box/evil.txt")));
        QVERIFY(!QFile::exists(dir.filePath("evil.txt")));
    }

    void linkInsideTheFolderIsNotFollowed()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("out"));
        QDir().mkpath(dir.filePath("elsewhere"));
        // The entry name is harmless in itself, but out/sub points to elsewhere, so following it
        // would create elsewhere/file.txt.
        QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath("out/sub")));
        const QString archive = dir.filePath("a.zip");
        QVERIFY(zipTestWrite(archive, WZipFixture::archive({{"sub/file.txt", "x"}})));
        QStringList files;
        QVERIFY(!WZipper::unzip(archive, dir.filePath("out"), files));
        QVERIFY(!QFile::exists(dir.filePath("elsewhere/file.txt")));
    }

    void sizeCaps_data()
    {
        QTest::addColumn<qint64>("maxEntry");
        QTest::addColumn<qint64>("maxTotal");
        QTest::addColumn<bool>("accepted");
        // The archive holds two entries of 1000 bytes, 2000 together, so this row sits exactly on
        // both limits and shows that they are inclusive. Each of the next two rows goes one byte
        // below a single limit and leaves the other wide enough, so only that limit can cause the
        // refusal.
        QTest::newRow("within caps") << qint64(1000) << qint64(2000) << true;
        QTest::newRow("entry above cap") << qint64(999) << qint64(5000) << false;
        QTest::newRow("total above cap") << qint64(1000) << qint64(1999) << false;
    }
    void sizeCaps()
    {
        QFETCH(qint64, maxEntry);
        QFETCH(qint64, maxTotal);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString archive = dir.filePath("big.zip");
        QVERIFY(zipTestWrite(archive, WZipFixture::archive({{"a", QByteArray(1000, 'a')}, {"b", QByteArray(1000, 'b')}})));
        WZipper::Limits limits;
        limits.maxEntrySize = maxEntry;
        limits.maxTotalSize = maxTotal;
        QStringList files;
        QCOMPARE(WZipper::unzip(archive, dir.filePath("out"), files, nullptr, limits), accepted);
        // With a total of 1999 the first entry would fit alone, but a refusal must leave no file
        // of either.
        QCOMPARE(zipTestListing(dir.filePath("out")).size(), accepted ? 2 : 0);
    }

    void entryNamesAreUtf8BothWays()
    {
        // An archive from another writer, names in UTF-8 with the flag set.
        QTemporaryDir dir;
        const QString archive = dir.filePath("u.zip");
        const QString name = QString::fromUtf8("Ελληνικά/ŝuo.txt");
        QVERIFY(zipTestWrite(archive, WZipFixture::archive({{name.toUtf8(), "z"}})));
        QStringList files;
        QVERIFY(WZipper::unzip(archive, dir.filePath("out"), files));
        QCOMPARE(zipTestRead(dir.filePath("out/" + name)), QByteArray("z"));
    }

    void damagedArchives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = WZipFixture::archive({{"a.txt", "hello"}, {"b.txt", "world"}});
        QTest::newRow("not a zip") << QByteArray("this is plain text, not an archive");
        QTest::newRow("empty file") << QByteArray();
        // Cuts into the record that closes a zip file, while the data of both entries stays whole.
        QTest::newRow("truncated") << good.left(good.size() - 10);
        QTest::newRow("cut in the middle") << good.left(good.size() / 2);
        QByteArray badCrc = good;
        // A local header has 30 fixed bytes and the name a.txt takes 5, so index 35 is where the
        // data begins. The headers stay intact, and the error has to come from checking the
        // content.
        badCrc[30 + 5] = 'X'; // a byte of the first entry's data
        QTest::newRow("damaged data") << badCrc;
    }
    void damagedArchives()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString archive = dir.filePath("bad.zip");
        QVERIFY(zipTestWrite(archive, bytes));
        QStringList files;
        QString error;
        QVERIFY(!WZipper::unzip(archive, dir.filePath("out"), files, &error));
        QVERIFY(!error.isEmpty());
    }

    // Mutations of a small valid archive: every outcome is a clear answer,
    // and nothing is ever written outside the target folder.
    void fuzzLoop()
    {
        QTemporaryDir dir;
        const QByteArray seed = WZipFixture::archive({{"a/b.txt", "hello hello hello"}, {"c.bin", QByteArray(300, 'c')}});
        // The fixed seed gives the same sequence of mutations on each run; only how far it gets in
        // three seconds varies.
        QRandomGenerator random(1234);
        QElapsedTimer timer;
        timer.start();
        int runs = 0;
        while (timer.elapsed() < 3000) {
            QByteArray bytes = seed;
            // One to eight changes, each setting a byte to a random value, setting it to 0xFF, or
            // cutting the archive off at that position.
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i) {
                const int at = random.bounded(int(bytes.size()));
                switch (random.bounded(3)) {
                case 0: bytes[at] = char(random.bounded(256)); break;
                case 1: bytes[at] = char(0xFF); break;
                default: bytes.truncate(at); break;
                }
                // A cut at position 0 leaves nothing, and the next round would then ask for a
                // random position below 0 bytes.
                if (bytes.isEmpty())
                    break;
            }
            const QString archive = dir.filePath("fuzz.zip");
            QVERIFY(zipTestWrite(archive, bytes));
            QStringList files;
            QString error;
            const bool ok = WZipper::unzip(archive, dir.filePath("box/out"), files, &error);
            // A mutated archive may still unpack, for instance when a byte was replaced by itself,
            // so success is allowed; a refusal must explain itself. The error text is new in each
            // round and can't be left over from an earlier one.
            QVERIFY(ok || !error.isEmpty());
            // The canonical path resolves links in the temporary path itself. The added slash
            // keeps a sibling such as box/outer from counting as inside box/out.
            for (const QString& f : files)
                QVERIFY2(f.startsWith(QFileInfo(dir.filePath("box/out")).canonicalFilePath() + "/"), qPrintable(f));
            // Gives the next round an empty target and removes what was rightly written, which the
            // last check depends on.
            QDir(dir.filePath("box")).removeRecursively();
            ++runs;
        }
        QVERIFY(runs > 0);
        // With box removed after each round, any other file found here was written outside it.
        QCOMPARE(zipTestListing(dir.path()), QStringList{"fuzz.zip"});
    }
};

// The class uses Q_OBJECT in a source file, so the moc output has to be included at the end, after
// the class is defined; without it the meta-object code would be missing when linking.
PARLANCE_TEST(tst_WZipper)
#include "tst_WZipper.moc"

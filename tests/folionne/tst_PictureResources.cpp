// Picture packages read into the index and served by extraction, and
// stored picture references turned into files: colour and black-and-white
// folders, symbol-set names, packages, shared folders, carried pictures,
// letter case.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CResourceIndex.h"
#include "CResourceInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// A picture package as its writer lays it out: big-endian numbers,
// length-prefixed UTF-16BE texts.
class PrPackage
{
public:
    // One entry of the listing. A test gives only the content: bytes() works out the size and the
    // offset, so neither can disagree with the picture data.
    struct Picture {
        QString name, folder;
        QByteArray bytes;
        QString date = QStringLiteral("7");
        QString md5 = QStringLiteral("d41d8c");
    };
    // A test can swap this to make a package the index should refuse, or one that differs only in
    // letter case.
    QString header = QStringLiteral("PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_100");
    QList<Picture> pictures;

    // Writes the number 100, the header, the package text, a filler block, the picture count, ten
    // texts for each picture and last the data of all pictures. The whole listing stands before
    // the first picture byte, so a reader knows every offset before it reaches any data.
    QByteArray bytes() const
    {
        QByteArray out;
        u32(out, 100);
        // The header goes out character by character without a length in front, unlike the texts
        // after it, so it must not be written through text().
        for (QChar c : header)
            u16(out, c.unicode());
        text(out, QStringLiteral("package"));
        out.append(QByteArray(16, '\0'));
        u32(out, quint32(pictures.size()));
        // Offsets count from the first byte of picture data, not from the start of the file. With
        // pictures of 5 and 3 bytes, such as APPLE and BEE, the listing holds 0 and 5.
        quint32 offset = 0;
        for (const Picture& p : pictures) {
            // The order of these ten texts is the record format that recordFields() checks through
            // CResourceInfo: name, base folder, relative folder, size, date, hash, offset and
            // three user fields. Size and offset are decimal text here, not binary numbers.
            const QStringList fields{p.name, QStringLiteral("C:/packer"), p.folder, QString::number(p.bytes.size()),
                                     p.date, p.md5, QString::number(offset), QStringLiteral("u2"), QStringLiteral("u3"),
                                     QStringLiteral("u4")};
            for (const QString& f : fields)
                text(out, f);
            offset += quint32(p.bytes.size());
        }
        // The data must follow in the same order as the listing, without gaps, or the offsets
        // counted above would point into the wrong picture.
        for (const Picture& p : pictures)
            out.append(p.bytes);
        return out;
    }

private:
    // High byte first whatever the machine's own byte order: 100 is written as 00 00 00 64 in
    // hexadecimal.
    static void u32(QByteArray& b, quint32 v)
    {
        b.append(char(v >> 24));
        b.append(char((v >> 16) & 0xFF));
        b.append(char((v >> 8) & 0xFF));
        b.append(char(v & 0xFF));
    }
    static void u16(QByteArray& b, quint16 v)
    {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    }
    // Writes a length and then the characters, with no terminator, so an empty text is just a
    // length of 0.
    static void text(QByteArray& b, const QString& s)
    {
        // The length counts bytes, not characters: "u2" is announced as 4 and followed by 4 bytes.
        u32(b, quint32(s.size() * 2));
        for (QChar c : s)
            u16(b, c.unicode());
    }
};

// Date and hash default to the same values for each picture, so entries compare as the same
// release unless a test passes others. The default hash here differs from the one in the struct.
PrPackage::Picture prPicture(const QString& name, const QString& folder, const QByteArray& bytes,
                             const QString& date = QStringLiteral("7"), const QString& md5 = QStringLiteral("aa"))
{
    PrPackage::Picture p;
    p.name = name;
    p.folder = folder;
    p.bytes = bytes;
    p.date = date;
    p.md5 = md5;
    return p;
}

} // namespace

// Each test builds its own fixture. The application context is shared between tests, so those that
// install an index there take it out again before deleting it.
class tst_PictureResources : public QObject
{
    Q_OBJECT

private slots:
    void packagesAreIndexed();
    // Qt Test calls the slot ending in _data first and then runs the test of the same name once
    // for each row.
    void newestReleaseWins_data();
    void newestReleaseWins();
    void packageHeaderAndDamage();
    void extractionIsExact();
    void namesThatLeaveTheFolderAreRefused();
    void recordFields();
    void resolution_data();
    void resolution();
    void packagedPictureIsServedOnce();
    void programReadsPackagesAtStart();
    void carriedPictureReference();
    void relativeForms();
};

// Checks how a key is made: the folder number, then the listed folder without its leading "./",
// then the file name, so "./graphics_co/a" and "apple.wmf" in folder 2 give
// "2/graphics_co/a/apple.wmf".
void tst_PictureResources::packagesAreIndexed()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    PrPackage package;
    package.pictures << prPicture(QStringLiteral("apple.wmf"), QStringLiteral("./graphics_co/a"), "APPLE")
                     << prPicture(QStringLiteral("Bee.wmf"), QStringLiteral("./Graphics/B"), "BEE");
    fx.writeFile(QStringLiteral("Res2/set.dat"), package.bytes());
    fx.writeFile(QStringLiteral("Res2/sub/more.dat"), package.bytes());
    CResourceIndex index;
    QVERIFY(!index.HasEntries());
    // The second argument is the resource folder number. It starts the keys and decides whether
    // the path is reported by Folder1() or Folder2().
    QVERIFY(index.AddFolder(res2, 2));
    QCOMPARE(index.Folder2(), res2);
    // A folder number that has not been added yet reports this marker text, not an empty string.
    QCOMPARE(index.Folder1(), QStringLiteral("UNKNOWN_PATH"));
    QVERIFY(index.HasEntries());
    QVERIFY(index.Contains(QStringLiteral("2/graphics_co/a/apple.wmf")));
    // Capitals of the listing stay in the key.
    QVERIFY(index.Contains(QStringLiteral("2/Graphics/B/Bee.wmf")));
    // Contains() compares letter case exactly, so a caller must ask with the capitals of the
    // listing.
    QVERIFY(!index.Contains(QStringLiteral("2/graphics/b/bee.wmf")));
    // A package in a subfolder keeps the rest of its folder in the code.
    QVERIFY(index.AddFolder(res2 + QStringLiteral("/sub"), 2));
    // The separator after the folder number is a backslash when a subfolder follows, while the
    // rest of the key uses slashes. Code that builds such a key must keep this mixture.
    QVERIFY(index.Contains(QStringLiteral("2\\sub/graphics_co/a/apple.wmf")));
    // An empty folder is remembered with nothing added.
    const QString res1 = fx.resourceFolder(1);
    CResourceIndex other;
    QVERIFY(other.AddFolder(res1, 1));
    QCOMPARE(other.Folder1(), res1);
    QVERIFY(!other.HasEntries());
    // An empty path is refused, unlike an existing folder that merely holds no packages.
    QVERIFY(!other.AddFolder(QString(), 1));
}

// Both packages list the same key, so only one picture can be served. The two contents are equally
// long, which leaves date and hash as the only differences between the records.
void tst_PictureResources::newestReleaseWins_data()
{
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<QString>("firstMd5");
    QTest::addColumn<QString>("secondDate");
    QTest::addColumn<QString>("secondMd5");
    QTest::addColumn<QByteArray>("served");
    QTest::newRow("newer second") << "7" << "aa" << "8" << "bb" << QByteArray("SECOND");
    QTest::newRow("newer first") << "8" << "aa" << "7" << "bb" << QByteArray("FIRST!");
    // With equal dates a different hash is enough for the package read later to replace the
    // earlier one; with the same hash, as in the next row, the first stays.
    QTest::newRow("same date, other hash") << "7" << "aa" << "7" << "bb" << QByteArray("SECOND");
    QTest::newRow("same date and hash") << "7" << "aa" << "7" << "aa" << QByteArray("FIRST!");
    // The date is read as a number with its base prefix: 0x10 is 16 and beats 9. Compared as text,
    // or read as plain decimal, the second package would win.
    QTest::newRow("hexadecimal date") << "0x10" << "aa" << "9" << "bb" << QByteArray("FIRST!");
}

void tst_PictureResources::newestReleaseWins()
{
    QFETCH(QString, firstDate);
    QFETCH(QString, firstMd5);
    QFETCH(QString, secondDate);
    QFETCH(QString, secondMd5);
    QFETCH(QByteArray, served);
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    PrPackage a, b;
    a.pictures << prPicture(QStringLiteral("apple.wmf"), QStringLiteral("./graphics/a"), "FIRST!", firstDate, firstMd5);
    b.pictures << prPicture(QStringLiteral("apple.wmf"), QStringLiteral("./graphics/a"), "SECOND", secondDate, secondMd5);
    // The folder lists the packages by name: "a" is read before "b".
    fx.writeFile(QStringLiteral("Res2/a.dat"), a.bytes());
    fx.writeFile(QStringLiteral("Res2/b.dat"), b.bytes());
    CResourceIndex index;
    QVERIFY(index.AddFolder(res2, 2));
    // The trailing slash belongs to the value, since the file names below are simply appended to
    // it.
    const QString out = fx.root() + QStringLiteral("/out/");
    QDir().mkpath(out);
    // The arguments are the key in the index, the name of the file to write and the folder to
    // write it in. The written name need not match the key, as extractionIsExact() shows with
    // cut.emf.
    QVERIFY(index.ExtractPicture(QStringLiteral("2/graphics/a/apple.wmf"), QStringLiteral("apple.wmf"), out));
    QCOMPARE(WFolionneFixture::readFile(out + QStringLiteral("apple.wmf")), served);
}

// Good and bad files lie in one folder, and AddFolder() must still succeed: a package that can't
// be used is passed over and does not spoil its neighbours.
void tst_PictureResources::packageHeaderAndDamage()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    PrPackage lower;
    // The header is compared without regard to letter case, so this package is accepted.
    lower.header = QStringLiteral("pellix_img_resourcefile_2007_quillpage_version_100");
    lower.pictures << prPicture(QStringLiteral("a.wmf"), QStringLiteral("./g"), "A");
    PrPackage wrong;
    // Only the last digit differs, which is enough for the package to be left out.
    wrong.header = QStringLiteral("PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_101");
    wrong.pictures << prPicture(QStringLiteral("b.wmf"), QStringLiteral("./g"), "B");
    fx.writeFile(QStringLiteral("Res2/lower.dat"), lower.bytes());
    fx.writeFile(QStringLiteral("Res2/wrong.dat"), wrong.bytes());
    fx.writeFile(QStringLiteral("Res2/empty.dat"), QByteArray());
    fx.writeFile(QStringLiteral("Res2/notes.txt"), "not a package");
    // A listing that claims far more than the file holds.
    PrPackage big;
    big.pictures << prPicture(QStringLiteral("c.wmf"), QStringLiteral("./g"), "C");
    QByteArray cut = big.bytes();
    // The last 20 bytes are 1 byte of picture, 8 bytes each for "u4" and "u3" with their lengths,
    // and 3 of the 4 character bytes of "u2". The cut therefore falls inside the listing, in the
    // middle of a text whose length promises more.
    cut.truncate(cut.size() - 20);
    fx.writeFile(QStringLiteral("Res2/cut.dat"), cut);
    CResourceIndex index;
    QVERIFY(index.AddFolder(res2, 2));
    QVERIFY(index.Contains(QStringLiteral("2/g/a.wmf")));
    QVERIFY(!index.Contains(QStringLiteral("2/g/b.wmf")));
    // Every shortening of a package reads without harm.
    const QByteArray whole = lower.bytes();
    // Starts with an empty file and stops one byte short of the whole package, which was already
    // read above. A fresh fixture and index for each length keep one result from leaning on
    // another.
    for (int n = 0; n < whole.size(); ++n) {
        WFolionneFixture inner;
        const QString folder = inner.resourceFolder(2);
        inner.writeFile(QStringLiteral("Res2/p.dat"), whole.left(n));
        CResourceIndex partial;
        QVERIFY(partial.AddFolder(folder, 2));
    }
}

// Two pictures are needed, since the second has a non-zero offset (3000) and would come out wrong
// if the start of the data were misjudged.
void tst_PictureResources::extractionIsExact()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    // The pattern i * 7 runs through all 256 byte values before it repeats, so zeros, line ends
    // and high bytes all occur. Text translation or stopping at a zero byte would change the
    // result.
    QByteArray first(3000, '\0');
    for (int i = 0; i < first.size(); ++i)
        first[i] = char(i * 7);
    PrPackage package;
    package.pictures << prPicture(QStringLiteral("one.emf"), QStringLiteral("./graphics/x"), first)
                     << prPicture(QStringLiteral("two.emf"), QStringLiteral("./graphics/x"), "second picture");
    const QString path = fx.writeFile(QStringLiteral("Res2/p.dat"), package.bytes());
    CResourceIndex index;
    QVERIFY(index.AddFolder(res2, 2));
    const QString out = fx.root() + QStringLiteral("/out/");
    QDir().mkpath(out);
    QVERIFY(index.ExtractPicture(QStringLiteral("2/graphics/x/one.emf"), QStringLiteral("one.emf"), out));
    QVERIFY(index.ExtractPicture(QStringLiteral("2/graphics/x/two.emf"), QStringLiteral("two.emf"), out));
    QCOMPARE(WFolionneFixture::readFile(out + QStringLiteral("one.emf")), first);
    QCOMPARE(WFolionneFixture::readFile(out + QStringLiteral("two.emf")), QByteArray("second picture"));
    // A key the index does not hold is reported as failure.
    QVERIFY(!index.ExtractPicture(QStringLiteral("2/graphics/x/none.emf"), QStringLiteral("none.emf"), out));
    // A package cut short after it was indexed: the picture is not served
    // with a zero-filled tail.
    QFile f(path);
    // Opened for reading and writing because Qt empties an existing file opened with WriteOnly
    // alone, and the size taken below would then be 0.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // "second picture" is 14 bytes long and lies last in the package, so 9 of its bytes remain
    // while the index still records 14.
    f.resize(f.size() - 5);
    f.close();
    QVERIFY(!index.ExtractPicture(QStringLiteral("2/graphics/x/two.emf"), QStringLiteral("cut.emf"), out));
    // A failed extraction must leave no partial file, because a later lookup could take it for a
    // finished picture.
    QVERIFY(!QFile::exists(out + QStringLiteral("cut.emf")));
}

// A package decides for itself what folder names it lists, so unpacking must not follow them out
// of the target folder. Indexing the package still succeeds; the refusal is checked when a
// reference is resolved.
void tst_PictureResources::namesThatLeaveTheFolderAreRefused()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    PrPackage package;
    package.pictures << prPicture(QStringLiteral("evil.wmf"), QStringLiteral("./../../../outside"), "EVIL")
                     << prPicture(QStringLiteral("x.wmf"), QStringLiteral("./C:/drive"), "DRIVE");
    fx.writeFile(QStringLiteral("Res2/p.dat"), package.bytes());
    auto* index = new CResourceIndex;
    QVERIFY(index->AddFolder(res2, 2));
    // ResolvePicturePath() takes no index argument, so the test hands its own over through the
    // application context. The test still owns it.
    CAppContext::app().resourceIndex = index;
    const QString before = QDir(fx.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(','));
    // The returned path does not matter here; the checks below look at whether a file was written.
    CAppEnvironment::ResolvePicturePath(QStringLiteral("2\\..\\..\\..\\outside\\evil.wmf"), 0);
    CAppEnvironment::ResolvePicturePath(QStringLiteral("2\\c:\\drive\\x.wmf"), 0);
    QVERIFY(!QFile::exists(fx.root() + QStringLiteral("/outside/evil.wmf")));
    QVERIFY(!QFile::exists(fx.root() + QStringLiteral("/../outside/evil.wmf")));
    // In turn: the parent folder, an absolute path, a path that goes down one level and up two, a
    // drive letter and an empty path.
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("/etc/x"), QStringLiteral("a/../../b"),
                               QStringLiteral("c:/x"), QString()})
        QVERIFY2(!CResourceIndex::IsSafeRelativePath(bad), qPrintable(bad));
    QVERIFY(CResourceIndex::IsSafeRelativePath(QStringLiteral("graphics/a/apple.wmf")));
    // The context must let go of the pointer before the index is deleted, or later lookups would
    // use freed memory.
    CAppContext::app().resourceIndex = nullptr;
    delete index;
    Q_UNUSED(before);
}

void tst_PictureResources::recordFields()
{
    CResourceInfo r;
    // Eleven tab-separated fields, one more than a record keeps. The surplus "extra" must be
    // dropped, not joined to the tenth.
    r.SetFields(QStringLiteral("apple.wmf\tC:/res\t./graphics/a\t12\t7\tmd5\t0\tu2\tu3\tu4\textra"));
    QCOMPARE(r.GetFileName(), QStringLiteral("apple.wmf"));
    // The base folder and the relative folder are joined after the leading "./" is removed.
    QCOMPARE(r.GetAbsoluteDir(), QStringLiteral("C:/res/graphics/a"));
    QCOMPARE(r.GetAbsoluteFilePath(), QStringLiteral("C:/res/graphics/a/apple.wmf"));
    QCOMPARE(r.GetRelativeFilePath(), QStringLiteral("./graphics/a/apple.wmf"));
    // Fields count from 0, so 10 asks for the eleventh. An index past the end gives this text, not
    // an empty string.
    QCOMPARE(r.GetField(10), QStringLiteral("NULL STRING"));
    QCOMPARE(r.GetUser4(), QStringLiteral("u4"));
    // Ten fields are written back with nine tabs between them.
    QCOMPARE(r.GetString().count(QLatin1Char('\t')), 9);
    // Without a leading "./" the relative folder no longer counts towards the absolute folder,
    // which falls back to the base folder alone, while the relative file path still gets "./" put
    // in front.
    r.SetRelativeDir(QStringLiteral("graphics/a"));
    QCOMPARE(r.GetAbsoluteDir(), QStringLiteral("C:/res"));
    QCOMPARE(r.GetRelativeFilePath(), QStringLiteral("./graphics/a/apple.wmf"));
    // The value is 2^32 + 5; only the low 32 bits are kept, which leaves 5.
    r.SetFilesize(0x100000005LL);
    QCOMPARE(r.GetFileSize(), 5);
    // The record still carries date 7 from the string above. "010" is later whether read as octal
    // 8 or as decimal 10.
    QVERIFY(r.IsOlderReleaseThan(QStringLiteral("010")));
    QVERIFY(r.IsSameReleaseTo(QStringLiteral("7")));
    // One more than the largest 32-bit value: the result stays at the maximum and does not wrap
    // round to 0. Text without a number gives 0.
    QCOMPARE(CResourceInfo::ParseUnsigned(QStringLiteral("4294967296")), 0xFFFFFFFFu);
    QCOMPARE(CResourceInfo::ParseUnsigned(QStringLiteral("abc")), 0u);
}

void tst_PictureResources::resolution_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<QString>("expected"); // below the root, "!" for "as given, lower-cased"
    // Mode 2 turns the "graphics" folder into "graphics_co" and mode 1 leaves it plain. Both
    // copies of this picture are on disk, so the mode alone decides between them.
    QTest::newRow("colour") << "2\\graphics\\pavix\\a\\apple.wmf" << 2 << "Res2/graphics_co/pavix/a/apple.wmf";
    QTest::newRow("black and white") << "2\\graphics\\pavix\\a\\apple.wmf" << 1 << "Res2/graphics/pavix/a/apple.wmf";
    // Everything up to and including the question mark is dropped before the reference is
    // resolved.
    QTest::newRow("prefix before ?") << "x?2\\graphics\\pavix\\a\\apple.wmf" << 2 << "Res2/graphics_co/pavix/a/apple.wmf";
    QTest::newRow("qualifier colour") << "2\\qualifiers\\pavix\\plural.wmf" << 2 << "Res2/qualifiers_co/pavix/plural.wmf";
    // Colour is asked for, but this picture is on disk only in the plain folder and must still be
    // found there.
    QTest::newRow("no switch") << "2\\graphics\\mine\\a.wmf" << 2 << "Res2/graphics/mine/a.wmf";
    QTest::newRow("letter case on disk") << "2\\GRAPHICS\\Mine\\A.WMF" << 2 << "Res2/graphics/mine/a.wmf";
    // The reference names the uk set while only the US one is installed; the installed set takes
    // its place, in the spelling it has on disk.
    QTest::newRow("vov set") << "2\\graphics\\vov-uk-co\\a\\age.wmf" << 0 << "Res2/graphics/VOV-US-co/a/age.wmf";
    // Folder 4 exists but lacks this picture, so the search goes on to the shared root stored as
    // ResDir3.
    QTest::newRow("shared fallback") << "4\\pics\\cat.bmp" << 0 << "Shared3/pics/cat.bmp";
    QTest::newRow("folder 3") << "3\\pics\\dog.bmp" << 0 << "Res3/pics/dog.bmp";
    // 9 and 0 are not resource folders, so the reference is not mapped to a file and "9\X.wmf"
    // comes back as "9\x.wmf".
    QTest::newRow("not a folder 9") << "9\\X.wmf" << 0 << "!";
    QTest::newRow("not a folder 0") << "0\\X.wmf" << 0 << "!";
}

void tst_PictureResources::resolution()
{
    QFETCH(QString, reference);
    QFETCH(int, colourMode);
    QFETCH(QString, expected);
    WFolionneFixture fx;
    fx.resourceFolder(2);
    fx.resourceFolder(3);
    fx.resourceFolder(4);
    // The stored root mixes separators and ends in a backslash, so resolution has to cope with
    // both kinds.
    CAppEnvironment::SetSharedResourceValue(QStringLiteral("ResDir3"), fx.root() + QStringLiteral("/Shared3\\"));
    for (const char* file : {"Res2/graphics_co/pavix/a/apple.wmf", "Res2/graphics/pavix/a/apple.wmf",
                             "Res2/qualifiers_co/pavix/plural.wmf", "Res2/graphics/mine/a.wmf",
                             "Res2/graphics/VOV-US-co/a/age.wmf", "Shared3/pics/cat.bmp", "Res3/pics/dog.bmp"})
        fx.writeFile(QLatin1String(file), "x");
    // Must follow the writing of the files, since a symbol set can only be detected once its
    // folder exists. The row with the vov set depends on it.
    CAppContext::app().DetectInstalledVovSets();
    const QString got = CAppEnvironment::ResolvePicturePath(reference, colourMode);
    // Unmapped references are compared as text. The others are compared as canonical paths, so a
    // link or a redundant step in the path makes no difference.
    if (expected == QLatin1String("!"))
        QCOMPARE(got, reference.toLower());
    else
        QCOMPARE(QFileInfo(got).canonicalFilePath(), QFileInfo(fx.root() + QLatin1Char('/') + expected).canonicalFilePath());
}

// No loose copy of the picture exists, so it must come from the package. The reference says
// "graphics" and mode 2 leads to the "graphics_co" entry, as it does for files on disk.
void tst_PictureResources::packagedPictureIsServedOnce()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    PrPackage package;
    package.pictures << prPicture(QStringLiteral("apple.wmf"), QStringLiteral("./graphics_co/pavix/a"), "PACKED");
    fx.writeFile(QStringLiteral("Res2/p.dat"), package.bytes());
    auto* index = new CResourceIndex;
    QVERIFY(index->AddFolder(res2, 2));
    CAppContext::app().resourceIndex = index;
    const QString first = CAppEnvironment::ResolvePicturePath(QStringLiteral("2\\graphics\\pavix\\a\\apple.wmf"), 2);
    // Unpacked pictures go below the temporary folder, in a subfolder named after the resource
    // folder number, so equal paths from folders 1 and 2 stay apart.
    QVERIFY(first.startsWith(CAppEnvironment::GetTempFolder() + QStringLiteral("2/")));
    QCOMPARE(WFolionneFixture::readFile(first), QByteArray("PACKED"));
    // Once unpacked the file is used as it is.
    QFile::remove(res2 + QStringLiteral("/p.dat"));
    // The package is gone by now, so the same path can only come from the file unpacked by the
    // first call.
    QCOMPARE(CAppEnvironment::ResolvePicturePath(QStringLiteral("2\\graphics\\pavix\\a\\apple.wmf"), 2), first);
    CAppContext::app().resourceIndex = nullptr;
    delete index;
}

// The program indexes the packages of resource folders 2 and 1 as it
// starts, so that a picture only a package holds is drawn; the index goes
// with the program.
void tst_PictureResources::programReadsPackagesAtStart()
{
    WFolionneFixture fx;
    const QString programFolder = fx.programFolder();
    const QString res2 = fx.resourceFolder(2);
    const QString res1 = fx.resourceFolder(1);
    // The program takes its resource folders from the manifest beside it.
    fx.writeFile(QStringLiteral("bin/directories.xml"),
                 QStringLiteral("<directories_manifest><directories><Folionne2><SharedDocuments>shared</SharedDocuments>"
                                "<PelResources>%1</PelResources><ThirdPartyResources>%2</ThirdPartyResources>"
                                "</Folionne2></directories></directories_manifest>")
                     .arg(res2, res1)
                     .toUtf8());
    PrPackage two;
    two.pictures << prPicture(QStringLiteral("pear.wmf"), QStringLiteral("./graphics_co/a"), "PEAR");
    fx.writeFile(QStringLiteral("Res2/two.dat"), two.bytes());
    PrPackage one;
    one.pictures << prPicture(QStringLiteral("plum.wmf"), QStringLiteral("./sets/p"), "PLUM");
    fx.writeFile(QStringLiteral("Res1/one.dat"), one.bytes());
    {
        // The inner block ends the program before the last check. The guard below is declared
        // after app and is therefore destroyed first, so ExitInstance() still runs on a live
        // object.
        CFolionneApp app({QStringLiteral("folionne")});
        // Settings file, program folder and splash choice must be in place before InitInstance(),
        // which starts the program with them.
        app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app.SetProgramFolder(programFolder);
        app.SetShowSplash(false);
        QVERIFY(app.InitInstance());
        // The program ends even when a check below fails.
        const std::unique_ptr<CFolionneApp, void (*)(CFolionneApp*)> ending(&app, [](CFolionneApp* a) { a->ExitInstance(); });
        // This index belongs to the program; the test only looks at it and must not delete it or
        // keep it past the block.
        const CResourceIndex* index = CAppContext::app().resourceIndex;
        QVERIFY(index);
        QCOMPARE(index->Folder2(), res2);
        QCOMPARE(index->Folder1(), res1);
        // Two packages with one picture each.
        QCOMPARE(index->Count(), 2);
        // Neither picture lies loose in a resource folder, so matching bytes prove that the
        // reference went through the index.
        QCOMPARE(WFolionneFixture::readFile(CAppEnvironment::ResolvePicturePath(QStringLiteral("2\\graphics_co\\a\\pear.wmf"), 2)),
                 QByteArray("PEAR"));
        QCOMPARE(WFolionneFixture::readFile(CAppEnvironment::ResolvePicturePath(QStringLiteral("1\\sets\\p\\plum.wmf"), 2)),
                 QByteArray("PLUM"));
    }
    QVERIFY(!CAppContext::app().resourceIndex);
}

// A reference starting with "ref" is not treated like an unknown folder number: the result is
// empty, not the lower-cased reference.
void tst_PictureResources::carriedPictureReference()
{
    WFolionneFixture fx;
    // Without a document a carried reference names no file at all.
    QCOMPARE(CAppEnvironment::ResolvePicturePath(QStringLiteral("ref2\\tiger.wmf"), 0), QString());
}

// Covers the way back, from a full path to a stored reference, together with the text helpers for
// setting names and the stored folder roots.
void tst_PictureResources::relativeForms()
{
    WFolionneFixture fx;
    const QString res2 = fx.resourceFolder(2);
    const QString res7 = fx.resourceFolder(7);
    // The path of a resource folder is replaced by its number, so the reference survives a move of
    // that folder.
    QCOMPARE(CAppEnvironment::MakeRelativePicturePath(res2 + QStringLiteral("\\a.wmf")), QStringLiteral("2\\a.wmf"));
    QCOMPARE(CAppEnvironment::MakeRelativePicturePath(res7 + QStringLiteral("\\b.wmf")), QStringLiteral("7\\b.wmf"));
    // A reference that is already relative comes back unchanged, capitals included.
    QCOMPARE(CAppEnvironment::MakeRelativePicturePath(QStringLiteral("7\\Keep.wmf")), QStringLiteral("7\\Keep.wmf"));
    // The backslash becomes a slash, and blanks and brackets are dropped, so differently
    // punctuated names can meet in one key.
    QCOMPARE(CAppEnvironment::MakeSettingKey(QStringLiteral("Text\\Graphics Features (A)")), QStringLiteral("Text/GraphicsFeaturesA"));
    QCOMPARE(CAppEnvironment::MakeSettingKey(QStringLiteral("Resources\\ResDir1")), QStringLiteral("Resources/ResDir1"));
    // The leading pair of backslashes marks a network path and must stay double; the doubled ones
    // further in become single.
    QCOMPARE(CAppEnvironment::CollapseBackslashes(QStringLiteral("\\\\server\\\\a\\\\b")), QStringLiteral("\\\\server\\a\\b"));
    // The section is written with a backslash, and ResourceRoot(5) must find the value under the
    // same name.
    CAppEnvironment::WriteProfileString(QStringLiteral("Resources\\ResDir5"), QStringLiteral("path"), QStringLiteral("/five"));
    QCOMPARE(CAppEnvironment::ResourceRoot(5), QStringLiteral("/five"));
    // Nothing has been stored for folder 6, so the default passed in is returned.
    QCOMPARE(CAppEnvironment::GetPath(QStringLiteral("Resources\\ResDir6"), QStringLiteral("path"), QStringLiteral("d")), QStringLiteral("d"));
}

PARLANCE_TEST(tst_PictureResources)
#include "tst_PictureResources.moc"

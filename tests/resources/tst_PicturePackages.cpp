/*
 * Packs small made-up files into packages, reads the listings back and extracts the files again,
 * all inside temporary folders. The encoder writes a package, the decoder turns its listing into a
 * table of WResourceFileProperty entries keyed by relative path, and the extractor uses that table
 * to copy byte ranges out of the package. Packages are also put together by hand, so that lengths,
 * offsets and paths can be given values the encoder would not produce. A decoder has to load a
 * listing before it is passed to the extractor.
 */
#include "WImageResourceDecoder.h"
#include "WImageResourceEncoder.h"
#include "WImageResourceExtractor.h"
#include "WResourceFileProperty.h"
#include "WTestRegistry.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates the parent folders and replaces an existing file. It returns true only if every byte was
// accepted; a failed write gives -1, which never equals the size.
bool pkgWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives an empty array, the same as an empty file, so callers compare
// with contents that aren't empty.
QByteArray pkgRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the packer with the working files in the package folder.
bool pkgPack(const QString& package, const QString& source, const QString& folder, const QString& release)
{
    // The current folder belongs to the whole process, so it is put back whether packing succeeds
    // or not. The package folder must exist beforehand, or the switch fails and the working files
    // land elsewhere.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    WImageResourceEncoder encoder;
    const bool ok = encoder.PackResourceFiles(package, source, folder, release);
    QDir::setCurrent(previous);
    return ok;
}

// A package written by hand, entry fields as given.
QByteArray pkgHandMade(const QList<QStringList>& entries, const QByteArray& data, quint32 countOverride = 0)
{
    // The listing is written to its own buffer first because the header, which comes before it,
    // states its length in bytes. A countOverride of 0 means the true number of entries.
    QByteArray listing;
    {
        QDataStream out(&listing, QIODevice::WriteOnly);
        // The stream version fixes how strings and numbers are encoded. Writer and reader have to
        // use the same one.
        out.setVersion(QDataStream::Qt_4_3);
        out << (countOverride ? countOverride : quint32(entries.size()));
        for (const QStringList& e : entries)
            for (const QString& f : e)
                out << f;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_3);
    out << WImageResourceEncoder::RESOURCE_FILE_VER_INFO << QString("1") << qint64(listing.size()) << qint64(data.size());
    // Raw writes add no length prefix. Streaming the arrays with << would put four extra bytes
    // before each section and shift the offsets.
    out.writeRawData(listing.constData(), int(listing.size()));
    out.writeRawData(data.constData(), int(data.size()));
    return bytes;
}

// Lists the files below a folder, subfolders included, as relative paths. They are sorted because
// the iterator promises no order and the results are compared as lists.
QStringList pkgFiles(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace

// Picture packages: the file format byte for byte, the listing entries, the
// packer's rules for what it adds, the reader's table, the extractor, and
// damaged or hostile packages.
class tst_PicturePackages : public QObject
{
    Q_OBJECT
private slots:
    void entryFields_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("absolutePath");
        // The relative path is folder, slash, name, so the "./" of the top level gives a double
        // slash. The table of the decoder uses this very text as its key, which is why later tests
        // look up ".//age.wmf".
        QTest::newRow("top level") << "./" << "/pics" << ".//age.wmf" << "/pics//age.wmf";
        QTest::newRow("sub-folder") << "./sub/dir" << "/pics" << "./sub/dir/age.wmf" << "/pics/sub/dir/age.wmf";
        // A folder given without the leading dot gets "./" put before it in the relative path, but
        // doesn't appear in the absolute one.
        QTest::newRow("without dot") << "sub" << "/pics" << "./sub/age.wmf" << "/pics/age.wmf";
    }
    void entryFields()
    {
        QFETCH(QString, relative);
        QFETCH(QString, root);
        QFETCH(QString, relativePath);
        QFETCH(QString, absolutePath);
        WResourceFileProperty entry;
        entry.SetFilename("age.wmf");
        entry.SetRootDir(root);
        entry.SetRelativeDir(relative);
        QCOMPARE(entry.GetRelativeFilePath(), relativePath);
        QCOMPARE(entry.GetAbsoluteFilePath(), absolutePath);
    }

    void entryTextForm()
    {
        WResourceFileProperty entry;
        // An entry has ten fields, numbered 0 to 9. Reading outside that range gives a fixed text
        // instead of failing, and writing there must do no harm.
        QCOMPARE(entry.GetField(10), QString("NULL STRING"));
        QCOMPARE(entry.GetField(-1), QString("NULL STRING"));
        entry.SetField(10, "x");
        entry.SetField(0, "  padded  ");
        QCOMPARE(entry.GetFileName(), QString("padded"));
        // The text form is the ten fields joined by single TABs, in index order, and it comes back
        // unchanged from GetString(). The size is the fourth field.
        QVERIFY(entry.SetFields("a\tb\tc\t3\t9\tmd5\t0\tu2\tu3\tu4"));
        QCOMPARE(entry.GetFileSize(), qint64(3));
        QCOMPARE(entry.GetString(), QString("a\tb\tc\t3\t9\tmd5\t0\tu2\tu3\tu4"));
        // A run of TABs counts as one separator: nine pieces are refused.
        QVERIFY(!entry.SetFields("a\t\tc\t3\t9\tmd5\t0\tu2\tu3"));
        QCOMPARE(entry.GetFileName(), QString("a"));
        // Nine against ten is the pair that tells the two orderings apart: compared as text, "10"
        // would come before "9".
        WResourceFileProperty newer;
        newer.SetReleaseDate(quint32(10));
        entry.SetReleaseDate("9");
        QVERIFY(entry.IsOlderReleaseThan(newer)); // numbers, not texts
        QVERIFY(!newer.IsOlderReleaseThan(entry));
        WResourceFileProperty copy(entry);
        QVERIFY(copy == entry);
        copy.SetMD5Hash("MD5");
        QVERIFY(copy.HasDifferentMD5Than(entry));
    }

    void packageBytesAreAsSpecifiedAndRoundTrip()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source/");
        const QString folder = dir.filePath("packages/");
        QDir().mkpath(folder);
        // The length is given because the data contains a NUL, at which the array would otherwise
        // end. The 23 bytes are 19 of text, the two line-end characters, the written NUL and the
        // literal's own terminator.
        const QByteArray first("first picture bytes\n\r\0", 23);
        // The values wrap at 256, and as 31 is odd they run through all byte values, so any
        // conversion of text or line ends on the way would show.
        QByteArray second;
        for (int i = 0; i < 5000; ++i)
            second.append(char(i * 31));
        // The names are in mixed case here and in lower case in the table and in the extracted
        // files.
        QVERIFY(pkgWrite(source + "Age.WMF", first));
        QVERIFY(pkgWrite(source + "Sub/Dir/bee.png", second));
        QVERIFY(pkgWrite(source + "skip.gif", "not packed"));
        QVERIFY(pkgPack(folder + "p.dat", source, folder, "7"));

        const QByteArray package = pkgRead(folder + "p.dat");
        // The package opens with a QString, whose length is stored in bytes as a big-endian 32-bit
        // number: 0x64 is 100 bytes, or 50 UTF-16 characters.
        QCOMPARE(package.left(4), QByteArray("\0\0\0\x64", 4));
        // Of these two working files one is gone after packing and the other stays. Both names are
        // looked for in the package folder because pkgPack() makes it the current one.
        QVERIFY(!QFile::exists(folder + "wpack_0.dat.tmp"));
        QVERIFY(QFile::exists(folder + "wpack_2.lst.tmp"));

        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceFileListing(folder + "p.dat", false));
        const WImageResourceDecoder::Table& table = decoder.ResourceListTable();
        QCOMPARE(table.size(), 2);
        const WResourceFileProperty age = table.value(".//age.wmf");
        QCOMPARE(age.GetFileSize(), qint64(first.size()));
        QCOMPARE(age.GetMD5Hash(), QString(QCryptographicHash::hash(first, QCryptographicHash::Md5).toHex()));
        QCOMPARE(age.GetReleaseDate(), QString("7"));
        // User2 is where the data section starts in the package and User1 is the file's offset
        // within that section, so the sum is its position. The same start serves for the second
        // entry as well.
        const qint64 start = age.GetUser2().toLongLong();
        QCOMPARE(package.mid(start + age.GetUser1().toLongLong(), first.size()), first);
        const WResourceFileProperty bee = table.value("./sub/dir/bee.png");
        QCOMPARE(package.mid(start + bee.GetUser1().toLongLong(), second.size()), second);
        // The data section is the files back to back.
        QCOMPARE(package.size(), start + first.size() + second.size());

        // The header's lengths match the sections.
        QDataStream in(package);
        // The header is read in the order it was written: version text, release, listing length,
        // data length. The data length here must be 23 + 5000 = 5023.
        in.setVersion(QDataStream::Qt_4_3);
        QString header, release;
        qint64 listingLength = 0, dataLength = 0;
        in >> header >> release >> listingLength >> dataLength;
        QCOMPARE(header, WImageResourceEncoder::RESOURCE_FILE_VER_INFO);
        QCOMPARE(release, QString("7"));
        QCOMPARE(dataLength, qint64(first.size() + second.size()));

        int written = 0;
        WImageResourceExtractor extractor;
        // Loading the same package a second time must not double the entries; the extractor still
        // counts two.
        QVERIFY(decoder.LoadResourceFileListing(folder + "p.dat", false));
        // The return value counts the entries gone through, while written counts the files that
        // reached the disk. They agree here because both entries can be extracted.
        QCOMPARE(extractor.extract(folder + "p.dat", dir.filePath("out"), &decoder, written), 2);
        QCOMPARE(written, 2);
        QCOMPARE(pkgRead(dir.filePath("out/age.wmf")), first);
        QCOMPARE(pkgRead(dir.filePath("out/sub/dir/bee.png")), second);
    }

    void packerAddsOnlyNewOrChanged()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source/");
        const QString folder = dir.filePath("packages/");
        QDir().mkpath(folder);
        QVERIFY(pkgWrite(source + "a.wmf", "aaa"));
        QVERIFY(pkgWrite(source + "b.wmf", "bbb"));
        // The packer compares the source with the packages already in the folder, so the outcome
        // of each later step depends on the ones before it.
        QVERIFY(pkgPack(folder + "1.dat", source, folder, "5"));
        // Nothing changed: no package.
        QVERIFY(!pkgPack(folder + "2.dat", source, folder, "5"));
        QVERIFY(!QFile::exists(folder + "2.dat"));
        // One file changed in the same release: only it is packed.
        QVERIFY(pkgWrite(source + "b.wmf", "BBB"));
        QVERIFY(pkgPack(folder + "2.dat", source, folder, "5"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceFileListing(folder + "2.dat", false));
        QCOMPARE(decoder.ResourceListTable().keys(), QStringList{".//b.wmf"});
        // An older packing release never replaces a newer entry.
        QVERIFY(pkgWrite(source + "a.wmf", "AAA"));
        // The content of a.wmf did change, but release 4 is older than the 5 on record, and with
        // nothing left to add the packer returns false.
        QVERIFY(!pkgPack(folder + "3.dat", source, folder, "4"));
        // The folder's table keeps the later package's entry.
        WImageResourceDecoder all;
        // The file b.wmf is listed in both 1.dat and 2.dat with release 5, so the release can't
        // decide. The entry from 2.dat has to win.
        QVERIFY(all.LoadResourceListing(folder, false));
        QCOMPARE(all.ResourceListTable().value(".//b.wmf").GetMD5Hash(),
                 QString(QCryptographicHash::hash("BBB", QCryptographicHash::Md5).toHex()));
    }

    void emptySourceGivesAnEmptyPackage()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("source"));
        QDir().mkpath(dir.filePath("packages"));
        const QString folder = dir.filePath("packages/");
        // With no earlier package in the folder, an empty source counts as success and gives a
        // readable package without entries. This differs from a repeated run without changes,
        // which returns false.
        QVERIFY(pkgPack(folder + "e.dat", dir.filePath("source"), folder, "1"));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceFileListing(folder + "e.dat", false));
        QVERIFY(decoder.ResourceListTable().isEmpty());
    }

    void foreignDatFilesArePassedOver()
    {
        QTemporaryDir dir;
        QVERIFY(pkgWrite(dir.filePath("other.dat"), "some other data file"));
        // This file starts with the right string length, 100, and has that many bytes after it, so
        // only the version text itself tells it from a package.
        QVERIFY(pkgWrite(dir.filePath("close.dat"), QByteArray("\0\0\0\x64", 4) + QByteArray(100, 'x')));
        WImageResourceDecoder decoder;
        // Reading a whole folder skips what isn't a package and still succeeds, whereas a damaged
        // package loaded by name is an error.
        QVERIFY(decoder.LoadResourceListing(dir.path(), false));
        QVERIFY(decoder.ResourceListTable().isEmpty());
    }

    void damagedPackagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The fields are name, root folder, relative folder, size, release, MD5, offset in the
        // data section, and three more left empty.
        const QStringList entry{"a.wmf", "", "./", "3", "1", "md5", "0", "", "", ""};
        const QByteArray good = pkgHandMade({entry}, "abc");
        // The last 20 bytes are the 3 of data and 17 of the listing, so the listing ends before
        // the length given in the header.
        QTest::newRow("cut in the listing") << good.left(good.size() - 20);
        // The count claims over two thousand million entries while the listing holds one, so the
        // reader can't rely on the count alone.
        QTest::newRow("huge entry count") << pkgHandMade({entry}, "abc", 0x7FFFFFFF);
        QByteArray hugeString = good;
        // The release string's length: far beyond the file.
        const int at = 4 + 100;
        hugeString[at] = char(0x7F);
        QTest::newRow("huge string length") << hugeString;
        // The last byte of the same length goes from 2 to 3. A UTF-16 string takes two bytes per
        // character, so an odd length can't be right.
        QTest::newRow("odd string length") << pkgHandMade({entry}, "abc").replace(4 + 100 + 3, 1, "\x03");
    }
    void damagedPackagesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(pkgWrite(dir.filePath("bad.dat"), bytes));
        WImageResourceDecoder decoder;
        QVERIFY(!decoder.LoadResourceFileListing(dir.filePath("bad.dat"), false));
        // A refusal has to come with a message, not just false.
        QVERIFY(!decoder.lastError().isEmpty());
    }

    void extractorStaysInsideItsFolder()
    {
        QTemporaryDir dir;
        const QString package = dir.filePath("hostile.dat");
        // The first entry climbs two folders up, the second is sound and takes bytes 3 to 5,
        // "def", and the third has an offset far beyond the six bytes of data. User2 is left empty
        // in all of them, so extraction can't depend on a stored data start.
        QVERIFY(pkgWrite(package, pkgHandMade({{"evil.wmf", "", "./../..", "3", "1", "m", "0", "", "", ""},
                                               {"b.wmf", "", "./", "3", "1", "m", "3", "", "", ""},
                                               {"far.wmf", "", "./", "3", "1", "m", "999999", "", "", ""}},
                                              "abcdef")));
        WImageResourceDecoder decoder;
        QVERIFY(decoder.LoadResourceFileListing(package, false));
        int written = 0;
        WImageResourceExtractor extractor;
        // The target lies two levels below the temporary folder, so an entry that climbed out
        // would show up as evil.wmf right there. All three entries are counted, but only the sound
        // one is written, and the bad ones don't stop it.
        QCOMPARE(extractor.extract(package, dir.filePath("box/out"), &decoder, written), 3);
        QCOMPARE(written, 1);
        QCOMPARE(pkgFiles(dir.filePath("box")), QStringList{"out/b.wmf"});
        QCOMPARE(pkgRead(dir.filePath("box/out/b.wmf")), QByteArray("def"));
        QVERIFY(!QFile::exists(dir.filePath("evil.wmf")));
        // Nothing to do: -1.
        WImageResourceDecoder empty;
        // An empty target folder and an empty table both give -1, which keeps them apart from a
        // run that handled entries.
        QCOMPARE(extractor.extract(package, "", &decoder, written), -1);
        QCOMPARE(extractor.extract(package, dir.filePath("x"), &empty, written), -1);
    }

    void fuzzLoop()
    {
        QTemporaryDir dir;
        const QByteArray seed = pkgHandMade({{"a.wmf", "", "./", "3", "1", "md5", "0", "", "", ""},
                                             {"b.png", "", "./s", "2", "1", "md5", "3", "", "", ""}},
                                            "abcde");
        // The fixed seed gives the same sequence of damaged packages on every run; only how far it
        // gets in two seconds varies.
        QRandomGenerator random(7);
        QElapsedTimer timer;
        timer.start();
        int runs = 0;
        while (timer.elapsed() < 2000) {
            QByteArray bytes = seed;
            // Each package gets one to six changes, about a fifth of them cuts and the rest single
            // bytes overwritten. A cut at 0 leaves nothing to pick from, so the loop stops once
            // the array is empty.
            for (int i = 0, n = 1 + random.bounded(6); i < n && !bytes.isEmpty(); ++i) {
                const int at = random.bounded(int(bytes.size()));
                if (random.bounded(5) == 0)
                    bytes.truncate(at);
                else
                    bytes[at] = char(random.bounded(256));
            }
            QVERIFY(pkgWrite(dir.filePath("f.dat"), bytes));
            WImageResourceDecoder decoder;
            // Refusing and accepting are both fine here, since a changed byte may leave a readable
            // package. What matters is that neither reading nor extracting crashes or hangs.
            if (decoder.LoadResourceFileListing(dir.filePath("f.dat"), false)) {
                int written = 0;
                WImageResourceExtractor extractor;
                extractor.extract(dir.filePath("f.dat"), dir.filePath("out"), &decoder, written);
            }
            ++runs;
        }
        QVERIFY(runs > 0);
        // The output folder is kept from run to run, so one look at the end covers what was
        // written by all of them. Besides the package itself, files may only lie below "out".
        for (const QString& f : pkgFiles(dir.path()))
            QVERIFY2(f == "f.dat" || f.startsWith("out/"), qPrintable(f));
    }
};

// As in the other test source, the moc include has to follow the class, because the class isn't
// declared in a header.
PARLANCE_TEST(tst_PicturePackages)
#include "tst_PicturePackages.moc"

/*
 * Checks the older wordlist formats in both directions through real files in one temporary folder.
 * Export tests build entries, fill a WResourceData, call exportResource() and compare the file's
 * bytes with a literal. Import tests write literal bytes, call read() and look at the entries, the
 * return value and readEmptyWordlist(). Round-trip tests join the two, so a fault on one side can
 * show up in the other's results. The "_data" slots supply the rows for the slot of the same name,
 * and Qt Test runs that slot once for each row.
 */
#include "WTestRegistry.h"

#include "CWordlistEntry.h"
#include "WDirectoryProvider.h"
#include "WHoardlineManager.h"
#include "WHoardlineSettings.h"
#include "WHoardlineSettingsManager.h"
#include "WHoardlineUserEventManager.h"
#include "WLegacyFixture.h"
#include "WMoxResourceReader.h"
#include "WMoxResourceWriter.h"
#include "WResourceCache.h"
#include "WTextResourceWriter.h"
#include "WTykResourceReader.h"
#include "WTykResourceWriter.h"
#include "WTykStore.h"
#include "WTykUuidResourceReader.h"
#include "WTykUuidResourceWriter.h"
#include "WWordlistGraphicAttachment.h"
#include "parlancore.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace WLegacyFixture;

// The older wordlist formats byte for byte: what the writers put in .tyk,
// .tykid, .mox and text files, what the readers take from them (damaged
// files included: they change nothing), and that a list survives the trip
// out and back.
class tst_LegacyFormats : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder lasts as long as the test object, so slots and rows share it: a name used again,
    // such as "in.tyk", is written over by the next row.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QObject* controller() { return WHoardlineManager::mgr()->controller(); }

    // Puts the two-byte length, low byte first, before a line: "abc" becomes 03 00 and then the
    // three letters. A line may hold at most 65535 bytes, since higher bits of the size are lost.
    static QByteArray moxRecord(const QByteArray& line)
    {
        QByteArray b;
        b.append(char(line.size() & 0xFF));
        b.append(char(line.size() >> 8));
        return b + line;
    }

private slots:
    // An expected line has fourteen fields, each closed by "|": word, concept code, priority, then
    // the pictures from field 3 on. The identifier form adds a fifteenth. The text column is
    // turned into UTF-16 with its mark before it is compared.
    void textFormatsAreWrittenByteForByte_data()
    {
        QTest::addColumn<QList<WWordlistEntry>>("entries");
        QTest::addColumn<bool>("withIds");
        QTest::addColumn<QString>("text");
        const QUuid id("{0f3c1a52-7a4e-4c1b-9d2e-5b6a7c8d9e0f}");
        // A list without entries still gets its count line.
        QTest::newRow("empty list") << QList<WWordlistEntry>{} << false << QStringLiteral("0\r\n");
        // Three things change in the path: the marker $(PelPics) becomes root 7, "graphics_co"
        // becomes "graphics", and the slashes become backslashes.
        QTest::newRow("one entry, colour picture written as its black-and-white twin")
            << QList<WWordlistEntry>{entry("dog", "c17", 0, {mainOnly("$(PelPics)/graphics_co/dog.svg")})} << false
            << QStringLiteral("1\r\ndog|c17|0|7\\graphics\\dog.svg|||||||||||\r\n");
        // Part n of an entry lands in field 3 + n: part 5, the plural, in field 8 and part 7 in
        // field 10. The empty fields between them must still be written, or the later ones would
        // shift.
        QStringList qualified = mainOnly("$(PelRes)/graphics/cat.emf");
        qualified[5] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        qualified[7] = QStringLiteral("{9a1b2c3d-0000-4000-8000-000000000001}");
        QTest::newRow("qualifiers, an embedded reference kept in braces, no concept code")
            << QList<WWordlistEntry>{entry("cats", "", 0, {qualified})} << false
            << QStringLiteral("1\r\ncats||0|2\\graphics\\cat.emf|||||2\\qualifiers\\ppavix\\p\\plural.emf||"
                              "{9a1b2c3d-0000-4000-8000-000000000001}||||\r\n");
        // The identifier follows the ten empty fields 4 to 13 and is written without the braces it
        // was given with.
        QTest::newRow("identifier form")
            << QList<WWordlistEntry>{entry("sun", "s1", 0, {mainOnly("$(PelRes)/graphics/sun.svg")}, id)} << true
            << QStringLiteral("1\r\nsun|s1|0|2\\graphics\\sun.svg|||||||||||0f3c1a52-7a4e-4c1b-9d2e-5b6a7c8d9e0f|\r\n");
        QTest::newRow("a word with three symbols is written once, with its first")
            << QList<WWordlistEntry>{entry("dog", "", 0,
                                           {mainOnly("$(PelRes)/graphics/a.svg"), mainOnly("$(PelRes)/graphics/b.svg"),
                                            mainOnly("$(PelRes)/graphics/c.svg")})}
            << false << QStringLiteral("1\r\ndog||0|2\\graphics\\a.svg|||||||||||\r\n");
        // The entries differ in priority and in the second symbol. Cut to a.svg they count as
        // equal despite the priorities 0 and 1, so the count line says 1 and the line with
        // priority 0 is the one kept.
        QTest::newRow("an entry equal to another after truncation is dropped")
            << QList<WWordlistEntry>{entry("dog", "", 0, {mainOnly("$(PelRes)/graphics/a.svg")}),
                                     entry("dog", "", 1,
                                           {mainOnly("$(PelRes)/graphics/a.svg"), mainOnly("$(PelRes)/graphics/b.svg")})}
            << false << QStringLiteral("1\r\ndog||0|2\\graphics\\a.svg|||||||||||\r\n");
    }

    // Both writers are made for each row and withIds picks one. No multiple-symbols handler is set
    // here, which is why the extra symbols in the rows are simply left out.
    void textFormatsAreWrittenByteForByte()
    {
        QFETCH(QList<WWordlistEntry>, entries);
        QFETCH(bool, withIds);
        QFETCH(QString, text);
        WResourceData data;
        fill(data, entries);
        const QString file = path(withIds ? "out.tykid" : "out.tyk");
        WTykResourceWriter tyk(controller());
        WTykUuidResourceWriter tykid(controller());
        // The cast gives both arms of the conditional the base type; without it the two writer
        // classes have no common type and the line would not compile.
        WAbstractExportResourceWriter& writer = withIds ? static_cast<WAbstractExportResourceWriter&>(tykid) : tyk;
        QVERIFY(writer.exportResource(file, &data));
        QCOMPARE(readAll(file), utf16(text));
    }

    // With the handler set, entries are reported by key: priority 0 gives the bare word, priority
    // n gives "word [n]". The test looks at the two report lists and not at the bytes.
    void writersReportWhatTheFormatCannotHold()
    {
        WResourceData data;
        // The "dog" entries run 0, 1 without a gap, while the only "cat" has priority 2. That gap
        // is what sends "cat" to the other list.
        fill(data, {entry("dog", "", 0, {mainOnly("$(PelRes)/graphics/a.svg")}),
                    entry("dog", "", 1, {mainOnly("$(PelRes)/graphics/a.svg"), mainOnly("$(PelRes)/graphics/b.svg")}),
                    entry("cat", "", 2, {mainOnly("$(PelRes)/graphics/c.svg"), mainOnly("$(PelRes)/graphics/d.svg")})});
        WTykResourceWriter writer(controller());
        writer.setMultipleSymbolsHandler(&WHoardlineUserEventManager::noteMultiSymbolEntry);
        QVERIFY(writer.exportResource(path("report.tyk"), &data));
        // "cat [2]" has no "cat" before it: it is not rebuilt but written with
        // its first symbol and reported.
        QCOMPARE(writer.renumberedEntries, (QStringList{"dog", "dog [1]"}));
        QCOMPARE(writer.truncatedEntries, (QStringList{"cat [2]"}));
    }

    // A picture carried inside an entry is written as a PNG file into the
    // user's picture area for the older programs, and the line points to
    // it in their form under root 3: one file for a picture two entries share,
    // shrunk to the largest picture size, named after the word made safe.
    void embeddedPicturesAreWrittenForTheOlderPrograms()
    {
        // Twice as wide as high, so the size check at the end can tell a shrink that keeps the
        // shape from one that squeezes the picture into the limit.
        QImage wide(1000, 500, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && wide.save(&buffer, "PNG"));
        WWordlistGraphicAttachment picture(png, WWordlistGraphicAttachment::PNG);
        // The main picture of an entry names its attachment by this identifier in braces, so the
        // entry must also carry the attachment itself, added below.
        const QString reference = picture.uuid().toString(QUuid::WithBraces);
        QList<WWordlistEntry> entries;
        // The second word holds path steps; used as a file name unchanged, it would lead out of
        // the export folder.
        for (const char* word : {"dog", "../up/dog"}) {
            WWordlistEntry e = entry(QLatin1String(word), "", 0, {mainOnly(reference)});
            e.addCustomGraphic(picture);
            entries << e;
        }
        WResourceData data;
        fill(data, entries);
        WTykResourceWriter writer(controller());
        writer.setEmbeddedGraphicsHandler(&WHoardlineUserEventManager::embeddedGraphicsHandler);
        QVERIFY(writer.exportResource(path("pictures.tyk"), &data));
        // The order is by key, not by insertion: "." sorts before "d", so "../up/dog" is written
        // first and gives the shared file its name.
        QCOMPARE(writer.embeddedGraphicsEntries, (QStringList{"../up/dog", "dog"}));

        const QByteArray bytes = readAll(path("pictures.tyk"));
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // Skips the two bytes of the mark and reads the rest as 16-bit units in the machine's own
        // order, which fits the file on a little-endian machine. Dropping empty parts removes the
        // piece after the last line end.
        const QStringList lines =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The count line and one line for each of the two entries.
        QCOMPARE(lines.size(), 3);
        // Field 3, counted from 0, is the main picture.
        const QString main1 = lines.at(1).section(QLatin1Char('|'), 3, 3);
        const QString main2 = lines.at(2).section(QLatin1Char('|'), 3, 3);
        QCOMPARE(main1, main2);
        QVERIFY2(main1.startsWith(QLatin1String("3\\")) && main1.endsWith(QLatin1String(".png")), qPrintable(main1));
        QVERIFY2(!main1.contains(QLatin1String("..")), qPrintable(main1));

        // The file lies in the export folder of the preferences, whole.
        const WHoardlineSettings& settings = WHoardlineManager::mgr()->settingsManager()->settings();
        // Turns the older path back into a real one: "3\x.png" becomes "3/x.png", then the two
        // characters "3/" give way to the picture folder, which therefore has to end in a slash.
        // The copy is needed because replace() changes the string it is called on.
        const QString file = QString(main1).replace(QLatin1Char('\\'), QLatin1Char('/')).replace(0, 2, settings.myPics1Dir());
        // absolutePath() leaves off the end slash that the export path carries, so one is added
        // before comparing.
        QVERIFY2(QFileInfo(file).absolutePath() + QLatin1Char('/') == QFileInfo(settings.myPics1ExportPath()).absoluteFilePath(),
                 qPrintable(file));
        const QImage written(file);
        // The limit is taken from the cache class and not written as a number, so the test follows
        // if that limit changes.
        QCOMPARE(written.size(), wide.size().scaled(WResourceCache::maximumImageSizeDefault(), Qt::KeepAspectRatio));
        // Named after the first entry written ("../up/dog"), kept inside the
        // folder.
        QCOMPARE(QFileInfo(file).fileName().section(QLatin1Char('-'), 0, 0), QStringLiteral("up_dog"));
    }

    // The older programs' user picture areas, the path roots 3 and 4, are
    // the two areas of this profile; other roots are left to the cache.
    void olderUserPicturePathsFindTheirFiles()
    {
        // Adds the end slash where the provider gives none, so that folder and file name can be
        // joined directly.
        const auto folder = [](WDir::DirectoryIdentifier id) {
            QString f = parlancore::pcl->directoryProvider()->path(id);
            return f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
        };
        QCOMPARE(WHoardlineUserEventManager::legacyPathToFile(QStringLiteral("3\\animals\\cat.emf")),
                 folder(WDir::LegacyPellixMyPics1) + QStringLiteral("animals/cat.emf"));
        QCOMPARE(WHoardlineUserEventManager::legacyPathToFile(QStringLiteral("4\\cat.emf")),
                 folder(WDir::LegacyPellixMyPics2) + QStringLiteral("cat.emf"));
        // A root other than 3 and 4 comes back unchanged, backslash included, while root 3 below
        // turns into its marker with forward slashes.
        QCOMPARE(WHoardlineUserEventManager::legacyRootToMarker(QStringLiteral("2\\cat.emf")), QStringLiteral("2\\cat.emf"));
        QCOMPARE(WHoardlineUserEventManager::legacyRootToMarker(QStringLiteral("3\\cat.emf")), QStringLiteral("$(MyPics1)/cat.emf"));
        // Were both areas the same folder, the checks above could not tell root 3 from root 4.
        QVERIFY(folder(WDir::LegacyPellixMyPics1) != folder(WDir::LegacyPellixMyPics2));
    }

    // Each word is followed by a tab, except the twentieth, which is followed by a line end. With
    // 21 words the file reads "w00", tab, up to "w19", line end, "w20", tab: the last word keeps
    // its tab and gets no line end.
    void textExportPutsTwentyWordsOnALine()
    {
        WResourceData data;
        QList<WWordlistEntry> words;
        QString expected;
        for (int i = 0; i < 21; ++i) {
            // Two digits keep the order by key the same as the order of the loop; without the zero
            // "w10" would sort before "w2" and the expected text would be wrong.
            const QString w = QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
            words << entry(w, "", 0, {mainOnly("")});
            expected += w + (i == 19 ? QStringLiteral("\r\n") : QStringLiteral("\t"));
        }
        fill(data, words);
        WTextResourceWriter writer;
        QVERIFY(writer.exportResource(path("words.txt"), &data));
        QCOMPARE(readAll(path("words.txt")), utf16(expected));
    }

    // The ok and empty columns are separate because a read can succeed, give no entry and still
    // not count as an empty wordlist, as the last two rows show.
    void textReadersTakeWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asTykid");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("words");
        // Read to its end and an empty wordlist: only then is a file that
        // gave no entry taken as one (else its import fails).
        QTest::addColumn<bool>("empty");
        const QString two = QStringLiteral("2\r\ndog|c1|0|2\\graphics\\dog.svg||||||||||\r\ncat||1|||||||||||\r\n");
        QTest::newRow("zero bytes") << QByteArray() << false << true << QStringList{} << true;
        QTest::newRow("with the mark") << utf16(two) << false << true << QStringList{"dog", "cat"} << false;
        QTest::newRow("without the mark") << utf16(two, false) << false << true << QStringList{"dog", "cat"} << false;
        // Spells "1", a bare line feed and "a|", high byte first. So neither a carriage return nor
        // an end to the last line is required, and a word with one separator is enough for an
        // entry. The length is given because the bytes contain zeros, at which QByteArray would
        // otherwise stop.
        QTest::newRow("big-endian mark") << QByteArray("\xFE\xFF\x00\x31\x00\x0A\x00\x61\x00\x7C", 10) << false << true
                                         << QStringList{"a"} << false;
        QTest::newRow("empty first line") << utf16(QStringLiteral("\r\ndog|||\r\n")) << false << false << QStringList{}
                                          << false;
        // The count has to match exactly: even a blank extra line makes the read fail, and the
        // good "dog" line is not kept either.
        QTest::newRow("one line more than the count")
            << utf16(QStringLiteral("1\r\ndog|||\r\n\r\n")) << false << false << QStringList{} << false;
        QTest::newRow("one line fewer than the count") << utf16(QStringLiteral("3\r\ndog|||\r\n")) << false << false
                                                       << QStringList{} << false;
        // The lines have no identifier field; they are read all the same and the entries get null
        // identifiers.
        QTest::newRow("a .tyk read as .tykid") << utf16(two) << true << true << QStringList{"dog", "cat"} << false;
        QTest::newRow("a count of none") << utf16(QStringLiteral("0\r\n")) << false << true << QStringList{} << true;
        // No error and no entry, yet not an empty wordlist: a caller that looked only at the
        // return value would take this for a successful import.
        QTest::newRow("random bytes after the mark")
            << QByteArray("\xFF\xFE\x13\x8a\xf0\x41\x99\x07\xc3\x5e\x21\xb4", 12) << false << true << QStringList{}
            << false;
        QTest::newRow("a picture renamed") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << true
                                           << QStringList{} << false;
    }

    // The reader appends to the caller's list, so the loops below start at 1, after the entry put
    // there beforehand.
    void textReadersTakeWhatTheFileHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asTykid);
        QFETCH(bool, ok);
        QFETCH(QStringList, words);
        QFETCH(bool, empty);
        QVERIFY(writeAll(path("in.tyk"), bytes));
        // Stands for what the caller already had: it must still be first after a successful read
        // and after a refused one.
        const WWordlistEntry before = entry("kept", "", 0, {mainOnly("")});
        QList<WWordlistEntry> entries{before};
        WTykResourceReader tyk;
        WTykUuidResourceReader tykid;
        WAbstractImportResourceReader& reader = asTykid ? static_cast<WAbstractImportResourceReader&>(tykid) : tyk;
        QCOMPARE(reader.read(path("in.tyk"), entries), ok);
        QStringList read;
        for (int i = 1; i < entries.size(); ++i)
            read << entries.at(i).word();
        QCOMPARE(read, words);
        QCOMPARE(entries.first().word(), QStringLiteral("kept"));
        QCOMPARE(reader.readEmptyWordlist(), empty);
        if (!ok)
            QVERIFY(!reader.lastError().isEmpty());
        if (asTykid)
            for (int i = 1; i < entries.size(); ++i)
                QVERIFY(entries.at(i).uuid().isNull());
        // Only the rows built from the two-entry text have two words. The picture keeps its older
        // form "2\..." after reading; it is not turned back into a marker.
        if (ok && words.size() == 2) {
            QCOMPARE(entries.at(1).conceptcode(), QStringLiteral("c1"));
            QCOMPARE(partsOf(entries.at(1)).first(), QStringLiteral("2\\graphics\\dog.svg"));
            QCOMPARE(entries.at(2).priority(), 1);
        }
    }

    // Exports, reads, exports what was read and compares the two files. The first export starts
    // from markers, the second from the older paths the reader gives, so equal bytes also show
    // that the writer leaves older paths as they are.
    void textFormatsRoundTrip()
    {
        WResourceData data;
        QStringList parts = mainOnly("$(PelRes)/graphics/dog.svg");
        parts[7] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/past tense.emf");
        const QUuid id = QUuid::createUuid();
        fill(data, {entry("dog", "d1", 0, {parts}, id), entry("dog", "d2", 1, {mainOnly("$(PelPics)/x/puppy.png")}),
                    entry("zebra", "", 0, {mainOnly("")})});
        for (bool withIds : {false, true}) {
            const QString first = path(withIds ? "a.tykid" : "a.tyk");
            const QString second = path(withIds ? "b.tykid" : "b.tyk");
            WTykResourceWriter tyk;
            WTykUuidResourceWriter tykid;
            WAbstractExportResourceWriter& writer = withIds ? static_cast<WAbstractExportResourceWriter&>(tykid) : tyk;
            QVERIFY(writer.exportResource(first, &data));
            QList<WWordlistEntry> read;
            WTykResourceReader tykReader;
            WTykUuidResourceReader tykidReader;
            QVERIFY(withIds ? tykidReader.read(first, read) : tykReader.read(first, read));
            QCOMPARE(read.size(), 3);
            // Only the identifier form can bring the identifier back; entry 0 is "dog" with
            // priority 0, the one that was given it.
            if (withIds)
                QCOMPARE(read.first().uuid(), id);
            WResourceData again;
            fill(again, read);
            // The same writer object is used a second time, so anything it kept from the first
            // export would show as a difference.
            QVERIFY(writer.exportResource(second, &again));
            QCOMPARE(readAll(second), readAll(first));
        }
    }

    // The file is FF FF, a two-byte count, the records, then the locale with its own two-byte
    // length. Both numbers have the low byte first.
    void moxFilesAreWrittenByteForByte()
    {
        WResourceData data;
        QStringList parts = mainOnly("$(PelRes)/graphics/dog.svg");
        parts[5] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        fill(data, {entry("dogs", "c9", 0, {parts})});
        WMoxResourceWriter writer;
        // Has to be set before the export; a writer without a locale refuses to write.
        writer.locale = QStringLiteral("he");
        QVERIFY(writer.exportResource(path("he.mox"), &data));
        // The plural fills the fourth group between the bars, where an entry without it has a lone
        // "?". The concept code stands right before the "//" and the main picture comes last.
        const QByteArray line = QByteArray("dogs/\x80\r0\r\r\r\r?|?|???|") + "2\\qualifiers\\ppavix\\p\\plural.emf*2?\x02"
                                + "|???|?\rc9//2\\graphics\\dog.svg*2";
        QCOMPARE(readAll(path("he.mox")),
                 QByteArray("\xFF\xFF\x01\x00", 4) + moxRecord(line) + QByteArray("\x02\x00he", 4));
    }

    void moxRecordIsTheLineThePageLayoutProgramWrites()
    {
        // Every picture position filled, as the page-layout program's entry
        // writes its line for the same word.
        CWordlistEntry theirs;
        theirs.m_strWord = QStringLiteral("and/or");
        theirs.m_strAux1 = QStringLiteral("c4");
        theirs.m_nChoice = 3;
        theirs.m_strPicture = QStringLiteral("2\\graphics\\and.svg");
        WTykStore ours;
        ours.setField(0, theirs.m_strWord);
        ours.setField(1, theirs.m_strAux1);
        ours.setField(2, QStringLiteral("3"));
        ours.setField(3, theirs.m_strPicture);
        // Positions 1 to 7 go to fields 4 to 10, the same 3 + n rule as in the text formats.
        for (int k = 1; k <= 7; ++k) {
            const QString picture = QStringLiteral("2\\qualifiers\\q%1.emf").arg(k);
            theirs.SetQualifier(k, picture);
            ours.setField(3 + k, picture);
        }
        // Outside the range checked after reading back, which ends at field 10.
        ours.setField(13, QStringLiteral("4278190080"));
        QCOMPARE(WMoxResourceWriter::formRecord(ours), theirs.FormatMoxLine());
        // Read back, the word keeps its "/": it ends at the third "/" from
        // the end of the line, not at the first.
        WTykStore back;
        // The line is "and/or/", the middle part, then "c4//" and the picture. Counted from the
        // end, the first two "/" are the pair after "c4" and the third closes "and/or". This holds
        // because the picture paths use backslashes and add no "/" of their own.
        WMoxResourceReader::splitRecord(theirs.FormatMoxLine(), back);
        for (int f = 0; f <= 10; ++f)
            QCOMPARE(back.field(f), ours.field(f));
    }

    void moxReaderRefusesWhatIsNoMoxList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("empty");
        // A complete file with one record and the locale "English"; the rows below damage it in
        // one place each.
        const QByteArray one = QByteArray("\xFF\xFF\x01\x00", 4) + moxRecord("cat/\x80\r0\r\r\r\r?|?|???|?|???|?\r//2\\c.svg*2")
                               + QByteArray("\x07\x00", 2) + "English";
        QTest::newRow("one record") << one << true << 1 << false;
        QTest::newRow("starts FF FE") << QByteArray("\xFF\xFE\x01\x00", 4) + one.mid(4) << false << 0 << false;
        QTest::newRow("starts 00 00") << QByteArray(4, '\0') << false << 0 << false;
        // A count of zero is a valid, empty wordlist as long as the rest of the file can be read.
        QTest::newRow("no records, trailing text read") << QByteArray("\xFF\xFF\x00\x00\x02\x00he", 8) << true << 0
                                                        << true;
        // Twelve bytes are the header, the record's length and the first six bytes of its line, so
        // the file ends inside the record.
        QTest::newRow("ends before its records") << one.left(12) << false << 0 << false;
        // The count says five and one record follows. The locale after it has the same shape, a
        // length and a text, so it could pass for a second record; the read still has to fail, and
        // the entry already read is not handed over.
        QTest::newRow("count above the records") << QByteArray("\xFF\xFF\x05\x00", 4) + one.mid(4) << false << 0
                                                 << false;
        // Separators are not required for an entry, nor is a locale after the last record. The
        // literal is split because "a", "b" and "c" are hexadecimal digits and would otherwise be
        // taken into the "\x00" before them.
        QTest::newRow("record without separators")
            << QByteArray("\xFF\xFF\x01\x00\x03\x00" "abc", 9) << true << 1 << false;
    }

    void moxReaderRefusesWhatIsNoMoxList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, count);
        QFETCH(bool, empty);
        QVERIFY(writeAll(path("in.mox"), bytes));
        QList<WWordlistEntry> entries;
        WMoxResourceReader reader;
        QCOMPARE(reader.read(path("in.mox"), entries), ok);
        QCOMPARE(entries.size(), count);
        QCOMPARE(reader.readEmptyWordlist(), empty);
    }

    void moxRoundTripKeepsAllButTheExtraPicture()
    {
        WResourceData data;
        QStringList parts;
        // Part 0 is the main picture, 1 to 7 are the qualifier positions and 8 is the extra one,
        // for which the format has no place.
        for (int i = 0; i < 9; ++i)
            parts << QStringLiteral("$(PelRes)/graphics/p%1.svg").arg(i);
        fill(data, {entry("and/or", "c1", 0, {parts}), entry("and/or", "c2", 1, {mainOnly("$(PelRes)/graphics/x.emf*5")})});
        WMoxResourceWriter writer;
        writer.locale = QStringLiteral("English");
        QVERIFY(writer.exportResource(path("trip.mox"), &data));
        QList<WWordlistEntry> read;
        WMoxResourceReader reader;
        QVERIFY(reader.read(path("trip.mox"), read));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).word(), QStringLiteral("and/or"));
        QCOMPARE(read.at(0).conceptcode(), QStringLiteral("c1"));
        // Parts 0 to 7 return as "2\graphics\p0.svg" to "2\graphics\p7.svg"; part 8 returns empty.
        QStringList expected;
        for (int i = 0; i < 8; ++i)
            expected << QStringLiteral("2\\graphics\\p%1.svg").arg(i);
        expected << QString();
        QCOMPARE(partsOf(read.at(0)), expected);
        QCOMPARE(read.at(1).priority(), 1);
        // "*" and what follows it in a main picture become "*2" on the way
        // out and nothing on the way in.
        QCOMPARE(partsOf(read.at(1)).first(), QStringLiteral("2\\graphics\\x.emf"));
        QByteArray bytes = readAll(path("trip.mox"));
        // Starts after the four header bytes. Where a "/" is followed by a byte of 0x80 or more,
        // that byte must be 0x80 itself. The uchar cast matters: where char is signed, such bytes
        // are negative and the comparison would never hold.
        for (int i = 4; i < bytes.size(); ++i)
            if (bytes.at(i) == '/' && i + 1 < bytes.size() && uchar(bytes.at(i + 1)) >= 0x80) {
                QCOMPARE(uchar(bytes.at(i + 1)), uchar(0x80));
            }
    }

    // Both refusals have to come before the target is touched: the file already there must keep
    // its bytes.
    void moxWriterRefusesWhatItCannotWrite()
    {
        const QByteArray old("old file");
        QVERIFY(writeAll(path("keep.mox"), old));
        WResourceData data;
        fill(data, {entry("cat", "", 0, {mainOnly("")})});
        WMoxResourceWriter noLocale;
        QVERIFY(!noLocale.exportResource(path("keep.mox"), &data));
        QCOMPARE(readAll(path("keep.mox")), old);

        // The count is 16 bits: a longer list is refused whole, not cut short.
        WResourceData big;
        WResourceData::EntryMap map;
        // One more than the largest 16-bit number, 65535; cut to 16 bits the count would be 0 and
        // the file would pass for an empty list.
        for (int i = 0; i < 65536; ++i) {
            const QString w = QStringLiteral("w%1").arg(i);
            map.insert(WResourceDataKey(w), qMakePair(w, entry(w, "", 0, {mainOnly("")})));
        }
        big.setContents(QUuid(), map, {});
        WMoxResourceWriter writer;
        writer.locale = QStringLiteral("English");
        QVERIFY(!writer.exportResource(path("keep.mox"), &big));
        // The message has to name the limit, so that the user learns how long a list may be.
        QVERIFY(writer.lastError().contains(QLatin1String("65535")));
        QCOMPARE(readAll(path("keep.mox")), old);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file is included after it; without
// that the class has no meta-object and does not link.
PARLANCE_TEST(tst_LegacyFormats)
#include "tst_LegacyFormats.moc"

/*
 * Checks that wordlist entries survive being written and read back, and that picture links in them
 * are embedded or left alone by fixed rules. initTestCase() lays out picture folders in a
 * temporary directory and points the static folder overrides of WWordlistEntry at them; the
 * text-line and embedding tests depend on those files. An embedded picture moves into the entry's
 * custom graphics, and the symbol then names it by uuid instead of by path. The remaining tests
 * build their data in memory and cover ordering, attachment XML, type codes and pixmaps.
 */
#include "WTestRegistry.h"
#include "WLexiconFixture.h"
#include "WGenericDiskBasedHash.h"
#include "WWordlistEntry.h"

#include <QBuffer>
#include <QDataStream>
#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Wordlist entries and their pictures: stream form, text-line form, embedding
// of picture files and the XML form of an attachment.
class tst_WordlistEntry : public QObject
{
    Q_OBJECT
private:
    // Holds the pictures and the compiled wordlist, and removes them from disk when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Ends in a slash because callers append the relative file name directly.
    QString folder(const QString& name) const { return m_dir.filePath(name) + QLatin1Char('/'); }

    // Creates the parent folders first, since QImage::save() does not. A failing QVERIFY leaves
    // just this helper: the test is marked as failed, but the calling function carries on.
    static void writeImage(const QString& path, int w, int h, const char* format)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(image.save(path, format));
    }

private slots:
    // Runs once before the test slots. The folders stand for the numbered roots used in the links:
    // root 3 is looked up in mypics1 and then in fnk2, root 5 in resources. The file only.png
    // exists in fnk2 alone, so finding it proves the second lookup.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir().mkpath(folder("mypics1"));
        QDir().mkpath(folder("resources"));
        QDir().mkpath(folder("fnk2"));
        WWordlistEntry::setPictureFolderOverride(WDir::LegacyPellixMyPics1, folder("mypics1"));
        WWordlistEntry::setPictureFolderOverride(WDir::LegacyFNK2MyPics1, folder("fnk2"));
        WWordlistEntry::setPictureFolderOverride(WDir::PelResources, folder("resources"));
        writeImage(folder("mypics1") + "pet/dog.png", 40, 30, "PNG");
        writeImage(folder("fnk2") + "only.png", 10, 10, "PNG");
        writeImage(folder("resources") + "wide.png", 1600, 600, "PNG");
        // Qt writes no GIF: a 1 x 1 picture made by hand.
        QFile gif(folder("resources") + "anim.gif");
        QVERIFY(gif.open(QIODevice::WriteOnly));
        gif.write(QByteArray::fromHex("4749463839610100010080000000ff000000002c00000000010001000002024401003b"));
        gif.close();
        QFile svg(folder("resources") + "shape.svg");
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
        svg.close();
        // Has a known extension but no picture inside, so the failure has to come from decoding
        // and not from a missing file.
        QFile broken(folder("resources") + "broken.png");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // A valid picture one level above the three folders. Links that reach for it must stay
        // links although the file exists and could be read.
        writeImage(m_dir.filePath("outside.png"), 5, 5, "PNG");
    }
    // The overrides are static and outlive this object, while the folders they name vanish with
    // m_dir, so they must not stay set for other tests.
    void cleanupTestCase()
    {
        for (auto id : { WDir::LegacyPellixMyPics1, WDir::LegacyFNK2MyPics1, WDir::PelResources })
            WWordlistEntry::setPictureFolderOverride(id, QString());
    }

    void streamRoundTrip()
    {
        WWordlistEntry entry = WLexiconFixture::entry("Dog", "a\\b.emf", 4, WConcept::Bliss);
        entry.setConceptcode("N:dog");
        WCmlSymbol second;
        second.setTopright("t.emf");
        entry.addSymbol(second);
        entry.addCustomGraphic(WWordlistGraphicAttachment(QByteArray("\x89PNG", 4), WWordlistGraphicAttachment::GIF));
        QByteArray bytes;
        {
            // The inner block ends the writing stream before the bytes are read back.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << entry;
        }
        WWordlistEntry read;
        QDataStream in(bytes);
        in >> read;
        QVERIFY(read == entry);
        QCOMPARE(read.symbols().at(0).symset(), WConcept::Bliss);
        // The attachment's type is four little-endian bytes just before its data.
        const int typeAt = int(bytes.size()) - 4 - 4 - 4;
        // Counted from the end, the three fours are the four data bytes, the length QDataStream
        // puts before a QByteArray, and the type itself. This works because the attachment is the
        // last thing in the stream. GIF has the value 2, low byte first, although QDataStream
        // writes integers high byte first by default.
        QCOMPARE(bytes.mid(typeAt, 4), QByteArray("\x02\x00\x00\x00", 4));
    }

    void compiledWordlistRoundTrip()
    {
        // A compiled wordlist keeps each entry's stream form under its word.
        QList<WWordlistEntry> entries;
        // The current list size is passed as the third argument, so the two "dog" entries get 0
        // and 2 and can be told apart when they are read back.
        for (const char* word : { "dog", "cat", "dog", "Dog", "bird" })
            entries.append(WLexiconFixture::entry(word, QStringLiteral("%1.emf").arg(word), int(entries.size())));
        entries[1].addCustomGraphic(WWordlistGraphicAttachment(QByteArray("GIF89a"), WWordlistGraphicAttachment::GIF));
        const QString file = m_dir.filePath("list.tykf");
        WGenericDiskBasedHash writer(file);
        // Order matters: prepare, add the records, finalize, and then open the file with a second
        // object, so that the data is known to come from disk.
        writer.prepareForWriting();
        for (const WWordlistEntry& e : entries) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << e;
            writer.addRecord(e.word(), bytes);
        }
        QVERIFY(writer.finalizeWrite());

        WGenericDiskBasedHash reader(file);
        QVERIFY(reader.open());
        QList<QByteArray> records;
        // Two and not three: the lookup is case-sensitive, so "Dog" is another key. The
        // comparisons below also require records of one word to come back in the order they were
        // added.
        QCOMPARE(reader.findRecords("dog", records), 2);
        QList<WWordlistEntry> dogs;
        for (const QByteArray& bytes : records) {
            QDataStream in(bytes);
            WWordlistEntry e;
            in >> e;
            QCOMPARE(in.status(), QDataStream::Ok);
            dogs.append(e);
        }
        QVERIFY(dogs.at(0) == entries.at(0));
        QVERIFY(dogs.at(1) == entries.at(2));
        // Emptied so that the first record can only come from the next search.
        records.clear();
        reader.findRecords("cat", records);
        // value(0) gives an empty array if nothing was found, so a failed search shows up as a
        // failed comparison instead of an out-of-range access.
        QDataStream in(records.value(0));
        WWordlistEntry cat;
        in >> cat;
        QVERIFY(cat == entries.at(1));
        QCOMPARE(cat.customGraphics().size(), 1);
    }

    void truncatedStream()
    {
        WWordlistEntry entry = WLexiconFixture::entry("w", "1.emf");
        entry.addSymbol(WCmlSymbol());
        entry.addSymbol(WCmlSymbol());
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << entry;
        }
        // Cut right after the first of the three symbols.
        QByteArray oneSymbol;
        {
            QDataStream out(&oneSymbol, QIODevice::WriteOnly);
            // Serves as a ruler: with the same word, symbol and uuid, its stream matches the start
            // of the longer one up to the end of the first symbol. The last four bytes come after
            // that symbol, hence the minus 4 below.
            WWordlistEntry single = WLexiconFixture::entry("w", "1.emf");
            single.setUuid(entry.uuid());
            out << single;
        }
        const QByteArray cut = bytes.left(oneSymbol.size() - 4);
        WWordlistEntry read;
        QDataStream in(cut);
        in >> read;
        // The symbol that arrived whole is kept, and the two that were cut off are not replaced by
        // empty ones.
        QCOMPARE(read.symbols().size(), 1);
        QVERIFY(read.customGraphics().isEmpty());
        // Any cut reads without crashing.
        for (int n = 0; n < bytes.size(); ++n) {
            // A fresh entry for each length from 0, an empty stream, to one byte short of the
            // whole. No values are compared here.
            WWordlistEntry partial;
            QDataStream s(bytes.left(n));
            s >> partial;
        }
    }

    // A line holds word, concept code, priority and then nine picture fields, twelve in all,
    // separated by bars. With eleven fields the line counts as a bare word: the priority 3 is
    // dropped and no symbol is made. With twelve, a symbol is made even if the picture fields are
    // empty.
    void textLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("symbols");
        QTest::addColumn<QString>("main");
        QTest::addColumn<int>("pictures");
        QTest::newRow("word only") << "Dog" << false << "Dog" << 0 << 0 << "" << 0;
        QTest::newRow("eleven fields") << "dog|c|3|a|b|c|d|e|f|g|h" << false << "dog" << 0 << 0 << "" << 0;
        QTest::newRow("empty pictures") << "dog|c|3|||||||||" << false << "dog" << 3 << 1 << "" << 0;
        QTest::newRow("priority not a number") << "dog|c|x|2\\a.emf||||||||" << false << "dog" << 0 << 1
                                               << "2\\a.emf" << 0;
        QTest::newRow("braces stay") << "dog|c|1|{1234}||||||||" << true << "dog" << 1 << 1 << "{1234}" << 0;
        QTest::newRow("roots 1, 2, 7 stay links") << "dog|c|1|7\\x.png||||||||" << true << "dog" << 1 << 1
                                                  << "7\\x.png" << 0;
        QTest::newRow("root 3 without embed stays") << "dog|c|1|3\\pet\\dog.png||||||||" << false << "dog" << 1 << 1
                                                    << "3\\pet\\dog.png" << 1 * 0;
        // The expected "{" is a marker, not literal text: textLine() replaces it with the uuid of
        // the entry's first attachment.
        QTest::newRow("root 3 with embed") << "dog|c|1|3\\pet\\dog.png||||||||" << true << "dog" << 1 << 1 << "{"
                                           << 1;
        QTest::newRow("root 3 found in the second folder") << "dog|c|1|3\\only.png||||||||" << true << "dog" << 1 << 1
                                                           << "{" << 1;
        // Root 5 is embedded even with the flag off, while root 3 in the row above needs the flag.
        QTest::newRow("root 5 embedded without embed") << "dog|c|1|5\\wide.png||||||||" << false << "dog" << 1 << 1
                                                       << "{" << 1;
        QTest::newRow("unknown extension stays") << "dog|c|1|5\\notes.txt||||||||" << true << "dog" << 1 << 1
                                                 << "5\\notes.txt" << 0;
        QTest::newRow("unreadable picture stays a link") << "dog|c|1|5\\broken.png||||||||" << true << "dog" << 1
                                                         << 1 << "5\\broken.png" << 0;
        QTest::newRow("missing picture stays a link") << "dog|c|1|5\\gone.png||||||||" << true << "dog" << 1 << 1
                                                      << "5\\gone.png" << 0;
        QTest::newRow("climbing out is refused") << "dog|c|1|5\\..\\outside.png||||||||" << true << "dog" << 1 << 1
                                                 << "5\\..\\outside.png" << 0;
        // The whole path follows the root number here. The link must come through unchanged, just
        // as in the other refused cases.
        QTest::newRow("absolute is refused") << "dog|c|1|5\\" + m_dir.filePath("outside.png") + "||||||||" << true
                                             << "dog" << 1 << 1 << "5\\" + m_dir.filePath("outside.png") << 0;
        // A path without a leading root number is dropped, so the main picture is empty, but the
        // symbol itself is still created.
        QTest::newRow("not numbered") << "dog|c|1|pictures\\a.png||||||||" << true << "dog" << 1 << 1 << "" << 0;
        // 2\e.png is the twelfth field; the two after it must neither fail the line nor change the
        // result.
        QTest::newRow("extra fields ignored") << "dog|c|1|2\\a.png||||||||2\\e.png|junk|more" << true << "dog" << 1
                                              << 1 << "2\\a.png" << 0;
    }
    void textLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, embed);
        QFETCH(QString, word);
        QFETCH(int, priority);
        QFETCH(int, symbols);
        QFETCH(QString, main);
        QFETCH(int, pictures);
        const WWordlistEntry entry = WWordlistEntry::fromTykString(line, embed);
        QCOMPARE(entry.word(), word);
        QCOMPARE(entry.priority(), priority);
        QCOMPARE(entry.symbols().size(), symbols);
        QCOMPARE(entry.customGraphics().size(), pictures);
        // Rows that expect no symbol stop here, since at(0) needs a non-empty list.
        if (symbols) {
            const WCmlSymbol symbol = entry.symbols().at(0);
            // The line has no field for the symbol set, so User is what the parser gives.
            QCOMPARE(symbol.symset(), WConcept::User);
            // first() needs an attachment: the rows with this marker expect one, and the size
            // check above has already returned if it is absent.
            if (main == QLatin1String("{"))
                QCOMPARE(symbol.main(), entry.customGraphics().first().uuid().toString());
            else
                QCOMPARE(symbol.main(), main);
        }
    }

    void embeddedPictures()
    {
        const WWordlistEntry wide = WWordlistEntry::fromTykString("w|c|0|5\\wide.png||||||||", true);
        QCOMPARE(wide.customGraphics().size(), 1);
        QCOMPARE(wide.customGraphics().first().type(), WWordlistGraphicAttachment::PNG);
        // The 1600 x 600 source is stored at half size in both directions, so large pictures are
        // scaled down with their proportions kept.
        QCOMPARE(wide.customGraphics().first().pixmap().size(), QSize(800, 300));

        const WWordlistEntry gif = WWordlistEntry::fromTykString("w|c|0|5\\anim.gif||||||||", true);
        // An embedded GIF is stored as JPEG, so the type no longer matches the extension of the
        // source file.
        QCOMPARE(gif.customGraphics().first().type(), WWordlistGraphicAttachment::JPEG);
        QVERIFY(!gif.customGraphics().first().pixmap().isNull());

        const WWordlistEntry svg = WWordlistEntry::fromTykString("w|c|0|5\\shape.svg||||||||", true);
        QCOMPARE(svg.customGraphics().first().type(), WWordlistGraphicAttachment::SVG);
        // SVG is kept as its source text and is not rendered to pixels.
        QVERIFY(svg.customGraphics().first().data().startsWith("<svg"));

        // The new-style marker form is converted to its numbered root first.
        WWordlistEntry linked = WLexiconFixture::entry("w", "3\\pet\\dog.png");
        linked.convertSoftLinksTYKToTYKFFormat();
        // Converting an existing entry must end in the same state as parsing with embedding on:
        // the picture in the custom graphics and its uuid in the symbol.
        QCOMPARE(linked.customGraphics().size(), 1);
        QCOMPARE(linked.symbols().at(0).main(), linked.customGraphics().first().uuid().toString());
    }

    void comparisons()
    {
        WWordlistEntry a = WLexiconFixture::entry("dog", "x.emf", 1);
        WWordlistEntry b = WLexiconFixture::entry("dog", "x.emf", 5);
        QVERIFY(a < b && b > a && !(b < a));
        QVERIFY(a.hasEqualWordAndSymbolFile(b));
        // Sharing word and picture is enough for hasEqualWordAndSymbolFile() but not for
        // operator==, so the two cannot be swapped for each other.
        QVERIFY(a != b);
        WWordlistEntry c = WLexiconFixture::entry("Dog", "x.emf", 1);
        QVERIFY(!a.hasEqualWordAndSymbolFile(c));
        QVERIFY(c < a); // code-unit order: upper case first
        // This constructor lower-cases the word, unlike the fixture, whose "Dog" above kept its
        // capital.
        const WWordlistEntry lowered("DoG", "", WCmlChildObjectList<WCmlSymbol>(), 0, QUuid());
        QCOMPARE(lowered.word(), QStringLiteral("dog"));
        WWordlistEntry copy(a);
        QVERIFY(copy == a);
        // Even a default-constructed attachment counts in the comparison.
        copy.addCustomGraphic(WWordlistGraphicAttachment());
        QVERIFY(copy != a);
    }

    void attachmentXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        // Type names are matched without regard to case, and line breaks inside the base64 text
        // are skipped: aGVs gives "hel" and bG8= gives "lo".
        QTest::newRow("complete") << "<a><type>IMAGE/JPG</type><uuid>{11111111-2222-3333-4444-555555555555}</uuid>"
                                     "<data>aGVs\nbG8=</data></a>"
                                  << true << 1 << QByteArray("hello");
        // An empty data element is accepted and gives empty data; leaving the element out
        // altogether, as in the last row, is a failure.
        QTest::newRow("registered svg type")
            << "<a><type>image/svg+xml</type><uuid>{11111111-2222-3333-4444-555555555555}</uuid><data/></a>" << true
            << 3 << QByteArray();
        QTest::newRow("later child wins")
            << "<a><type>image/gif</type><type>image/png</type><uuid>{11111111-2222-3333-4444-555555555555}</uuid>"
               "<data>eA==</data></a>"
            << true << 0 << QByteArray("x");
        // Reading fails, yet the type has already been set to 2 (GIF), so a failed fromXml() can
        // leave the attachment partly changed.
        QTest::newRow("no data") << "<a><type>image/gif</type><uuid>{11111111-2222-3333-4444-555555555555}</uuid></a>"
                                 << false << 2 << QByteArray();
    }
    void attachmentXml()
    {
        QFETCH(QString, xml);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        WWordlistGraphicAttachment a;
        QCOMPARE(a.fromXml(doc.documentElement()), ok);
        QCOMPARE(int(a.type()), type);
        QCOMPARE(a.data(), data);
        // The uuid is set on success and stays null on failure, even though the failing row
        // supplies one.
        QCOMPARE(a.uuid().isNull(), !ok);
    }

    void attachmentXmlRoundTrip()
    {
        WWordlistGraphicAttachment a(QByteArray("<svg/>"), WWordlistGraphicAttachment::SVG);
        QDomDocument doc;
        QDomElement root = doc.createElement("attachment");
        doc.appendChild(root);
        QVERIFY(a.toXml(root));
        // The written name differs from the registered image/svg+xml; the reader accepts both,
        // which keeps either form loadable.
        QCOMPARE(root.firstChildElement("type").text(), QStringLiteral("image/xml+svg"));
        QVERIFY(!root.firstChildElement("data").text().contains('\n'));
        WWordlistGraphicAttachment b;
        QVERIFY(b.fromXml(root));
        QVERIFY(b == a);
    }

    void mimeAndSoapCodes()
    {
        QCOMPARE(WWordlistGraphicAttachment::typeFromMimetype("text/xml-svg"), WWordlistGraphicAttachment::SVG);
        // An unknown type falls back to PNG, both for names here and for numeric codes below,
        // rather than reporting an error.
        QCOMPARE(WWordlistGraphicAttachment::typeFromMimetype("image/tiff"), WWordlistGraphicAttachment::PNG);
        QCOMPARE(WWordlistGraphicAttachment::typeToMimetype(WWordlistGraphicAttachment::Type(9)),
                 QStringLiteral("image/png"));
        // Covers the four types 0 to 3 (PNG, JPEG, GIF, SVG) and sends each through both encodings
        // and back.
        for (int t = 0; t < 4; ++t) {
            const auto type = WWordlistGraphicAttachment::Type(t);
            QCOMPARE(WWordlistGraphicAttachment::typeFromGSoap(WWordlistGraphicAttachment::typeToGSoap(type)), type);
            QCOMPARE(WWordlistGraphicAttachment::typeFromMimetype(WWordlistGraphicAttachment::typeToMimetype(type)),
                     type);
        }
        QCOMPARE(WWordlistGraphicAttachment::typeFromGSoap(17), WWordlistGraphicAttachment::PNG);
    }

    void pixmaps()
    {
        // QPixmap needs a running QGuiApplication, so this test cannot run under a plain
        // QCoreApplication.
        QPixmap pixmap(8, 6);
        pixmap.fill(Qt::blue);
        WWordlistGraphicAttachment a;
        QVERIFY(a.setPixmap(pixmap, WWordlistGraphicAttachment::GIF));
        // Asking for GIF succeeds but stores JPEG, the same substitution as when a GIF file is
        // embedded.
        QCOMPARE(a.type(), WWordlistGraphicAttachment::JPEG);
        QCOMPARE(a.pixmap().size(), QSize(8, 6));
        // A pixmap cannot be turned into SVG; the refused call must leave the earlier content's
        // type as it was.
        QVERIFY(!a.setPixmap(pixmap, WWordlistGraphicAttachment::SVG));
        QCOMPARE(a.type(), WWordlistGraphicAttachment::JPEG);
        QVERIFY(a.picture().isNull());
        WWordlistGraphicAttachment svg(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                                  "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>"),
                                       WWordlistGraphicAttachment::SVG);
        // The two getters exclude each other: SVG answers through picture() and gives a null
        // pixmap, raster types the reverse.
        QVERIFY(svg.pixmap().isNull());
        QCOMPARE(svg.picture().boundingRect(), QRect(0, 0, 4, 4));
    }
};

PARLANCE_TEST(tst_WordlistEntry)
#include "tst_WordlistEntry.moc"

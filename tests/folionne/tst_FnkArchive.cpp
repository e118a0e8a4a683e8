// The .fnk archive: primitive forms, object tags, a whole document against
// bytes built by hand from the format's tables, the round trip, damaged and
// hostile files.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CArchive.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGuide.h"
#include "CInstructions.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <limits>

namespace {

// Compares the shared length first, so the offset of a wrong byte is reported even when the sizes
// differ too. An empty result means the arrays are equal, and the tests check it with isEmpty().
// The excerpts are 24 bytes long and begin 8 bytes before the difference, or at byte 0 when it
// lies nearer to the start than that.
QString fnkFirstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The uchar casts keep bytes of 0x80 and above from being printed as negative numbers,
        // which in hexadecimal would come out as a long run of f digits.
        if (a.at(i) != b.at(i))
            return QStringLiteral("first difference at byte %1: %2 against %3; got ...%4 expected ...%5")
                .arg(i)
                .arg(uchar(a.at(i)), 2, 16, QLatin1Char('0'))
                .arg(uchar(b.at(i)), 2, 16, QLatin1Char('0'))
                .arg(QString::fromLatin1(a.mid(qMax<qsizetype>(0, i - 8), 24).toHex(' ')))
                .arg(QString::fromLatin1(b.mid(qMax<qsizetype>(0, i - 8), 24).toHex(' ')));
    }
    // Reached when one array is the beginning of the other, so the sizes alone tell where they
    // part.
    if (a.size() != b.size())
        return QStringLiteral("sizes differ: %1 against %2").arg(a.size()).arg(b.size());
    return QString();
}

// The pieces of the test document that the expected bytes need.
struct FnkSample {
    // Path as writeFile returned it. The carried record stores the whole source path, so the
    // expected bytes depend on where the fixture put the file.
    QString carriedPath;
    QByteArray carriedBytes;
    // Folder of the rotated pictures without a final slash; the expected record adds
    // "/0rotated.png" to it.
    QString rotatedFolder;
    QByteArray rotatedBytes;
};

// Height and face are fixed because fnkFontEntry writes the same 480 and "Arial" as literals; a
// change here needs the same change there.
CLogFont fnkFont(int weight, int italic, int underline, int charset)
{
    CLogFont f;
    f.lfHeight = 480;
    f.lfWeight = weight;
    f.lfItalic = quint8(italic);
    f.lfUnderline = quint8(underline);
    f.lfCharSet = quint8(charset);
    f.lfFaceName = QStringLiteral("Arial");
    // The font entry in the file has no field for either precision. These are the values a font
    // has after a read, as fontEntryPacking checks, so the sample starts with the fonts a reader
    // would give it.
    f.lfOutPrecision = 7;
    f.lfClipPrecision = 32;
    return f;
}

// A document with a frame, a paragraph, a word with two runs, a picture of
// a resource folder, a carried picture, a guide and a rotated picture.
CSymCoreDoc* fnkBuildDocument(WFolionneFixture& fx, FnkSample& sample)
{
    // The caller owns the returned document. Almost every number set below comes back as a literal
    // in fnkExpected, so the two functions have to be changed together.
    auto* doc = new CSymCoreDoc;
    doc->m_nLeftMargin = doc->m_nTopMargin = doc->m_nRightMargin = doc->m_nBottomMargin = 720;
    doc->m_nMinMargin = 400;
    doc->m_nPrnTopOffset = doc->m_nPrnRightOffset = doc->m_nPrnBottomOffset = 400;
    // The sizes agree with each other in twips, 1440 to the inch: 8.25 inches are 11880 and 11.65
    // inches are 16776. Less two margins of 720 that leaves 10440 by 15336.
    doc->m_nPrintableWidth = 10440;
    doc->m_nPrintableHeight = 15336;
    doc->m_nPaperWidth = 11880;
    doc->m_nPaperHeight = 16776;
    doc->m_nDocHeight = 16776;
    doc->m_nContentWidth = 10440;
    doc->m_nPageHeight = 15336;
    doc->m_nLayoutWidth = 11880;
    doc->m_nLayoutHeight = 16776;
    doc->m_dPaperWidthInches = 8.25;
    doc->m_dPaperHeightInches = 11.65;
    doc->m_bShowPlurals = 1;
    doc->m_bShowTense = 1;
    doc->m_bTextOnTop = 0;
    // The skin tone belongs to the application and not to the document. Setting it on each build
    // keeps a value left by an earlier test out of the result.
    CAppContext::app().skinTone = 3;

    auto* main = new CSubDocument;
    main->SetDocument(doc);
    main->SetWidth(10440);
    main->SetHeight(16776);
    main->SetOrigin(CPoint{720, 720});
    main->SetDefaultGraphicSize(1440);
    main->SetDefaultGraphicColour(0);
    main->SetFitPictures(-1);
    doc->m_pMainSubDoc = main;

    auto* frame = new CFrame;
    frame->SetHeight(3000);
    frame->SetWidth(5000);
    frame->SetReferenceHeight(3000);
    frame->SetReferenceWidth(5000);
    frame->SetCornerRadius(100);
    // Four different values make the order on disk visible: sides 2 and 3 are written the other
    // way round, as 11, 12, 14, 13. Equal values would hide a mix-up.
    frame->SetSideValue(0, 11);
    frame->SetSideValue(1, 12);
    frame->SetSideValue(2, 13);
    frame->SetSideValue(3, 14);
    frame->SetLeft(1000);
    frame->SetTop(2000);
    frame->SetPage(1);
    frame->SetFlippedHorizontally(1);
    frame->SetContentLocked(1);
    frame->SetDefaultSizeChoice(1);
    frame->SetVerticalAlignment(2);
    frame->SetRotated(1);
    frame->SetRotatedWidth(5830);
    frame->SetRotatedHeight(4330);
    // The fourth decimal is there to tell truncation from rounding: the file must hold 12345,
    // where rounding would give 12346.
    frame->SetRotation(12.3456);
    // A bare name, looked for in the document's rotated folder. The file itself is written near
    // the end of this function and has to exist before ToBytes can pack it.
    frame->SetRotatedFile(QStringLiteral("0rotated.png"));
    frame->SetParent(main);
    main->AppendFrame(frame);

    auto* content = new CSubDocument;
    // The content hangs on its frame, while the main subdocument is tied to the document directly.
    // Both are written in place, without an object tag.
    content->SetOwnerFrame(frame);
    content->SetFixedSize(1);
    // The content is the frame less 231 on each side: 5000 - 462 = 4538 and 3000 - 462 = 2538,
    // with its origin at 231, 231.
    content->SetWidth(4538);
    content->SetHeight(2538);
    content->SetOrigin(CPoint{231, 231});
    content->SetDefaultGraphicSize(907);
    content->SetDefaultGraphicColour(0);
    content->SetFitPictures(0);
    frame->SetContent(content);

    auto* para = new CParagraph;
    para->SetOwner(content);
    para->SetWidth(4000);
    para->SetBottom(1500);
    para->SetPictureMode(1);
    para->SetAlignment(1);
    para->SetIndentLevel(2);
    content->AppendParagraph(para);

    auto* word = new CPicsWord;
    word->SetParagraph(para);
    word->SetBox(CRect(0, 0, 2000, 1500));
    word->SetTextMetrics(300, 240);
    word->SetGraphicSizeValue(1440);
    // The empty second choice counts as a choice and must appear in the file as an empty string;
    // emptyChoiceKeepsItsPlace tests the same rule on a word alone.
    word->SetPictureChoices({CWordText(QStringLiteral("2\\graphics\\a\\apple.wmf")), CWordText(QString())});
    para->AppendWord(word);

    auto* apple = new CGraphic;
    apple->m_pWord = word;
    apple->m_rect.SetRect(0, 0, 1440, 1440);
    apple->m_strPath = QStringLiteral("2\\graphics\\a\\apple.wmf");
    // One colour pair. It is written as a count of 1 followed by the two colours, while the second
    // picture, which has no pair, writes a count of 0.
    apple->m_colourMap.append({0x0000FF, 0x00FF00});
    apple->m_nColourMode = 2;
    apple->m_nSkinTone = 3;
    word->AppendGraphic(apple);

    sample.carriedBytes = WFolionneFixture::png(4, 3, 0x336699);
    sample.carriedPath = fx.writeFile(QStringLiteral("pics/dog.png"), sample.carriedBytes);
    // Without this call the save would leave the picture's path in the graphic and pack no bytes,
    // as onlyPlacedPicturesAreCarried shows.
    doc->RegisterPlacedPicture(sample.carriedPath);
    auto* dog = new CGraphic;
    dog->m_pWord = word;
    dog->m_rect.SetRect(1490, 0, 2930, 1440);
    dog->m_nPosition = 4;
    // In memory the graphic holds the real path. The save writes "ref0\dog.png" in its place and
    // keeps the real path in the carried record at the end of the file.
    dog->m_strPath = sample.carriedPath;
    word->AppendGraphic(dog);

    // AddTextRun makes the run but does not list it; the AppendRun calls below do that. The
    // expected bytes hold a list of two runs. The two fonts differ, and so give two entries in the
    // font table.
    CText* ho = word->AddTextRun(fnkFont(700, 0, 0, 0), 0x0000FF, 0);
    // Together the runs read "Hola ". When aWordsPictureIsRememberedOnce saves this word, its
    // wordlist entry is "hola", in small letters and without the space.
    ho->m_strText = QStringLiteral("Ho");
    ho->m_rect.SetRect(0, 0, 600, 300);
    CText* la = word->AddTextRun(fnkFont(400, 1, 1, 1), 0, 1);
    la->m_strText = QStringLiteral("la ");
    la->m_rect.SetRect(600, 0, 1100, 300);
    word->AppendRun(ho);
    word->AppendRun(la);

    auto* guide = new CGuide;
    guide->m_nX = 1500;
    guide->m_rcHit.SetRect(10, 0, 20, 1000);
    guide->m_nOrientation = 1;
    guide->m_nPageA = -1;
    guide->m_nPageB = -1;
    guide->m_bAtRuler = 0;
    guide->m_nGuideValue = 1;
    doc->m_guides.append(guide);

    CWordlistEntry entry;
    entry.m_strWord = QStringLiteral("gato");
    // The "*2" at the end does not reach the file: the expected line ends the picture field right
    // after "cat.wmf".
    entry.m_strPicture = QStringLiteral("2\\graphics\\a\\cat.wmf*2");
    // Colours hold red in the lowest byte, so 0xFF is pure red and stands in the wordlist line as
    // "ff0000", red first.
    entry.m_crColour = 0xFF;
    doc->m_pDocWordlist->Add(entry);

    // The record begins with the kind given to the constructor, followed by the values, so this
    // one starts 1, 1 and goes on with zeros.
    auto* setting = new CInstructions(1);
    setting->m_nValues[0] = 1;
    doc->m_settings.append(setting);

    sample.rotatedFolder = fx.root() + QStringLiteral("/rotated");
    // A save takes the rotated pictures from this folder. Tests that want none point it at a
    // folder "none" that they never create.
    doc->m_strRotatedFolder = sample.rotatedFolder;
    sample.rotatedBytes = WFolionneFixture::png(5, 5, 0xFF0000);
    fx.writeFile(QStringLiteral("rotated/0rotated.png"), sample.rotatedBytes);
    // Not a name the frame export makes: never carried.
    fx.writeFile(QStringLiteral("rotated/notes.png"), WFolionneFixture::png(1, 1, 0));
    return doc;
}

// One entry of the font table: four 32-bit numbers, two single bytes and the face name. The last
// byte packs two fields, italic in the low four bits and the character set in the high four.
void fnkFontEntry(WBytes& b, int colour, int shadow, int weight, int underline, int packed)
{
    b.ints({colour, shadow, 480, weight}).u8(underline).u8(packed).str(QStringLiteral("Arial"));
}

// The parameters are the values in which the two sample runs differ; top 0 and bottom 300 are the
// same for both. fontIndex counts from 0 into the font table at the start of the file, so a run
// names its font instead of repeating it.
void fnkRun(WBytes& b, const QString& text, int left, int right, int colour, int fontIndex, int shadow)
{
    b.rect(left, 0, right, 300).str(text).str(QString()).ints({0, 0, colour, 0, 0}).str(QString());
    b.ints({0, fontIndex, shadow}).zeros(12).emptyStrings(8);
}

// The document's bytes, field by field as the format's tables list them.
QByteArray fnkExpected(const FnkSample& s)
{
    // The order of these calls is the order of the bytes. The format has no offsets and no field
    // names, so a single number too many or too few shifts whatever follows it.
    WBytes b;
    b.ints({720, 720, 720, 720, 400, 400, 400, 400, 10440, 15336, 11880, 16776, 16776, 10440, 15336});
    b.i32(11880 + 65536 * 16776); // layout size: width + 65536 x height
    // The second 1 is the page count, the 19th number of the record, which
    // pageHeightBeyondCoordinates overwrites by its position.
    b.ints({9, 1, 1, 1, 0, 0});
    b.dbl(8.25).dbl(11.65);
    // The table stands before the text that uses it, so a save has to collect the fonts of all
    // runs before it writes the first subdocument. The entries follow the order of the runs, "Ho"
    // and then "la ".
    b.i32(2);                                   // font entries
    fnkFontEntry(b, 0x0000FF, 0, 700, 0, 0x00); // italic 0 + 16 x character set 0
    fnkFontEntry(b, 0, 1, 400, 1, 0x11);        // italic 1 + 16 x character set 1
    // The main subdocument, in place.
    b.ints({0, 10440, 16776, 720, 720, 0, 1440, 0, -1, 0}).zeros(12).emptyStrings(8).emptyRects(2);
    b.u16(0);                                   // no paragraphs
    // Classes and objects draw their numbers from one counter that starts at 1. A class named for
    // the first time takes a number and its object takes the next: CFrame 1 and 2, CParagraph 3
    // and 4, CPicsWord 5 and 6. A later object of a known class takes one number. The
    // subdocuments, written in place, take none.
    b.u16(1).newClass("CFrame");                // class 1, the frame object 2
    b.ints({3000, 5000, 3000, 5000, 0xFFFFFF, 0x00C8FF, 1, 100, 1, 11, 12, 14, 13, 200, 1000, 2000});
    b.ints({0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 1, 0, 2, 0, 0, 0, 1, 2, 0});
    b.str(QString());                           // no callout picture
    b.ints({1, 0, 0, 0, 0, 1, 5830, 4330, 0, 0, 0, 0, 0, 0});
    // Nine numbers after the group of 14 comes the rotation. rotationFixedPoint works out its byte
    // offset from these same groups, so a field added before it changes that test too.
    b.zeros(9).i32(12345).zeros(7);             // rotation x 1000, truncated
    b.str(QStringLiteral("0rotated.png")).emptyStrings(19).emptyRects(4);
    b.u16(0);                                   // no points
    // The frame's subdocument, in place.
    b.ints({1, 4538, 2538, 231, 231, 0, 907, 0, 0, 0}).zeros(12).emptyStrings(8).emptyRects(2);
    b.u16(1).newClass("CParagraph");            // class 3, object 4
    b.ints({4000, 0, 0, 1500, 1, 0, 0, 0, 1, 0, 2, 3000, 0});
    b.ints({3000, 6000, 9000, -1, -1, -1, -1, -1, -1, -1}).zeros(28).emptyStrings(20).emptyRects(4);
    b.u16(1).newClass("CPicsWord");             // class 5, object 6
    b.rect(0, 0, 2000, 1500).ints({300, 240, 0, 1440, 0, 0, 1, 1, 0, 0});
    b.i32(2).str(QStringLiteral("2\\graphics\\a\\apple.wmf")).str(QString()); // an empty choice is written
    // The second of these two numbers is the current choice, as olderFileWithUnwrittenEmptyChoice
    // shows by storing 2 there.
    b.ints({0, 0}).zeros(27).emptyStrings(20).emptyRects(4);
    b.u16(2).newClass("CGraphic");              // class 7, object 8
    b.rect(0, 0, 1440, 1440).ints({0, 0, 0, 0}).str(QStringLiteral("2\\graphics\\a\\apple.wmf"));
    b.ints({1, 0x0000FF, 0x00FF00}).emptyStrings(3).ints({2, 3}).zeros(4);
    // The class was named with the first picture, so a reference to number 7 is enough here and
    // the name is not repeated.
    b.classRef(7);                              // object 9
    // The digit after "ref" is the place of the picture among the carried files, counted from 0;
    // the picture's own file name follows the backslash.
    b.rect(1490, 0, 2930, 1440).ints({4, 0, 0, 0}).str(QStringLiteral("ref0\\dog.png"));
    b.i32(0).emptyStrings(3).ints({0, 0}).zeros(4);
    b.u16(2).newClass("CText");                 // class 10, object 11
    fnkRun(b, QStringLiteral("Ho"), 0, 600, 0x0000FF, 0, 0);
    b.classRef(10);                             // object 12
    fnkRun(b, QStringLiteral("la "), 600, 1100, 0, 1, 1);
    b.u16(0);                                   // no extra objects
    b.u16(0);                                   // the frame holds no frames
    // Guides.
    b.i32(1).ints({1, 1500, 0}).rect(10, 0, 20, 1000).rect(0, 0, 0, 0).ints({1, -1, -1, 0, 0, 1});
    // The two picture counts come well before the picture records that close the file, so a save
    // must settle which pictures it can read before it gets this far. A reader relies on them: a
    // file cut off just before those records has to be refused.
    b.ints({1, 1, 0, 1, 1});                    // carried files so far, rotated pictures, text, plurals, tense
    QString line = QStringLiteral("gato||0|2\\graphics\\a\\cat.wmf|");
    // The bars stand for fields left empty. The colour comes after them with red first, so
    // 0x0000FF in memory is "ff0000" here.
    line += QStringLiteral("|").repeated(9) + QStringLiteral("ff0000|");
    b.i32(1).str(line);
    b.ints({1, 0, 0, 0, 1, 3, 0, 1}).zeros(14).emptyStrings(20).emptyRects(4);
    b.u16(1).newClass("CInstructions");         // class 13, object 14
    b.ints({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).emptyRects(4).emptyStrings(8);
    // A picture record is the source path, the stored name, the size in bytes and then the bytes.
    // The records have no object tag and use sized(), a form of string with a four-byte length in
    // front, unlike the strings written by str().
    b.sized(s.carriedPath).sized(QStringLiteral("ref0\\dog.png")).u32(quint32(s.carriedBytes.size())).raw(s.carriedBytes);
    // The rotated record has the same layout, but its stored name is the bare file name, without a
    // "ref" number.
    b.sized(s.rotatedFolder + QStringLiteral("/0rotated.png")).sized(QStringLiteral("0rotated.png"));
    b.u32(quint32(s.rotatedBytes.size())).raw(s.rotatedBytes);
    return b.bytes();
}

} // namespace

// The class has no data members, so the tests pass nothing to each other through it. Qt Test finds
// the private slots by itself and gives the rows of a slot ending in _data to the slot with the
// same name without that ending.
class tst_FnkArchive : public QObject
{
    Q_OBJECT

private slots:
    void stringForms_data();
    void stringForms();
    void countForms();
    void documentMatchesHandBuiltBytes();
    void roundTripIsByteIdentical();
    void carriedPathKeepsItsLetters_data();
    void carriedPathKeepsItsLetters();
    void damagedWordlistLinesKeepTheirPlace_data();
    void damagedWordlistLinesKeepTheirPlace();
    void aWordsPictureIsRememberedOnce();
    void everyShortenedFileIsRefused();
    void pageHeightBeyondCoordinates_data();
    void pageHeightBeyondCoordinates();
    void damagedObjectTags_data();
    void damagedObjectTags();
    void backReferenceReadsAsCopy();
    void emptyChoiceKeepsItsPlace();
    void olderFileWithUnwrittenEmptyChoice();
    void rotationFixedPoint_data();
    void rotationFixedPoint();
    void fontEntryPacking_data();
    void fontEntryPacking();
    void layoutSizeOfZeroHeight();
    void layoutSizeWrittenAsRead_data();
    void layoutSizeWrittenAsRead();
    void carriedRecordWithoutRefIsPassedOver();
    void rotatedNamesFromTheFile();
    void onlyPlacedPicturesAreCarried();
    void unreadablePictureIsNotCounted();
    void carriedPictureUnpacksUnderItsOwnName();
};

void tst_FnkArchive::stringForms_data()
{
    // The rows sit on both sides of each change of form. After the marker FF FE FF the length is
    // one byte up to 254; from 255 it is FF and 16 bits; from 65534 it is FF, FFFF and 32 bits.
    // 65534 cannot use the 16-bit form, because FF followed by FFFE is how the marker itself
    // begins.
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("empty") << 0 << QByteArray::fromHex("fffeff00");
    QTest::newRow("one") << 1 << QByteArray::fromHex("fffeff01");
    QTest::newRow("254") << 254 << QByteArray::fromHex("fffefffe");
    QTest::newRow("255") << 255 << QByteArray::fromHex("fffeffffff00");
    QTest::newRow("65533") << 65533 << QByteArray::fromHex("fffeffff fdff");
    QTest::newRow("65534") << 65534 << QByteArray::fromHex("fffeffffffff feff0000");
}

void tst_FnkArchive::stringForms()
{
    QFETCH(int, length);
    QFETCH(QByteArray, prefix);
    // A character outside ASCII, so that a writer using 8-bit text or UTF-8 would fail. It has to
    // appear as the two bytes E9 00, which is why the expected size counts two bytes for each
    // character.
    const QString s(length, QChar(0x00E9));
    CArchive out;
    out.WriteString(s);
    QCOMPARE(out.Buffer().left(prefix.size()), prefix);
    QCOMPARE(out.Buffer().size(), prefix.size() + 2 * length);
    if (length > 0)
        QCOMPARE(out.Buffer().mid(prefix.size(), 2), QByteArray::fromHex("e900"));
    CArchive in(out.Buffer());
    QCOMPARE(in.ReadString(), s);
    QVERIFY(in.AtEnd());
    // The 8-bit form of older files reads too.
    CArchive narrow(QByteArray::fromHex("03616263"));
    // There is no marker here: the first byte, 03, is the length and each character takes a single
    // byte.
    QCOMPARE(narrow.ReadString(), QStringLiteral("abc"));
}

void tst_FnkArchive::countForms()
{
    // A count moves to the long form one value later than a string length does: 0xFFFE still fits
    // in 16 bits, and 0xFFFF is written as FFFF followed by 32 bits.
    CArchive out;
    out.WriteCount(3);
    out.WriteCount(0xFFFE);
    out.WriteCount(0xFFFF);
    QCOMPARE(out.Buffer(), QByteArray::fromHex("0300 feff ffffffff0000"));
}

void tst_FnkArchive::documentMatchesHandBuiltBytes()
{
    WFolionneFixture fx;
    FnkSample sample;
    std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
    // The file is compared with bytes put together without CArchive. A round trip alone would miss
    // a mistake made in the same way by the writer and the reader.
    const QByteArray written = doc->ToBytes();
    const QByteArray expected = fnkExpected(sample);
    const QString difference = fnkFirstDifference(written, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The first bytes are the first field, the left margin: no header.
    QCOMPARE(written.left(4), QByteArray::fromHex("d0020000"));
    // The rotation of 12.3456 degrees is kept as 12345.
    QVERIFY(written.contains(QByteArray::fromHex("39300000")));
}

void tst_FnkArchive::roundTripIsByteIdentical()
{
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray first;
    {
        // The first document is gone before the file is read, so what the second one holds can
        // have come from the bytes alone.
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        first = doc->ToBytes();
    }
    CSymCoreDoc reread;
    QString error;
    QVERIFY2(reread.ReadFromBytes(first, &error), qPrintable(error));
    const CFrame* frame = reread.m_pMainSubDoc->Frames().value(0);
    QVERIFY(frame);
    // The angle has lost its fourth decimal, and 12.345 is stored as 12345 again. That is why
    // later saves no longer change it.
    QCOMPARE(frame->Rotation(), 12.345);
    QCOMPARE(frame->ContentKind(), 1);
    const CPicsWord* word = frame->Content()->Paragraphs().first()->Words().first();
    QCOMPARE(word->Runs().size(), 2);
    QCOMPARE(word->Runs().at(1)->m_logFont.lfItalic, quint8(1));
    QCOMPARE(word->Runs().at(1)->m_logFont.lfFaceName, QStringLiteral("Arial"));
    // Reading leaves the stored name in the graphic. CarriedPictureFile turns it into a file on
    // disk when the picture is needed.
    QCOMPARE(word->Graphics().at(1)->m_strPath, QStringLiteral("ref0\\dog.png"));
    QCOMPARE(reread.m_guides.size(), 1);
    QCOMPARE(reread.m_pDocWordlist->Count(), 1);
    QCOMPARE(reread.m_pDocLookupList->Count(), 1);
    // The sample holds 0rotated.png, so the next free number is 1; starting again at 0 would reuse
    // the name of a picture already there.
    QCOMPARE(reread.m_nNextRotatedNo, 1);
    // The carried picture is unpacked with its own bytes.
    const QString unpacked = reread.CarriedPictureFile(QStringLiteral("ref0\\dog.png"));
    QCOMPARE(WFolionneFixture::readFile(unpacked), sample.carriedBytes);

    const QByteArray second = reread.ToBytes();
    const QString difference = fnkFirstDifference(second, first);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // And once more, from the second.
    CSymCoreDoc third;
    QVERIFY(third.ReadFromBytes(second, &error));
    // Compared with the very first bytes and not with the second, so that small changes cannot add
    // up unseen over several saves.
    QCOMPARE(third.ToBytes(), first);
}

// A carried picture's path keeps its letters through every save. A wordlist
// entry outside the shared folders makes the reader match the entry against
// the carried paths (without regard to case, as the files' first writer
// did); that match must not rewrite the paths.
void tst_FnkArchive::carriedPathKeepsItsLetters_data()
{
    // The two rows are the two ways an entry can name a carried picture: by its stored name, or by
    // the full path in small letters.
    QTest::addColumn<bool>("entryIsPath");
    QTest::newRow("entry names the stored picture") << false;
    QTest::newRow("entry names the picture's path in other letters") << true;
}

void tst_FnkArchive::carriedPathKeepsItsLetters()
{
    QFETCH(bool, entryIsPath);
    WFolionneFixture fx;
    FnkSample sample;
    std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
    // The same picture under a name with capitals.
    sample.carriedPath = fx.writeFile(QStringLiteral("Pics/Dog.png"), sample.carriedBytes);
    doc->RegisterPlacedPicture(sample.carriedPath);
    // The graphic now points to the new file. The earlier dog.png is still registered but no
    // graphic uses it, and the test later finds one carried file: registering allows a picture to
    // be packed, and use by a graphic is what packs it.
    doc->m_pMainSubDoc->Frames().first()->Content()->Paragraphs().first()->Words().first()->Graphics().at(1)->m_strPath =
        sample.carriedPath;
    CWordlistEntry entry;
    entry.m_strWord = QStringLiteral("perro");
    entry.m_strPicture = QStringLiteral("ref0\\Dog.png");
    doc->m_pDocWordlist->Add(entry);
    QByteArray first = doc->ToBytes();
    // The path as it stands in the carried record, length included. It is searched for again after
    // the second save.
    const QByteArray path = WBytes().sized(sample.carriedPath).bytes();
    QVERIFY(first.contains(path));
    if (entryIsPath) {
        // A file whose entry names the picture by its full path, as the
        // files of the program's first writer do.
        CSymCoreDoc read;
        QVERIFY(read.ReadFromBytes(first));
        // The wordlist is kept sorted, so the entry is looked up by its word and not by a
        // position.
        for (int i = 0; i < read.m_pDocWordlist->Count(); ++i) {
            CWordlistEntry e = read.m_pDocWordlist->At(i);
            if (e.m_strWord != QLatin1String("perro"))
                continue;
            // Formatted before the picture is changed, because these are the bytes to look for.
            // The new line may have another length, which does no harm in a format without
            // offsets. The check before the replacement keeps the row from passing without having
            // changed anything.
            const QByteArray written = WBytes().str(e.FormatLine()).bytes();
            e.m_strPicture = sample.carriedPath.toLower();
            QVERIFY(first.contains(written));
            first.replace(written, WBytes().str(e.FormatLine()).bytes());
        }
    }

    CSymCoreDoc reread;
    QString error;
    QVERIFY2(reread.ReadFromBytes(first, &error), qPrintable(error));
    QCOMPARE(reread.m_embeddedFiles.size(), 1);
    // The comparison is exact, so a path turned into small letters while the entry was matched
    // would fail here.
    QCOMPARE(reread.m_embeddedFiles.first().m_strSourcePath, sample.carriedPath);
    if (entryIsPath) {
        // The entry still finds its picture.
        QString picture;
        for (int i = 0; i < reread.m_pDocWordlist->Count(); ++i) {
            if (reread.m_pDocWordlist->At(i).m_strWord == QLatin1String("perro"))
                picture = reread.m_pDocWordlist->At(i).m_strPicture;
        }
        // The reader joins the path, in the letters of the carried record, and the stored name
        // with a "?" between them.
        QCOMPARE(picture, sample.carriedPath + QStringLiteral("?ref0\\Dog.png"));
    }

    // Saved again, the path is written as it was read; and from there a
    // read and a save change nothing.
    const QByteArray second = reread.ToBytes();
    QVERIFY(second.contains(path));
    CSymCoreDoc third;
    QVERIFY2(third.ReadFromBytes(second, &error), qPrintable(error));
    // Compared with the second save and not the first: in one row the first was edited by hand,
    // and its entry is written differently once it has been read.
    const QString difference = fnkFirstDifference(third.ToBytes(), second);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The document's wordlist is kept sorted by word, and each entry is written
// as a .tyk line, which has no room for "|" or a line end inside a field. A
// damaged line bringing one must take the place of the word as it will be
// written: sorted by the characters the save leaves out, the entry moved on
// the next read, and a document read and saved twice differed.
void tst_FnkArchive::damagedWordlistLinesKeepTheirPlace_data()
{
    // "lines" is what the file holds, damage included; "words" is what the list must hold after
    // the read, in that order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("words");
    // Makes a sound line for a word, with a picture in the shared folder, so that the damage in a
    // row comes from its other lines.
    const auto tyk = [](const QString& word) {
        CWordlistEntry e;
        e.m_strWord = word;
        e.m_strPicture = QStringLiteral("2\\graphics\\a\\") + word + QStringLiteral(".wmf");
        return e.FormatLine();
    };
    // A return sorts before all letters, so the raw word would come first. Without it the word is
    // "z" and belongs after "m".
    QTest::newRow("an older line without a slash, its word holding a return")
        << QStringList{QStringLiteral("\rz"), tyk(QStringLiteral("a")), tyk(QStringLiteral("m"))}
        << QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")};
    QTest::newRow("a line whose word holds a line feed")
        << QStringList{QStringLiteral("\nz||0|||||||||||||"), tyk(QStringLiteral("a")), tyk(QStringLiteral("m"))}
        << QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")};
    // The bar sorts after the letter r, so raw "z|q" would follow "zr"; written as "zq" it has to
    // come before it.
    QTest::newRow("an older line whose word holds a bar")
        << QStringList{tyk(QStringLiteral("zr")), QStringLiteral("z|q/\x80\r0\r\r\r\r?|?|???|?|???|?\r//*2")}
        << QStringList{QStringLiteral("zq"), QStringLiteral("zr")};
    // A quotation mark sorts before the letters and would put the word ahead of "a". The quotes
    // are dropped and "c" falls between the other two.
    QTest::newRow("a quoted word")
        << QStringList{tyk(QStringLiteral("a")), tyk(QStringLiteral("m")), tyk(QStringLiteral("\"c\""))}
        << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("m")};
    QTest::newRow("sound lines") << QStringList{tyk(QStringLiteral("m")), tyk(QStringLiteral("a"))}
                                 << QStringList{QStringLiteral("a"), QStringLiteral("m")};
}

void tst_FnkArchive::damagedWordlistLinesKeepTheirPlace()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, words);
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray bytes;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        bytes = doc->ToBytes();
    }
    // The sample's one entry gives way to the lines of the row.
    QString gato = QStringLiteral("gato||0|2\\graphics\\a\\cat.wmf|");
    gato += QStringLiteral("|").repeated(9) + QStringLiteral("ff0000|");
    const QByteArray record = WBytes().i32(1).str(gato).bytes();
    // Exactly one match makes sure that the replacement below hits the wordlist and nothing else.
    QCOMPARE(bytes.count(record), 1);
    WBytes replacement;
    // The count is replaced together with the lines. With the old count of 1 the reader would take
    // the second line for the fields that follow the list.
    replacement.i32(qint32(lines.size()));
    for (const QString& line : lines)
        replacement.str(line);
    bytes.replace(record, replacement.bytes());

    CSymCoreDoc doc;
    QString error;
    QVERIFY2(doc.ReadFromBytes(bytes, &error), qPrintable(error));
    QStringList read;
    for (int i = 0; i < doc.m_pDocWordlist->Count(); ++i)
        read << doc.m_pDocWordlist->At(i).m_strWord;
    QCOMPARE(read, words);
    // The damaged input is not the standard here, since cleaning changes it. The first save after
    // the read is, and reading and saving that must give it back.
    const QByteArray first = doc.ToBytes();
    CSymCoreDoc again;
    QVERIFY2(again.ReadFromBytes(first, &error), qPrintable(error));
    const QString difference = fnkFirstDifference(again.ToBytes(), first);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Saving remembers the pictures of a word of the user's picture folders in
// the document's wordlist, once. A picture's colour read from a file may
// carry bits beyond red, green and blue, which the wordlist line cannot
// hold: the entry read back never matched the word, and every read and save
// added the word again under the next choice number.
void tst_FnkArchive::aWordsPictureIsRememberedOnce()
{
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray first;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        CGraphic* apple = doc->m_pMainSubDoc->Frames().first()->Content()->Paragraphs().first()->Words().first()->Graphics().first();
        // The leading "3" puts the picture in the user's folders, so saving adds an entry for the
        // word; the "2" of the plain sample adds none.
        apple->m_strPath = QStringLiteral("3\\graphics\\a\\apple.wmf");
        // Blue is F7 and the 01 above it is outside the three colours. The line can hold just
        // "0000f7", so the comparison with the word has to leave out the top byte as well.
        apple->m_crColour = 0x01F70000;
        first = doc->ToBytes();
    }
    QByteArray previous = first;
    for (int round = 1; round <= 2; ++round) {
        CSymCoreDoc doc;
        QString error;
        QVERIFY2(doc.ReadFromBytes(previous, &error), qPrintable(error));
        QStringList entries;
        for (int i = 0; i < doc.m_pDocWordlist->Count(); ++i)
            entries << doc.m_pDocWordlist->At(i).FormatLine();
        // The sample's "gato" and the remembered "hola", in sorted order. A third entry would mean
        // that the word was added again.
        QCOMPARE(entries.size(), 2);
        QVERIFY2(entries.at(1).startsWith(QStringLiteral("hola||0|3\\graphics\\a\\apple.wmf|")), qPrintable(entries.at(1)));
        QVERIFY2(entries.at(1).endsWith(QStringLiteral("|0000f7|")), qPrintable(entries.at(1)));
        const QByteArray again = doc.ToBytes();
        const QString difference = fnkFirstDifference(again, first);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(difference)));
        previous = again;
    }
}

void tst_FnkArchive::everyShortenedFileIsRefused()
{
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray bytes;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        bytes = doc->ToBytes();
    }
    // Takes each length from 0 up to one byte less than the whole file, so a cut falls inside
    // every field once. The length is the failure message and tells where a reader accepted too
    // little.
    for (int n = 0; n < bytes.size(); ++n) {
        CSymCoreDoc doc;
        QString error;
        QVERIFY2(!doc.ReadFromBytes(bytes.left(n), &error), qPrintable(QString::number(n)));
        QVERIFY(!error.isEmpty());
    }
}

// The tops of the pages are coordinates: a file whose pages would reach
// beyond the largest one is damaged (their sum overflowed before).
void tst_FnkArchive::pageHeightBeyondCoordinates_data()
{
    // The limit is the page height times the number of pages: 21474 x 100000 = 2147400000 still
    // fits in 32 bits with a sign, and 21475 x 100000 = 2147500000 does not. With one page even
    // the largest height fits.
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("reads");
    QTest::newRow("A4, the most pages") << 15336 << 100000 << true;
    QTest::newRow("the tallest that fits") << 21474 << 100000 << true;
    QTest::newRow("one twip taller") << 21475 << 100000 << false;
    QTest::newRow("the largest height, two pages") << std::numeric_limits<int>::max() << 2 << false;
    QTest::newRow("the largest height, one page") << std::numeric_limits<int>::max() << 1 << true;
    QTest::newRow("the smallest height, two pages") << std::numeric_limits<int>::min() + 1 << 2 << false;
}

void tst_FnkArchive::pageHeightBeyondCoordinates()
{
    QFETCH(int, pageHeight);
    QFETCH(int, pages);
    QFETCH(bool, reads);
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray bytes;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        bytes = doc->ToBytes();
    }
    // The page height is the 15th number of the document record, the page
    // count the 19th.
    qToLittleEndian<qint32>(pageHeight, bytes.data() + 14 * 4);
    // Both numbers lie in the fixed part at the start of the file, before any string, so their
    // offsets do not depend on the sample. Numbers are counted from 0 here, which puts the 19th at
    // 18 x 4 = 72.
    qToLittleEndian<qint32>(pages, bytes.data() + 18 * 4);
    CSymCoreDoc doc;
    QString error;
    QCOMPARE(doc.ReadFromBytes(bytes, &error), reads);
    if (reads) {
        QCOMPARE(doc.m_nPageHeight, pageHeight);
    } else {
        // The message is checked too, so that a file refused for some other reason does not pass.
        QVERIFY(error.contains(QStringLiteral("altura de página")));
    }
}

void tst_FnkArchive::damagedObjectTags_data()
{
    // Each row is a whole object list: a count, then a tag that cannot be resolved.
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("unknown class") << WBytes().u16(1).newClass("CEvil").bytes();
    QTest::newRow("schema 2") << WBytes().u16(1).u16(0xFFFF).u16(2).u16(5).raw("CLine").bytes();
    // The list names no class before this, so number 3 stands for nothing.
    QTest::newRow("class never named") << WBytes().u16(1).classRef(3).bytes();
    // A tag without the class bit points back to an object already read, and there is no object 5.
    QTest::newRow("object never read") << WBytes().u16(1).u16(5).bytes();
    // 7FFF announces a 32-bit tag. Its highest bit marks a class, here number 9, which was never
    // read.
    QTest::newRow("big class tag naming nothing") << WBytes().u16(1).u16(0x7FFF).u32(0x80000009u).bytes();
    // The count uses its long form and promises 2147483647 elements, with no data behind it.
    QTest::newRow("count beyond the data") << WBytes().u16(0xFFFF).u32(0x7FFFFFFF).bytes();
    QTest::newRow("name of 64 characters") << WBytes().u16(1).u16(0xFFFF).u16(1).u16(64).raw(QByteArray(64, 'C')).bytes();
}

void tst_FnkArchive::damagedObjectTags()
{
    QFETCH(QByteArray, list);
    CSymCoreDoc().ToBytes(); // the model classes are registered
    CArchive ar(list);
    QList<CArchiveObject*> objects;
    bool refused = false;
    try {
        ar.AnyList(objects);
    } catch (const CArchiveException& e) {
        refused = !e.Reason().isEmpty();
    }
    // Objects read before the exception stay in the list and belong to the test. They are deleted
    // before the check because a failing QVERIFY leaves the function at once.
    qDeleteAll(objects);
    QVERIFY(refused);
}

void tst_FnkArchive::backReferenceReadsAsCopy()
{
    CSymCoreDoc().ToBytes(); // the model classes are registered
    // Two elements: a line record (class 1, object 2) with its point, then a
    // back-reference to object 2, then the big tag for class 1.
    WBytes b;
    // The count of three covers the record on this line, the reference back to it and the record
    // with the big tag. The class takes number 1 and this object number 2.
    b.u16(3).newClass("CInstructions").ints({7, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0}).emptyRects(4).emptyStrings(8);
    b.u16(2);
    // The long form is read for a small number too: 0x80000001 is the class bit and class 1, the
    // same class the first element named.
    b.u16(0x7FFF).u32(0x80000001u).ints({7, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0}).emptyRects(4).emptyStrings(8);
    CArchive ar(b.bytes());
    QList<CInstructions*> points;
    ar.List(points);
    QCOMPARE(points.size(), 3);
    // The reference must give an object of its own. If it gave the same pointer, qDeleteAll at the
    // end would delete one object twice.
    QVERIFY(points.at(0) != points.at(1));
    QCOMPARE(points.at(1)->X(), 10);
    QCOMPARE(points.at(1)->Y(), 20);
    QCOMPARE(points.at(2)->X(), 30);
    // The reference is a tag and nothing more. A reader that expected another record after it
    // would not end here.
    QVERIFY(ar.AtEnd());
    qDeleteAll(points);
}

void tst_FnkArchive::emptyChoiceKeepsItsPlace()
{
    CPicsWord word;
    word.SetPictureChoices({CWordText(QStringLiteral("2\\a.wmf")), CWordText(QString()), CWordText(QStringLiteral("2\\b.wmf"))});
    CArchive out;
    // The same method writes and reads. The archive decides: one made without bytes writes, one
    // made from bytes reads.
    word.Serialize(out);
    CArchive in(out.Buffer());
    CPicsWord back;
    back.Serialize(in);
    // The empty choice stands in the middle on purpose. At the end, a reader that dropped empty
    // texts and filled up the list afterwards would give the same result.
    QCOMPARE(back.PictureChoices().size(), 3);
    QCOMPARE(back.PictureChoices().at(0).m_strText, QStringLiteral("2\\a.wmf"));
    QCOMPARE(back.PictureChoices().at(1).m_strText, QString());
    QCOMPARE(back.PictureChoices().at(2).m_strText, QStringLiteral("2\\b.wmf"));
}

void tst_FnkArchive::olderFileWithUnwrittenEmptyChoice()
{
    // A file that counted three choices and wrote the second (empty) one as
    // nothing: the reader keeps the texts in file order and the last empty.
    CSymCoreDoc().ToBytes();
    WBytes b;
    b.rect(0, 0, 0, 0).zeros(10).i32(3).str(QStringLiteral("a")).str(QStringLiteral("b"));
    // The second number is the current choice, 2. The three zero counts at the end are the word's
    // empty lists of pictures, text runs and extra objects.
    b.ints({0, 2}).zeros(27).emptyStrings(20).emptyRects(4).u16(0).u16(0).u16(0);
    CArchive in(b.bytes());
    CPicsWord word;
    word.Serialize(in);
    // Together with the current choice below, this shows that the missing text did not shift the
    // fields after it.
    QVERIFY(in.AtEnd());
    QCOMPARE(word.PictureChoices().size(), 3);
    QCOMPARE(word.PictureChoices().at(0).m_strText, QStringLiteral("a"));
    QCOMPARE(word.PictureChoices().at(1).m_strText, QStringLiteral("b"));
    QCOMPARE(word.PictureChoices().at(2).m_strText, QString());
    QCOMPARE(word.CurrentChoice(), 2);
}

void tst_FnkArchive::rotationFixedPoint_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("readBack");
    // Degrees times 1000, cut off towards zero. 12.3456 gives 12345, and -0.0009 gives -0.9 and so
    // 0, where rounding or going down to the next whole number would give -1.
    QTest::newRow("12.3456") << 12.3456 << 12345 << 12.345;
    QTest::newRow("-30.5") << -30.5 << -30500 << -30.5;
    QTest::newRow("90") << 90.0 << 90000 << 90.0;
    QTest::newRow("-0.0009") << -0.0009 << 0 << 0.0;
}

void tst_FnkArchive::rotationFixedPoint()
{
    QFETCH(double, degrees);
    QFETCH(int, stored);
    QFETCH(double, readBack);
    CSymCoreDoc().ToBytes();
    CFrame frame;
    frame.SetRotation(degrees);
    CArchive out;
    frame.Serialize(out);
    // Fields before the rotation: 16 + 19 ints, a string, 14 + 9 ints.
    const int at = (16 + 19) * 4 + 4 + (14 + 9) * 4;
    // The offset comes to 140 + 4 + 92 = 236; the 4 is an empty string, which is just its marker
    // and a zero length. The cast gives back the sign, so that -30500 compares as such.
    QCOMPARE(qint32(qFromLittleEndian<quint32>(out.Buffer().constData() + at)), qint32(stored));
    CArchive in(out.Buffer());
    CFrame back;
    back.Serialize(in);
    QCOMPARE(back.Rotation(), readBack);
}

void tst_FnkArchive::fontEntryPacking_data()
{
    QTest::addColumn<int>("italic");
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("italicBack");
    QTest::addColumn<int>("charsetBack");
    QTest::addColumn<QString>("faceBack");
    QTest::newRow("plain") << 0 << 0 << "Arial" << 0 << 0 << "Arial";
    QTest::newRow("italic symbol set") << 1 << 2 << "Arial" << 1 << 2 << "Arial";
    // Four bits are left for the character set: 17 x 16 = 272, of which one byte keeps 16, and
    // that reads back as set 1.
    QTest::newRow("set 17 keeps its low bits") << 0 << 17 << "Arial" << 0 << 1 << "Arial";
    // A Windows LOGFONT has room for 32 characters including the closing zero, so 31 is the
    // longest face name that fits and 32 is one too many.
    QTest::newRow("face of 31") << 0 << 0 << QString(31, 'f') << 0 << 0 << QString(31, 'f');
    QTest::newRow("face of 32 comes back empty") << 0 << 0 << QString(32, 'f') << 0 << 0 << QString();
}

void tst_FnkArchive::fontEntryPacking()
{
    QFETCH(int, italic);
    QFETCH(int, charset);
    QFETCH(QString, face);
    QFETCH(int, italicBack);
    QFETCH(int, charsetBack);
    QFETCH(QString, faceBack);
    WFolionneFixture fx;
    QByteArray bytes;
    {
        CSymCoreDoc doc;
        // The smallest document that writes a font entry: one paragraph, one word and one run. The
        // font reaches the table through a run, so a font alone would not be saved.
        doc.m_pMainSubDoc = new CSubDocument;
        doc.m_pMainSubDoc->SetDocument(&doc);
        doc.m_strRotatedFolder = fx.root() + QStringLiteral("/none");
        auto* para = new CParagraph;
        para->SetOwner(doc.m_pMainSubDoc);
        auto* word = new CPicsWord;
        word->SetParagraph(para);
        CLogFont f;
        f.lfHeight = 240;
        f.lfItalic = quint8(italic);
        f.lfCharSet = quint8(charset);
        f.lfFaceName = face;
        word->AppendRun(word->AddTextRun(f, 0, 0));
        para->AppendWord(word);
        doc.m_pMainSubDoc->AppendParagraph(para);
        bytes = doc.ToBytes();
    }
    CSymCoreDoc back;
    QVERIFY(back.ReadFromBytes(bytes));
    QCOMPARE(back.m_fontTable.size(), 1);
    const CLogFont& f = back.m_fontTable.first().m_logFont;
    QCOMPARE(int(f.lfItalic), italicBack);
    QCOMPARE(int(f.lfCharSet), charsetBack);
    QCOMPARE(f.lfFaceName, faceBack);
    // The test sets neither precision and the file has no place for them, so both values are
    // supplied by the reader.
    QCOMPARE(int(f.lfOutPrecision), 7);
    QCOMPARE(int(f.lfClipPrecision), 0x20);
}

void tst_FnkArchive::layoutSizeOfZeroHeight()
{
    WFolionneFixture fx;
    for (int orientation : {1, 2}) {
        QByteArray bytes;
        {
            CSymCoreDoc doc;
            doc.m_strRotatedFolder = fx.root() + QStringLiteral("/none");
            doc.m_nLayoutWidth = 11880;
            doc.m_nLayoutHeight = 0;
            doc.m_nOrientation = orientation;
            doc.m_nPaperWidth = 11880;
            doc.m_nPaperHeight = 16776;
            bytes = doc.ToBytes();
        }
        // With height 0 the packed number is the plain width, 11880 + 65536 x 0, and nothing in it
        // says that a height is missing.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 15 * 4), 11880);
        CSymCoreDoc back;
        QVERIFY(back.ReadFromBytes(bytes));
        QCOMPARE(back.m_nLayoutWidth, 11880);
        // A height of 0 is filled in from the paper. Orientation 1 takes the paper's height,
        // 16776; orientation 2 has the paper lying down and takes its width, 11880.
        QCOMPARE(back.m_nLayoutHeight, orientation == 1 ? 16776 : 11880);
    }
}

void tst_FnkArchive::layoutSizeWrittenAsRead_data()
{
    QTest::addColumn<qint32>("packed");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("A4 upright") << qint32(11880 + 65536 * 16776) << 11880 << 16776;
    // The height is filled in from the paper on reading, yet the save must write 11880 again and
    // not a number with 16776 packed into it.
    QTest::newRow("no height") << qint32(11880) << 11880 << 16776;
    // Damaged values: the low 16 bits and the division do not give the
    // number back, so a document saved unchanged would change on every save.
    QTest::newRow("negative") << qint32(0xB6000900) << 0x0900 << -18943;
    // As a number with a sign this is -1673527196. Its low 16 bits give 100, and dividing by 65536
    // with the fraction cut off gives -25535. Put together again, those two make a number 65536
    // too large.
    QTest::newRow("height past 32767") << qint32(100u + 65536u * 40000u) << 100 << -25535;
}

void tst_FnkArchive::layoutSizeWrittenAsRead()
{
    QFETCH(qint32, packed);
    QFETCH(int, width);
    QFETCH(int, height);
    WFolionneFixture fx;
    QByteArray bytes;
    {
        CSymCoreDoc doc;
        doc.m_strRotatedFolder = fx.root() + QStringLiteral("/none");
        doc.m_nPaperWidth = 11880;
        doc.m_nPaperHeight = 16776;
        bytes = doc.ToBytes();
    }
    qToLittleEndian<qint32>(packed, bytes.data() + 15 * 4);
    CSymCoreDoc back;
    QVERIFY(back.ReadFromBytes(bytes));
    QCOMPARE(back.m_nLayoutWidth, width);
    QCOMPARE(back.m_nLayoutHeight, height);
    // The two damaged rows can pass only if the document keeps the packed number it read and
    // writes that back for as long as width and height stay as they were.
    QCOMPARE(back.ToBytes(), bytes);
    // A layout changed since is written from its width and height.
    back.m_nLayoutWidth = 16776;
    back.m_nLayoutHeight = 11880;
    // Once the size has changed, the number kept from the read must no longer be used.
    QCOMPARE(qFromLittleEndian<qint32>(back.ToBytes().constData() + 15 * 4), 16776 + 65536 * 11880);
}

void tst_FnkArchive::carriedRecordWithoutRefIsPassedOver()
{
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray bytes;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        bytes = doc->ToBytes();
    }
    // The stored name of the carried record no longer begins with "ref".
    const QByteArray name = WBytes().sized(QStringLiteral("ref0\\dog.png")).bytes();
    // The name also occurs earlier, in the graphic. The last match is the one in the carried
    // record, near the end of the file.
    const qsizetype at = bytes.lastIndexOf(name);
    QVERIFY(at > 0);
    // The first four bytes are the length, so this changes the "r" of "ref0" and leaves the length
    // and the bytes after it alone.
    bytes[at + 4] = 'x';
    CSymCoreDoc doc;
    QString error;
    QVERIFY2(doc.ReadFromBytes(bytes, &error), qPrintable(error));
    QCOMPARE(doc.m_embeddedFiles.size(), 0);
    // The rotated picture after it is read from its own place.
    QCOMPARE(WFolionneFixture::readFile(doc.m_strRotatedFolder + QStringLiteral("/0rotated.png")), sample.rotatedBytes);
}

void tst_FnkArchive::rotatedNamesFromTheFile()
{
    WFolionneFixture fx;
    FnkSample sample;
    QByteArray bytes;
    {
        std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
        bytes = doc->ToBytes();
    }
    // The last match is the record at the end of the file; the frame names the same picture
    // earlier.
    const QByteArray name = WBytes().sized(QStringLiteral("0rotated.png")).bytes();
    const qsizetype at = bytes.lastIndexOf(name);
    QVERIFY(at > 0);
    // Same length, a name that climbs out of the folder.
    bytes.replace(at, name.size(), WBytes().sized(QStringLiteral("../../ev.png")).bytes());
    CSymCoreDoc doc;
    QVERIFY(doc.ReadFromBytes(bytes));
    // The picture must be written neither inside the folder nor, as the next check shows, at the
    // place the name leads to.
    QVERIFY(QDir(doc.m_strRotatedFolder).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(QFileInfo(doc.m_strRotatedFolder + QStringLiteral("/../../ev.png")).absoluteFilePath()));
    // A name that is passed over does not use up a number either.
    QCOMPARE(doc.m_nNextRotatedNo, 0);
}

void tst_FnkArchive::onlyPlacedPicturesAreCarried()
{
    WFolionneFixture fx;
    // A picture that exists and can be read, so in the first round nothing but the missing
    // registration keeps it out of the file.
    const QString secret = fx.writeFile(QStringLiteral("home/secret.png"), WFolionneFixture::png(2, 2, 0x123456));
    for (bool placed : {false, true}) {
        CSymCoreDoc doc;
        doc.m_strRotatedFolder = fx.root() + QStringLiteral("/none");
        doc.m_pMainSubDoc = new CSubDocument;
        doc.m_pMainSubDoc->SetDocument(&doc);
        auto* para = new CParagraph;
        para->SetOwner(doc.m_pMainSubDoc);
        auto* word = new CPicsWord;
        word->SetParagraph(para);
        auto* g = new CGraphic;
        g->m_pWord = word;
        g->m_strPath = secret;
        word->AppendGraphic(g);
        para->AppendWord(word);
        doc.m_pMainSubDoc->AppendParagraph(para);
        if (placed)
            doc.RegisterPlacedPicture(secret);
        const QByteArray bytes = doc.ToBytes();
        CSymCoreDoc back;
        QVERIFY(back.ReadFromBytes(bytes));
        QCOMPARE(back.m_embeddedFiles.size(), placed ? 1 : 0);
        const QString path = back.m_pMainSubDoc->Paragraphs().first()->Words().first()->Graphics().first()->m_strPath;
        // A picture that was not placed keeps its plain path and the document still opens; a
        // placed one gets its stored name.
        QCOMPARE(path, placed ? QStringLiteral("ref0\\secret.png") : secret);
        // Looks for the picture's own bytes in the file. The list of carried files alone would not
        // show content that had slipped in without a record.
        QCOMPARE(bytes.contains(WFolionneFixture::readFile(secret)), placed);
    }
}

void tst_FnkArchive::unreadablePictureIsNotCounted()
{
    WFolionneFixture fx;
    FnkSample sample;
    std::unique_ptr<CSymCoreDoc> doc(fnkBuildDocument(fx, sample));
    // The picture goes away before the save: no record can be written, so
    // none is counted and the reference stays the picture's path.
    QFile::setPermissions(sample.carriedPath, QFileDevice::Permissions());
    // Taking the permissions away does not stop every user on every system, an administrator for
    // example. Opening the file tells whether it worked, and if not the file is removed.
    const bool unreadable = !QFile(sample.carriedPath).open(QIODevice::ReadOnly);
    if (!unreadable)
        QFile::remove(sample.carriedPath);
    const QByteArray bytes = doc->ToBytes();
    CSymCoreDoc back;
    QString error;
    QVERIFY2(back.ReadFromBytes(bytes, &error), qPrintable(error));
    QCOMPARE(back.m_embeddedFiles.size(), 0);
    const CPicsWord* word = back.m_pMainSubDoc->Frames().first()->Content()->Paragraphs().first()->Words().first();
    QCOMPARE(word->Graphics().at(1)->m_strPath, sample.carriedPath);
    // Gives the owner access to the file again. If the file was removed above, the call just
    // returns false.
    QFile::setPermissions(sample.carriedPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_FnkArchive::carriedPictureUnpacksUnderItsOwnName()
{
    WFolionneFixture fx;
    const QString a = fx.writeFile(QStringLiteral("p/a.png"), WFolionneFixture::png(1, 1, 0x111111));
    const QString b = fx.writeFile(QStringLiteral("p/b.png"), WFolionneFixture::png(2, 1, 0x222222));
    QByteArray bytes;
    {
        CSymCoreDoc doc;
        doc.m_strRotatedFolder = fx.root() + QStringLiteral("/none");
        doc.m_pMainSubDoc = new CSubDocument;
        doc.m_pMainSubDoc->SetDocument(&doc);
        auto* para = new CParagraph;
        para->SetOwner(doc.m_pMainSubDoc);
        // The first path comes twice, with another between, so repeats must be found among all
        // carried files and not just against the one before. Numbers follow first use: a.png is
        // ref0 and b.png is ref1.
        for (const QString& path : {a, b, a}) {
            auto* word = new CPicsWord;
            word->SetParagraph(para);
            auto* g = new CGraphic;
            g->m_pWord = word;
            g->m_strPath = path;
            word->AppendGraphic(g);
            para->AppendWord(word);
            doc.RegisterPlacedPicture(path);
        }
        doc.m_pMainSubDoc->AppendParagraph(para);
        bytes = doc.ToBytes();
    }
    CSymCoreDoc back;
    QVERIFY(back.ReadFromBytes(bytes));
    // The same file used twice is carried once.
    QCOMPARE(back.m_embeddedFiles.size(), 2);
    const QString first = back.CarriedPictureFile(QStringLiteral("ref0\\a.png"));
    const QString second = back.CarriedPictureFile(QStringLiteral("ref1\\b.png"));
    QVERIFY(first != second);
    QCOMPARE(WFolionneFixture::readFile(first), WFolionneFixture::readFile(a));
    QCOMPARE(WFolionneFixture::readFile(second), WFolionneFixture::readFile(b));
    // A name whose last three characters are not all letters and digits
    // unpacks as ".bin" (the check read the name on after replacing it).
    for (const QString& name : {QStringLiteral("ref1\\b.p-g"), QStringLiteral("ref1\\b.*~."), QStringLiteral("ref1\\b.pn!")}) {
        // The number after "ref" selects the record, so b.png's bytes are still found under these
        // names. The rest of the name decides nothing but the ending of the unpacked file.
        const QString odd = back.CarriedPictureFile(name);
        QVERIFY2(odd.endsWith(QStringLiteral("/ref1.bin")), qPrintable(name + QStringLiteral(": ") + odd));
        QCOMPARE(WFolionneFixture::readFile(odd), WFolionneFixture::readFile(b));
    }
    // A record the store does not hold gives no picture at all.
    QCOMPARE(back.CarriedPictureFile(QStringLiteral("ref7\\c.png")), QString());
    // The store holds records 0 and 1, so number 5 has to give an empty name, also after a stored
    // file has gone from the folder.
    QFile::remove(back.EmbedFolder() + QStringLiteral("/ref0.tmp"));
    QCOMPARE(back.CarriedPictureFile(QStringLiteral("ref5\\d.png")), QString());
}

// Q_OBJECT is used in a .cpp file here, so the moc file has to be included after the class;
// without it the class's meta-object code is missing and the program does not link.
PARLANCE_TEST(tst_FnkArchive)
#include "tst_FnkArchive.moc"

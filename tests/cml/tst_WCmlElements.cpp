/*
 * Checks the CML element classes in small pieces with Qt Test: formatting records, symbols,
 * controls, pictures, concept codes, words, alternative lists, links, sentences and paragraphs.
 * Values are set on an object, passed through the XML, gSOAP or QDataStream form or through a
 * copy, and compared with what comes back. Larger content comes from the fixture's helpers, and
 * two local helpers supply XML elements. A slot ending in _data feeds rows to the slot of the same
 * name. Where a gSOAP context is used, wire values must be read before the context is torn down.
 */
#include "WTestRegistry.h"
#include <QTest>

#include <typeinfo>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlControl.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlHR.h"
#include "WCmlImagearea.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlOptitem.h"
#include "WCmlSymbol.h"
#include "WCmlTestFixture.h"
#include "soapH.h"

using namespace WCmlTestFixture;
typedef WCmlElementFormattingInfo::TextFormattingSegment Segment;
typedef WCmlElementFormattingInfo::TextFormattingSegmentData SegmentData;

namespace {
// The document is shared by every call and refilled by setContent, so finish with one element
// before asking for the next.
QDomElement elementFrom(const QString &xml)
{
    static QDomDocument doc; // keeps the returned element's document alive
    doc.setContent(xml);
    return doc.documentElement();
}

// The element belongs to the static document but is not attached to its tree. Calls do not disturb
// one another, so a test may hold two such elements at once, as formattingXml does.
QDomElement freshElement(const QString &name)
{
    static QDomDocument doc;
    return doc.createElement(name);
}
} // namespace

// Qt Test runs the private slots as tests and pairs a _data slot with its test by name, so both
// must be renamed together. The class has no fields: whatever a test needs it builds itself.
class tst_WCmlElements : public QObject
{
    Q_OBJECT
private slots:
    void formattingMid_data();
    void formattingMid();
    void formattingXml();
    void formattingCopyWrittenAlone_data();
    void formattingCopyWrittenAlone();
    void formattingMovedAndEmpty();
    void segmentDataEquality();
    void symbolSetsRoundTrip_data();
    void symbolSetsRoundTrip();
    void symbolChildren();
    void controlDefaultsAndSizes();
    void controlTypeNames_data();
    void controlTypeNames();
    void pictureSizes();
    void areaShapes_data();
    void areaShapes();
    void conceptTags();
    void wordFlags_data();
    void wordFlags();
    void preferredAlternative_data();
    void preferredAlternative();
    void flattenNestedAlternatives();
    void alternativeHashesIgnoreWeightAndPunctuation();
    void usedWordlistIds();
    void conceptWordlistIds_data();
    void conceptWordlistIds();
    void texts();
    void paragraphTexts_data();
    void paragraphTexts();
    void contentListsAppendOnRead();
    void copiedControlIsIndependent();
    void copiedSentenceKeepsEveryKind();
};

// Positions count characters over the joined text "abcdefg": 0 to 2 lie in the first segment, with
// point size 10, and 3 to 6 in the second, with point size 20.
void tst_WCmlElements::formattingMid_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("firstPointSize");
    QTest::newRow("first segment") << 0 << 3 << QStringList { "abc" } << 10;
    QTest::newRow("second segment") << 3 << 4 << QStringList { "defg" } << 20;
    // An empty range still gives one segment, with empty text, so the formatting at that position
    // is not lost.
    QTest::newRow("empty at start") << 0 << 0 << QStringList { "" } << 10;
    // The text is 3 + 4 = 7 characters long, so 7 is the first position past it. The result is
    // again one empty segment, formatted like the last one.
    QTest::newRow("beyond the end") << 7 << 2 << QStringList { "" } << 20;
    QTest::newRow("one character") << 1 << 1 << QStringList { "b" } << 10;
    // Positions 2, 3 and 4 are c, d and e. The range crosses the border at 3, so it comes back as
    // two segments that keep their own formatting.
    QTest::newRow("across both") << 2 << 3 << QStringList { "c", "de" } << 10;
    QTest::newRow("inside second") << 4 << 2 << QStringList { "ef" } << 20;
}

void tst_WCmlElements::formattingMid()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QStringList, texts);
    QFETCH(int, firstPointSize);
    WCmlElementFormattingInfo info;
    SegmentData a, b;
    a.pointSize = 10;
    b.pointSize = 20;
    info.segments() << Segment(a, QStringLiteral("abc")) << Segment(b, QStringLiteral("defg"));
    // The hashes and the overridden flag are set here so that their absence from the part means
    // something: mid carries over text and formatting, not what belongs to the whole record.
    info.alternativeHashes() << 1u;
    info.setOverridden(true);
    const WCmlElementFormattingInfo part = info.mid(start, length);
    QStringList got;
    for (const Segment &s : part.segments())
        got << s.text;
    QCOMPARE(got, texts);
    // first() needs a list that is not empty. The comparison above sees to that: it leaves the
    // test on a mismatch, and each row expects at least one text.
    QCOMPARE(part.segments().first().data.pointSize, firstPointSize);
    QVERIFY(part.alternativeHashes().isEmpty());
    QVERIFY(!part.isOverridden());
}

// Writes a record to XML, looks at the nodes that were made, then reads the same element back.
// Further records check the cases without hashes and with a capitalised flag.
void tst_WCmlElements::formattingXml()
{
    WCmlElementFormattingInfo info;
    SegmentData d;
    d.color = QColor(1, 2, 3, 4);
    // Three kinds of text: blanks, which must be written as CDATA to survive, ordinary text, which
    // must not be, and a null string, which still gets its segment although it adds nothing to the
    // joined text.
    info.segments() << Segment(d, QStringLiteral("  ")) << Segment(d, QStringLiteral("x")) << Segment(d, QString());
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so it would be damaged by
    // a reader that parsed hashes as int. The 0 shows that a zero hash is kept like the others.
    info.alternativeHashes() << 7u << 3000000000u << 0u;
    info.setOverridden(true);
    QDomElement element = freshElement(QStringLiteral("fmt"));
    QVERIFY(info.toXml(element));
    const QDomNodeList segments = element.elementsByTagName(QStringLiteral("segment"));
    QCOMPARE(segments.size(), 3);
    QVERIFY(segments.at(0).firstChildElement(QStringLiteral("text")).firstChild().isCDATASection());
    QVERIFY(segments.at(1).firstChildElement(QStringLiteral("text")).firstChild().isText());
    QVERIFY(!segments.at(1).firstChildElement(QStringLiteral("text")).firstChild().isCDATASection());
    QCOMPARE(element.firstChildElement(QStringLiteral("alternative")).text(), QStringLiteral("7:3000000000:0"));

    // Read back from the element itself: Qt 6.4's XML reader drops
    // whitespace-only CDATA sections when parsing text.
    WCmlElementFormattingInfo read;
    QVERIFY(read.fromXml(element));
    QCOMPARE(read.text(), QStringLiteral("  x"));
    QCOMPARE(read.alternativeHashes(), (QList<unsigned int> { 7u, 3000000000u, 0u }));
    QVERIFY(read.isOverridden());
    QCOMPARE(read.segments().first().data.color, QColor(1, 2, 3, 4));

    WCmlElementFormattingInfo noHashes;
    noHashes.setOverridden(true);
    QDomElement e2 = freshElement(QStringLiteral("fmt"));
    // Being overridden is not enough to bring out an alternative element: with no hashes, none is
    // written.
    noHashes.toXml(e2);
    QVERIFY(e2.firstChildElement(QStringLiteral("alternative")).isNull());

    WCmlElementFormattingInfo capital;
    // The flag is an attribute of the alternative element, and its value is accepted in capitals
    // too.
    capital.fromXml(elementFrom(QStringLiteral("<f><alternative overridden=\"TRUE\">5</alternative></f>")));
    QVERIFY(capital.isOverridden());
}

// Copies of a record share what it holds until one is written: each way of
// writing one changes that copy alone, however the others were made.
void tst_WCmlElements::formattingCopyWrittenAlone_data()
{
    // The number picks the case of the switch in formattingCopyWrittenAlone, so rows and cases
    // have to be changed together.
    QTest::addColumn<int>("write");
    QTest::newRow("segments appended") << 0;
    QTest::newRow("segment text edited in place") << 1;
    QTest::newRow("segments set") << 2;
    QTest::newRow("hashes appended") << 3;
    QTest::newRow("hashes set") << 4;
    QTest::newRow("overridden") << 5;
    QTest::newRow("second flag") << 6;
}

// Makes copies of one record by assignment, by construction and by filling a vector, writes to one
// of them in the way the row names, and checks that the rest still hold the original values.
void tst_WCmlElements::formattingCopyWrittenAlone()
{
    QFETCH(int, write);
    SegmentData d;
    d.pointSize = 12;
    WCmlElementFormattingInfo original;
    original.segments() << Segment(d, QStringLiteral("word"));
    original.alternativeHashes() << 5u;
    // Assigns over an already constructed record, which takes another path than the copy
    // constructor used just below.
    const WCmlElementFormattingInfo assigned = [&] {
        WCmlElementFormattingInfo other;
        other = original;
        return other;
    }();
    const WCmlElementFormattingInfo copied(original);
    QVector<WCmlElementFormattingInfo> layer(3, original);
    // The reference stays valid because the vector is neither resized nor copied afterwards. The
    // other entries are read with at(), which does not detach the vector.
    WCmlElementFormattingInfo &written = layer[1];
    switch (write) {
    case 0: written.segments() << Segment(d, QStringLiteral("s")); break;
    // The text changes through a reference, after segments() has returned. The record must
    // therefore part from its copies when it hands out the writable list, not when a value is set.
    case 1: written.segments().first().text = QStringLiteral("ward"); break;
    case 2: written.setSegments({Segment(d, QStringLiteral("other"))}); break;
    case 3: written.alternativeHashes() << 6u; break;
    // Replaces the one hash with an empty list, so clearing counts as a write as well.
    case 4: written.setAlternativeHashes({}); break;
    case 5: written.setOverridden(true); break;
    case 6: written.setSecondFlag(true); break;
    }
    // Taking the record as const selects the reading forms of segments() and alternativeHashes(),
    // so the check itself does not make a record part from the others.
    const auto sameAsOriginal = [](const WCmlElementFormattingInfo &r) {
        return r.text() == QLatin1String("word") && r.segments().size() == 1
            && r.alternativeHashes() == QList<unsigned int>{5u} && !r.isOverridden() && !r.secondFlag();
    };
    // Without this, a write that did nothing would pass all the checks that follow.
    QVERIFY(!sameAsOriginal(written));
    QVERIFY(sameAsOriginal(original));
    QVERIFY(sameAsOriginal(assigned));
    QVERIFY(sameAsOriginal(copied));
    QVERIFY(sameAsOriginal(layer.at(0)));
    QVERIFY(sameAsOriginal(layer.at(2)));
    // Written through the original, the copies stay as they were too.
    original.setOverridden(true);
    QVERIFY(sameAsOriginal(copied));
    QVERIFY(sameAsOriginal(layer.at(0)));
}

// Covers a record at both ends of its life: one that was given nothing, and one whose contents
// were moved out. Both must answer every getter used here with an empty or false value.
void tst_WCmlElements::formattingMovedAndEmpty()
{
    WCmlElementFormattingInfo empty;
    QVERIFY(empty.segments().isEmpty());
    QVERIFY(empty.alternativeHashes().isEmpty());
    QVERIFY(!empty.isOverridden());
    QVERIFY(!empty.secondFlag());
    QCOMPARE(empty.text(), QString());
    // Setting what an empty record holds leaves it one.
    empty.setAlternativeHashes({});
    empty.setOverridden(false);
    QVERIFY(empty.alternativeHashes().isEmpty());

    WCmlElementFormattingInfo full;
    full.segments() << Segment(SegmentData(), QStringLiteral("ab"));
    full.setSecondFlag(true);
    WCmlElementFormattingInfo taken(std::move(full));
    QCOMPARE(taken.text(), QStringLiteral("ab"));
    QVERIFY(taken.secondFlag());
    // A record moved from is an empty one, and takes values again.
    QVERIFY(full.segments().isEmpty());
    QVERIFY(!full.secondFlag());
    // The record that was moved from gets new contents, and taken must not see them: the two no
    // longer share anything.
    full.segments() << Segment(SegmentData(), QStringLiteral("c"));
    QCOMPARE(full.text(), QStringLiteral("c"));
    QCOMPARE(taken.text(), QStringLiteral("ab"));
    // Move-assignment hands the records' data over both ways.
    taken = std::move(full);
    QCOMPARE(taken.text(), QStringLiteral("c"));
}

void tst_WCmlElements::segmentDataEquality()
{
    SegmentData a, b;
    b.lineColor = Qt::red;
    QVERIFY(a != b);
    SegmentData c;
    // Equality leaves these three fields out: with them set to 3, 1 and 9, the data still equals a
    // default one. The line colour above does count.
    c.bullet = 3;
    c.showInColor = 1;
    c.qualifierFlags = 9;
    QVERIFY(a == c);
}

void tst_WCmlElements::symbolSetsRoundTrip_data()
{
    QTest::addColumn<int>("symset");
    // Casts the numbers 0 to 5 to the enum, so a symbol set numbered above 5 is not covered until
    // this bound is raised. The name of the set becomes the name of the row.
    for (int s = 0; s <= 5; ++s)
        QTest::addRow("%s", qPrintable(WConcept::symsetToString(WConcept::Symset(s)))) << s;
}

// Sends the same symbol through the XML, gSOAP and stream forms and expects the symbol set to
// survive in each of them.
void tst_WCmlElements::symbolSetsRoundTrip()
{
    QFETCH(int, symset);
    WCmlSymbol symbol;
    symbol.setSymset(WConcept::Symset(symset));
    // A symbol with a set and nothing else counts as empty, as symbolChildren shows, so it gets a
    // main part here.
    symbol.setMain(QStringLiteral("m.emf"));
    QDomElement element = freshElement(QStringLiteral("symbol"));
    symbol.toXml(element);
    WCmlSymbol fromXml;
    fromXml.fromXml(element);
    QCOMPARE(int(fromXml.symset()), symset);

    struct soap *ctx = soap_new();
    cml__symbol *wire = soap_new_cml__symbol(ctx);
    symbol.toGSoap(wire);
    WCmlSymbol fromSoap(wire);
    QCOMPARE(int(fromSoap.symset()), symset);
    // The order matters: soap_destroy deletes the C++ objects the context manages, such as wire,
    // soap_end frees its remaining data, and soap_free releases the context itself. wire must not
    // be used from here on.
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << symbol;
    QDataStream in(bytes);
    WCmlSymbol fromStream;
    in >> fromStream;
    // localCompare and not ==, because == also takes the node uuid into account; symbolChildren
    // shows the difference.
    QVERIFY(fromStream.localCompare(&symbol, false));
}

void tst_WCmlElements::symbolChildren()
{
    WCmlSymbol symbol;
    symbol.setMain(QStringLiteral("m"));
    symbol.setTopright(QStringLiteral("tr"));
    QDomElement element = freshElement(QStringLiteral("symbol"));
    symbol.toXml(element);
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    // Parts that were not set leave no element behind, so two children are expected and not one
    // for each possible part.
    QCOMPARE(names, (QStringList { "main", "topright" }));

    WCmlSymbol read;
    read.setMain(QStringLiteral("before"));
    // Three rules in one input: an empty element leaves the present value alone, child tags match
    // in another case (TopLeft), and so does the name of the symbol set (bliss).
    read.fromXml(elementFrom(QStringLiteral("<symbol symset=\"bliss\"><MAIN></MAIN><TopLeft>tl</TopLeft></symbol>")));
    QCOMPARE(read.main(), QStringLiteral("before"));
    QCOMPARE(read.topleft(), QStringLiteral("tl"));
    QCOMPARE(read.symset(), WConcept::Bliss);

    WCmlSymbol empty;
    // Choosing a symbol set does not make a symbol non-empty.
    empty.setSymset(WConcept::Bliss);
    QVERIFY(empty.isEmpty());
    WCmlSymbol a(symbol), b(symbol);
    // The copies have the same contents and differ in their node uuids alone, which is enough to
    // make == fail while localCompare holds.
    a.setNodeUuid(QUuid::createUuid());
    b.setNodeUuid(QUuid::createUuid());
    QVERIFY(!(a == b));
    QVERIFY(a.localCompare(&b, false));
}

// Follows an untouched control through the three forms, with attention to width and height, which
// hold -1 while they are not set.
void tst_WCmlElements::controlDefaultsAndSizes()
{
    WCmlControl control;
    QDomElement element = freshElement(QStringLiteral("control"));
    control.toXml(element);
    // Type and form are written even when nobody has set them, form possibly with an empty value.
    // The unset sizes and the other attributes are left out.
    QCOMPARE(element.attributes().count(), 2);
    QCOMPARE(element.attribute(QStringLiteral("type")), QStringLiteral("Text"));
    QVERIFY(element.hasAttribute(QStringLiteral("form")));

    WCmlControl fromXml;
    fromXml.fromXml(elementFrom(QStringLiteral("<control width=\"wide\" selected=\"1\"/>")));
    // Text that is not a number leaves the width at -1, as if the attribute were missing.
    QCOMPARE(fromXml.width(), -1);
    QVERIFY(fromXml.selected());

    struct soap *ctx = soap_new();
    cml__control *wire = soap_new_cml__control(ctx);
    control.toGSoap(wire);
    // On the wire an unset width is a null pointer, so code that reads the structure has to test
    // the pointer before using it.
    QVERIFY(wire->width == nullptr);
    wire->width = soap_new_std__string(ctx);
    *wire->width = "wide";
    WCmlControl fromSoap;
    fromSoap.fromGSoap(wire);
    // The gSOAP reader treats bad text differently from the XML reader above: "wide" gives 0 here
    // and -1 there. The height was not sent, and a missing size is -1 in both.
    QCOMPARE(fromSoap.width(), 0);
    QCOMPARE(fromSoap.height(), -1);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << control;
    // The option elements come first: an empty element list is a zero count.
    QCOMPARE(bytes.left(8).toHex(), QByteArray("0000000000000000"));
    QDataStream in(bytes);
    WCmlControl fromStream;
    in >> fromStream;
    // Unlike the other two forms, the stream has no way to leave a field out, yet -1 must come
    // back as -1.
    QCOMPARE(fromStream.width(), -1);
    QCOMPARE(fromStream.height(), -1);
}

void tst_WCmlElements::controlTypeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    // The expected numbers are the enum's values written out, so renumbering the enum shows up as
    // a failure here.
    QTest::newRow("select") << "Select" << 4;
    QTest::newRow("mixed case") << "sElEcT" << 4;
    QTest::newRow("textarea") << "TEXTAREA" << 11;
    // A name that is not known is no error: it falls back to 0, and so does an empty one.
    QTest::newRow("unknown") << "slider" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_WCmlElements::controlTypeNames()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(int(WCmlControl::controltypeFromString(name)), type);
}

void tst_WCmlElements::pictureSizes()
{
    WCmlImg img;
    // One side of 0 makes the whole size unusable, so neither attribute is written, not even the
    // height of 30.
    img.setSize(QSize(0, 30));
    QDomElement element = freshElement(QStringLiteral("img"));
    img.toXml(element);
    QVERIFY(!element.hasAttribute(QStringLiteral("width")));
    QVERIFY(!element.hasAttribute(QStringLiteral("height")));
    WCmlImg read;
    // The reverse case: a width without a height does not give a valid size, so code that draws
    // the picture must test isValid() first. The alternative text is missing too, which leaves the
    // braces with nothing after the colon.
    read.fromXml(elementFrom(QStringLiteral("<img src=\"a.png\" width=\"40\"/>")));
    QVERIFY(!read.size().isValid());
    QCOMPARE(read.text(), QStringLiteral("{image: }"));
}

void tst_WCmlElements::areaShapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shape");
    QTest::newRow("rect") << "rect" << 1;
    QTest::newRow("RECT") << "RECT" << 1;
    QTest::newRow("Circle") << "Circle" << 2;
    QTest::newRow("poly") << "poly" << 3;
    // A shape that is not known becomes 0 instead of being refused.
    QTest::newRow("oval") << "oval" << 0;
}

void tst_WCmlElements::areaShapes()
{
    QFETCH(QString, name);
    QFETCH(int, shape);
    QCOMPARE(int(WCmlImagearea::areashapeFromString(name)), shape);
    // Goes from number to name and back, which must also hold for the fallback 0: its name must
    // not be read as one of the real shapes.
    QCOMPARE(int(WCmlImagearea::areashapeFromString(WCmlImagearea::areashapeToString(shape))), shape);
}

// Compares how the XML and gSOAP forms read and write tags, which travel as one text with plus
// signs between them.
void tst_WCmlElements::conceptTags()
{
    WCmlCC cc;
    // Splitting "+PL" at the plus sign gives an empty part and "PL", and the XML reader keeps
    // both. Code that walks the tags has to expect an empty one.
    cc.fromXml(elementFrom(QStringLiteral("<cc code=\"c\" tags=\"+PL\" language=\"French\"/>")));
    QCOMPARE(cc.tags(), (QStringList { "", "PL" }));
    QCOMPARE(cc.language(), WCml::French);

    struct soap *ctx = soap_new();
    cml__conceptcode *wire = soap_new_cml__conceptcode(ctx);
    wire->tags = soap_new_std__wstring(ctx);
    *wire->tags = L"+PL";
    WCmlCC fromSoap;
    fromSoap.fromGSoap(wire);
    // From the wire, the same text gives no tags at all, so the two readers cannot stand in for
    // each other where a text begins with a plus sign.
    QVERIFY(fromSoap.tags().isEmpty());
    cml__conceptcode *out = soap_new_cml__conceptcode(ctx);
    WCmlCC plain;
    plain.toGSoap(out);
    // Fields without a value stay null pointers on the wire; the XML form likewise leaves out the
    // wordlistsource attribute below.
    QVERIFY(out->wordlistsource == nullptr);
    QVERIFY(out->tags == nullptr);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);

    QDomElement element = freshElement(QStringLiteral("cc"));
    WCmlCC two;
    two.setTags({ QStringLiteral("A"), QStringLiteral("B") });
    two.toXml(element);
    QCOMPARE(element.attribute(QStringLiteral("tags")), QStringLiteral("A+B"));
    QVERIFY(!element.hasAttribute(QStringLiteral("wordlistsource")));
    QVERIFY(two.isFiltered(QStringLiteral("")));
}

void tst_WCmlElements::wordFlags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("bold");
    // What counts as true is "true" in either case and "1". Other words such as "yes" are false,
    // not an error.
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("false") << "false" << false;
}

void tst_WCmlElements::wordFlags()
{
    QFETCH(QString, value);
    QFETCH(bool, bold);
    WCmlCMap cmap;
    // The attribute is named strong in the XML while the property is called bold. Both names
    // belong to the same flag.
    cmap.fromXml(elementFrom(QStringLiteral("<cmap strong=\"%1\"><text>w</text></cmap>").arg(value)));
    QCOMPARE(cmap.bold(), bold);
    QCOMPARE(cmap.text(), QStringLiteral("w"));
}

void tst_WCmlElements::preferredAlternative_data()
{
    QTest::addColumn<QList<int>>("weights");
    // Lists positions in the weights column, not weights: { 0, 2 } marks the first and the third
    // alternative.
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("expected");
    // With no mark, the smallest weight decides: of 2, 0 and 1 that is the 0 at index 1.
    QTest::newRow("lowest weight") << QList<int> { 2, 0, 1 } << QList<int> {} << 1;
    // Marks at 0 and 2 both count, and the later one replaces the earlier, although index 1 has
    // the smallest weight.
    QTest::newRow("last mark wins") << QList<int> { 2, 0, 1 } << QList<int> { 0, 2 } << 2;
    QTest::newRow("empty") << QList<int> {} << QList<int> {} << -1;
    // A weight of 65536 is already too large to be chosen, so a list can have alternatives and
    // still have no preferred one. Callers must be ready for -1 in that case too.
    QTest::newRow("all too heavy") << QList<int> { 65536, 70000 } << QList<int> {} << -1;
    // A mark is not final: the later alternative with weight -5 still wins over the marked one
    // with weight 0.
    QTest::newRow("very negative after mark") << QList<int> { 0, -5 } << QList<int> { 0 } << 1;
}

void tst_WCmlElements::preferredAlternative()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, marked);
    QFETCH(int, expected);
    WCmlAltList list;
    for (int i = 0; i < weights.size(); ++i) {
        WCmlCAlt alt;
        alt.setWeight(weights.at(i));
        alt.setPreferred(marked.contains(i));
        list.alternatives().append(alt);
    }
    QCOMPARE(list.preferredAlternativeIndex(), expected);
    if (expected < 0) {
        // Without a choice there is a null pointer to check for, while text() may still be called
        // and is empty.
        QVERIFY(list.preferredAlternative() == nullptr);
        QVERIFY(list.text().isEmpty());
    }
}

// Builds a list in which one alternative contains a list of its own, and expects flattening to
// give one plain list with each possible reading written out.
void tst_WCmlElements::flattenNestedAlternatives()
{
    // First alternative: a word followed by a nested list of two readings.
    WCmlAltList list;
    WCmlCAlt first;
    first.setWeight(1);
    first.elements().append(word(QStringLiteral("big")));
    // One word beside two nested readings multiplies out to two alternatives, "big dog" and "big
    // hound". Together with "bigdog" below, that makes the three expected.
    first.elements().append(altList({ { QStringLiteral("dog") }, { QStringLiteral("hound") } }));
    list.alternatives().append(first);
    WCmlCAlt second;
    second.setWeight(0);
    second.elements().append(word(QStringLiteral("bigdog")));
    list.alternatives().append(second);

    const WCmlAltList flat = list.flattenedAlternatives();
    QCOMPARE(flat.alternatives().size(), 3);
    QStringList texts;
    for (const WCmlCAlt *alt : flat.alternatives()) {
        texts << alt->text();
        for (const WCmlContentElement *e : alt->elements())
            QVERIFY(!dynamic_cast<const WCmlAltList *>(e));
        // The alternatives must name the returned list as their parent. A pointer left on the
        // source list or on a temporary would dangle once that object is gone.
        QCOMPARE(alt->parentNode(), &flat);
    }
    // Weights 0, 100, 101 before renumbering.
    QCOMPARE(texts, (QStringList { "bigdog", "big dog", "big hound" }));
    // The new weights equal the positions, so the order of the flattened list and its weights say
    // the same thing.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(flat.alternatives().at(i).weight(), i);
}

void tst_WCmlElements::alternativeHashesIgnoreWeightAndPunctuation()
{
    WCmlCAlt a, b;
    a.elements().append(word(QStringLiteral("end.")));
    b.elements().append(word(QStringLiteral("end")));
    // Weight and mark are set on one side only. They say which reading is chosen, not what it
    // says, so the hash must not depend on them.
    b.setWeight(7);
    b.setPreferred(true);
    QCOMPARE(a.alternativeHash(), b.alternativeHash());
    WCmlCAlt c;
    c.elements().append(word(QStringLiteral("other")));
    QVERIFY(a.alternativeHash() != c.alternativeHash());
}

// Places wordlist ids where they count and where they do not: on a plain word, on a concept
// lacking its entry, and in the chosen and unchosen readings of an alternative list.
void tst_WCmlElements::usedWordlistIds()
{
    const QUuid list = QUuid::createUuid(), entry = QUuid::createUuid(), hidden = QUuid::createUuid();
    WCml cml = document({ QStringLiteral("a") });
    WCmlCS &cs = static_cast<WCmlCP *>(cml.body().elements().at(0))->sentences()[0];
    WCmlCMap *w = static_cast<WCmlCMap *>(cs.elements().at(0));
    w->concepts()[0].setWordlistSource(list);
    w->concepts()[0].setWordlistEntry(entry);
    // Has a source but no entry. Such half a pair must not appear in the result.
    WCmlCC noEntry;
    noEntry.setWordlistSource(list);
    w->concepts().append(noEntry);
    // The second reading is the chosen one. The first is given the entry named hidden, which must
    // not be reported.
    WCmlAltList *alts = altList({ { QStringLiteral("x") }, { QStringLiteral("y") } }, 1);
    static_cast<WCmlCMap *>(alts->alternatives()[0].elements().at(0))->concepts()[0].setWordlistSource(list);
    static_cast<WCmlCMap *>(alts->alternatives()[0].elements().at(0))->concepts()[0].setWordlistEntry(hidden);
    static_cast<WCmlCMap *>(alts->alternatives()[1].elements().at(0))->concepts()[0].setWordlistSource(list);
    static_cast<WCmlCMap *>(alts->alternatives()[1].elements().at(0))->concepts()[0].setWordlistEntry(entry);
    cs.elements().append(alts);
    // A ruler holds no words, so collecting ids has to pass over body elements that are not
    // paragraphs.
    cml.body().elements().append(new WCmlHR);
    const auto ids = cml.usedWordlistIds();
    // Two pairs are expected, one from the plain word and one from the chosen reading. They are
    // equal: the result lists uses and does not remove duplicates.
    QCOMPARE(ids.size(), 2);
    QCOMPARE(ids.at(0), qMakePair(list, entry));
    QCOMPARE(ids.at(1), qMakePair(list, entry));
}

void tst_WCmlElements::conceptWordlistIds_data()
{
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("withEntry");
    QTest::newRow("none") << false << false;
    QTest::newRow("source only") << true << false;
    QTest::newRow("entry only") << false << true;
    QTest::newRow("both") << true << true;
}

// A concept's wordlist identifiers are held apart from it (most concepts
// have none): each must survive a copy, an assignment, the XML form and
// the other one's change, and a concept without them must not keep those
// of the one it is assigned over.
void tst_WCmlElements::conceptWordlistIds()
{
    QFETCH(bool, withSource);
    QFETCH(bool, withEntry);
    // A null QUuid stands for an identifier that is not there, so the setters are called in each
    // row and must treat null as nothing to hold.
    const QUuid source = withSource ? QUuid::createUuid() : QUuid();
    const QUuid entry = withEntry ? QUuid::createUuid() : QUuid();
    WCmlCC cc;
    cc.setConceptCode(QStringLiteral("c1"));
    cc.setWordlistSource(source);
    cc.setWordlistEntry(entry);
    QCOMPARE(cc.wordlistSource(), source);
    QCOMPARE(cc.wordlistEntry(), entry);

    const WCmlCC copy(cc);
    QCOMPARE(copy.wordlistSource(), source);
    QCOMPARE(copy.wordlistEntry(), entry);
    QVERIFY(copy == cc);

    // Over a concept with other identifiers, and over one with none.
    WCmlCC other;
    other.setWordlistSource(QUuid::createUuid());
    other.setWordlistEntry(QUuid::createUuid());
    QVERIFY(!(other == cc));
    other = cc;
    QCOMPARE(other.wordlistSource(), source);
    QCOMPARE(other.wordlistEntry(), entry);
    WCmlCC plain;
    plain.setConceptCode(QStringLiteral("c1"));
    // Starts with the identifiers of cc and is then assigned from a concept that has none, the
    // case in which old identifiers could stay behind.
    WCmlCC assigned(cc);
    assigned = plain;
    QVERIFY(assigned.wordlistSource().isNull());
    QVERIFY(assigned.wordlistEntry().isNull());
    // Both have the code "c1", so they differ through the identifiers alone: one of the two is
    // enough to make them unequal.
    QCOMPARE(plain == cc, !withSource && !withEntry);

    QDomElement element = freshElement(QStringLiteral("cc"));
    cc.toXml(element);
    QCOMPARE(element.hasAttribute(QStringLiteral("wordlistsource")), withSource);
    QCOMPARE(element.hasAttribute(QStringLiteral("wordlistentry")), withEntry);
    WCmlCC read;
    read.fromXml(element);
    QCOMPARE(read.wordlistSource(), source);
    QCOMPARE(read.wordlistEntry(), entry);

    // Clearing one identifier leaves the other.
    WCmlCC cleared(cc);
    // Takes the identifiers away one at a time. In the row with both, removing the source must not
    // remove what the two are held in, since the entry is still needed.
    cleared.setWordlistSource(QUuid());
    QVERIFY(cleared.wordlistSource().isNull());
    QCOMPARE(cleared.wordlistEntry(), entry);
    cleared.setWordlistSource(source);
    cleared.setWordlistEntry(QUuid());
    QCOMPARE(cleared.wordlistSource(), source);
    QVERIFY(cleared.wordlistEntry().isNull());
}

void tst_WCmlElements::texts()
{
    WCml cml = document({ QStringLiteral("a b|c") });
    cml.body().elements().append(new WCmlHR);
    // A paragraph and a ruler each end with two line breaks, and the ruler itself becomes five
    // dashes.
    QCOMPARE(cml.text(), QStringLiteral("a b c\r\n\r\n-----\r\n\r\n"));
    WCmlLink link;
    link.setUri(QUrl(QStringLiteral("http://x.org/")));
    link.elements().append(word(QStringLiteral("one")));
    link.elements().append(word(QStringLiteral("two")));
    QCOMPARE(link.text(), QStringLiteral("{link: http://x.org/ one two}"));
    QDomElement element = freshElement(QStringLiteral("link"));
    link.toXml(element);
    // The address adds no child element: the two children are the two words.
    QCOMPARE(element.childNodes().count(), 2);
}

void tst_WCmlElements::paragraphTexts_data()
{
    // Each sentence's words, "_" for a word without text; "+" puts an
    // alternative list of "big dog" and "hound" (the second chosen) at the
    // end of the last sentence. A paragraph's text is its sentences' texts
    // joined by spaces, each its elements' texts joined by spaces; nothing
    // but empty texts joined gives no text at all (a null string).
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("null");
    QTest::newRow("one sentence") << QStringList{"a b c"} << QStringLiteral("a b c") << false;
    QTest::newRow("sentences") << QStringList{"a b", "c", "d e"} << QStringLiteral("a b c d e") << false;
    // Two joining spaces meet around the empty text: "a" + " " + "" + " " + "b" gives "a  b".
    QTest::newRow("empty sentence between") << QStringList{"a", "", "b"} << QStringLiteral("a  b") << false;
    QTest::newRow("empty sentence first") << QStringList{"", "b"} << QStringLiteral(" b") << false;
    QTest::newRow("no sentence") << QStringList{} << QString() << true;
    QTest::newRow("one empty sentence") << QStringList{""} << QString() << true;
    QTest::newRow("one word without text") << QStringList{"_"} << QString() << true;
    // Here the space between the two empty sentences is real text, so the result is not null,
    // unlike with a single empty sentence.
    QTest::newRow("two empty sentences") << QStringList{"", ""} << QStringLiteral(" ") << false;
    // The sentences give " " and "a ". Joined by one more space, that is two spaces, the a, and a
    // space at the end.
    QTest::newRow("words without text") << QStringList{"_ _", "a _"} << QStringLiteral("  a ") << false;
    QTest::newRow("chosen reading") << QStringList{"a", "b +"} << QStringLiteral("a b hound") << false;
}

void tst_WCmlElements::paragraphTexts()
{
    QFETCH(QStringList, sentences);
    QFETCH(QString, expected);
    QFETCH(bool, null);
    WCmlCP cp;
    for (const QString &sentence : std::as_const(sentences)) {
        auto *cs = new WCmlCS;
        // Skipping empty parts makes "" a sentence with no elements. Without it, splitting would
        // yield one empty word, which is the separate case written as "_".
        for (const QString &w : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (w == QLatin1String("+"))
                cs->elements().append(altList({{QStringLiteral("big"), QStringLiteral("dog")}, {QStringLiteral("hound")}}, 1));
            else
                cs->elements().append(word(w == QLatin1String("_") ? QString() : w));
        }
        // Hands over the object itself and not a copy, so the test does not delete cs.
        cp.sentences().appendPointer(cs);
    }
    QCOMPARE(cp.text(), expected);
    // Has to be asked separately, because QString treats a null and an empty string as equal and
    // the comparison above accepts either.
    QCOMPARE(cp.text().isNull(), null);
}

void tst_WCmlElements::contentListsAppendOnRead()
{
    WCmlCS cs;
    cs.elements().append(word(QStringLiteral("first")));
    // Reading adds to the elements already there and does not clear them first. <Cmap/> has the
    // wrong case and <text/> is no content element here, so both are skipped: one old word, one
    // new word and the line break make 3.
    cs.fromXml(elementFrom(QStringLiteral("<cs><cmap><text>second</text></cmap><Cmap/><text/><br/></cs>")));
    QCOMPARE(cs.elements().size(), 3);
    // The blank at the end is the join before the line break, whose own text is empty.
    QCOMPARE(cs.text(), QStringLiteral("first second "));

    // The helper returns a new object that the caller owns, hence the scoped pointers: QVERIFY may
    // leave the function early.
    QScopedPointer<WCmlCP> a(paragraph({ QStringLiteral("x y") }));
    QScopedPointer<WCmlCP> b(paragraph({ QStringLiteral("y x") }));
    b->sentences()[0].setNodeUuid(QUuid());
    QVERIFY(!(a->sentences().at(0) == b->sentences().at(0)));
}

void tst_WCmlElements::copiedControlIsIndependent()
{
    WCml cml = richDocument();
    const WCmlCS &cs = static_cast<const WCmlCP *>(cml.body().elements().at(0))->sentences().at(0);
    const WCmlControl *control = nullptr;
    // The result of the cast is stored on each pass, so control is null again if the loop ends
    // without finding one; the check after it relies on this.
    for (const WCmlContentElement *e : cs.elements())
        if ((control = dynamic_cast<const WCmlControl *>(e)))
            break;
    QVERIFY(control);
    WCmlControl copy(*control);
    QVERIFY(copy == *control);
    static_cast<WCmlOptitem *>(copy.elements().at(0))->setLabel(QStringLiteral("changed"));
    // takeAt removes the element from the list and passes it to the caller, who has to delete it.
    delete copy.elements().takeAt(1);
    // Still two options and the old label: the copy made its own option items instead of sharing
    // pointers.
    QCOMPARE(control->elements().size(), 2);
    QCOMPARE(static_cast<const WCmlOptitem *>(control->elements().at(0))->label(), QStringLiteral("Value"));
    QDomElement element = freshElement(QStringLiteral("control"));
    control->toXml(element);
    QCOMPARE(element.firstChildElement(QStringLiteral("optitem")).attribute(QStringLiteral("selected")), QStringLiteral("1"));
}

// A sentence's copy holds each of its elements as a copy of the same class
// (words, line breaks, pictures, links, lists of readings, controls), equal
// to it and apart from it: a join or a Return edits such copies.
void tst_WCmlElements::copiedSentenceKeepsEveryKind()
{
    WCml cml = richDocument();
    const WCmlCS &cs = static_cast<const WCmlCP *>(cml.body().elements().at(0))->sentences().at(0);
    const WCmlCS copy(cs);
    QCOMPARE(copy.elements().size(), cs.elements().size());
    QSet<QString> kinds;
    for (int i = 0; i < cs.elements().size(); ++i) {
        const WCmlContentElement *from = cs.elements().at(i);
        const WCmlContentElement *to = copy.elements().at(i);
        QVERIFY(to && to != from);
        // Compares the real classes behind the base pointers. A copy made as the base class or as
        // another kind would show up here.
        QCOMPARE(QString::fromLatin1(typeid(*to).name()), QString::fromLatin1(typeid(*from).name()));
        QVERIFY(*to == *from);
        kinds.insert(QString::fromLatin1(typeid(*from).name()));
    }
    // Makes sure the loop saw all six kinds: if the fixture's sentence loses one, this fails
    // instead of quietly testing less.
    QCOMPARE(kinds.size(), 6);
    QCOMPARE(copy.text(), cs.text());
}

PARLANCE_TEST(tst_WCmlElements)
#include "tst_WCmlElements.moc"

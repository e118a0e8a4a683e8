/*
 * Sends whole CML documents through their three outside forms, XML, QDataStream bytes and gSOAP
 * messages, and expects the same document back. The XML text often serves as the common measure: a
 * document read from another form is written as XML and compared with the original's. The other
 * half gives the readers input that is cut short, too deeply nested, wrongly numbered or announces
 * huge counts, and checks that they stop, report it and, for refused XML, leave the target
 * document as it was.
 */
#include "WTestRegistry.h"
#include <QRegularExpression>
#include <QTest>

#include <sstream>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlControl.h"
#include "WCmlHead.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlStream.h"
#include "WCmlTestFixture.h"
#include "soapH.h"

using namespace WCmlTestFixture;

namespace {
// The rich document of the fixture, its two random ids fixed, as the
// data stream writes it.
const char kPinnedDocumentBytes[] =
    "01010000001c00410020007400690074006c0065002000260020006d006f007200650000000100000004006600310000"
    "0017687474703a2f2f6578616d706c652e6f72672f73656e640100000000000026006d0075006c007400690070006100"
    "720074002f0066006f0072006d002d00640061007400610000000100000004006d003100000001020000000000000a00"
    "31002c0032002c0033ffffffff0000000a0072006f0075006e006400000014687474703a2f2f6578616d706c652e6f72"
    "672f610000000302000000000000010000000905000000000000060054006800650000000000010000000c0063006300"
    "5f00740068006500000002004e0000000000000006007400680065020000000000000000000000000000000000000000"
    "00000000000000000000000000000005000000000000060063006100740000000000010000000c00630063005f006300"
    "61007400000002004e000000000000000600630061007402000000000000000000000000000000000000000000000000"
    "000000000000000000000005000000000000060073006100740000000000010000000c00630063005f00730061007400"
    "000002004e00000000000000060073006100740200000000000000000000000000000000000000000000000000000000"
    "0000000000000005000000000000080042006f006c0064010100000002000000040062003100000002004e0000000000"
    "0000080062006f006c006402000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000020074ffffffff00000002000000040050004c00000006004e004f004dffffffff1c000000001122334455667788"
    "99aabbccddeefff0e1d2c3b4a5968778695a4b3c2d1e0f02000000040000000000000c706963732f646f672e706e6700"
    "0000280000001e000000060064006f006700000004006d00310100000000000014687474703a2f2f6578616d706c652e"
    "6f72672f7800000001050000000000000c006c0069006e006b0065006400000000000100000004006c00310000000200"
    "4e000000000000000c006c0069006e006b00650064020000000000000000000000000000000000000000000000000000"
    "00000000000000000000000002006b030000000000000200000000000000000205000000000000060069006300650000"
    "000000010000000c00630063005f00690063006500000002004e00000000000000060069006300650200000000000000"
    "00000000000000000000000000000000000000000000000000000000050000000000000a0063007200650061006d0000"
    "000000010000001000630063005f0063007200650061006d00000002004e000000000000000a0063007200650061006d"
    "020000000000000000000000000000000000000000000000000000000000000000000000010000000100000001050000"
    "00000000100069006300650063007200650061006d0000000000010000001600630063005f0069006300650063007200"
    "650061006d00000002004e00000000000000100069006300650063007200650061006d02000000000000000000000000"
    "00000000000000000000000000000000000000000000000600000000000002010000000000000200760000000a005600"
    "61006c007500650102000000000000010000000200760000000a00560061006c00750065010000000a00670072006f00"
    "7500700400000000000004006600310000000c00630068006f006900630065ffffffff00ffffffff00000000ffffffff"
    "ffffffffffffffff060000000000000c01000000020000000000000200000002050000000000000c005300650063006f"
    "006e00640000000000010000001200630063005f007300650063006f006e006400000002004e000000000000000c0073"
    "00650063006f006e00640200000000000000000000000000000000000000000000000000000000000000000000000500"
    "000000000006006f006e00650000000000010000000c00630063005f006f006e006500000002004e0000000000000006"
    "006f006e0065020000000000000000000000000000000000000000000000000000000000000000000000000000010500"
    "00000000000a005400680069007200640000000000010000001000630063005f0074006800690072006400000002004e"
    "000000000000000a00740068006900720064020000000000000000000000000000000000000000000000000000000000"
    "0000000000000200000000000000";

// QDataStream writes straight into the byte array without a buffer of its own, so bytes is
// complete when it is returned while the stream is still open.
QByteArray streamOf(const WCml &cml)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << cml;
    return bytes;
}

// Serialises through the generated SOAP bindings and the gSOAP runtime,
// as the web service does, and reads the text back.
bool soapRoundTrip(const WCml &cml, WCml &result, std::string *xml = nullptr)
{
    // Writing and reading use separate contexts, and just the text in os passes between them, so
    // nothing can reach the result through leftover pointers.
    struct soap *out = soap_new();
    cml__cml *wire = soap_new_cml__cml(out);
    cml.toGSoap(wire);
    std::ostringstream os;
    out->os = &os;
    const int written = soap_write_cml__cml(out, wire);
    // Released before the status is looked at, so the early return below does not leak. The text
    // is safe, since os owns it.
    soap_destroy(out);
    soap_end(out);
    soap_free(out);
    if (written != SOAP_OK)
        return false;
    // Filled in before reading starts, so a caller has the text to look at even when reading it
    // back fails.
    if (xml)
        *xml = os.str();
    struct soap *in = soap_new();
    std::istringstream is(os.str());
    in->is = &is;
    cml__cml read;
    const int ok = soap_read_cml__cml(in, &read);
    // Must come before the context is released: read is a local variable, but what its pointers
    // lead to was allocated in the context.
    if (ok == SOAP_OK)
        result.fromGSoap(&read);
    soap_destroy(in);
    soap_end(in);
    soap_free(in);
    return ok == SOAP_OK;
}
} // namespace

// Each slot builds its own document and shares nothing with the others but the pinned bytes and
// the helpers, so the order of the tests does not matter.
class tst_WCmlForms : public QObject
{
    Q_OBJECT
private slots:
    void xmlRoundTrip();
    void streamRoundTrip();
    void streamBytesStayTheSame();
    void soapRoundTrip();
    void emptyOptionalTextsStayOffTheWire();
    void emptyDocument();
    void paragraphStreamBytes();
    void documentWithoutBodyIsRejected_data();
    void documentWithoutBodyIsRejected();
    void missingHeadKeepsTheOldOne();
    void unknownElementsAreSkipped();
    void truncatedStreamsEndCleanly();
    void hugeCountsEndAtTheData_data();
    void hugeCountsEndAtTheData();
    void deepNestingIsRefused();
    void nestingBoundIsTheSameInBothForms_data();
    void nestingBoundIsTheSameInBothForms();
    void deeplyNestedXmlIsRefused();
    void unknownNumbersInStreamsAreRefused_data();
    void unknownNumbersInStreamsAreRefused();
    void malformedXmlTextIsRejected();
    void wordStylesTravelInEveryForm_data();
    void wordStylesTravelInEveryForm();
};

void tst_WCmlForms::xmlRoundTrip()
{
    const WCml original = richDocument();
    const QString first = toXmlText(original);
    QDomDocument doc;
    QVERIFY(doc.setContent(first));
    WCml read;
    QVERIFY(read.fromXml(doc));
    // Three measures of the same thing: the text shows that what is written stays stable, == that
    // the objects agree, and text() that a reader sees the same words.
    QCOMPARE(toXmlText(read), first);
    QVERIFY(read == original);
    QCOMPARE(read.text(), original.text());
}

void tst_WCmlForms::streamRoundTrip()
{
    const WCml original = richDocument();
    const QByteArray bytes = streamOf(original);
    QDataStream in(bytes);
    WCml read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // A reader that stopped too early would still report Ok, so the test also asks for the end of
    // the data.
    QVERIFY(in.atEnd());
    // Writing the result again compares whatever the format carries, without depending on ==.
    QCOMPARE(streamOf(read), bytes);
    QCOMPARE(toXmlText(read), toXmlText(original));
}

// Other programs read and write these bytes: every element kind of the
// rich document, written and read back, gives exactly the bytes below.
void tst_WCmlForms::streamBytesStayTheSame()
{
    WCml original = richDocument();
    WCmlCP *cp = dynamic_cast<WCmlCP *>(original.body().elements().at(0));
    QVERIFY(cp);
    // Relies on the order of elements in the fixture: "Bold" is the fourth element of the first
    // sentence, and its second concept is the one with identifiers. The checks around it report a
    // changed fixture before the bytes are compared.
    WCmlCMap *bold = dynamic_cast<WCmlCMap *>(cp->sentences().pointerAt(0)->elements().at(3));
    QVERIFY(bold && bold->text() == QStringLiteral("Bold"));
    WCmlCC *tagged = bold->concepts().pointerAt(1);
    QCOMPARE(tagged->conceptCode(), QStringLiteral("t"));
    // The identifiers in the fixture are random, so they are replaced by fixed ones. The two
    // values differ, so source and entry changing places would show.
    tagged->setWordlistSource(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    tagged->setWordlistEntry(QUuid(QStringLiteral("{f0e1d2c3-b4a5-9687-7869-5a4b3c2d1e0f}")));
    const QByteArray expected = QByteArray::fromHex(kPinnedDocumentBytes);
    // Compares hex text and not raw bytes, which gives a readable message when they differ.
    QCOMPARE(streamOf(original).toHex(), expected.toHex());
    // Starts from the pinned bytes and not from what was just written, so reader and writer are
    // held to the same fixed form.
    QDataStream in(expected);
    WCml read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(streamOf(read).toHex(), expected.toHex());
}

// The slot hides the helper of the same name inside this class, which is why calls to the helper
// begin with ::.
void tst_WCmlForms::soapRoundTrip()
{
    const WCml original = richDocument();
    WCml read;
    std::string xml;
    QVERIFY(::soapRoundTrip(original, read, &xml));
    QCOMPARE(toXmlText(read), toXmlText(original));
    const QString text = QString::fromStdString(xml);
    QVERIFY(text.contains(QStringLiteral("language=\"French\"")));
    QVERIFY(text.contains(QStringLiteral("size=\"12\"")));
    QVERIFY(text.contains(QStringLiteral("language=\"Norwegian_NN\"")));
    // A flag that is off is left out rather than written as false, so absence has to be read as
    // false.
    QVERIFY(!text.contains(QStringLiteral("strong=\"false\"")));
}

// Optional texts that are empty must be absent on the wire, not written as
// empty attributes, and read back as empty.
void tst_WCmlForms::emptyOptionalTextsStayOffTheWire()
{
    // Fills in what the parts need and leaves their optional texts untouched.
    WCml original;
    WCmlForm form;
    form.setId(QStringLiteral("f1"));
    form.setAction(QUrl(QStringLiteral("http://example.org/send")));
    original.head().forms().append(form);
    WCmlImagemap map;
    map.setId(QStringLiteral("m1"));
    WCmlImagearea area;
    area.setShape(WCmlImagearea::Rect);
    area.setCoords(QStringLiteral("0,0,1,1"));
    area.setUri(QUrl(QStringLiteral("http://example.org/a")));
    map.imageareas().append(area);
    original.head().imagemaps().append(map);

    WCmlCP *cp = paragraph({ QStringLiteral("plain") });
    WCmlCS *cs = cp->sentences().pointerAt(0);
    WCmlImg *img = new WCmlImg;
    img->setSrc(QUrl(QStringLiteral("pics/cat.png")));
    cs->elements().append(img);
    WCmlLink *link = new WCmlLink;
    link->setUri(QUrl(QStringLiteral("http://example.org/x")));
    link->elements().append(word(QStringLiteral("linked")));
    cs->elements().append(link);
    WCmlControl *control = new WCmlControl;
    control->setForm(QStringLiteral("f1"));
    cs->elements().append(control);
    original.body().elements().append(cp);

    WCml read;
    std::string xml;
    QVERIFY(::soapRoundTrip(original, read, &xml));
    const QString text = QString::fromStdString(xml);
    // The search covers the whole message, so adding an element here that does set one of these
    // attributes would make the test fail.
    for (const char *attribute : { "enctype=", "alt=", "accesskey=", "imagemap=", "width=", "height=", "name=",
                                   "value=", "selected=" })
        QVERIFY2(!text.contains(QLatin1String(attribute)), attribute);
    QCOMPARE(toXmlText(read), toXmlText(original));
    QCOMPARE(read.body().elements().size(), 1);
    const WCmlCP *readCp = dynamic_cast<const WCmlCP *>(read.body().elements().at(0));
    QVERIFY(readCp);
    QCOMPARE(readCp->sentences().size(), 1);
    const WCmlContentElementList &readElements = readCp->sentences().at(0).elements();
    QCOMPARE(readElements.size(), 4); // the word, the picture, the link, the control
    const WCmlControl *readControl = dynamic_cast<const WCmlControl *>(readElements.at(3));
    QVERIFY(readControl);
    // The sizes were absent from the message and must come back as -1, not as 0.
    QCOMPARE(readControl->width(), -1);
    QCOMPARE(readControl->height(), -1);
}

void tst_WCmlForms::emptyDocument()
{
    const WCml empty;
    QDomDocument doc;
    empty.toXml(doc);
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("cml"));
    QVERIFY(root.firstChildElement(QStringLiteral("head")).isNull());
    // The body is written even when it holds nothing, because a document without one is refused on
    // reading, as documentWithoutBodyIsRejected shows. The head has no such need and is left out.
    QVERIFY(!root.firstChildElement(QStringLiteral("body")).isNull());

    struct soap *ctx = soap_new();
    cml__cml *wire = soap_new_cml__cml(ctx);
    empty.toGSoap(wire);
    QVERIFY(wire->head == nullptr);
    // The wire structure follows the same rule: a null head, but a body that is present with a
    // count of 0.
    QVERIFY(wire->body != nullptr);
    QCOMPARE(wire->body->__size_union_body, 0);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);

    // 18 bytes: two for the flags, four ff for the null title, then three zero counts of four
    // bytes each, for forms, image maps and body elements.
    QCOMPARE(streamOf(empty).toHex(), QByteArray("0101ffffffff000000000000000000000000"));
}

void tst_WCmlForms::paragraphStreamBytes()
{
    WCmlCP cp;
    cp.setLanguage(WCml::English_UK);
    cp.setSize(3);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << cp;
    // Twelve bytes: a zero sentence count, the language as a raw number with its low byte first,
    // and the size 3 as QDataStream writes an int, high byte first. The two numbers differ in byte
    // order, so they cannot be read by the same call.
    QCOMPARE(bytes.toHex(), QByteArray("000000000200000000000003"));
}

void tst_WCmlForms::documentWithoutBodyIsRejected_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("no body") << "<cml><head><title value=\"x\"/></head></cml>";
    QTest::newRow("no cml") << "<other><body/></other>";
    // Unlike a symbol's child tags, the body tag must match in case.
    QTest::newRow("body in wrong case") << "<cml><Body/></cml>";
}

void tst_WCmlForms::documentWithoutBodyIsRejected()
{
    QFETCH(QString, xml);
    // The document starts with contents of its own, so the test can tell a refusal from a
    // half-finished read.
    WCml cml = document({ QStringLiteral("keep me") });
    cml.head().setTitle(QStringLiteral("old"));
    const QString before = toXmlText(cml);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QVERIFY(!cml.fromXml(doc));
    // Nothing may have changed, not even in the first row, whose head is well formed and has a new
    // title. The missing body must be noticed before the head is taken over.
    QCOMPARE(toXmlText(cml), before);
}

void tst_WCmlForms::missingHeadKeepsTheOldOne()
{
    WCml cml;
    cml.head().setTitle(QStringLiteral("kept"));
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<cml><body><cp language=\"German\"><cs/></cp></body></cml>")));
    QVERIFY(cml.fromXml(doc));
    // Reading does not reset the head first: with none in the XML, the title from before stays.
    QCOMPARE(cml.head().title(), QStringLiteral("kept"));
    QCOMPARE(cml.body().elements().size(), 1);
}

void tst_WCmlForms::unknownElementsAreSkipped()
{
    QDomDocument doc;
    // Two of the body's children count, the paragraph and the ruler; <p/> is skipped. In the
    // sentence, the word and the line break count. <Cmap/> has the wrong case, <text> is no
    // element of its own there, and <unknown> is skipped together with the word inside it.
    QVERIFY(doc.setContent(QStringLiteral(
        "<cml><body><p/><cp size=\"4x\" language=\"english_uk\"><cs><cmap><text>a</text></cmap><Cmap/>"
        "<text>t</text><br/><unknown><cmap/></unknown></cs><junk/></cp><hr/></body></cml>")));
    WCml cml;
    QVERIFY(cml.fromXml(doc));
    QCOMPARE(cml.body().elements().size(), 2);
    const WCmlCP *cp = dynamic_cast<const WCmlCP *>(cml.body().elements().at(0));
    QVERIFY(cp);
    // "4x" is not taken as 4: text that is not wholly a number gives 0.
    QCOMPARE(cp->size(), 0);
    // Language names must match in case, so english_uk is unknown while English_UK would be found.
    QCOMPARE(cp->language(), WCml::UNKNOWN);
    QCOMPARE(cp->sentences().size(), 1);
    QCOMPARE(cp->sentences().at(0).elements().size(), 2);
}

void tst_WCmlForms::truncatedStreamsEndCleanly()
{
    const QByteArray bytes = streamOf(richDocument());
    // Tries each cut from the empty stream up to one byte short of the whole, so the data ends at
    // least once inside each field.
    for (int length = 0; length < bytes.size(); ++length) {
        QDataStream in(bytes.left(length));
        WCml read;
        in >> read;
        // A cut may end with status Ok if the reader used up what there was. What may not happen
        // is Ok with bytes left over.
        QVERIFY2(in.status() != QDataStream::Ok || in.atEnd(), qPrintable(QString::number(length)));
        // Whatever was read is a usable document.
        QDomDocument doc;
        QVERIFY(read.toXml(doc));
    }
}

void tst_WCmlForms::hugeCountsEndAtTheData_data()
{
    QTest::addColumn<QByteArray>("payload");
    // flags, null title, form count, image map count, then the body count
    QTest::newRow("body count") << QByteArray::fromHex("0101ffffffff0000000000000000" "7fffffff");
    QTest::newRow("form count") << QByteArray::fromHex("0101ffffffff" "ffffffff");
    // one paragraph with a huge sentence count
    QTest::newRow("sentence count") << QByteArray::fromHex("0101ffffffff0000000000000000" "00000001" "02000000" "fffffff0");
    // one word whose concept code announces a huge tag list
    QTest::newRow("tag count") << QByteArray::fromHex("0101ffffffff0000000000000000" "00000001" "02000000" "00000001"
                                                      "00000001" "05000000" "ffffffff" "00" "00" "00000001"
                                                      "ffffffff" "ffffffff" "ffffff00");
}

void tst_WCmlForms::hugeCountsEndAtTheData()
{
    QFETCH(QByteArray, payload);
    QDataStream in(payload);
    WCml read;
    QElapsedTimer timer;
    timer.start();
    in >> read;
    // The time is the real test: a reader that goes on for as long as the count says, after the
    // data has ended, would take far longer.
    QVERIFY(timer.elapsed() < 2000);
    // The payloads announce one paragraph at most that has data behind it, so a larger body would
    // consist of elements made from nothing.
    QVERIFY(read.body().elements().size() <= 1);
}

void tst_WCmlForms::deepNestingIsRefused()
{
    // Alternative lists nested far deeper than any real document.
    WCmlAltList *innermost = altList({ { QStringLiteral("x") } });
    // Works from the inside out: each pass wraps the list so far in a new alternative of a new
    // list, which then becomes the inner one. With the first, that makes 401 lists inside one
    // another.
    for (int i = 0; i < 400; ++i) {
        WCmlAltList *outer = new WCmlAltList;
        WCmlCAlt *alt = new WCmlCAlt;
        alt->elements().append(innermost);
        outer->alternatives().appendPointer(alt);
        innermost = outer;
    }
    WCml cml;
    WCmlCP *cp = new WCmlCP;
    WCmlCS *cs = new WCmlCS;
    cs->elements().append(innermost);
    cp->sentences().appendPointer(cs);
    cml.body().elements().append(cp);
    // QDataStream keeps its own shared copy of the byte array, so the temporary may go away after
    // this line.
    QDataStream in(streamOf(cml));
    WCml read;
    in >> read;
    // The reader must stop by reporting corrupt data, not by running out of stack.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

namespace {
// One paragraph whose sentence holds links nested `depth` deep around a word.
WCml nestedLinks(int depth)
{
    // Starts with the word and puts one link around it per pass, so the link with the highest
    // number is the outermost. With depth 0 the word itself would lie in the sentence.
    WCmlContentElement *inner = word(QStringLiteral("deep"));
    for (int i = 0; i < depth; ++i) {
        WCmlLink *link = new WCmlLink;
        // Numbered addresses make the links distinct, so a lost or exchanged level shows up when
        // documents are compared.
        link->setUri(QUrl(QStringLiteral("http://example.org/%1").arg(i)));
        link->elements().append(inner);
        inner = link;
    }
    WCml cml;
    WCmlCP *cp = new WCmlCP;
    WCmlCS *cs = new WCmlCS;
    cs->elements().append(inner);
    cp->sentences().appendPointer(cs);
    cml.body().elements().append(cp);
    return cml;
}
} // namespace

void tst_WCmlForms::nestingBoundIsTheSameInBothForms_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("readable");
    // The sentence's own list is the first level, each link adds one.
    QTest::newRow("one link") << 1 << true;
    // One level for the sentence's list and MaxNesting - 1 for the links make exactly MaxNesting
    // levels, the deepest that can still be read.
    QTest::newRow("just inside") << WCmlStream::MaxNesting - 1 << true;
    // One link more gives MaxNesting + 1 levels and is refused. The cast makes the value a plain
    // int, since a row value has to have the type its column was declared with.
    QTest::newRow("at the bound") << int(WCmlStream::MaxNesting) << false;
    QTest::newRow("well past") << WCmlStream::MaxNesting + 100 << false;
}

void tst_WCmlForms::nestingBoundIsTheSameInBothForms()
{
    QFETCH(int, depth);
    QFETCH(bool, readable);
    const WCml cml = nestedLinks(depth);

    QDomDocument doc;
    QVERIFY(cml.toXml(doc));
    WCml fromXml;
    const bool xmlRead = fromXml.fromXml(doc);

    QDataStream in(streamOf(cml));
    WCml fromStream;
    in >> fromStream;
    const bool streamRead = in.status() == QDataStream::Ok;

    // Both forms are held to the same answer. If XML allowed one level more than the stream, a
    // document could be loaded and then not be passed on.
    QCOMPARE(xmlRead, readable);
    QCOMPARE(streamRead, readable);
    if (readable) {
        QVERIFY(fromXml == cml);
        // What the XML form accepted goes through the stream as well.
        QDataStream again(streamOf(fromXml));
        WCml copy;
        again >> copy;
        QCOMPARE(again.status(), QDataStream::Ok);
        QVERIFY(copy == cml);
    }
}

void tst_WCmlForms::deeplyNestedXmlIsRefused()
{
    // A small hostile file: twenty thousand links inside one another.
    const int depth = 20000;
    // The text is put together by hand, with as many closing tags as opening ones, so it is
    // well-formed XML and nothing but its depth can be the reason for refusing it.
    QByteArray text = "<cml><body><cp><cs>";
    for (int i = 0; i < depth; ++i)
        text += "<link uri=\"x\">";
    text += "<cmap>deep</cmap>";
    for (int i = 0; i < depth; ++i)
        text += "</link>";
    text += "</cs></cp></body></cml>";
    QDomDocument doc;
    // Parsing has to succeed here: the refusal is expected from WCml::fromXml, not from the XML
    // parser.
    QVERIFY(doc.setContent(text));
    WCml cml = document({ QStringLiteral("stays") });
    // Must be set up before the call that warns. It also makes the warning a requirement, as Qt
    // Test fails a test whose expected message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("deeper than 256 levels")));
    QVERIFY(!cml.fromXml(doc));
    // The reader on this thread is not left marked: the next document reads.
    QDomDocument shallow;
    QVERIFY(nestedLinks(3).toXml(shallow));
    WCml next;
    QVERIFY(next.fromXml(shallow));
}

void tst_WCmlForms::unknownNumbersInStreamsAreRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    // A paragraph's language and a concept code's language are raw numbers in
    // the stream; so is a symbol's symbol set.
    const auto replaceRaw = [](QByteArray bytes, qint32 from, qint32 to) {
        QByteArray a, b;
        QDataStream sa(&a, QIODevice::WriteOnly), sb(&b, QIODevice::WriteOnly);
        // Both numbers are written by the same function the format uses for raw numbers, so the
        // byte pattern that is searched for has the right width and order.
        WCmlStream::writeRaw(sa, from);
        WCmlStream::writeRaw(sb, to);
        // Replaces the last occurrence, because the same four bytes may turn up earlier by chance.
        // If there is none, the payload stays valid and the test fails, as it expects a corrupt
        // one.
        const int at = bytes.lastIndexOf(a);
        if (at >= 0)
            bytes.replace(at, a.size(), b);
        return bytes;
    };
    WCml withLanguage = document({ QStringLiteral("word") });
    static_cast<WCmlCP *>(withLanguage.body().elements().first())->setLanguage(WCml::Romanian);
    // 2048 is 8 times 256, so its lowest byte is 0. A reader that cut the number down to one byte
    // would take it for 0 and accept it.
    QTest::newRow("paragraph language 2048") << replaceRaw(streamOf(withLanguage), WCml::Romanian, 2048);
    // A small number can be unknown as well, so the reader has to compare with the languages there
    // are and not just test the size.
    QTest::newRow("paragraph language 25") << replaceRaw(streamOf(withLanguage), WCml::Romanian, 25);

    WCmlCMap *cmap = word(QStringLiteral("word"), QStringLiteral("N:code"));
    cmap->concepts()[0].setLanguage(WCml::Hungarian);
    WCml withConcept;
    WCmlCP *cp = new WCmlCP;
    WCmlCS *cs = new WCmlCS;
    cs->elements().append(cmap);
    cp->sentences().appendPointer(cs);
    withConcept.body().elements().append(cp);
    // A negative number must not slip through a check that looks at the upper end alone.
    QTest::newRow("concept language -7") << replaceRaw(streamOf(withConcept), WCml::Hungarian, -7);
}

void tst_WCmlForms::unknownNumbersInStreamsAreRefused()
{
    QFETCH(QByteArray, payload);
    QDataStream in(payload);
    WCml read;
    in >> read;
    // An unknown number must end the reading as corrupt data. Casting it to the enum would put a
    // value into the document that has no name.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

void tst_WCmlForms::malformedXmlTextIsRejected()
{
    // A reader that finds broken XML text hands over an empty document.
    QDomDocument broken;
    // Shows that this text really is refused by the parser; the call below then gets the empty
    // document such a failure leaves.
    QVERIFY(!broken.setContent(QStringLiteral("<cml><body><cp></body>")));
    WCml cml = document({ QStringLiteral("stays") });
    QVERIFY(!cml.fromXml(QDomDocument()));
    // The refusal has left the document's own text in place.
    QCOMPARE(cml.text(), QStringLiteral("stays\r\n\r\n"));
}

// Bold and italic each travel as themselves: a word that is only bold, or
// only italic, comes back so in the XML, the bridge stream and the SOAP
// form (the flags must not trade places).
void tst_WCmlForms::wordStylesTravelInEveryForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const char *form : {"xml", "stream", "soap"}) {
        // The two lowest bits of style are the flags: 0 is plain, 1 bold, 2 italic and 3 both.
        // With three forms that makes twelve rows.
        for (int style = 0; style < 4; ++style) {
            const bool bold = style & 1;
            const bool italic = style & 2;
            QTest::addRow("%s, %s", form,
                          bold ? (italic ? "bold and italic" : "bold only") : (italic ? "italic only" : "plain"))
                << QString::fromLatin1(form) << bold << italic;
        }
    }
}

void tst_WCmlForms::wordStylesTravelInEveryForm()
{
    QFETCH(QString, form);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // The styled word stands between two plain ones, so a flag that reaches a neighbour or lands
    // on the wrong word is noticed too.
    WCml original = document({QStringLiteral("plain styled plain")});
    auto *cp = dynamic_cast<WCmlCP *>(original.body().elements().at(0));
    QVERIFY(cp);
    auto *styled = dynamic_cast<WCmlCMap *>(cp->sentences().pointerAt(0)->elements().at(1));
    QVERIFY(styled);
    styled->setBold(bold);
    styled->setItalic(italic);

    WCml read;
    if (form == QLatin1String("xml")) {
        QDomDocument doc;
        // Goes through the text and not just the DOM tree, so that writing and parsing the
        // attributes are part of the test.
        QVERIFY(doc.setContent(toXmlText(original)));
        QVERIFY(read.fromXml(doc));
    } else if (form == QLatin1String("stream")) {
        QDataStream in(streamOf(original));
        in >> read;
        // Checked here because the operator itself gives no result to test; a failure shows in the
        // stream's status alone.
        QCOMPARE(in.status(), QDataStream::Ok);
    } else {
        QVERIFY(::soapRoundTrip(original, read));
    }
    QCOMPARE(read.body().elements().size(), 1);
    const auto *readParagraph = dynamic_cast<const WCmlCP *>(read.body().elements().at(0));
    QVERIFY(readParagraph);
    const WCmlContentElementList &words = readParagraph->sentences().at(0).elements();
    QCOMPARE(words.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto *word = dynamic_cast<const WCmlCMap *>(words.at(i));
        QVERIFY(word);
        // The middle word must have the flag of the row and the outer two must have none. Bold and
        // italic are compared separately, so an exchange fails in the rows where one of them is
        // set.
        QCOMPARE(word->bold(), i == 1 && bold);
        QCOMPARE(word->italic(), i == 1 && italic);
    }
}

PARLANCE_TEST(tst_WCmlForms)
#include "tst_WCmlForms.moc"

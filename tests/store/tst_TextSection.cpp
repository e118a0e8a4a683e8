#include "WTestRegistry.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlLink.h"
#include "WCmlStream.h"
#include "WDocumentCmlStore.h"
#include "WDocumentXmlSerializer.h"

// The text's stored form written and read without a DOM must be the very
// XML the DOM writers and readers make and take: files of either kind open
// with the other, and a document's archive keeps its format.
namespace {
const QString textNode = QStringLiteral("TextBody");
const QUuid evanescent(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));

WCmlCMap* word(const QString& text, bool bold = false, bool italic = false)
{
    auto* w = new WCmlCMap;
    w->setText(text);
    w->setBold(bold);
    w->setItalic(italic);
    return w;
}

WCmlCC* makeConcept(const QString& code, const QUuid& source = QUuid())
{
    auto* cc = new WCmlCC;
    cc->setConceptCode(code);
    cc->setPos(QStringLiteral("NN"));
    cc->setBaseWord(QStringLiteral("base & \"quoted\""));
    cc->setTags({QStringLiteral("pl"), QStringLiteral("gen")});
    cc->setLanguage(WCml::German);
    cc->setWordlistSource(source);
    cc->setWordlistEntry(source.isNull() ? QUuid() : QUuid(QStringLiteral("{11112222-3333-4444-5555-666677778888}")));
    return cc;
}

// Every kind of element and the texts an escaper gets wrong.
WCml richDocument()
{
    WCml document;
    document.head().setTitle(QStringLiteral("A <title> & more"));
    WCmlCP first;
    first.setSize(14);
    first.setLanguage(WCml::French);
    WCmlCS sentence;
    WCmlContentElementList& words = sentence.elements();
    WCmlCMap* plain = word(QStringLiteral("plain"));
    plain->concepts().appendPointer(makeConcept(QStringLiteral("1234"), evanescent));
    plain->concepts().appendPointer(makeConcept(QStringLiteral("5678")));
    words.append(plain);
    words.append(word(QStringLiteral("a&b<c>\"d\"'e'"), true));
    words.append(word(QStringLiteral("   "), false, true));
    words.append(word(QString()));
    words.append(word(QStringLiteral("tab\there, line\nand\r\nreturn")));
    words.append(word(QStringLiteral("Ærø ü ß \u4e2d \U0001F600")));
    words.append(word(QStringLiteral("]]> <![CDATA[ x")));
    words.append(new WCmlBR);
    auto* list = new WCmlAltList;
    for (int i = 0; i < 2; ++i) {
        auto* alternative = new WCmlCAlt;
        alternative->setPreferred(i == 1);
        alternative->setWeight(3 + i);
        alternative->elements().append(word(i ? QStringLiteral("read") : QStringLiteral("red")));
        alternative->elements().append(word(QStringLiteral("book")));
        list->alternatives().appendPointer(alternative);
    }
    words.append(list);
    auto* link = new WCmlLink;
    link->setUri(QUrl(QStringLiteral("https://example.org/a?b=1&c=2")));
    link->elements().append(word(QStringLiteral("linked")));
    words.append(link);
    first.sentences().append(sentence);
    document.body().elements().append(new WCmlCP(first));
    document.body().elements().append(new WCmlHR);
    WCmlCP second;
    WCmlCS again;
    again.elements().append(word(QStringLiteral("last")));
    second.sentences().append(again);
    second.sentences().append(WCmlCS());
    document.body().elements().append(new WCmlCP(second));
    return document;
}

// A store holding the rich document with records of several segments,
// colours, a face name and a chosen alternative.
void fillStore(WDocumentCmlStore& store)
{
    store.setCml(richDocument());
    for (int i = 0; i < store.formattingLayer().size(); ++i) {
        WCmlElementFormattingInfo record = store.formattingLayer().at(i);
        auto& segments = record.segments();
        segments[0].data.weight = 400 + i;
        segments[0].data.color = QColor(10 * i, 20, 30, 200);
        segments[0].data.faceName = QStringLiteral("Face \"%1\" & co").arg(i);
        segments[0].data.qualifierFlags = i;
        if (segments[0].text.size() > 2) {
            auto tail = segments[0];
            tail.text = segments[0].text.mid(2);
            tail.data.underline = 1;
            tail.data.lineColor = Qt::red;
            segments[0].text.truncate(2);
            segments.append(tail);
        }
        if (i == 8) {
            record.setAlternativeHashes({1u, 4294967295u, 77u});
            record.setOverridden(true);
        }
        QVERIFY(store.setFormatting(i, record));
    }
}

// The store as the DOM writer writes it: what two stores must share.
QString domForm(const WDocumentCmlStore& store)
{
    QDomDocument xml;
    QDomElement root = xml.createElement(textNode);
    xml.appendChild(root);
    if (!store.toXml(root))
        return QStringLiteral("(not written)");
    // The formatting element names the program and build; not compared.
    QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
    formatting.removeAttribute(QStringLiteral("generator"));
    formatting.removeAttribute(QStringLiteral("build"));
    return xml.toString(1);
}

QByteArray wrapped(const QByteArray& children)
{
    return "<" + textNode.toUtf8() + ">" + children + "</" + textNode.toUtf8() + ">";
}

QByteArray domBytes(const WDocumentCmlStore& store)
{
    QDomDocument xml;
    QDomElement root = xml.createElement(textNode);
    xml.appendChild(root);
    store.toXml(root);
    return xml.toByteArray(1);
}

bool readThroughDom(const QByteArray& bytes, WDocumentCmlStore& into)
{
    QDomDocument xml;
    if (!xml.setContent(bytes))
        return false;
    return into.fromXml(xml.documentElement());
}

QString sourceOfFirstConcept(const WDocumentCmlStore& store)
{
    const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
    const auto* w = dynamic_cast<const WCmlCMap*>(cp->sentences().at(0).elements().at(0));
    return w->concepts().at(0).wordlistSource().toString();
}
} // namespace

class tst_TextSection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // Each writer's bytes, read by each reader, give the store back.
    void bothFormsAgree_data()
    {
        QTest::addColumn<bool>("writeDirect");
        QTest::addColumn<bool>("readDirect");
        QTest::newRow("direct, read direct") << true << true;
        QTest::newRow("direct, read as DOM (a file this writes, opened the old way)") << true << false;
        QTest::newRow("DOM, read direct (an old file)") << false << true;
    }
    void bothFormsAgree()
    {
        QFETCH(bool, writeDirect);
        QFETCH(bool, readDirect);
        WDocumentCmlStore store;
        fillStore(store);
        if (QTest::currentTestFailed())
            return;
        const QByteArray bytes = writeDirect ? wrapped(store.sectionXml()) : domBytes(store);
        WDocumentCmlStore loaded;
        QVERIFY(readDirect ? loaded.fromSectionXml(bytes) : readThroughDom(bytes, loaded));
        QCOMPARE(domForm(loaded), domForm(store));
        QCOMPARE(loaded.formattingLayer().size(), store.formattingLayer().size());
        QCOMPARE(loaded.clientCount(), int(store.cml().body().elements().size()));
        QCOMPARE(loaded.formattingLayer().at(8).alternativeHashes(), QList<unsigned int>({1u, 4294967295u, 77u}));
    }

    // Characters XML cannot hold are left out rather than making a file
    // that no longer opens.
    void unwritableCharactersAreLeftOut()
    {
        WDocumentCmlStore store;
        WCml document;
        WCmlCP cp;
        WCmlCS cs;
        cs.elements().append(word(QStringLiteral("be") + QChar(0x01) + QStringLiteral("ll") + QChar(0xffff)));
        cp.sentences().append(cs);
        document.body().elements().append(new WCmlCP(cp));
        store.setCml(document);
        const QByteArray bytes = wrapped(store.sectionXml());
        WDocumentCmlStore loaded;
        QVERIFY(loaded.fromSectionXml(bytes));
        QCOMPARE(loaded.cml().text().trimmed(), QStringLiteral("bell"));
        QVERIFY(readThroughDom(bytes, loaded));
    }

    // A long text is written a stretch at a time: its bytes are those of
    // the short text's paragraphs and records, each as often as the long
    // text repeats them, with nothing lost, doubled or cut at a stretch's
    // end (multi-byte characters, a character beyond 16 bits, elements
    // written through their DOM form and a chosen alternative included).
    void longTextIsWrittenWhole_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("one") << 1;
        QTest::newRow("a few stretches") << 60;
        QTest::newRow("many stretches") << 400;
    }
    void longTextIsWrittenWhole()
    {
        QFETCH(int, copies);
        WDocumentCmlStore store;
        fillStore(store);
        if (QTest::currentTestFailed())
            return;
        const QByteArray once = store.sectionXml();
        const qsizetype bodyStart = once.indexOf("<body>") + 6;
        const qsizetype bodyEnd = once.indexOf("</body>");
        const qsizetype recordsStart = once.indexOf('>', once.indexOf("<formatting")) + 1;
        const qsizetype recordsEnd = once.lastIndexOf("</formatting>");
        QVERIFY(bodyStart > 6 && bodyEnd > bodyStart && recordsStart > bodyEnd && recordsEnd > recordsStart);

        WCml text = store.cml();
        QVector<WCmlElementFormattingInfo> layer = store.formattingLayer();
        const WCmlBodyElementList& elements = store.cml().body().elements();
        for (int k = 1; k < copies; ++k) {
            for (const WCmlBodyElement* e : elements)
                text.body().elements().append(cmlCopyBodyElement(*e));
            layer += store.formattingLayer();
        }
        const QByteArray written = WDocumentCmlStore::sectionXml(text, layer);
        const QByteArray expected = once.first(bodyStart) + once.sliced(bodyStart, bodyEnd - bodyStart).repeated(copies)
            + once.sliced(bodyEnd, recordsStart - bodyEnd)
            + once.sliced(recordsStart, recordsEnd - recordsStart).repeated(copies) + once.sliced(recordsEnd);
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
        if (copies > 1) {
            WDocumentCmlStore loaded;
            QVERIFY(loaded.fromSectionXml(wrapped(written)));
            QCOMPARE(loaded.formattingLayer().size(), layer.size());
            QCOMPARE(loaded.cml().body().elements().size(), text.body().elements().size());
            // The layer read has room to grow as a merge leaves a whole
            // document's (the next word typed does not move it): an eighth
            // more at its back and a sixteenth at its front, not up to
            // twice its size, as grown a record at a time.
            const qsizetype records = loaded.formattingLayer().size();
            QVERIFY(loaded.formattingLayer().capacity() >= records + records / 8 + records / 16);
            QVERIFY(loaded.formattingLayer().capacity() <= records + records / 8 + records / 16 + 64 + 256);
        }
    }

    // A sentence's list of words read takes the room of its words, not the
    // room grown for up to twice as many (a long text has a list for every
    // sentence), however long it is.
    void wordListsReadTakeTheirRoom()
    {
        const QList<int> lengths{1, 3, 21, 64, 70, 130};
        WCml document;
        auto* paragraph = new WCmlCP;
        for (int words : lengths) {
            WCmlCS sentence;
            for (int w = 0; w < words; ++w) {
                auto* word = new WCmlCMap;
                word->setText(QStringLiteral("w%1").arg(w));
                sentence.elements().append(word);
            }
            paragraph->sentences().append(sentence);
        }
        document.body().elements().append(paragraph);
        WDocumentCmlStore store;
        store.setCml(document);
        WDocumentCmlStore loaded;
        QVERIFY(loaded.fromSectionXml(wrapped(store.sectionXml())));
        const auto* read = dynamic_cast<const WCmlCP*>(loaded.cml().body().elements().at(0));
        QVERIFY(read);
        QCOMPARE(read->sentences().size(), int(lengths.size()));
        for (int s = 0; s < lengths.size(); ++s) {
            const WCmlContentElementList& words = read->sentences().at(s).elements();
            QCOMPARE(words.size(), lengths.at(s));
            QCOMPARE(words.pointers().capacity(), qsizetype(lengths.at(s)));
        }
    }

    // A damaged or hostile section is refused and the store keeps its
    // document.
    void damagedSectionsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no cml") << QByteArray("<TextBody><formatting/></TextBody>");
        QTest::newRow("cml without body") << QByteArray("<TextBody><cml><head/></cml></TextBody>");
        QTest::newRow("cut short") << QByteArray("<TextBody><cml><body><cp><cs><cmap><text>wo");
        QTest::newRow("crossed tags") << QByteArray("<TextBody><cml><body><cp><cs></cp></cs></body></cml></TextBody>");
        QTest::newRow("unknown entity") << QByteArray("<TextBody><cml><body><cp><cs><cmap><text>&bad;</text>"
                                                      "</cmap></cs></cp></body></cml></TextBody>");
        QByteArray deep = "<TextBody><cml><body><cp><cs>";
        const int levels = WCmlStream::MaxNesting + 10;
        for (int i = 0; i < levels; ++i)
            deep += "<link uri=\"x\">";
        for (int i = 0; i < levels; ++i)
            deep += "</link>";
        deep += "</cs></cp></body></cml></TextBody>";
        QTest::newRow("links nested too deep") << deep;
        QByteArray readings = "<TextBody><cml><body><cp><cs>";
        for (int i = 0; i < levels; ++i)
            readings += "<altlist><calt>";
        for (int i = 0; i < levels; ++i)
            readings += "</calt></altlist>";
        readings += "</cs></cp></body></cml></TextBody>";
        QTest::newRow("readings nested too deep") << readings;
        QTest::newRow("a reading cut short")
            << QByteArray("<TextBody><cml><body><cp><cs><altlist><calt><cmap><text>wo</text></cmap></calt>"
                          "<calt></altlist></cs></cp></body></cml></TextBody>");
    }
    void damagedSectionsAreRefused()
    {
        QFETCH(QByteArray, section);
        WDocumentCmlStore store;
        fillStore(store);
        const QString before = domForm(store);
        QVERIFY(!store.fromSectionXml(section));
        QCOMPARE(domForm(store), before);
        // The DOM reader refuses the same.
        QVERIFY(!readThroughDom(section, store));
        QCOMPARE(domForm(store), before);
    }

    // What the DOM readers allow, this reader allows alike: elements it
    // does not know, comments, space between elements and a second "cml".
    void leniencyMatchesTheDom()
    {
        const QByteArray section =
            "<TextBody>\n  <!-- a note -->\n  <extra><cml><body/></cml></extra>\n"
            "  <cml>\n   <body>\n    <cp size=\"x\"><unknown/><cs> <cmap strong=\"TRUE\"><text>one</text>"
            "<?pi here?></cmap>\n <cmap emphasis=\"1\"><cc code=\"9\"/><text> two <![CDATA[ ]]>x</text></cmap>"
            "<mystery><cmap><text>hidden</text></cmap></mystery></cs></cp>\n    <hr/>\n   </body>\n  </cml>\n"
            "  <cml><body><cp><cs><cmap><text>second</text></cmap></cs></cp></body></cml>\n"
            "  <formatting><element><segment><data weight=\"700\" color=\"1:2:3\"/><text>on</text>"
            "<text>ignored</text></segment><segment><text>e</text></segment><alternative>5:x</alternative>"
            "</element><other/><element><segment><text>two</text><data weight=\"bad\" pointSize=\" 12 \"/>"
            "</segment></element></formatting>\n</TextBody>";
        WDocumentCmlStore direct;
        WDocumentCmlStore dom;
        QVERIFY(direct.fromSectionXml(section));
        QVERIFY(readThroughDom(section, dom));
        QCOMPARE(domForm(direct), domForm(dom));
        QCOMPARE(direct.cml().body().elements().size(), 2);
    }

    // A word's readings are read straight from the section, as the DOM
    // reader reads them: their flags and weights, the words of each, lists
    // inside readings, and what the DOM reader passes over.
    void readingsReadAsTheDomReadsThem_data()
    {
        QTest::addColumn<QByteArray>("readings");
        QTest::newRow("two readings, the second chosen")
            << QByteArray("<altlist><calt priority=\"3\"><cmap><text>red</text></cmap></calt>"
                          "<calt priority=\"4\" preferred=\"TRUE\"><cmap><cc code=\"7\" pos=\"VB\"/><text>read</text>"
                          "</cmap><cmap><text>book</text></cmap></calt></altlist>");
        QTest::newRow("a protected reading, a weight that is no number, flags as 1 and 0")
            << QByteArray("<altlist><calt priority=\"x\" protected=\"1\" preferred=\"0\"><cmap strong=\"1\"><text>a</text>"
                          "</cmap></calt><calt><cmap><text>b</text></cmap></calt></altlist>");
        QTest::newRow("readings inside a reading, a break and a link among the words")
            << QByteArray("<altlist><calt priority=\"1\"><altlist><calt preferred=\"true\"><cmap><text>in</text></cmap>"
                          "</calt></altlist><br/><link uri=\"x\"><cmap><text>l</text></cmap></link></calt></altlist>");
        QTest::newRow("what is not a reading, text and unknown elements are passed over")
            << QByteArray("<altlist> loose <other><calt><cmap><text>no</text></cmap></calt></other><calt>"
                          " text <mystery/><cmap><text>yes</text></cmap><!-- c --></calt></altlist>");
        QTest::newRow("an empty list and an empty reading") << QByteArray("<altlist/><altlist><calt/></altlist>");
    }
    void readingsReadAsTheDomReadsThem()
    {
        QFETCH(QByteArray, readings);
        const QByteArray section = "<TextBody><cml><body><cp><cs><cmap><text>before</text></cmap>" + readings
                                   + "<cmap><text>after</text></cmap></cs></cp></body></cml></TextBody>";
        WDocumentCmlStore direct;
        WDocumentCmlStore dom;
        QVERIFY(direct.fromSectionXml(section));
        QVERIFY(readThroughDom(section, dom));
        QCOMPARE(domForm(direct), domForm(dom));
        const auto* cp = dynamic_cast<const WCmlCP*>(direct.cml().body().elements().at(0));
        QVERIFY(cp);
        QVERIFY(cp->sentences().at(0).elements().size() >= 3);
    }

    // A long text repeats the same values, which the reader shares: the
    // same bytes still read as each place reads them (space in a value,
    // kept in a text), and a bad reference refuses the section however
    // often the text around it was read before.
    void repeatedValuesReadAsEachPlaceReadsThem_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a tab and a line end in a text, then in values")
            << QByteArray("<cmap><text>a\tb\nc</text></cmap><cmap><cc code=\"a\tb\nc\" base=\"a\tb\nc\"/>"
                          "<text>a\tb\nc</text></cmap><cmap><cc code=\"a\tb\nc\"/><text>a\tb\nc</text></cmap>")
            << true;
        QTest::newRow("values first, then texts")
            << QByteArray("<cmap><cc pos=\"x\ry\" base=\"x\ry\"/><text>x\ry</text></cmap>"
                          "<cmap><text>x\ry</text></cmap>")
            << true;
        QTest::newRow("the same word plain and with references")
            << QByteArray("<cmap><cc code=\"1\" base=\"r&amp;b\"/><text>r&amp;b</text></cmap>"
                          "<cmap><cc code=\"1\" base=\"r&amp;b\"/><text>r&amp;b</text></cmap>"
                          "<cmap><text>r&#x26;b</text></cmap>")
            << true;
        QTest::newRow("a bad reference after the same text read well")
            << QByteArray("<cmap><text>same</text></cmap><cmap><text>same</text></cmap><cmap><text>same&bad;</text>"
                          "</cmap>")
            << false;
    }
    void repeatedValuesReadAsEachPlaceReadsThem()
    {
        QFETCH(QByteArray, words);
        QFETCH(bool, readable);
        const QByteArray section = "<TextBody><cml><body><cp><cs>" + words + "</cs></cp><cp><cs>" + words
                                   + "</cs></cp></body></cml></TextBody>";
        WDocumentCmlStore direct;
        WDocumentCmlStore dom;
        QCOMPARE(direct.fromSectionXml(section), readable);
        QCOMPARE(readThroughDom(section, dom), readable);
        if (readable)
            QCOMPARE(domForm(direct), domForm(dom));
    }

    // A long text repeats its words: those read alike share their text,
    // their readings' values, and their formatting record when it is the
    // same in every field; each is still its own once changed.
    void repeatedWordsShareWhatTheyHoldAlike()
    {
        WDocumentCmlStore store;
        WCml document;
        WCmlCP cp;
        WCmlCS cs;
        for (int i = 0; i < 4; ++i) {
            WCmlCMap* w = word(QStringLiteral("the"));
            w->concepts().appendPointer(makeConcept(QStringLiteral("42")));
            cs.elements().append(w);
        }
        cs.elements().append(word(QStringLiteral("end")));
        cp.sentences().append(cs);
        document.body().elements().append(new WCmlCP(cp));
        store.setCml(document);
        // The third "the" differs in a field the data's own comparison
        // leaves out, the fourth in one of two segments.
        WCmlElementFormattingInfo flagged = store.formattingLayer().at(2);
        flagged.segments()[0].data.qualifierFlags = 5;
        QVERIFY(store.setFormatting(2, flagged));
        WCmlElementFormattingInfo split = store.formattingLayer().at(3);
        split.segments()[0].text = QStringLiteral("t");
        split.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(split.segments()[0].data,
                                                                                 QStringLiteral("he")));
        QVERIFY(store.setFormatting(3, split));
        const QByteArray section = wrapped(store.sectionXml());

        WDocumentCmlStore loaded;
        QVERIFY(loaded.fromSectionXml(section));
        const auto* sentence = &dynamic_cast<const WCmlCP*>(loaded.cml().body().elements().at(0))->sentences().at(0);
        const auto wordAt = [&sentence](int i) { return dynamic_cast<const WCmlCMap*>(sentence->elements().at(i)); };
        QCOMPARE(wordAt(0)->text().constData(), wordAt(1)->text().constData());
        QCOMPARE(wordAt(0)->concepts().at(0).conceptCode().constData(),
                 wordAt(3)->concepts().at(0).conceptCode().constData());
        QCOMPARE(wordAt(0)->concepts().at(0).baseWord().constData(), wordAt(1)->concepts().at(0).baseWord().constData());
        QVERIFY(wordAt(0)->concepts().at(0).valuesRecord());
        QCOMPARE(wordAt(0)->concepts().at(0).valuesRecord().data(), wordAt(3)->concepts().at(0).valuesRecord().data());
        const QVector<WCmlElementFormattingInfo>& layer = loaded.formattingLayer();
        QCOMPARE(layer.at(0).segments().constData(), layer.at(1).segments().constData());
        QVERIFY(layer.at(2).segments().constData() != layer.at(0).segments().constData());
        QCOMPARE(layer.at(2).segments().at(0).data.qualifierFlags, 5);
        QCOMPARE(layer.at(3).segments().size(), 2);
        QCOMPARE(layer.at(0).segments().at(0).text.constData(), wordAt(0)->text().constData());
        // What is read writes back the same bytes.
        QCOMPARE(wrapped(loaded.sectionXml()), section);

        // A record changed alone.
        WCmlElementFormattingInfo bold = layer.at(0);
        bold.segments()[0].data.weight = 700;
        QVERIFY(loaded.setFormatting(0, bold));
        QCOMPARE(loaded.formattingLayer().at(0).segments().at(0).data.weight, 700);
        QCOMPARE(loaded.formattingLayer().at(1).segments().at(0).data.weight,
                 store.formattingLayer().at(1).segments().at(0).data.weight);
    }

    // An archive whose text goes in as a section: the file is the same
    // XML, opened with the section cut out of the DOM or read whole, and
    // wordlist identifiers are mapped in it both ways.
    void archiveKeepsTheTextApart_data()
    {
        QTest::addColumn<bool>("writeSection");
        QTest::addColumn<bool>("keepSection");
        QTest::newRow("section written, kept apart") << true << true;
        QTest::newRow("section written, read as DOM") << true << false;
        QTest::newRow("DOM written (an old file), kept apart") << false << true;
    }
    void archiveKeepsTheTextApart()
    {
        QFETCH(bool, writeSection);
        QFETCH(bool, keepSection);
        WDocumentCmlStore store;
        fillStore(store);
        const QString path = m_tmp.filePath(QStringLiteral("text-%1.pxd").arg(++m_run));
        {
            WDocumentXmlSerializer s;
            s.beginSave(QStringLiteral("Test"), QString());
            s.createTopLevelNode(QStringLiteral("Before")).setAttribute(QStringLiteral("a"), QStringLiteral("1"));
            if (writeSection) {
                s.addTopLevelSection(textNode, store.sectionXml());
            } else {
                QDomElement text = s.createTopLevelNode(textNode);
                QVERIFY(store.toXml(text));
            }
            s.createTopLevelNode(QStringLiteral("After")).setAttribute(QStringLiteral("b"), QStringLiteral("2"));
            QVERIFY(s.restoreCustomWordlistUuids(evanescent) >= 1);
            QVERIFY2(s.saveFile(path), qPrintable(s.errorString()));
        }
        WDocumentXmlSerializer s;
        if (keepSection)
            s.setSectionsKeptAsXml({textNode});
        QString title;
        QString version;
        QVERIFY2(s.beginLoad(path, title, version), qPrintable(s.errorString()));
        QCOMPARE(title, QStringLiteral("Test"));
        QCOMPARE(s.rootNode().firstChildElement(QStringLiteral("Before")).attribute(QStringLiteral("a")),
                 QStringLiteral("1"));
        QCOMPARE(s.rootNode().firstChildElement(QStringLiteral("After")).attribute(QStringLiteral("b")),
                 QStringLiteral("2"));
        const QUuid reopened = QUuid::createUuid();
        QVERIFY(s.updateDocumentEvanescentWordlistUuids(reopened) >= 1);
        WDocumentCmlStore loaded;
        if (keepSection) {
            QVERIFY(s.rootNode().firstChildElement(textNode).isNull());
            QVERIFY(loaded.fromSectionXml(s.sectionXml(textNode)));
        } else {
            QVERIFY(s.sectionXml(textNode).isEmpty());
            QVERIFY(loaded.fromXml(s.rootNode().firstChildElement(textNode)));
        }
        QCOMPARE(sourceOfFirstConcept(loaded), reopened.toString());
        // All but the mapped identifier is as it was.
        WDocumentCmlStore expected;
        fillStore(expected);
        QString want = domForm(expected);
        want.replace(evanescent.toString(), reopened.toString());
        QCOMPARE(domForm(loaded), want);
    }

    // The sections are found by the XML's structure: the same name inside
    // a comment, character data, an attribute or a deeper element does not
    // count, and a file this cannot cut safely is read whole.
    void sectionsAreFoundByStructure_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("keptApart");
        const QByteArray text = "<TextBody><cml><body><cp><cs><cmap><text>ok</text></cmap></cs></cp></body></cml>"
                                "</TextBody>";
        QTest::newRow("plain") << "<Root><A/>" + text + "</Root>" << true;
        QTest::newRow("declaration and doctype")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE x_Root>\n<Root>" + text + "</Root>" << true;
        QTest::newRow("decoys first")
            << "<Root><!-- <TextBody><cml/></TextBody> --><A t=\"&lt;TextBody>\" u='>'><![CDATA[</TextBody>]]>"
               "<TextBody><cml><body/></cml></TextBody></A>"
                   + text + "</Root>"
            << true;
        QTest::newRow("second one ignored") << "<Root>" + text + "<TextBody/></Root>" << true;
        QTest::newRow("other encoding: read whole")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root>" + text + "</Root>" << false;
        QTest::newRow("internal subset: read whole")
            << "<!DOCTYPE Root [<!ENTITY e \"ok\">]><Root>" + text + "</Root>" << false;
    }
    void sectionsAreFoundByStructure()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, keptApart);
        const QString path = m_tmp.filePath(QStringLiteral("doc-%1.xml").arg(++m_run));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(xml);
        }
        WDocumentXmlSerializer s;
        s.setSectionsKeptAsXml({textNode});
        QVERIFY2(s.loadXML(path), qPrintable(s.errorString()));
        WDocumentCmlStore loaded;
        if (keptApart) {
            QVERIFY(s.rootNode().firstChildElement(textNode).isNull()
                    || s.rootNode().firstChildElement(textNode).firstChildElement().isNull());
            QVERIFY(loaded.fromSectionXml(s.sectionXml(textNode)));
        } else {
            QVERIFY(s.sectionXml(textNode).isEmpty());
            QVERIFY(loaded.fromXml(s.rootNode().firstChildElement(textNode)));
        }
        QCOMPARE(loaded.cml().text().trimmed(), QStringLiteral("ok"));
    }

private:
    QTemporaryDir m_tmp;
    int m_run = 0;
};

PARLANCE_TEST(tst_TextSection)
#include "tst_TextSection.moc"

#include "WTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include "WAbstractSymbolisationClient.h"
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParserIndex.h"
#include "WDocumentCmlStore.h"

namespace {

// A client that keeps the texts it is asked to read and answers only when
// the test answers for it.
class HeldClient : public WAbstractSymbolisationClient
{
public:
    bool textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&, const WSymboliserWordlistOptions&,
                   const QString&, int) override
    {
        return true;
    }
    bool conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                         WAbstractSymboliser::ImagePathFormat, const WSymboliserWordlistOptions&, const WCmlCCList&,
                         int) override
    {
        ++lookups;
        return true;
    }
    int lookups = 0;
};

// A paragraph written as sentences split by "|", words by spaces; a word
// "text=code" reads as that concept code, any other as its own text.
WCmlCP paragraphOf(const QString& written)
{
    WCmlCP paragraph;
    for (const QString& part : written.split(QLatin1Char('|'))) {
        WCmlCS sentence;
        for (const QString& token : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto* word = new WCmlCMap;
            word->setText(token.section(QLatin1Char('='), 0, 0));
            WCmlCC cc;
            cc.setConceptCode(token.contains(QLatin1Char('=')) ? token.section(QLatin1Char('='), 1) : word->text());
            cc.setBaseWord(word->text());
            word->concepts().append(cc);
            sentence.elements().append(word);
        }
        paragraph.sentences().append(sentence);
    }
    return paragraph;
}

const WCmlCP& paragraphIn(const WDocumentCmlStore& store, int p)
{
    return *dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(p));
}

// Each word as "sentence:text=code".
QStringList shapeOf(const WCmlCP& paragraph)
{
    QStringList out;
    for (int s = 0; s < paragraph.sentences().size(); ++s)
        for (const WCmlContentElement* e : paragraph.sentences().at(s).elements()) {
            const auto* word = dynamic_cast<const WCmlCMap*>(e);
            QString code;
            for (int c = 0; word && c < word->concepts().size(); ++c)
                code += word->concepts().at(c).conceptCode();
            out << QStringLiteral("%1:%2=%3").arg(s).arg(e->text(), code);
        }
    return out;
}

// The nodes of a sentence: the sentence's own and its words'.
QList<QUuid> nodesOf(const WCmlCP& paragraph, int sentence)
{
    QList<QUuid> out{paragraph.sentences().at(sentence).nodeUuid()};
    for (const WCmlContentElement* e : paragraph.sentences().at(sentence).elements())
        out << e->nodeUuid();
    return out;
}

} // namespace

class tst_AnswerMerge : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        WAbstractSymbolisationClient::setFactory([] { return new HeldClient; });
    }
    void cleanup() { WAbstractSymbolisationClient::setFactory({}); }

    // A symbolisation answer gives the paragraph exactly what it reads,
    // however much of it changed. Where it changes a few sentences alone (a
    // key typed into a long paragraph, a few sentences pasted), only those
    // are taken in, one at a time: the views then make those sentences'
    // words again, not the paragraph's. The sentences outside the ones
    // taken in keep their nodes; an answer that changes nothing is no
    // change at all; the symbols are asked again either way.
    void answerTakesInWhatChanged_data()
    {
        QTest::addColumn<QString>("answer");
        // The sentences taken in one by one, in order; or the paragraph
        // compared whole.
        QTest::addColumn<QList<int>>("takenIn");
        QTest::addColumn<bool>("whole");
        const QString was = QStringLiteral("one two three|four five six|seven eight nine");
        QTest::newRow("another reading in the middle sentence")
            << QStringLiteral("one two three|four five=fifth six|seven eight nine") << QList<int>{1} << false;
        QTest::newRow("a word added to the first sentence")
            << QStringLiteral("one new two three|four five six|seven eight nine") << QList<int>{0} << false;
        QTest::newRow("a word taken from the last sentence")
            << QStringLiteral("one two three|four five six|seven nine") << QList<int>{2} << false;
        QTest::newRow("two sentences changed")
            << QStringLiteral("one two=2 three|four five six|seven eight=8 nine") << QList<int>{0, 2} << false;
        QTest::newRow("every sentence changed")
            << QStringLiteral("one=1 two three|four five=5 six|seven eight nine=9") << QList<int>{0, 1, 2} << false;
        QTest::newRow("a sentence split in two")
            << QStringLiteral("one two three|four five six|seven eight|nine") << QList<int>{} << true;
        QTest::newRow("two sentences joined")
            << QStringLiteral("one two three|four five six seven eight nine") << QList<int>{} << true;
        QTest::newRow("nothing changed") << was << QList<int>{} << false;
    }
    void answerTakesInWhatChanged()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, takenIn);
        QFETCH(bool, whole);
        // The paragraph answered is the second of three.
        WCml document;
        for (const QString& written : {QStringLiteral("before it"),
                                       QStringLiteral("one two three|four five six|seven eight nine"),
                                       QStringLiteral("after it")})
            document.body().elements().append(new WCmlCP(paragraphOf(written)));
        WDocumentCmlStore store;
        store.setCml(document);
        const WCml before = store.cml();
        store.symboliseParagraph(store.rootIndex().getChild(1));
        auto* client = dynamic_cast<HeldClient*>(store.client(1));
        QVERIFY(client);
        const quint64 changes = store.changeCount();
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);

        WCml read;
        read.body().elements().append(new WCmlCP(paragraphOf(answer)));
        emit client->symbolisationComplete(read, 0, true);

        QCOMPARE(shapeOf(paragraphIn(store, 1)), shapeOf(paragraphOf(answer)));
        for (int p : {0, 2})
            QCOMPARE(shapeOf(paragraphIn(store, p)), shapeOf(*dynamic_cast<const WCmlCP*>(before.body().elements().at(p))));
        const auto& was = *dynamic_cast<const WCmlCP*>(before.body().elements().at(1));
        if (!whole)
            for (int s = 0; s < was.sentences().size(); ++s)
                if (!takenIn.contains(s))
                    QCOMPARE(nodesOf(paragraphIn(store, 1), s), nodesOf(was, s));
        // Every element keeps one formatting record, in order.
        int elements = 0;
        for (int p = 0; p < 3; ++p)
            elements += int(shapeOf(paragraphIn(store, p)).size());
        QCOMPARE(store.formattingLayer().size(), elements);
        // ... each its element's.
        int flat = 0;
        for (int p = 0; p < 3; ++p) {
            const WCmlCP& cp = paragraphIn(store, p);
            for (int s = 0; s < cp.sentences().size(); ++s)
                for (const WCmlContentElement* e : cp.sentences().at(s).elements())
                    QCOMPARE(store.formattingLayer().at(flat++).text(), e->text());
        }
        if (whole) {
            QCOMPARE(store.changeCount(), changes + 1);
            QVERIFY(!store.lastSentenceMerge().isValid());
        } else {
            QCOMPARE(store.changeCount(), changes + quint64(takenIn.size()));
            if (takenIn.isEmpty()) {
                QVERIFY(store.cml() == before);
            } else {
                const WCmlParser::SentenceMerge merged = store.lastSentenceMerge();
                QVERIFY(merged.isValid());
                QCOMPARE(merged.paragraph, 1);
                QCOMPARE(merged.sentence, takenIn.last());
            }
        }
        QVERIFY(client->lookups > 0);
    }
};

PARLANCE_TEST(tst_AnswerMerge)
#include "tst_AnswerMerge.moc"

/*
 * Checks how the words at one position of a sentence become picwords in a paragraph, how one
 * alternative of a list is chosen or replaced, and how a paragraph keeps up with its store. The
 * choice rules run on hand-built documents with a table of symbols; the other tests use a document
 * store whose symbolising finishes later, so they wait for its symbolsLoaded signal. In each test
 * the CML goes into the store first, and indexes into it are taken afterwards. The paragraph and
 * the store are declared before the elements that point to them, so they outlive those elements.
 */
#include "WTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCmlSymbol.h"
#include "WDocumentCmlStore.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WParagraphSentenceElement.h"
#include "WPicword.h"
#include "WPicwordSymbolSource.h"
#include "WStoreFixture.h"

#include <memory>

namespace {
// A parser that answers symbols from a table: concept code to main
// picture name ("" for a symbol without one).
class WTableStore : public WCmlParser, public WPicwordSymbolSource
{
public:
    QHash<QString, QString> pictures;
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override
    {
        // A code missing from the table gives no symbol at all, while a code stored with an empty
        // name gives one symbol without a picture. The tests use the second case.
        WCmlChildObjectList<WCmlSymbol> out;
        if (pictures.contains(cc.conceptCode())) {
            WCmlSymbol s;
            s.setMain(pictures.value(cc.conceptCode()));
            out.append(s);
        }
        return out;
    }
};

// One paragraph, one sentence, one alternative list whose alternatives
// hold one word each: (text, concept code, weight, preferred).
struct Reading
{
    QString text;
    QString code;
    int weight;
    bool preferred;
};

// Builds the document from the inside out: word, alternative, list, sentence, paragraph, body.
// Words, lists and body paragraphs are handed over as raw pointers and not deleted here.
WCml listDocument(const QList<Reading>& readings)
{
    auto* list = new WCmlAltList;
    for (const Reading& r : readings) {
        WCmlCAlt alt;
        auto* map = new WCmlCMap;
        map->setText(r.text);
        WCmlChildObjectList<WCmlCC> concepts;
        WCmlCC cc;
        cc.setConceptCode(r.code);
        concepts.append(cc);
        map->setConcepts(concepts);
        alt.elements().append(map);
        alt.setWeight(r.weight);
        alt.setPreferred(r.preferred);
        list->alternatives().append(alt);
    }
    WCmlCS sentence;
    sentence.elements().append(list);
    WCmlCP paragraph;
    paragraph.sentences().append(sentence);
    WCml document;
    document.body().elements().append(new WCmlCP(paragraph));
    return document;
}

// Walks root, first paragraph, first sentence, then element e, so it only suits documents whose
// tested sentence comes first.
WCmlParserIndex elementIndex(const WCmlParser& parser, int e)
{
    return parser.rootIndex().getChild(0).getChild(0).getChild(e);
}

// Texts are trimmed so that spacing kept in a picword doesn't affect comparisons. A picword
// without text still adds an empty string, so positions match those in the paragraph.
QStringList picwordTexts(const WParagraph& p)
{
    QStringList out;
    for (const QPointer<WPicword>& w : p.listPicwords())
        out << w->getAllText().trimmed();
    return out;
}
} // namespace

// The words of a sentence become picwords in their paragraph: one per word
// of a single word, one per word of the shown alternative of a list, which
// is the preferred one, else the lightest whose pictures are all there.
class tst_SentenceElements : public QObject
{
    Q_OBJECT
    WStoreFixture* m_symboliser = nullptr;

private slots:
    // A skip here makes Qt Test pass over every test function of the class, the table-driven ones
    // included.
    void initTestCase()
    {
        m_symboliser = new WStoreFixture;
        QString why;
        if (!m_symboliser->install(why))
            QSKIP(qPrintable(why));
    }
    // Qt Test also runs this after a skip in initTestCase, so the fixture is deleted on that path
    // too.
    void cleanupTestCase() { delete m_symboliser; }

    void choosingTheAlternative_data()
    {
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<int>("preferred");   // -1 none
        QTest::addColumn<int>("noPicture");   // the alternative whose symbol names no picture, -1 none
        QTest::addColumn<int>("shown");
        // Readings 1 and 2 tie at weight 1, and the earlier one wins.
        QTest::newRow("first of the lightest") << QList<int>{3, 1, 1} << -1 << -1 << 1;
        QTest::newRow("preferred wins over lighter") << QList<int>{0, 1, 2} << 2 << -1 << 2;
        // Reading 1 is the lightest but lacks its picture, so weight 2 at position 2 beats weight
        // 3 at position 0.
        QTest::newRow("no picture is passed over") << QList<int>{3, 1, 2} << -1 << 1 << 2;
        // The same weights and the same missing picture as the row before, but the preference
        // outranks both.
        QTest::newRow("unless preferred") << QList<int>{3, 1, 2} << 1 << 1 << 1;
        // Here -2 means that no reading has a picture. It equals no position, so the test checks
        // for it separately.
        QTest::newRow("none qualifies: the first") << QList<int>{1, 1} << -1 << -2 << 0;
    }
    void choosingTheAlternative()
    {
        QFETCH(QList<int>, weights);
        QFETCH(int, preferred);
        QFETCH(int, noPicture);
        QFETCH(int, shown);
        QList<Reading> readings;
        WTableStore store;
        for (int i = 0; i < weights.size(); ++i) {
            // The code made from the position ties each reading to its entry in the symbol table.
            const QString code = QStringLiteral("c%1").arg(i);
            readings << Reading{QStringLiteral("reading%1").arg(i), code, weights.at(i), i == preferred};
            // All readings that have a picture share the same file, so only weight, preference and
            // a missing picture can decide the choice.
            store.pictures.insert(code, noPicture == i || noPicture == -2 ? QString() : QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/qualifiers/ppavix/p/plural.svg"));
        }
        store.setCml(listDocument(readings));
        WParagraph master;
        WParagraphSentenceElement element(&master, &store, elementIndex(store, 0));
        QCOMPARE(element.type(), WParagraphSentenceElement::AlternativeList);
        element.createPicwords();
        QCOMPARE(element.alternativeNo(), shown);
        QCOMPARE(picwordTexts(master), QStringList{QStringLiteral("reading%1").arg(shown)});
        // Counts the words of the shown alternative, not the alternatives: three readings of one
        // word each still give 1.
        QCOMPARE(element.cmapCount(), 1);
        // The element made all the picwords in this paragraph, so removing its own must leave
        // none.
        element.deletePicwords();
        QVERIFY(master.listPicwords().isEmpty());
    }

    // A real sentence through the store: every element's words in order,
    // a split word's continuation kept before the next element's picword.
    void realSentence()
    {
        WDocumentCmlStore store;
        WCml empty;
        {
            // The store needs a paragraph to symbolise into, so the document starts with one
            // sentence holding a blank word.
            WCmlCS sentence;
            sentence.elements().append(new WCmlCMap);
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            empty.body().elements().append(new WCmlCP(paragraph));
        }
        store.setCml(empty);
        // The spy has to exist before symbolising starts, or an early signal would be missed. The
        // wait below runs the event loop for up to 20 seconds.
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        store.symboliseParagraph(store.rootIndex().getChild(0), QStringLiteral("The cat drinks milk."));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);

        WParagraph master;
        // Shared pointers keep the elements alive beyond the loop, as later steps remake and
        // change the one at position 2.
        QList<std::shared_ptr<WParagraphSentenceElement>> elements;
        const int count = store.childCount(store.rootIndex().getChild(0).getChild(0));
        QVERIFY(count >= 4);
        int expected = 0;
        for (int e = 0; e < count; ++e) {
            auto element = std::make_shared<WParagraphSentenceElement>(&master, &store, elementIndex(store, e));
            element->createPicwords();
            expected += element->cmapCount();
            elements << element;
        }
        // Equal totals show that the elements added one picword per shown word and nothing else.
        QCOMPARE(int(master.listPicwords().size()), expected);
        const QString all = picwordTexts(master).join(' ');
        QVERIFY2(all.startsWith(QLatin1String("The cat drinks milk")), qPrintable(all));
        // The cat has its symbol from the store.
        WPicword* cat = master.getPicword(1);
        QCOMPARE(cat->getAllText().trimmed(), QString("cat"));
        QVERIFY(!cat->listSymbols().isEmpty());

        // The layout split "cat": its continuation follows it, and the
        // next element's picwords made again come after it.
        auto* continuation = new WPicword(&master);
        continuation->setupEmpty(false, true);
        continuation->setPartialCmap(cat, 2, -1);
        // The order is now The, cat, continuation, drinks. Remaking "drinks" directly behind "cat"
        // would put it at 2 and push the continuation to 3, which the checks below would catch.
        master.insertPicword(2, continuation);
        elements.at(2)->deletePicwords();
        elements.at(2)->createPicwords();
        QCOMPARE(master.getPicword(2), continuation);
        QVERIFY2(master.getPicword(3)->getAllText().startsWith(QLatin1String("drinks")),
                 qPrintable(picwordTexts(master).join('|')));

        // The user prefers another reading of "drinks": the CML and the
        // word's formatting say so, and the element shows it.
        WParagraphSentenceElement& drinks = *elements.at(2);
        QCOMPARE(drinks.type(), WParagraphSentenceElement::AlternativeList);
        const int readings = store.childCount(drinks.index());
        QVERIFY(readings >= 2);
        // Picks a reading that isn't shown now: 1 if 0 is shown, otherwise 0. The wait below
        // therefore can't succeed without a real change.
        const int other = drinks.alternativeNo() == 0 ? 1 : 0;
        drinks.setPreferredAlternative(other);
        QTRY_COMPARE_WITH_TIMEOUT(drinks.alternativeNo(), other, 5000);
        // Fetched after the change, so the flag and the hash are those the store holds now.
        const auto* chosen = dynamic_cast<const WCmlCAlt*>(store.element(drinks.index().getChild(other)));
        QVERIFY(chosen && chosen->preferred());
        WCmlElementFormattingInfo record;
        QVERIFY(drinks.formatting(record));
        QVERIFY(record.isOverridden());
        QCOMPARE(record.alternativeHashes(), chosen->alternativeHash());
        // The new reading may have a different number of words, so the picwords must have been
        // remade to match it.
        QCOMPARE(drinks.picwords().size(), drinks.cmapCount());
    }

    // The user's own reading of a word is a protected alternative: added to
    // a single word or to a list, and kept when the paragraph is symbolised
    // again from its text.
    void protectedReading_data()
    {
        QTest::addColumn<bool>("startsAsList"); // "cat" as a list of two readings (weights 0 and 3, the second preferred)
        QTest::addColumn<bool>("preferred");
        // The position of the added reading, which is also what addProtectedAlternative returns.
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("weights");       // of the readings after
        QTest::addColumn<QList<bool>>("preferredFlags");
        // The single word becomes a list: the old word stays first with weight 0, and the new
        // reading follows with weight 1.
        QTest::newRow("single word, preferred") << false << true << 1 << QList<int>{0, 1} << QList<bool>{false, true};
        QTest::newRow("single word, not preferred") << false << false << 1 << QList<int>{0, 1} << QList<bool>{false, false};
        // The new weight is one above the heaviest, 3 + 1 = 4, not the number of readings.
        // Preferring the new reading clears the flag on the second one.
        QTest::newRow("list, preferred") << true << true << 2 << QList<int>{0, 3, 4} << QList<bool>{false, false, true};
        // Without a preference for the new reading, the second one keeps its flag.
        QTest::newRow("list, not preferred") << true << false << 2 << QList<int>{0, 3, 4} << QList<bool>{false, true, false};
    }
    void protectedReading()
    {
        QFETCH(bool, startsAsList);
        QFETCH(bool, preferred);
        QFETCH(int, result);
        QFETCH(QList<int>, weights);
        QFETCH(QList<bool>, preferredFlags);
        // The caller must take over the returned word. An empty code leaves the word without
        // concepts.
        const auto word = [](const QString& text, const QString& code) {
            auto* map = new WCmlCMap;
            map->setText(text);
            if (!code.isEmpty()) {
                WCmlChildObjectList<WCmlCC> concepts;
                WCmlCC cc;
                cc.setConceptCode(code);
                concepts.append(cc);
                map->setConcepts(concepts);
            }
            return map;
        };
        WCmlCS sentence;
        sentence.elements().append(word(QStringLiteral("The"), QString()));
        if (startsAsList) {
            auto* list = new WCmlAltList;
            // The number serves as the weight and as the end of the concept code, giving cat0 and
            // cat3, with cat3 preferred.
            for (int w : {0, 3}) {
                WCmlCAlt alt;
                alt.elements().append(word(QStringLiteral("cat"), QStringLiteral("cat%1").arg(w)));
                alt.setWeight(w);
                alt.setPreferred(w == 3);
                list->alternatives().append(alt);
            }
            sentence.elements().append(list);
        } else {
            sentence.elements().append(word(QStringLiteral("cat"), QStringLiteral("cat0")));
        }
        sentence.elements().append(word(QStringLiteral("sat."), QString()));
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        WCml document;
        document.body().elements().append(new WCmlCP(paragraph));
        WDocumentCmlStore store;
        store.setCml(document);

        // What the CML holds is looked at here, so no picwords are made.
        WParagraphSentenceElement element(nullptr, &store, elementIndex(store, 1));
        // The word is passed by reference, so the test stays its owner and frees it through this
        // pointer.
        std::unique_ptr<WCmlCMap> own(word(QStringLiteral("Tom"), QStringLiteral("cat0")));
        QCOMPARE(element.addProtectedAlternative(*own, preferred), result);
        // Returns pointers into the store, so it's called again after symbolising instead of
        // reusing the old ones. If the element isn't a list the result is empty, and the size
        // check fails before any reading is accessed.
        const auto readingsOf = [&store]() {
            QList<const WCmlCAlt*> out;
            if (const auto* list = dynamic_cast<const WCmlAltList*>(store.element(elementIndex(store, 1))))
                for (int i = 0; i < list->alternatives().size(); ++i)
                    out << list->alternatives().pointerAt(i);
            return out;
        };
        QList<const WCmlCAlt*> readings = readingsOf();
        QCOMPARE(readings.size(), weights.size());
        for (int i = 0; i < readings.size(); ++i) {
            QCOMPARE(readings.at(i)->weight(), weights.at(i));
            QCOMPARE(readings.at(i)->preferred(), preferredFlags.at(i));
            QCOMPARE(readings.at(i)->isProtected(), i == result);
        }
        QCOMPARE(readings.at(result)->text(), QStringLiteral("Tom"));
        if (!preferred)
            return;

        // Symbolised again, the user's reading is still there and shown.
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        // The text has "Tom" where the sentence began with "cat", matching the preferred reading.
        store.symboliseParagraph(store.rootIndex().getChild(0), QStringLiteral("The Tom sat."));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        readings = readingsOf();
        QCOMPARE(readings.size(), weights.size());
        QVERIFY(readings.at(result)->isProtected());
        QVERIFY(readings.at(result)->preferred());
        // The cast gives null if the first element isn't a single word, so it's checked before
        // use.
        const auto* kept = dynamic_cast<const WCmlCMap*>(readings.at(result)->elements().at(0));
        QVERIFY(kept);
        QCOMPARE(kept->text(), QStringLiteral("Tom"));
        // The concept came from the test's own word, so finding it here shows that more than the
        // text was kept.
        QCOMPARE(kept->concepts().at(0).conceptCode(), QStringLiteral("cat0"));
        // The words around it are the symboliser's.
        QVERIFY(store.isUnstable() == false);
        // The, the list and sat. make three: the kept reading neither added an element nor
        // replaced a neighbour.
        QCOMPARE(store.childCount(store.rootIndex().getChild(0).getChild(0)), 3);
    }

    // A paragraph made from the store mirrors its words, and follows a new
    // symbolisation that inserts a word.
    void paragraphFollowsTheStore()
    {
        WDocumentCmlStore store;
        WCml empty;
        {
            WCmlCS sentence;
            sentence.elements().append(new WCmlCMap);
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            empty.body().elements().append(new WCmlCP(paragraph));
        }
        store.setCml(empty);
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        store.symboliseParagraph(store.rootIndex().getChild(0), QStringLiteral("The cat sat."));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);

        WParagraph paragraph;
        paragraph.setGeometry(0, 0, 2000, 10);
        paragraph.setFromStore(&store, store.rootIndex().getChild(0));
        QStringList words = picwordTexts(paragraph);
        // The paragraph ends with an extra picword without text. It belongs to no element, as the
        // lookup below confirms.
        QCOMPARE(words.last(), QString());
        QCOMPARE(words.mid(0, 3), QStringList({"The", "cat", "sat."}));
        QCOMPARE(paragraph.elementForPicword(paragraph.getPicword(1)), paragraph.sentenceElements().at(1));
        QVERIFY(!paragraph.elementForPicword(paragraph.listPicwords().last()));
        paragraph.layout();

        // Without this the signal from the first symbolising would end the next wait at once, and
        // the old words would be compared.
        loaded.clear();
        store.symboliseParagraph(store.rootIndex().getChild(0), QStringLiteral("The big cat sat."));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // setFromStore isn't called again, so the new word can only have arrived through the
        // paragraph following the store.
        words = picwordTexts(paragraph);
        QCOMPARE(words.mid(0, 4), QStringList({"The", "big", "cat", "sat."}));
        int shown = 0;
        for (WParagraphSentenceElement* e : paragraph.sentenceElements())
            shown += e->cmapCount();
        // The extra one is the empty picword at the end: four elements showing one word each would
        // give 5.
        QCOMPARE(int(paragraph.listPicwords().size()), shown + 1);
    }
};

// The class has Q_OBJECT and is defined in a source file, so its moc output must be included below
// the definition.
PARLANCE_TEST(tst_SentenceElements)
#include "tst_SentenceElements.moc"

#include "WTestRegistry.h"

#include <QSet>
#include <QSignalSpy>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSynchroniser.h"
#include "WUnstableDocumentGuard.h"
#include "WStoreCmlFixture.h"
#include "WStoreFixture.h"
#include "WSymbolisationClient.h"

#include <functional>

using namespace WStoreCmlFixture;

namespace {

// A store whose tree can be replaced without the formatting layer following,
// as a damaged load would leave it.
class ExposedStore : public WDocumentCmlStore
{
public:
    void loadWithoutFormatting(const WCml& cml)
    {
        setLoadingFlag(true);
        setCml(cml, false, -1, -1);
        setLoadingFlag(false);
    }
};

// Paragraphs of one sentence each, a word for each space-separated part of
// their texts (an empty text: one empty word, as a new document holds).
WCml paragraphsOf(const QStringList& texts)
{
    WCml document;
    for (const QString& text : texts) {
        WCmlCS sentence;
        const QStringList words = text.split(QLatin1Char(' '));
        for (const QString& w : words) {
            auto* word = new WCmlCMap;
            word->setText(w);
            sentence.elements().append(word);
        }
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

WCmlParserIndex paragraphIndex(const WDocumentCmlStore& store, int p)
{
    return store.rootIndex().getChild(p);
}

// n paragraphs of one word each, with one concept code.
WCml wordsInParagraphs(int n)
{
    WCml document = emptyParagraphs(n);
    for (int p = 0; p < n; ++p) {
        auto* word = dynamic_cast<WCmlCMap*>(
            dynamic_cast<WCmlCP*>(document.body().elements().at(p))->sentences().pointerAt(0)->elements().at(0));
        word->setText(QStringLiteral("cat"));
        WCmlCC cc;
        cc.setConceptCode(QStringLiteral("cat"));
        cc.setBaseWord(QStringLiteral("cat"));
        word->concepts().append(cc);
    }
    return document;
}

// A concept code of a custom wordlist entry and the one picture it shows.
WCmlCC userConcept(const QString& word)
{
    WCmlCC cc;
    cc.setBaseWord(word);
    cc.setPos(QStringLiteral("WLWORD"));
    cc.setWordlistSource(QUuid::createUuid());
    cc.setWordlistEntry(QUuid::createUuid());
    cc.setLanguage(WCml::Language(-1));
    return cc;
}

WCmlSymbolList pictureSymbols(const QString& file)
{
    WCmlSymbol symbol;
    symbol.setMain(file);
    WCmlSymbolList symbols;
    symbols.append(symbol);
    return symbols;
}

} // namespace

class tst_DocumentCmlStore : public QObject
{
    Q_OBJECT

    WStoreFixture* m_symboliser = nullptr;

    // Sends a text and waits until the paragraph holds it.
    static bool symbolise(WDocumentCmlStore& store, int p, const QString& text)
    {
        store.symboliseParagraph(paragraphIndex(store, p), text);
        return QTest::qWaitFor([&] { return paragraphText(store, p) == squeezed(text); }, 20000);
    }

private slots:
    // Wordlist entries committed from the document's own list to a real
    // wordlist: each word of such an entry, in every reading, names that
    // wordlist as its source; other words keep theirs, and a second run
    // changes nothing more.
    void committedEntriesNameTheirNewWordlist()
    {
        const QUuid moved = QUuid::createUuid();
        const QUuid kept = QUuid::createUuid();
        const QUuid own = QUuid::createUuid();
        const QUuid wordlist = QUuid::createUuid();
        auto codeOf = [&own](const QUuid& entry) {
            WCmlCC cc = userConcept(QStringLiteral("cat"));
            cc.setWordlistSource(own);
            cc.setWordlistEntry(entry);
            return cc;
        };
        WCml document = paragraphsOf({QStringLiteral("cat dog")});
        auto* sentence = dynamic_cast<WCmlCP*>(document.body().elements().at(0))->sentences().pointerAt(0);
        dynamic_cast<WCmlCMap*>(sentence->elements().at(0))->concepts().append(codeOf(moved));
        dynamic_cast<WCmlCMap*>(sentence->elements().at(1))->concepts().append(codeOf(kept));
        // A word of two readings, the moved entry in the one not chosen.
        auto* list = new WCmlAltList;
        for (const QUuid& entry : {kept, moved}) {
            WCmlCAlt reading;
            auto* word = new WCmlCMap;
            word->setText(QStringLiteral("cat"));
            word->concepts().append(codeOf(entry));
            reading.elements().append(word);
            list->alternatives().append(reading);
        }
        sentence->elements().append(list);
        WDocumentCmlStore store;
        store.setCml(document);

        QCOMPARE(store.updateWordlistEntries({{moved, wordlist}}), 2);
        QList<QPair<QUuid, QUuid>> sources;
        const std::function<void(const WCmlContentElementList&)> walk = [&](const WCmlContentElementList& elements) {
            for (const WCmlContentElement* element : elements) {
                if (const auto* word = dynamic_cast<const WCmlCMap*>(element))
                    for (const WCmlCC* cc : word->concepts())
                        sources << qMakePair(cc->wordlistEntry(), cc->wordlistSource());
                else if (const auto* alt = dynamic_cast<const WCmlAltList*>(element))
                    for (const WCmlCAlt* reading : alt->alternatives())
                        walk(reading->elements());
            }
        };
        walk(dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0))->sentences().at(0).elements());
        const QList<QPair<QUuid, QUuid>> expected = {
            {moved, wordlist}, {kept, own}, {kept, own}, {moved, wordlist}};
        QCOMPARE(sources, expected);
        QCOMPARE(store.updateWordlistEntries({{moved, wordlist}}), 0);
        QCOMPARE(store.updateWordlistEntries({}), 0);
    }

    void initTestCase()
    {
        m_symboliser = new WStoreFixture;
        QString why;
        if (!m_symboliser->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase() { delete m_symboliser; }

    void emptyDocumentHasOneClientAndRecord()
    {
        WDocumentCmlStore store;
        store.initialiseEmptyCml();
        QCOMPARE(store.cml().body().elements().size(), 1);
        QCOMPARE(store.clientCount(), 1);
        QCOMPARE(store.formattingLayer().size(), 1);
        QVERIFY(store.symbolisationHistory(0).isEmpty());
    }

    // Clients follow paragraphs inserted and removed by merges.
    void clientsFollowParagraphs()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(3));
        QCOMPARE(store.clientCount(), 3);
        QPointer<WAbstractSymbolisationClient> last = store.client(2);
        store.setCml(emptyParagraphs(1));
        QCOMPARE(store.clientCount(), 1);
        QVERIFY(!last);
        QCOMPARE(store.formattingLayer().size(), 1);
    }

    // The tables of where each element was and is serve a merge's steps
    // only: neither a whole document's merge nor a paragraph's leaves them
    // behind (a long document's held an entry for each word), and the
    // formatting layer still follows each element.
    void mergesKeepNoPositionTables()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(3));
        QVERIFY(symbolise(store, 0, QStringLiteral("The dog ran home.")));
        QVERIFY(symbolise(store, 1, QStringLiteral("The cat sat.")));
        QCOMPARE(store.keptElementPositions(), 0);
        WCml whole = store.cml();
        auto* copy = new WCmlCP(dynamic_cast<const WCmlCP&>(*whole.body().elements().at(0)));
        copy->regenIds(true);
        whole.body().elements().append(copy);
        store.setCml(whole);
        QCOMPARE(store.cml().body().elements().size(), 4);
        QCOMPARE(store.keptElementPositions(), 0);
        int elements = 0;
        for (int p = 0; p < 4; ++p)
            elements += int(elementsOf(store, p).size());
        QCOMPARE(store.formattingLayer().size(), elements);
    }

    // A whole document merged into a new one goes in as a load puts it,
    // compared with nothing (its paragraphs' nodes are walked only when
    // asked for), and so does a new one put in place of a whole document;
    // every word gets the record typing gives. A new document whose word
    // has a font of its own, and text merged into text, are compared.
    void wholeDocumentsIntoNewOnesAreTakenAsTheyAre_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("ownFont");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<bool>("taken");
        const QStringList text{QStringLiteral("The dog ran home"), QStringLiteral("A cat sat"),
                               QStringLiteral("We go")};
        const QStringList blank{QString()};
        QTest::newRow("text into a new document") << blank << false << text << true;
        QTest::newRow("text into a new document with a font chosen") << blank << true << text << false;
        QTest::newRow("a new document in place of text") << text << false << blank << true;
        QTest::newRow("text in place of text") << text.mid(0, 1) << false << text << false;
    }
    void wholeDocumentsIntoNewOnesAreTakenAsTheyAre()
    {
        QFETCH(QStringList, held);
        QFETCH(bool, ownFont);
        QFETCH(QStringList, incoming);
        QFETCH(bool, taken);
        WDocumentCmlStore store;
        store.setCml(paragraphsOf(held));
        WCmlElementFormattingInfo::TextFormattingSegmentData typing;
        typing.pointSize = 14;
        store.setTypingFormatting(typing);
        WCmlElementFormattingInfo::TextFormattingSegmentData bold = typing;
        bold.weight = 75;
        for (int i = 0; i < store.formattingLayer().size(); ++i) {
            WCmlElementFormattingInfo record;
            record.segments().append({ownFont ? bold : typing, store.formattingLayer().at(i).text()});
            QVERIFY(store.setFormatting(i, record));
        }
        const WCmlParserIndex first = store.indexOfPath({0});
        QVERIFY(first.isValid());

        store.setCml(paragraphsOf(incoming));
        QCOMPARE(store.paragraphsNotWalked(), taken ? int(incoming.size()) : 0);
        QCOMPARE(store.clientCount(), int(incoming.size()));
        // Taken, the paragraph held went for the trackers, as at a load.
        if (taken)
            QVERIFY(!first.isValid());
        QStringList texts;
        for (int p = 0; p < incoming.size(); ++p) {
            QStringList words;
            for (const Element& e : elementsOf(store, p))
                words.append(e.text);
            texts.append(words.join(QLatin1Char(' ')));
        }
        QCOMPARE(texts, incoming);
        const int words = int(QStringList(incoming).join(QLatin1Char(' ')).split(QLatin1Char(' ')).size());
        QCOMPARE(store.formattingLayer().size(), words);
        // The new words have the record typing gives, and a word the
        // comparison kept its own.
        int formatted = 0;
        for (const WCmlElementFormattingInfo& record : store.formattingLayer()) {
            QCOMPARE(record.segments().size(), 1);
            if (record.segments().first().data == bold)
                ++formatted;
            else
                QCOMPARE(record.segments().first().data, typing);
        }
        QVERIFY(formatted <= (ownFont ? 1 : 0));
    }

    // A program that installed no way to make clients: paragraphs keep
    // their places, nothing is sent, and nothing crashes.
    void withoutClientFactoryNothingIsSent()
    {
        WAbstractSymbolisationClient::setFactory({});
        {
            WDocumentCmlStore store;
            store.setCml(emptyParagraphs(2));
            QCOMPARE(store.clientCount(), 2);
            QVERIFY(!store.client(0));
            store.symboliseParagraph(paragraphIndex(store, 1), QStringLiteral("The dog ran home."));
            QCOMPARE(store.cml().body().elements().size(), 2);
        }
        WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    }

    // Typing into one paragraph symbolises that paragraph alone; the merge
    // keeps the identity and formatting of the words that did not change
    // and of every other paragraph.
    void changeSymbolisesOnlyThatParagraph()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(3));
        QVERIFY(symbolise(store, 0, QStringLiteral("The dog ran home.")));
        QVERIFY(symbolise(store, 1, QStringLiteral("The cat sat.")));
        QVERIFY(symbolise(store, 2, QStringLiteral("Birds sing.")));
        QCOMPARE(store.formattingLayer().size(),
                 elementsOf(store, 0).size() + elementsOf(store, 1).size() + elementsOf(store, 2).size());

        const QList<Element> before0 = elementsOf(store, 0);
        const QList<Element> before1 = elementsOf(store, 1);
        const QList<Element> before2 = elementsOf(store, 2);
        Element cat;
        for (const Element& e : elementsOf(store, 1))
            if (e.text == QLatin1String("cat"))
                cat = e;
        QVERIFY(!cat.id.isNull());
        WCmlElementFormattingInfo bold = store.formattingLayer().at(cat.flat);
        bold.segments()[0].data.weight = 75;
        QVERIFY(store.setFormatting(cat.flat, bold));

        QList<int> delivered(3, 0);
        for (int p = 0; p < 3; ++p)
            connect(store.client(p), &WAbstractSymbolisationClient::symbolisationComplete, this,
                    [&delivered, p] { ++delivered[p]; });
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);

        QVERIFY(symbolise(store, 1, QStringLiteral("The big cat sat.")));
        QCOMPARE(delivered, QList<int>({0, 1, 0}));
        // Lookups of the earlier paragraphs may still be arriving.
        auto loadedFor = [&loaded](int p) {
            for (const QList<QVariant>& args : loaded)
                if (args.first().toInt() == p)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(loadedFor(1), 20000);

        const QList<Element> after0 = elementsOf(store, 0);
        QCOMPARE(after0.size(), before0.size());
        for (int i = 0; i < after0.size(); ++i)
            QCOMPARE(after0.at(i).id, before0.at(i).id);
        const QList<Element> after2 = elementsOf(store, 2);
        for (int i = 0; i < after2.size(); ++i) {
            QCOMPARE(after2.at(i).id, before2.at(i).id);
            QCOMPARE(store.newElementStates().at(after2.at(i).flat), int(WDocumentCmlStore::CarriedOver));
        }
        bool sawCat = false;
        bool sawBig = false;
        for (const Element& e : elementsOf(store, 1)) {
            const WCmlElementFormattingInfo& record = store.formattingLayer().at(e.flat);
            QCOMPARE(squeezed(record.text()), squeezed(e.text));
            if (e.text == QLatin1String("cat")) {
                // The word may be a new node (its reading changed with the
                // new context); its formatting stays either way.
                sawCat = true;
                QCOMPARE(record.segments().first().data.weight, 75);
            } else if (e.text == QLatin1String("big")) {
                sawBig = true;
                QCOMPARE(record.segments().first().data.weight, -1);
                QCOMPARE(store.newElementStates().at(e.flat), int(WDocumentCmlStore::Inserted));
            }
        }
        QVERIFY(sawCat && sawBig);
        // Words the merge left alone keep their nodes.
        int keptIds = 0;
        for (const Element& e : elementsOf(store, 1))
            for (const Element& b : before1)
                keptIds += e.id == b.id ? 1 : 0;
        QVERIFY(keptIds >= 1);
        QCOMPARE(store.formattingLayer().size(),
                 elementsOf(store, 0).size() + elementsOf(store, 1).size() + elementsOf(store, 2).size());

        // The looked-up symbols are cached per concept.
        const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(1));
        bool anySymbol = false;
        for (const WCmlContentElement* e : cp->sentences().at(0).elements())
            if (auto* w = dynamic_cast<const WCmlCMap*>(e))
                for (int i = 0; i < w->concepts().size(); ++i)
                    anySymbol = anySymbol || !store.symbol(w->concepts().at(i)).isEmpty();
        QVERIFY(anySymbol);
    }

    // An edit sends the sentences that do not hold their answer, each read
    // as it is now: a tab a word's record gains changes its sentence's
    // text (the tree still holds a space there) and that sentence goes with
    // the one either side; a paragraph whose sentences all hold theirs,
    // the tab's too once answered, sends nothing.
    void changesAreReadAsTheSentencesAreNow()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(1));
        QVERIFY(symbolise(store, 0,
                          QStringLiteral("The dog ran. The cat sat. A bird sang. The fish swam. A cow ate.")));
        QVERIFY(settleSymbolisation(store));
        const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
        QVERIFY(cp && cp->sentences().size() == 5);
        m_symboliser->takeTextsAsked();

        store.symboliseChanges(paragraphIndex(store, 0));
        QVERIFY(settleSymbolisation(store));
        QCOMPARE(m_symboliser->takeTextsAsked(), QStringList());

        int fish = -1;
        for (const Element& e : elementsOf(store, 0))
            if (e.text == QLatin1String("fish"))
                fish = e.flat;
        QVERIFY(fish >= 0);
        WCmlElementFormattingInfo tabbed = store.formattingLayer().at(fish);
        tabbed.segments().last().data.tab = 1;
        QVERIFY(store.setFormatting(fish, tabbed));
        store.symboliseChanges(paragraphIndex(store, 0));
        QVERIFY(settleSymbolisation(store));
        const QStringList sent = m_symboliser->takeTextsAsked();
        QCOMPARE(sent, QStringList{QStringLiteral("A bird sang. The fish\tswam. A cow ate.")});

        store.symboliseChanges(paragraphIndex(store, 0));
        QVERIFY(settleSymbolisation(store));
        QCOMPARE(m_symboliser->takeTextsAsked(), QStringList());
    }

    // The history keeps the five newest texts of each paragraph, and only
    // paragraphs of the body are sent.
    void historyKeepsNewestFive()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(2));
        for (int i = 0; i < 7; ++i)
            store.symboliseParagraph(paragraphIndex(store, 1), QString::number(i));
        QCOMPARE(store.symbolisationHistory(1), QStringList({"2", "3", "4", "5", "6"}));
        QVERIFY(store.symbolisationHistory(0).isEmpty());
        store.symboliseParagraph(paragraphIndex(store, 0).getChild(0), QStringLiteral("not a paragraph"));
        QVERIFY(store.symbolisationHistory(0).isEmpty());
    }

    // The user's choice among alternatives survives re-symbolisation.
    void chosenAlternativeSurvives()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(1));
        const QString text = QStringLiteral("I like to read a good book by the light of the fire.");
        QVERIFY(symbolise(store, 0, text));
        int flat = -1;
        int p0s = 0, e0 = 0;
        const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
        int k = 0;
        for (int s = 0; s < cp->sentences().size() && flat < 0; ++s)
            for (int e = 0; e < cp->sentences().at(s).elements().size(); ++e, ++k) {
                auto* list = dynamic_cast<const WCmlAltList*>(cp->sentences().at(s).elements().at(e));
                if (list && list->alternatives().size() > 1) {
                    flat = k;
                    p0s = s;
                    e0 = e;
                    break;
                }
            }
        if (flat < 0)
            QSKIP("The English database gives this sentence no alternatives.");
        const WCmlParserIndex listIndex = paragraphIndex(store, 0).getChild(p0s).getChild(e0);
        const auto* list = dynamic_cast<const WCmlAltList*>(store.element(store.indexFor(listIndex)));
        const int preferred = list->preferredAlternativeIndex();
        const int other = preferred == 0 ? list->alternatives().size() - 1 : 0;
        const QList<unsigned int> chosenHash = list->alternatives().at(other).alternativeHash();
        QVERIFY(store.chooseAlternative(listIndex, other));

        // Text added at the end: the list itself is unchanged.
        QVERIFY(symbolise(store, 0, text + QStringLiteral(" Yes")));
        QVERIFY(store.formattingLayer().at(flat).isOverridden());
        const auto* again = dynamic_cast<const WCmlAltList*>(
            dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0))
                ->sentences().at(p0s).elements().at(e0));
        QVERIFY(again);
        QCOMPARE(again->preferredAlternative()->alternativeHash(), chosenHash);
    }

    // Results that are failures, hold more than one paragraph, or come from
    // a client no longer serving a paragraph change nothing.
    void strayResultsIgnored()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(2));
        const WCml before = store.cml();

        WCml two = emptyParagraphs(2);
        WCml one = emptyParagraphs(1);
        dynamic_cast<WCmlCMap*>(dynamic_cast<WCmlCP*>(one.body().elements().at(0))
                                    ->sentences().pointerAt(0)->elements().at(0))
            ->setText(QStringLiteral("changed"));
        // Delivered by the paragraph's own client: failure and two
        // paragraphs are ignored.
        emit store.client(0)->symbolisationComplete(one, 0, false);
        emit store.client(0)->symbolisationComplete(two, 0, true);
        QVERIFY(store.cml() == before);
        // From a client that serves no paragraph.
        WSymbolisationClient stray;
        connect(&stray, &WSymbolisationClient::symbolisationComplete, &store,
                &WDocumentCmlStore::symbolisationComplete);
        emit stray.symbolisationComplete(one, 0, true);
        QVERIFY(store.cml() == before);
    }

    // Opening a long document asks at once for the symbols of the
    // paragraphs it shows, and for the others' a few at a time afterwards
    // until every paragraph has been asked; a paragraph whose words come
    // into view meanwhile goes before its turn, and paragraphs removed
    // while they wait are not waited for.
    void shownParagraphsAskForSymbolsFirst()
    {
        constexpr int count = 80;
        WDocumentCmlStore store;
        store.setCml(wordsInParagraphs(count));
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        store.reloadAllSymbols({count - 1});
        QVERIFY(store.symbolsWaitingToBeAsked());
        QVERIFY(!store.symbolsWaitToBeAsked(count - 1));
        QVERIFY(store.symbolsWaitToBeAsked(0));
        QVERIFY(store.symbolsWaitToBeAsked(count - 2));
        store.askSymbolsFirst(count - 2);
        QVERIFY(store.symbolsWaitToBeAsked(count - 2)); // on the next turn, not inside the caller
        QCoreApplication::sendPostedEvents(&store, QEvent::MetaCall);
        QVERIFY(!store.symbolsWaitToBeAsked(count - 2));
        QVERIFY(!store.symbolsWaitToBeAsked(0));
        QTRY_VERIFY_WITH_TIMEOUT(!store.symbolsWaitingToBeAsked(), 20000);
        QVERIFY(settleSymbolisation(store));
        QSet<int> answered;
        for (const QList<QVariant>& args : std::as_const(loaded))
            answered.insert(args.first().toInt());
        QCOMPARE(answered.size(), count);

        // Removed while waiting: the rest is still asked, and the wait ends.
        store.reloadAllSymbols({});
        store.setCml(wordsInParagraphs(count / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!store.symbolsWaitingToBeAsked(), 20000);
        QVERIFY(settleSymbolisation(store));
    }

    // A symbol lookup answered for a removed paragraph caches nothing and
    // reports paragraph -1, which is never used as a position.
    void lookupForRemovedParagraph()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(1));
        WSymbolisationClient stray;
        connect(&stray, &WSymbolisationClient::symbolLookupComplete, &store,
                &WDocumentCmlStore::symbolLookupComplete);
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        WCmlCC cc;
        cc.setConceptCode(QStringLiteral("3012345"));
        WCmlCCList concepts;
        concepts.append(cc);
        WCmlSymbolList symbols;
        WCmlSymbol symbol;
        symbol.setMain(QStringLiteral("cat.svg"));
        symbols.append(symbol);
        emit stray.symbolLookupComplete(QList<WCmlSymbolList>{symbols}, 1, concepts, true);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toInt(), -1);
        QVERIFY(store.symbol(cc).isEmpty());

        // From the paragraph's client: parts naming a wordlist picture get
        // the wordlist and entry in front.
        const QUuid source = QUuid::createUuid();
        const QUuid entry = QUuid::createUuid();
        cc.setWordlistSource(source);
        cc.setWordlistEntry(entry);
        WCmlCCList wordlistConcepts;
        wordlistConcepts.append(cc);
        symbols = WCmlSymbolList();
        symbol.setTop(QStringLiteral("{picture}"));
        symbols.append(symbol);
        emit store.client(0)->symbolLookupComplete(QList<WCmlSymbolList>{symbols}, 1, wordlistConcepts, true);
        QCOMPARE(loaded.last().first().toInt(), 0);
        QCOMPARE(store.symbol(cc).size(), 1);
        QCOMPARE(store.symbol(cc).at(0).main(), QStringLiteral("cat.svg"));
        QCOMPARE(store.symbol(cc).at(0).top(), source.toString() + entry.toString() + QStringLiteral("{picture}"));
    }

    // The symbols lent in place are those a copy gives: none before a
    // lookup, the lookup's, and a picture the user gave over both.
    void keptSymbolsAreTheCopiedOnes_data()
    {
        QTest::addColumn<bool>("looked");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QStringList>("mains");
        QTest::newRow("never looked up") << false << false << QStringList();
        QTest::newRow("looked up") << true << false << QStringList{QStringLiteral("cat.svg"), QStringLiteral("dog.svg")};
        QTest::newRow("given over a lookup") << true << true << QStringList{QStringLiteral("Tiddles.png")};
        QTest::newRow("given alone") << false << true << QStringList{QStringLiteral("Tiddles.png")};
    }
    void keptSymbolsAreTheCopiedOnes()
    {
        QFETCH(bool, looked);
        QFETCH(bool, given);
        QFETCH(QStringList, mains);
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(1));
        WCmlCC cc;
        cc.setConceptCode(QStringLiteral("3012345"));
        if (looked) {
            WCmlSymbolList found;
            for (const char* file : {"cat.svg", "dog.svg"}) {
                WCmlSymbol symbol;
                symbol.setMain(QString::fromLatin1(file));
                found.append(symbol);
            }
            WCmlCCList concepts;
            concepts.append(cc);
            emit store.client(0)->symbolLookupComplete(QList<WCmlSymbolList>{found}, 1, concepts, true);
        }
        if (given)
            store.setUserSymbols(cc, pictureSymbols(QStringLiteral("Tiddles.png")));
        const WCmlSymbolList* kept = store.keptSymbolsForConcept(cc);
        QVERIFY(kept);
        QVERIFY(*kept == store.symbolsForConcept(cc));
        QStringList shown;
        for (int i = 0; i < kept->size(); ++i)
            shown << kept->at(i).main();
        QCOMPARE(shown, mains);
        // Another concept is none of them.
        WCmlCC other;
        other.setConceptCode(QStringLiteral("3099999"));
        QVERIFY(store.keptSymbolsForConcept(other) && store.keptSymbolsForConcept(other)->isEmpty());
    }

    // A document whose formatting layer no longer matches its CML is not
    // merged into: the store reports it, stops taking edits, and the
    // program goes on.
    void unstableDocumentIsContained()
    {
        ExposedStore store;
        store.setCml(emptyParagraphs(1));
        store.loadWithoutFormatting(emptyParagraphs(2));
        QCOMPARE(store.formattingLayer().size(), 1);
        QSignalSpy unstable(&store, &WDocumentCmlStore::documentUnstable);
        store.symboliseParagraph(paragraphIndex(store, 1), QStringLiteral("The cat sat."));
        QTRY_VERIFY_WITH_TIMEOUT(!unstable.isEmpty(), 20000);
        QVERIFY(store.isUnstable());
        const QString report = unstable.first().first().toString();
        QVERIFY2(report.contains(QStringLiteral("formatting layer does not match")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("WUnstableDocumentException")));
        // Nothing was merged and further edits are refused.
        QCOMPARE(paragraphText(store, 1), QString());
        store.symboliseParagraph(paragraphIndex(store, 1), QStringLiteral("More"));
        QCOMPARE(store.symbolisationHistory(1), QStringList({"The cat sat."}));
    }
    // The owner of a document that became unstable writes the report, asks
    // the user and saves a recovery copy in a new file only when told to;
    // no existing file is replaced and another open document goes on.
    void unstableDocumentOffersRecovery_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("recovery saved") << true;
        QTest::newRow("recovery declined") << false;
    }
    void unstableDocumentOffersRecovery()
    {
        QFETCH(bool, save);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto writeFile = [](const QString& name, const QByteArray& data) {
            QFile file(name);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        };
        const auto readFile = [](const QString& name) {
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Files already named as the report and the copy, and the document.
        QVERIFY(writeFile(folder.filePath("crash_report.txt"), "earlier report"));
        QVERIFY(writeFile(folder.filePath("story_recovered.xml"), "earlier copy"));
        QVERIFY(writeFile(folder.filePath("story.pmx"), "original"));

        ExposedStore store;
        store.setCml(emptyParagraphs(1));
        QVERIFY(symbolise(store, 0, QStringLiteral("Hello there.")));
        WCml damaged(store.cml());
        WCmlCS sentence;
        sentence.elements().append(new WCmlCMap);
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        damaged.body().elements().append(new WCmlCP(paragraph));
        store.loadWithoutFormatting(damaged);
        WUnstableDocumentGuard guard(&store);
        guard.setFolder(folder.path());
        guard.setDocumentFile(folder.filePath("story.pmx"));
        QStringList asked;
        guard.setQuestion([&](const QString& message) {
            asked << message;
            return save;
        });

        ExposedStore other;
        other.setCml(emptyParagraphs(1));
        WUnstableDocumentGuard otherGuard(&other);
        otherGuard.setFolder(folder.path());
        QStringList otherAsked;
        otherGuard.setQuestion([&](const QString& message) {
            otherAsked << message;
            return true;
        });

        QSignalSpy handled(&guard, &WUnstableDocumentGuard::handled);
        store.symboliseParagraph(paragraphIndex(store, 1), QStringLiteral("The cat sat."));
        QTRY_VERIFY_WITH_TIMEOUT(!handled.isEmpty(), 20000);
        QVERIFY(store.isUnstable());

        // The report, in a new file.
        QCOMPARE(guard.reportFile(), folder.filePath("crash_report-2.txt"));
        const QByteArray report = readFile(guard.reportFile());
        QVERIFY2(report.contains("WUnstableDocumentException"), report.constData());
        QCOMPARE(report, store.unstableReport().toUtf8());
        QCOMPARE(readFile(folder.filePath("crash_report.txt")), QByteArray("earlier report"));

        // One question, naming the report.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QDir::toNativeSeparators(guard.reportFile())), qPrintable(asked.first()));
        QVERIFY2(asked.first().contains(QStringLiteral("can no longer be edited")), qPrintable(asked.first()));

        if (save) {
            QCOMPARE(guard.recoveryFile(), folder.filePath("story_recovered-2.xml"));
            QDomDocument copy;
            QVERIFY(copy.setContent(readFile(guard.recoveryFile())));
            WDocumentCmlStore reread;
            QVERIFY(reread.fromXml(copy));
            QCOMPARE(paragraphText(reread, 0), squeezed(QStringLiteral("Hello there.")));
        } else {
            QVERIFY(guard.recoveryFile().isEmpty());
        }
        QVERIFY2(guard.lastError().isEmpty(), qPrintable(guard.lastError()));
        QCOMPARE(readFile(folder.filePath("story.pmx")), QByteArray("original"));
        QCOMPARE(readFile(folder.filePath("story_recovered.xml")), QByteArray("earlier copy"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), save ? 5 : 4);

        // The document takes no more edits and is reported once.
        store.symboliseParagraph(paragraphIndex(store, 0), QStringLiteral("Changed."));
        QCOMPARE(store.symbolisationHistory(0), QStringList({"Hello there."}));
        store.markUnstable(QStringLiteral("again"));
        QCOMPARE(handled.size(), 1);
        QCOMPARE(asked.size(), 1);

        // The other document still takes typing.
        QVERIFY(symbolise(other, 0, QStringLiteral("Still typing here.")));
        QVERIFY(!other.isUnstable());
        QVERIFY(otherAsked.isEmpty());
    }

    // A picture the user gives a word becomes the word's first reading,
    // preferred and shown through symbol() whatever lookups answer; the
    // reading it had stays behind it, and undo and redo switch between them
    // by their hashes.
    void userPictureBecomesTheWordsReading()
    {
        WDocumentCmlStore store;
        store.setCml(colourWords({"red", "green", "blue"}));
        WCmlElementFormattingInfo bold = store.formattingLayer().at(1);
        bold.segments()[0].data.weight = 700;
        QVERIFY(store.setFormatting(1, bold));
        const QUuid redId = elementAt(store, 0, 0, 0)->nodeUuid();
        const QUuid blueId = elementAt(store, 0, 0, 2)->nodeUuid();
        WCmlCAlt had;
        had.elements().append(new WCmlCMap(*dynamic_cast<const WCmlCMap*>(elementAt(store, 0, 0, 1))));

        const WCmlParserIndex green = paragraphIndex(store, 0).getChild(0).getChild(1);
        const WCmlCC garden = userConcept(QStringLiteral("green"));
        QList<unsigned int> before;
        QList<unsigned int> after;
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        QVERIFY(store.replaceWordSymbol(green, garden, pictureSymbols("My Garden.png"), &before, &after));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toInt(), 0);
        QCOMPARE(before, had.alternativeHash());
        QVERIFY(!after.isEmpty() && after != before);

        const auto* list = dynamic_cast<const WCmlAltList*>(elementAt(store, 0, 0, 1));
        QVERIFY(list);
        QCOMPARE(list->alternatives().size(), 2);
        QCOMPARE(list->preferredAlternativeIndex(), 0);
        const WCmlCAlt& own = list->alternatives().at(0);
        QVERIFY(own.isProtected());
        QCOMPARE(own.alternativeHash(), after);
        const auto* word = dynamic_cast<const WCmlCMap*>(own.elements().at(0));
        QVERIFY(word);
        QCOMPARE(word->text(), QStringLiteral("green"));
        QCOMPARE(word->concepts().size(), 1);
        QVERIFY(word->concepts().at(0) == garden);
        QCOMPARE(list->alternatives().at(1).alternativeHash(), before);
        QCOMPARE(store.symbol(garden).size(), 1);
        QCOMPARE(store.symbol(garden).at(0).main(), QStringLiteral("My Garden.png"));
        // The neighbours are untouched; the word keeps its formatting and
        // the record names the choice.
        QCOMPARE(elementAt(store, 0, 0, 0)->nodeUuid(), redId);
        QCOMPARE(elementAt(store, 0, 0, 2)->nodeUuid(), blueId);
        QCOMPARE(store.formattingLayer().size(), 3);
        QCOMPARE(store.formattingLayer().at(1).segments().first().data.weight, 700);
        QCOMPARE(store.formattingLayer().at(1).text(), QStringLiteral("green"));
        QVERIFY(store.formattingLayer().at(1).isOverridden());
        QCOMPARE(store.formattingLayer().at(1).alternativeHashes(), after);

        // A lookup that finds nothing for the concept leaves the picture.
        WCmlCCList asked;
        asked.append(garden);
        emit store.client(0)->symbolLookupComplete(QList<WCmlSymbolList>{WCmlSymbolList()}, 1, asked, true);
        QCOMPARE(store.symbol(garden).size(), 1);

        // Undo and redo: the readings switch, the list stays.
        const WCmlParserIndex element = paragraphIndex(store, 0).getChild(0).getChild(1);
        QVERIFY(store.chooseAlternative(element, before));
        list = dynamic_cast<const WCmlAltList*>(elementAt(store, 0, 0, 1));
        QCOMPARE(list->preferredAlternative()->alternativeHash(), before);
        QCOMPARE(store.formattingLayer().at(1).alternativeHashes(), before);
        QVERIFY(!store.chooseAlternative(element, QList<unsigned int>{1u, 2u, 3u}));
        QCOMPARE(list->preferredAlternative()->alternativeHash(), before);
        // Named through a word inside the list, as a picword's index is.
        QVERIFY(store.chooseAlternative(element.getChild(1).getChild(0), after));
        QCOMPARE(dynamic_cast<const WCmlAltList*>(elementAt(store, 0, 0, 1))->preferredAlternative()->alternativeHash(),
                 after);

        // The stored form keeps the readings and the choice.
        QDomDocument xml;
        QDomElement root = xml.createElement(QStringLiteral("cmlData"));
        xml.appendChild(root);
        QVERIFY(store.toXml(root));
        WDocumentCmlStore reread;
        QVERIFY(reread.fromXml(root));
        const auto* again = dynamic_cast<const WCmlAltList*>(elementAt(reread, 0, 0, 1));
        QVERIFY(again);
        QCOMPARE(again->alternatives().size(), 2);
        QCOMPARE(again->preferredAlternative()->alternativeHash(), after);
        QVERIFY(again->alternatives().at(0).isProtected());

        // A second picture on the word, now inside the list, goes in front.
        const WCmlCC sea = userConcept(QStringLiteral("green"));
        QList<unsigned int> before2;
        QList<unsigned int> after2;
        QVERIFY(store.replaceWordSymbol(element.getChild(0).getChild(0), sea, pictureSymbols("Sea.svg"), &before2,
                                        &after2));
        QCOMPARE(before2, after);
        list = dynamic_cast<const WCmlAltList*>(elementAt(store, 0, 0, 1));
        QCOMPARE(list->alternatives().size(), 3);
        QCOMPARE(list->preferredAlternativeIndex(), 0);
        QCOMPARE(list->alternatives().at(0).alternativeHash(), after2);
        QVERIFY(dynamic_cast<const WCmlCMap*>(list->alternatives().at(0).elements().at(0))->concepts().at(0) == sea);
        QCOMPARE(list->alternativeHashes().mid(1), (QList<QList<unsigned int>>{after, before}));
        QCOMPARE(store.symbol(sea).at(0).main(), QStringLiteral("Sea.svg"));
        QCOMPARE(store.symbol(garden).at(0).main(), QStringLiteral("My Garden.png"));
        QCOMPARE(store.formattingLayer().size(), 3);
    }

    // Indexes that name no word, no picture and an unstable document change
    // nothing.
    void userPictureRefused_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("unstable");
        QTest::newRow("paragraph") << QList<int>{0} << true << false;
        QTest::newRow("sentence") << QList<int>{0, 0} << true << false;
        QTest::newRow("element past the end") << QList<int>{0, 0, 3} << true << false;
        QTest::newRow("reading of a plain word") << QList<int>{0, 0, 1, 0, 0} << true << false;
        QTest::newRow("no picture") << QList<int>{0, 0, 1} << false << false;
        QTest::newRow("unstable document") << QList<int>{0, 0, 1} << true << true;
    }
    void userPictureRefused()
    {
        QFETCH(QList<int>, path);
        QFETCH(bool, withPicture);
        QFETCH(bool, unstable);
        WDocumentCmlStore store;
        store.setCml(colourWords({"red", "green", "blue"}));
        if (unstable)
            store.markUnstable(QStringLiteral("broken"));
        const WCml before = store.cml();
        WCmlParserIndex index = store.rootIndex();
        for (int step : path)
            index = index.getChild(step);
        const WCmlCC cc = userConcept(QStringLiteral("green"));
        QList<unsigned int> old{7u};
        QVERIFY(!store.replaceWordSymbol(index, cc, withPicture ? pictureSymbols("a.png") : WCmlSymbolList(), &old));
        QVERIFY(store.cml() == before);
        QCOMPARE(old, QList<unsigned int>{7u});
        QVERIFY(store.symbol(cc).isEmpty());
        QCOMPARE(store.formattingLayer().size(), 3);
    }

    // The symboliser's later answers for the paragraph leave the user's
    // reading in place.
    void userPictureSurvivesSymbolisation()
    {
        WDocumentCmlStore store;
        store.setCml(emptyParagraphs(1));
        QVERIFY(symbolise(store, 0, QStringLiteral("The cat sat.")));
        int s = -1;
        int e = -1;
        const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
        for (int i = 0; i < cp->sentences().size() && s < 0; ++i)
            for (int k = 0; k < cp->sentences().at(i).elements().size(); ++k)
                if (squeezed(elementsOf(store, 0).value(k).text) == QLatin1String("cat") && i == 0) {
                    s = i;
                    e = k;
                    break;
                }
        QVERIFY(s >= 0);
        WCmlParserIndex cat = paragraphIndex(store, 0).getChild(s).getChild(e);
        if (const auto* list = dynamic_cast<const WCmlAltList*>(elementAt(store, 0, s, e)))
            cat = cat.getChild(qMax(0, list->preferredAlternativeIndex())).getChild(0);
        const WCmlCC cc = userConcept(QStringLiteral("cat"));
        QList<unsigned int> after;
        QVERIFY(store.replaceWordSymbol(cat, cc, pictureSymbols("Tiddles.png"), nullptr, &after));
        QVERIFY(settleSymbolisation(store));

        QVERIFY(symbolise(store, 0, QStringLiteral("The cat sat down.")));
        QVERIFY(settleSymbolisation(store));
        const auto* list = dynamic_cast<const WCmlAltList*>(elementAt(store, 0, s, e));
        QVERIFY(list);
        QCOMPARE(list->preferredAlternative()->alternativeHash(), after);
        QCOMPARE(store.symbol(cc).at(0).main(), QStringLiteral("Tiddles.png"));
        QCOMPARE(store.formattingLayer().size(), elementsOf(store, 0).size());
    }

    // Every document the synchroniser owns is watched.
    void synchroniserWatchesItsStore()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WDocumentSynchroniser synchroniser(WDocumentSynchroniser::FlowViews, nullptr);
        QVERIFY(synchroniser.unstableGuard());
        synchroniser.unstableGuard()->setFolder(folder.path());
        int asked = 0;
        synchroniser.unstableGuard()->setQuestion([&](const QString&) {
            ++asked;
            return false;
        });
        synchroniser.cmlStore()->markUnstable(QStringLiteral("broken"));
        QCOMPARE(asked, 1);
        QVERIFY(synchroniser.cmlStore()->isUnstable());
        QCOMPARE(synchroniser.unstableGuard()->reportFile(), folder.filePath("crash_report.txt"));
    }
};

PARLANCE_TEST(tst_DocumentCmlStore)
#include "tst_DocumentCmlStore.moc"

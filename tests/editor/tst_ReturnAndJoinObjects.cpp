#include "WTestRegistry.h"
#include "WDocumentFixture.h"
#include "WEditorFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WSubdocument.h"
#include "WXmlSerializer.h"

#include <QSignalBlocker>
#include <QTest>
#include <memory>

namespace {
class PlainSymbols : public WPicwordSymbolSource
{
public:
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override
    {
        WCmlChildObjectList<WCmlSymbol> out;
        WCmlSymbol s;
        s.setMain(QStringLiteral("w40x40 main ") + cc.conceptCode());
        out.append(s);
        return out;
    }
};


// Each shown word's path into the document, as the region keeps it and as
// its picword's link to its node has it, paragraph by paragraph.
QStringList wordLinks(WSubdocument* region)
{
    QStringList out;
    const auto text = [](const QList<int>& path) {
        QStringList steps;
        for (const int step : path)
            steps << QString::number(step);
        return steps.join(QLatin1Char('.'));
    };
    for (int p = 0; p < region->listParagraphs().size(); ++p) {
        const auto& picwords = region->listParagraphs().at(p)->listPicwords();
        for (int k = 0; k < picwords.size(); ++k)
            out << QStringLiteral("%1 kept %2 linked %3")
                       .arg(picwords.at(k)->getAllText().trimmed(), text(region->wordPath(p, k)),
                            text(picwords.at(k)->cmapIndex().numericalIndex()));
    }
    return out;
}

// What a paragraph shows and how it is laid out: its alignment and indent,
// then the text of each picword (each must be shown by that paragraph).
QString shown(WParagraph* paragraph)
{
    QStringList words;
    for (const QPointer<WPicword>& word : paragraph->listPicwords()) {
        if (!word || WParagraph::showing(word) != paragraph)
            return QStringLiteral("a word not shown by its paragraph");
        words << word->getAllText().trimmed();
    }
    return QStringLiteral("align %1 indent %2: %3").arg(int(paragraph->align())).arg(paragraph->indent()).arg(words.join(QLatin1Char('|')));
}

// Each picword the region shows, with the place it is shown through.
QHash<WPicword*, WQuantumContainer*> placesOf(WSubdocument* region)
{
    QHash<WPicword*, WQuantumContainer*> out;
    for (WParagraph* paragraph : region->listParagraphs())
        for (int k = 0; k < paragraph->listPicwords().size(); ++k)
            out.insert(paragraph->listPicwords().at(k), paragraph->picwordPlace(k));
    return out;
}

// How many picwords shown both before and after a step are shown through
// another place after it than before (they were taken out and put in
// again), and how many were shown through the same place.
QPair<int, int> placesRemadeAndKept(const QHash<WPicword*, WQuantumContainer*>& before,
                                    const QHash<WPicword*, WQuantumContainer*>& after)
{
    QPair<int, int> out{0, 0};
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.contains(it.key()))
            ++(before.value(it.key()) == it.value() ? out.second : out.first);
    return out;
}

// The region as the word processor saves it.
QString savedForm(const WSubdocument& region)
{
    WXmlSerializer out;
    region.saveData(out);
    region.saveChildren(out);
    return out.toString();
}

QStringList shownParagraphs(WSubdocument* region)
{
    QStringList out;
    for (WParagraph* paragraph : region->listParagraphs())
        out << shown(paragraph);
    return out;
}
} // namespace

// A Return or a Backspace joining two paragraphs keeps the words it moves.
// Whichever paragraph object keeps them, each paragraph shows its own
// words, laid out as the paragraph it came
// from (both halves of a split like the paragraph split, a joined one like
// the first of the two), and undo and redo give back exactly what was
// there: words and layouts, paragraph by paragraph. The words moved keep
// the places they are shown through.
class tst_ReturnAndJoinObjects : public QObject
{
    Q_OBJECT
    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WDrawingScope> m_scope;
    PlainSymbols m_symbols;
    WCreateDetails m_saved;

    // A region of its own showing the document.
    std::unique_ptr<WSubdocument> regionShowing(const WCml& cml)
    {
        auto region = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        region->setSymbolSource(&m_symbols);
        region->setGeometry(10, 10, 680, 480);
        region->setDocumentWidth(680);
        region->cmlStore()->setCml(cml);
        region->syncWithStore();
        return region;
    }
    // A region of its own showing paragraphs of the given lengths.
    std::unique_ptr<WSubdocument> regionOf(const QList<int>& lengths) { return regionShowing(paragraphsOf(lengths)); }
    // The links of the words of a region made afresh from the region's
    // document: what every region that followed its edits must have.
    QStringList freshLinks(const WSubdocument* region)
    {
        const std::unique_ptr<WSubdocument> fresh = regionShowing(region->cmlStore()->cml());
        return wordLinks(fresh.get());
    }
    // Laid out, with what waited for the next turn done.
    static void settleRegion(WSubdocument* region)
    {
        WDocumentReconstructor* flow = region->synchroniser()->reconstructor();
        QCoreApplication::processEvents();
        flow->reconstructNow();
        QTRY_VERIFY(!flow->isPending());
    }
    // After an edit that left the links `after` (and `before` it): a letter
    // typed at the end of the paragraph's last word goes into that word, the
    // links as in a region made afresh; undoing it gives back `after`,
    // undoing the edit `before`, and redoing the edit `after` again.
    void typeThenUndoAndRedo(WSubdocument* region, int paragraph, const QStringList& before,
                             const QStringList& after)
    {
        const QList<QPointer<WPicword>> words = region->listParagraphs().at(paragraph)->listPicwords();
        QVERIFY(!words.isEmpty());
        const int last = int(words.size()) - 1;
        const QString lastWord = words.at(last)->getAllText().trimmed();
        region->placeCursor(paragraph, region->paragraphLength(paragraph));
        region->inputText(QStringLiteral("z"), 'z');
        settleRegion(region);
        QCOMPARE(region->listParagraphs().at(paragraph)->listPicwords().at(last)->getAllText().trimmed(),
                 lastWord + QLatin1Char('z'));
        QCOMPARE(wordLinks(region), freshLinks(region));
        m_services->stack.undo();
        settleRegion(region);
        QCOMPARE(wordLinks(region), after);

        m_services->stack.undo();
        settleRegion(region);
        QCOMPARE(wordLinks(region), before);
        QCOMPARE(wordLinks(region), freshLinks(region));
        m_services->stack.redo();
        settleRegion(region);
        QCOMPARE(wordLinks(region), after);
        QCOMPARE(wordLinks(region), freshLinks(region));
    }

private slots:
    void init()
    {
        m_saved = WCreateDetails::current();
        WCreateDetails::current().size = 200;
        WCreateDetails::current().symbolHeight = 400;
        WCreateDetails::current().potentialSymbolHeight = 400;
        WCreateDetails::current().face = QStringLiteral("DejaVu Sans");
        m_services = std::make_unique<WEditorServices>();
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_scope.reset();
        m_services.reset();
        WCreateDetails::current() = m_saved;
    }

    void splitsAndJoinsKeepWordsAndLayouts_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<bool>("join");
        // Return: the paragraph and the number of words before the cursor;
        // join: the paragraph joined onto the one before it.
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("wordsBefore");
        QTest::newRow("Return after the first of many words") << QList<int>{2, 8, 3} << false << 1 << 1;
        QTest::newRow("Return before the last of many words") << QList<int>{2, 8, 3} << false << 1 << 7;
        QTest::newRow("Return in the middle") << QList<int>{2, 8, 3} << false << 1 << 4;
        QTest::newRow("Return at the start") << QList<int>{2, 8, 3} << false << 1 << 0;
        QTest::newRow("a long paragraph joined onto a short one") << QList<int>{2, 8, 3} << true << 1 << 0;
        QTest::newRow("a short paragraph joined onto a long one") << QList<int>{2, 8, 3} << true << 2 << 0;
        QTest::newRow("paragraphs of one length joined") << QList<int>{4, 4} << true << 1 << 0;
    }
    void splitsAndJoinsKeepWordsAndLayouts()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(bool, join);
        QFETCH(int, paragraph);
        QFETCH(int, wordsBefore);
        const std::unique_ptr<WSubdocument> owner = regionOf(lengths);
        WSubdocument* region = owner.get();
        const auto settle = [region] { settleRegion(region); };
        settle();
        // Each paragraph laid out its own way.
        for (int p = 0; p < region->listParagraphs().size(); ++p) {
            region->listParagraphs().at(p)->setAlign(nsParagraph::AlignType(p % 3));
            region->listParagraphs().at(p)->setIndent(p + 1);
        }
        const QStringList before = shownParagraphs(region);
        const auto placesBefore = placesOf(region);

        if (join) {
            region->placeCursor(paragraph, 0);
            region->inputText(QString(), WSubdocument::KeyBackspace);
        } else {
            int character = 0;
            for (int k = 0; k < wordsBefore; ++k)
                character += WCursorPosition::picwordLength(region->listParagraphs().at(paragraph)->listPicwords().at(k));
            region->placeCursor(paragraph, character);
            region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        }
        settle();
        QCOMPARE(m_services->stack.count(), 1);

        // What a region made afresh from the edited document shows, laid
        // out as the paragraphs the edit made are meant to be.
        auto* fresh = new WSubdocument(nullptr, nullptr, true);
        const std::unique_ptr<WSubdocument> freshOwner(fresh);
        fresh->setSymbolSource(&m_symbols);
        fresh->setGeometry(10, 10, 680, 480);
        fresh->setDocumentWidth(680);
        fresh->cmlStore()->setCml(region->cmlStore()->cml());
        fresh->syncWithStore();
        const QList<WParagraph*> made = fresh->listParagraphs();
        QCOMPARE(made.size(), lengths.size() + (join ? -1 : 1));
        for (int p = 0; p < made.size(); ++p) {
            // The paragraph whose layout each has: a split's halves both the
            // one split, a joined one the first of the two.
            const int layoutOf = join ? (p < paragraph ? p : p + 1) : (p <= paragraph ? p : p - 1);
            made.at(p)->setAlign(nsParagraph::AlignType(layoutOf % 3));
            made.at(p)->setIndent(layoutOf + 1);
        }
        const QStringList after = shownParagraphs(fresh);
        QCOMPARE(shownParagraphs(region), after);
        // The words that went to the other paragraph went with their
        // places: none was taken out and put in again, and all but the
        // word at the split or the join are the picwords they were.
        const int words = int(placesBefore.size());
        const QPair<int, int> moved = placesRemadeAndKept(placesBefore, placesOf(region));
        QCOMPARE(moved.first, 0);
        QVERIFY2(moved.second >= words - 2, qPrintable(QString::number(moved.second)));

        m_services->stack.undo();
        settle();
        QCOMPARE(shownParagraphs(region), before);
        m_services->stack.redo();
        settle();
        QCOMPARE(shownParagraphs(region), after);
    }

    // A Return in a paragraph of several sentences: every word of both
    // halves (those of the sentences moved whole too) knows where its word
    // is in the document and is linked to that word's node, as in a region
    // made afresh; after undo and redo as well, and a key typed into a
    // moved sentence changes the word it is typed into.
    void returnKeepsWordsLinked_data()
    {
        QTest::addColumn<int>("wordsBefore");
        QTest::addColumn<int>("intoWord");
        // Paragraph 1 of {4, 14, 3}, in sentences of 3 words.
        QTest::newRow("in the first sentence") << 1 << 0;
        QTest::newRow("inside a word of a middle sentence") << 7 << 2;
        QTest::newRow("at a middle sentence's start") << 6 << 0;
        QTest::newRow("after a sentence's last word") << 5 << 4;
        QTest::newRow("in the last sentence") << 13 << 0;
    }
    void returnKeepsWordsLinked()
    {
        QFETCH(int, wordsBefore);
        QFETCH(int, intoWord);
        const std::unique_ptr<WSubdocument> owner = regionShowing(sentencesOf({4, 14, 3}, 3));
        WSubdocument* region = owner.get();
        settleRegion(region);
        const QStringList before = wordLinks(region);
        const auto placesBefore = placesOf(region);
        const auto afresh = [this, region] { return freshLinks(region); };
        QCOMPARE(before, afresh());

        int character = intoWord;
        for (int k = 0; k < wordsBefore; ++k)
            character += WCursorPosition::picwordLength(region->listParagraphs().at(1)->listPicwords().at(k));
        region->placeCursor(1, character);
        region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        settleRegion(region);
        QCOMPARE(region->listParagraphs().size(), 4);
        const QStringList after = wordLinks(region);
        QCOMPARE(after, afresh());
        // The words moved are the picwords they were, in their places, but
        // for the word split.
        const QPair<int, int> moved = placesRemadeAndKept(placesBefore, placesOf(region));
        QCOMPARE(moved.first, 0);
        QVERIFY2(moved.second >= placesBefore.size() - 1, qPrintable(QString::number(moved.second)));

        QCOMPARE(region->listParagraphs().at(2)->listPicwords().constLast()->getAllText().trimmed(),
                 QStringLiteral("p1w13"));
        typeThenUndoAndRedo(region, 2, before, after);
    }

    // A Backspace joining paragraphs of several sentences: every word of
    // the joined paragraph (those of the sentences moved on whole too)
    // knows where its word is and is linked to that word's node, as in a
    // region made afresh; after undo and redo as well, and a key typed into
    // a sentence moved on changes the word it is typed into.
    void joinKeepsWordsLinked_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("paragraph"); // joined onto the one before
        // In sentences of 3 words.
        QTest::newRow("a long paragraph joined onto a short one") << QList<int>{4, 14, 3} << 1;
        QTest::newRow("a short paragraph joined onto a long one") << QList<int>{4, 14, 3} << 2;
        QTest::newRow("paragraphs of one sentence each") << QList<int>{3, 2, 3} << 1;
        QTest::newRow("a paragraph joined onto one ending a sentence") << QList<int>{6, 9, 3} << 1;
    }
    void joinKeepsWordsLinked()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, paragraph);
        const std::unique_ptr<WSubdocument> owner = regionShowing(sentencesOf(lengths, 3));
        WSubdocument* region = owner.get();
        settleRegion(region);
        const QStringList before = wordLinks(region);
        const auto afresh = [this, region] { return freshLinks(region); };
        QCOMPARE(before, afresh());

        region->placeCursor(paragraph, 0);
        region->inputText(QString(), WSubdocument::KeyBackspace);
        settleRegion(region);
        QCOMPARE(region->listParagraphs().size(), lengths.size() - 1);
        const QStringList after = wordLinks(region);
        QCOMPARE(after, afresh());

        typeThenUndoAndRedo(region, paragraph - 1, before, after);
    }

    // Returns and joins at different places, one after another, each
    // moving the paragraphs after it: the words of every paragraph, those
    // moved by more than one step too, know where their words are and are
    // linked to their nodes, as in a region made afresh; a letter typed at
    // the end of the last paragraph goes into its last word; undoing every
    // step gives back the links there were.
    void editsOneAfterAnotherKeepLaterWordsLinked_data()
    {
        // Each step: "return P W" (a Return after word W of paragraph P) or
        // "join P" (a Backspace at the start of paragraph P).
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("a Return late, then one early")
            << QStringList{QStringLiteral("return 4 2"), QStringLiteral("return 0 1")};
        QTest::newRow("a Return early, then one late")
            << QStringList{QStringLiteral("return 0 1"), QStringLiteral("return 4 2")};
        QTest::newRow("a join late, then a Return early")
            << QStringList{QStringLiteral("join 5"), QStringLiteral("return 1 3")};
        QTest::newRow("a Return early, a join after it, a Return between")
            << QStringList{QStringLiteral("return 0 2"), QStringLiteral("join 6"), QStringLiteral("return 3 1")};
        QTest::newRow("a Return, then the join of its halves")
            << QStringList{QStringLiteral("return 2 2"), QStringLiteral("join 3"), QStringLiteral("return 5 1")};
    }
    void editsOneAfterAnotherKeepLaterWordsLinked()
    {
        QFETCH(QStringList, steps);
        const std::unique_ptr<WSubdocument> owner = regionShowing(sentencesOf({5, 4, 6, 3, 7, 4, 5}, 2));
        WSubdocument* region = owner.get();
        settleRegion(region);
        const auto afresh = [this, region] { return freshLinks(region); };
        const QStringList before = wordLinks(region);
        QCOMPARE(before, afresh());
        for (const QString& step : std::as_const(steps)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const int p = parts.at(1).toInt();
            if (parts.at(0) == QLatin1String("return")) {
                int character = 0;
                for (int k = 0; k < parts.at(2).toInt(); ++k)
                    character += WCursorPosition::picwordLength(region->listParagraphs().at(p)->listPicwords().at(k));
                region->placeCursor(p, character);
                region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
            } else {
                region->placeCursor(p, 0);
                region->inputText(QString(), WSubdocument::KeyBackspace);
            }
            settleRegion(region);
            QVERIFY2(wordLinks(region) == afresh(), qPrintable(step));
        }
        const int last = int(region->listParagraphs().size()) - 1;
        const QString lastWord = region->listParagraphs().at(last)->listPicwords().constLast()->getAllText().trimmed();
        region->placeCursor(last, region->paragraphLength(last));
        region->inputText(QStringLiteral("z"), 'z');
        settleRegion(region);
        QCOMPARE(region->listParagraphs().at(last)->listPicwords().constLast()->getAllText().trimmed(),
                 lastWord + QLatin1Char('z'));
        QCOMPARE(wordLinks(region), afresh());
        while (m_services->stack.canUndo())
            m_services->stack.undo();
        settleRegion(region);
        QCOMPARE(wordLinks(region), before);
    }

    // Each paragraph's words are counted as the document holds them (a
    // Return's undo decides from the count whether the break split a word):
    // after each step, and in a region the document changed behind, whose
    // keys are those of the words it had.
    void wordCountIsTheDocuments_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("step"); // 0 none, 1 a Return in paragraph 1, 2 paragraph 1 joined onto 0
        QTest::addColumn<QList<int>>("behind"); // the document put in behind the region, or none
        QTest::newRow("as made") << QList<int>{3, 5, 2} << 0 << QList<int>{};
        QTest::newRow("after a Return") << QList<int>{3, 5, 2} << 1 << QList<int>{};
        QTest::newRow("after a join") << QList<int>{3, 5, 2} << 2 << QList<int>{};
        QTest::newRow("changed behind the region") << QList<int>{3, 5, 2} << 0 << QList<int>{4, 1, 6};
        QTest::newRow("changed behind after a Return") << QList<int>{3, 5, 2} << 1 << QList<int>{2, 2, 7, 1};
    }
    void wordCountIsTheDocuments()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, step);
        QFETCH(QList<int>, behind);
        const std::unique_ptr<WSubdocument> owner = regionOf(lengths);
        WSubdocument* region = owner.get();
        settleRegion(region);
        if (step == 1) {
            int character = 0;
            for (int k = 0; k < 2; ++k)
                character += WCursorPosition::picwordLength(region->listParagraphs().at(1)->listPicwords().at(k));
            region->placeCursor(1, character);
            region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        } else if (step == 2) {
            region->placeCursor(1, 0);
            region->inputText(QString(), WSubdocument::KeyBackspace);
        }
        settleRegion(region);
        if (!behind.isEmpty()) {
            // The region hears nothing of it: its keys stay those it had.
            const QSignalBlocker quiet(region->cmlStore());
            region->cmlStore()->setCml(paragraphsOf(behind));
        }
        const WCml& cml = region->cmlStore()->cml();
        const int paragraphs = int(cml.body().elements().size());
        QList<int> counted;
        QList<int> held;
        int total = 0;
        for (int p = 0; p < paragraphs; ++p) {
            counted << region->wordCount(p, 1);
            const auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
            int words = 0;
            for (int s = 0; cp && s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                    words += dynamic_cast<const WCmlCMap*>(e) ? 1 : 0;
            held << words;
            total += words;
        }
        QCOMPARE(counted, held);
        QCOMPARE(region->wordCount(0, paragraphs), total);
        QCOMPARE(region->wordCount(), total);
    }

    // Returns and joins, undone and redone: at each step the document
    // saves exactly as it did the first time it was at that step, and as
    // a region made from its saved form saves it (nothing the steps left
    // in the store or the layouts is lost or added by saving).
    void savedFormFollowsEachStep_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        // Each step: a Return before that many words of the paragraph
        // (>= 0, paragraph in the upper digits: 100 * p + w), or a join of
        // paragraph -p - 1 onto the one before it.
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("a split, and joined again") << QList<int>{2, 9, 3} << QList<int>{104, -3};
        QTest::newRow("split twice, the halves joined otherwise") << QList<int>{2, 9, 3} << QList<int>{106, 102, -4, -3};
        QTest::newRow("a split at a paragraph's start and end") << QList<int>{3, 5} << QList<int>{100, 205, -2};
        QTest::newRow("joins down to one paragraph") << QList<int>{2, 4, 3} << QList<int>{-3, -2, 3};
    }
    void savedFormFollowsEachStep()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(QList<int>, steps);
        const std::unique_ptr<WSubdocument> owner = regionOf(lengths);
        WSubdocument* region = owner.get();
        const auto settle = [region] { settleRegion(region); };
        settle();
        for (int p = 0; p < region->listParagraphs().size(); ++p)
            region->listParagraphs().at(p)->setIndent(p + 1);
        const auto reloaded = [this](const QString& saved) {
            WSubdocument copy(nullptr, nullptr, true);
            copy.setSymbolSource(&m_symbols);
            copy.setGeometry(10, 10, 680, 480);
            copy.setDocumentWidth(680);
            WXmlSerializer in(saved);
            in.setCurrentNode(in.document().documentElement());
            if (!copy.loadData(in) || !copy.loadChildren(in))
                return QStringLiteral("not read back");
            return savedForm(copy);
        };
        QStringList states{savedForm(*region)};
        for (const int step : std::as_const(steps)) {
            if (step < 0) {
                region->placeCursor(-step - 1, 0);
                region->inputText(QString(), WSubdocument::KeyBackspace);
            } else {
                const int paragraph = step / 100;
                QVERIFY(paragraph < region->listParagraphs().size()
                        && step % 100 <= region->listParagraphs().at(paragraph)->listPicwords().size());
                int character = 0;
                for (int k = 0; k < step % 100; ++k)
                    character += WCursorPosition::picwordLength(region->listParagraphs().at(paragraph)->listPicwords().at(k));
                region->placeCursor(paragraph, character);
                region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
            }
            settle();
            states << savedForm(*region);
            QCOMPARE(reloaded(states.last()), states.last());
        }
        QCOMPARE(m_services->stack.count(), steps.size());
        for (int i = int(steps.size()) - 1; i >= 0; --i) {
            m_services->stack.undo();
            settle();
            QCOMPARE(savedForm(*region), states.at(i));
        }
        for (int i = 1; i <= steps.size(); ++i) {
            m_services->stack.redo();
            settle();
            QCOMPARE(savedForm(*region), states.at(i));
        }
    }
};

PARLANCE_TEST(tst_ReturnAndJoinObjects)
#include "tst_ReturnAndJoinObjects.moc"

#include "WPageFlowFixture.h"
#include "WTestRegistry.h"

#include "WCmlParserIndex.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

// A highlighted range deleted on the pages of a document: in one step,
// exactly the text between its ends gone, the pages broken as a fresh
// layout breaks them, and undo and redo giving back exactly the document
// each side of it.
class tst_RangeDeletion : public WPageFlowFixture
{
    Q_OBJECT

    // The paragraphs' texts as the cursor counts their characters.
    QStringList paragraphTexts() const
    {
        QStringList out;
        for (const WParagraph* p : master()->listParagraphs())
            out << p->getAllText();
        return out;
    }

    // The document's text with the characters from (p1, c1) to (p2, c2)
    // cut out, each paragraph with its spaces evened out.
    static QString cut(QStringList paragraphs, int p1, int c1, int p2, int c2)
    {
        paragraphs[p1] = paragraphs.at(p1).left(c1) + paragraphs.at(p2).mid(c2);
        paragraphs.remove(p1 + 1, p2 - p1);
        for (QString& p : paragraphs)
            p = p.simplified();
        return paragraphs.join(QLatin1Char('|'));
    }

    QString evenText() const { return cut(paragraphTexts(), 0, 0, 0, 0); }

    static bool inARegion(const QObject* o)
    {
        for (; o; o = o->parent())
            if (qobject_cast<const WSubdocument*>(o))
                return true;
        return false;
    }

    // In no region, and painted in no widget: a word held until it is
    // deleted may name its region's widget, hidden.
    static bool outOfEveryView(const WDrawable* d) { return !inARegion(d) && (!d->parentWidget() || d->isHidden()); }

    // Where word `word` of paragraph p starts in the text setText gave it.
    static int startOfWord(int p, int word)
    {
        int c = 0;
        for (int w = 0; w < word; ++w)
            c += int(QStringLiteral("p%1w%2 ").arg(p).arg(w).size());
        return c;
    }

    // The middle word of a page, as a place in the document.
    Word middleOf(int page) const
    {
        const QList<Word> words = shownPerPage().value(page);
        return words.isEmpty() ? Word(-1, -1) : words.at(words.size() / 2);
    }

    // The pages break where a layout of every page from its start breaks
    // them, and the text flows whole over them.
    void checkAsFreshLayout(const QString& when)
    {
        const QList<QPair<int, int>> kept = breaks();
        const int count = pages();
        layOutAllAgain();
        QVERIFY2(pages() == count && breaks() == kept, qPrintable(when));
        checkFlow();
    }

    // The deletion just made, undone and redone before the turn that
    // deletes the words it let go (`letGo`), then after that turn: the
    // documents each side exactly, the words gone at the turn, the pages
    // as a fresh layout breaks them. Ends with the deletion undone; the
    // deleted document's XML in `deleted`.
    void checkUndoAndRedoAroundTheTurn(const QString& before, const QList<QPointer<WPicword>>& letGo, QString* deleted,
                                       const QString& expected = QString())
    {
        m_services->stack.undo();
        QCOMPARE(documentXml(), before);
        m_services->stack.redo();
        *deleted = documentXml();
        settle();
        for (const QPointer<WPicword>& w : letGo)
            QVERIFY(w.isNull());
        QCOMPARE(documentXml(), *deleted);
        if (!expected.isNull())
            QCOMPARE(evenText(), expected);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the undo"));
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init() { setUpDocument(); }
    void cleanup() { tearDownDocument(); }

    void aRangeGoesAndComesBackExactly_data()
    {
        // Each end: the paragraph, given as the middle word's paragraph on
        // a page plus an offset (-1 for the page: the document's first or
        // last paragraph), and the character in it (-1: its end).
        QTest::addColumn<int>("page1");
        QTest::addColumn<int>("shift1");
        QTest::addColumn<int>("character1");
        QTest::addColumn<int>("page2");
        QTest::addColumn<int>("shift2");
        QTest::addColumn<int>("character2");
        QTest::newRow("inside one paragraph") << 0 << 0 << 3 << 0 << 0 << 30;
        QTest::newRow("across two paragraphs") << 0 << 0 << 7 << 0 << 1 << 12;
        QTest::newRow("across two paragraphs on a later page") << 3 << 0 << 7 << 3 << 1 << 12;
        QTest::newRow("from the middle of a page to the middle of the page two on") << 0 << 0 << 9 << 2 << 0 << 9;
        QTest::newRow("over two pages from a later page") << 2 << 0 << 9 << 4 << 0 << 9;
        QTest::newRow("over most of a page") << 1 << 0 << 0 << 1 << 3 << 5;
        QTest::newRow("from a paragraph's start to another's end") << 0 << 1 << 0 << 3 << 0 << -1;
        QTest::newRow("the whole document") << -1 << 0 << 0 << -1 << 0 << -1;
    }
    void aRangeGoesAndComesBackExactly()
    {
        QFETCH(int, page1);
        QFETCH(int, shift1);
        QFETCH(int, character1);
        QFETCH(int, page2);
        QFETCH(int, shift2);
        QFETCH(int, character2);
        setText(60, 40);
        QVERIFY2(pages() >= 7, qPrintable(QString::number(pages())));
        showAt(0);
        m_services->stack.clear();
        const int last = int(master()->listParagraphs().size()) - 1;
        const int p1 = page1 < 0 ? 0 : middleOf(page1).first + shift1;
        const int p2 = page2 < 0 ? last : middleOf(page2).first + shift2;
        QVERIFY(p1 >= 0 && p1 <= p2 && p2 <= last);
        const int c1 = character1 < 0 ? master()->paragraphLength(p1) : character1;
        const int c2 = character2 < 0 ? master()->paragraphLength(p2) : character2;
        QVERIFY(qMakePair(p1, c1) < qMakePair(p2, c2));
        const QString before = documentXml();
        const QString expected = cut(paragraphTexts(), p1, c1, p2, c2);
        const int pagesBefore = pages();
        // The cursor at the range's end, as after a drag to there.
        master()->placeCursor(p2, c2);
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p1, c1), WCursorPosition(master(), p2, c2)));
        press(QStringLiteral("<"));
        settle();
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(evenText(), expected);
        QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), p1);
        QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), c1);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        const QString after = documentXml();
        for (int round = 0; round < 2; ++round) {
            m_services->stack.undo();
            settle();
            QCOMPARE(documentXml(), before);
            QCOMPARE(pages(), pagesBefore);
            checkWordsKnowTheirPlace();
            checkAsFreshLayout(QStringLiteral("after the undo"));
            m_services->stack.redo();
            settle();
            QCOMPARE(documentXml(), after);
            QCOMPARE(evenText(), expected);
            checkAsFreshLayout(QStringLiteral("after the redo"));
        }
    }

    // Typed paragraphs (each ended by Return closes with an empty word,
    // shown after a space) cut from a paragraph's start into the next one's
    // last word: the rest of that word stays followed by the empty word,
    // the text is exactly the characters either side of the range, and
    // undo and redo give back exactly the document each side of it.
    void aCutIntoTheLastWordOfTypedParagraphsComesBackExactly()
    {
        master()->placeCursor(0, 0);
        press(QStringLiteral("one two^three four^five six"));
        // The last word closed, so that the cut is a step of its own.
        master()->placeCursor(0, 0);
        settle();
        m_services->stack.clear();
        const QStringList typed = paragraphTexts();
        QCOMPARE(typed, (QStringList{QStringLiteral("one two "), QStringLiteral("three four "),
                                     QStringLiteral("five six")}));
        const QString before = documentXml();
        master()->placeCursor(1, 8);
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), 0, 0), WCursorPosition(master(), 1, 8)));
        press(QStringLiteral("<"));
        QCOMPARE(m_services->stack.count(), 1);
        const QStringList cutText{QStringLiteral("ur "), QStringLiteral("five six")};
        QCOMPARE(paragraphTexts(), cutText);
        const QString after = documentXml();
        for (int round = 0; round < 2; ++round) {
            m_services->stack.undo();
            settle();
            QCOMPARE(documentXml(), before);
            QCOMPARE(paragraphTexts(), typed);
            checkWordsKnowTheirPlace();
            m_services->stack.redo();
            settle();
            QCOMPARE(documentXml(), after);
            QCOMPARE(paragraphTexts(), cutText);
            checkWordsKnowTheirPlace();
        }
    }

    // A range cut at the edges of words: the two words it is cut between
    // may go on (one cut nowhere keeps its node), every other word of the
    // two paragraphs it ends in on the range's side goes. Each word left,
    // on every page, leads to its own word of the document, after the
    // deletion, its undo and its redo.
    void theWordsACutLeavesLeadToTheirWords_data()
    {
        // The range's page, and each end as a word of its paragraph and
        // whether the place is at the word's end (before its space) rather
        // than its start.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("word1");
        QTest::addColumn<bool>("atEnd1");
        QTest::addColumn<int>("word2");
        QTest::addColumn<bool>("atEnd2");
        QTest::newRow("from a word's start to a word's start") << 0 << 2 << false << 3 << false;
        QTest::newRow("from a word's start to a word's end") << 0 << 2 << false << 3 << true;
        QTest::newRow("from a word's end to a word's start") << 0 << 2 << true << 3 << false;
        QTest::newRow("from a word's end to a word's end") << 0 << 2 << true << 3 << true;
        QTest::newRow("from a paragraph's first word to its last") << 0 << 0 << false << 39 << true;
        QTest::newRow("on a later page, start to end") << 2 << 2 << false << 3 << true;
        QTest::newRow("on a later page, end to start") << 2 << 2 << true << 3 << false;
        // Sentences before the one cut into, and after the one cut out of,
        // stay the document's own.
        QTest::newRow("between the middles of long paragraphs") << 0 << 21 << false << 23 << true;
        QTest::newRow("between the middles of long paragraphs on a later page") << 2 << 21 << true << 23 << false;
    }
    void theWordsACutLeavesLeadToTheirWords()
    {
        QFETCH(int, page);
        QFETCH(int, word1);
        QFETCH(bool, atEnd1);
        QFETCH(int, word2);
        QFETCH(bool, atEnd2);
        // Sentences of five words.
        setText(60, 40, 5);
        QVERIFY2(pages() >= page + 4, qPrintable(QString::number(pages())));
        showAt(page);
        m_services->stack.clear();
        const QStringList texts = paragraphTexts();
        // The character of a place at a word of paragraph p.
        const auto placeAt = [&texts](int p, int word, bool atEnd) {
            const QStringList words = texts.at(p).split(QLatin1Char(' '));
            int character = 0;
            for (int k = 0; k < word; ++k)
                character += int(words.at(k).size()) + 1;
            return character + (atEnd ? int(words.at(word).size()) : 0);
        };
        const int p1 = middleOf(page).first;
        const int p2 = middleOf(page + 1).first;
        QVERIFY2(p1 >= 0 && p2 > p1, qPrintable(QStringLiteral("%1, %2").arg(p1).arg(p2)));
        const int c1 = placeAt(p1, word1, atEnd1);
        const int c2 = placeAt(p2, word2, atEnd2);
        const QString before = documentXml();
        const QString expected = cut(texts, p1, c1, p2, c2);
        master()->placeCursor(p2, c2);
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p1, c1), WCursorPosition(master(), p2, c2)));
        press(QStringLiteral("<"));
        settle();
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(evenText(), expected);
        checkWordsKnowTheirPlace();
        const QString after = documentXml();
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        checkWordsKnowTheirPlace();
        m_services->stack.redo();
        settle();
        QCOMPARE(documentXml(), after);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the redo"));
    }

    // A range from the middle of a page to the middle of the page two on
    // leaves the text of the page after it near the start of the second
    // page: that page's body takes the second page's place with the words
    // it showed, rather than every page after the range making the words
    // of the page two on.
    void thePageAfterARangeKeepsItsWords()
    {
        // Short paragraphs: the page after the range shows none that the
        // deletion touches.
        setText(120, 8);
        QVERIFY2(pages() >= 7, qPrintable(QString::number(pages())));
        showAt(0);
        const Word from = middleOf(1);
        const Word to = middleOf(3);
        QVERIFY(from.first >= 0 && to.first > from.first);
        const int c1 = master()->paragraphLength(from.first) / 2;
        const int c2 = master()->paragraphLength(to.first) / 2;
        master()->placeCursor(to.first, c2);
        settle();
        // The picwords page 5 shows, by their text (every word's is its own).
        WSubdocument* fifth = maker()->pageBody(4);
        QVERIFY(fifth && !fifth->wordsDropped());
        QHash<QString, QPointer<WPicword>> shown;
        const QList<QList<Word>> before = shownPerPage();
        for (const Word& word : before.at(4))
            if (WPicword* w = fifth->listParagraphs().at(word.first)->listPicwords().at(word.second))
                shown.insert(w->getAllText(), w);
        QVERIFY(shown.size() >= 8);
        const int pagesBefore = pages();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        press(QStringLiteral("<"));
        settle();
        QVERIFY2(pages() < pagesBefore, qPrintable(QStringLiteral("%1 pages, were %2").arg(pages()).arg(pagesBefore)));
        // The words page 5 showed are on page 3 now, most of them shown by
        // the picwords that showed them.
        WSubdocument* third = maker()->pageBody(2);
        QVERIFY(third);
        int kept = 0;
        int words = 0;
        const QList<QList<Word>> after = shownPerPage();
        for (const Word& word : after.at(2)) {
            WPicword* w = third->listParagraphs().at(word.first)->listPicwords().at(word.second);
            if (!w || !shown.contains(w->getAllText()))
                continue;
            ++words;
            kept += shown.value(w->getAllText()) == w ? 1 : 0;
        }
        QVERIFY2(words >= 8 && kept * 10 >= words * 9,
                 qPrintable(QStringLiteral("%1 of %2 words kept their picwords").arg(kept).arg(words)));
        checkAsFreshLayout(QStringLiteral("after the deletion"));
    }

    // The words a range takes from the later pages' bodies (the page
    // between its ends, and the deleted words of the paragraph it ends in)
    // go at the next turn of the event loop, not inside the key: until then
    // they are out of every view, tied to no CML node, and no drawable
    // identifier finds them; an undo and a redo straight after the deletion
    // (before that turn) give the documents each side of it exactly.
    void theWordsOfARangesLaterPagesGoAtTheNextTurn_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("from the first page") << 0;
        QTest::newRow("from a later page") << 2;
    }
    void theWordsOfARangesLaterPagesGoAtTheNextTurn()
    {
        QFETCH(int, page);
        setText(120, 8);
        QVERIFY2(pages() >= page + 7, qPrintable(QString::number(pages())));
        showAt(page);
        m_services->stack.clear();
        const Word from = middleOf(page);
        const Word to = middleOf(page + 2);
        QVERIFY(from.first >= 0 && to.first > from.first + 1);
        const int c1 = master()->paragraphLength(from.first) / 2;
        const int c2 = master()->paragraphLength(to.first) / 2;
        master()->placeCursor(to.first, c2);
        settle();
        const QString before = documentXml();
        // The words the bodies of the two later pages show, and those of the
        // paragraphs between the ends that the range's first page shows.
        QList<QPointer<WPicword>> held;
        QList<QUuid> ids;
        const QList<QList<Word>> shown = shownPerPage();
        for (int later : {page, page + 1, page + 2}) {
            WSubdocument* body = maker()->pageBody(later);
            QVERIFY(body && !body->wordsDropped());
            for (const Word& word : shown.at(later))
                if (later == page && (word.first <= from.first || word.first >= to.first))
                    continue;
                else if (WPicword* w = body->listParagraphs().at(word.first)->listPicwords().at(word.second)) {
                    held.append(w);
                    ids.append(w->guid());
                }
        }
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        // Every one is still there: shown, or out of every view and of the
        // store, waiting.
        QList<QPointer<WPicword>> waiting;
        for (int k = 0; k < held.size(); ++k) {
            QVERIFY2(held.at(k), qPrintable(QStringLiteral("word %1 deleted inside the key").arg(k)));
            if (inARegion(held.at(k)))
                continue;
            QVERIFY(outOfEveryView(held.at(k)));
            QVERIFY(!held.at(k)->cmapIndex().isValid());
            QVERIFY(!WDrawableFactory::instance().getDrawableByGUID(ids.at(k)));
            waiting.append(held.at(k));
        }
        QVERIFY2(waiting.size() >= 8, qPrintable(QString::number(waiting.size())));
        QString deleted;
        checkUndoAndRedoAroundTheTurn(before, waiting, &deleted);
    }

    // The words a range takes are cut from the store in every region that
    // holds them, the first page's body too, before the store replaces the
    // paragraphs: none of them is then told that its node went (each told
    // one costs a look-up of its node inside the key, hundreds of them when
    // the first page's body showed the paragraphs between the ends).
    void noWordARangeTakesHearsItsNodeGo_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("from the first page") << 0;
        QTest::newRow("from a later page") << 2;
    }
    void noWordARangeTakesHearsItsNodeGo()
    {
        QFETCH(int, page);
        setText(120, 8);
        QVERIFY2(pages() >= page + 7, qPrintable(QString::number(pages())));
        showAt(page);
        m_services->stack.clear();
        const Word from = middleOf(page);
        const Word to = middleOf(page + 2);
        QVERIFY(from.first >= 0 && to.first > from.first + 1);
        // Cut at the start of a word of each end: the words from the one
        // after it on (in the first) and up to the one before it (in the
        // last) go whole, and so do all the paragraphs between.
        constexpr int kCutAt = 4;
        const int c1 = startOfWord(from.first, kCutAt);
        const int c2 = startOfWord(to.first, kCutAt);
        master()->placeCursor(to.first, c2);
        settle();
        const QString expected = cut(paragraphTexts(), from.first, c1, to.first, c2);
        QList<WSubdocument*> regions{master()};
        for (int body = 1; body < pages(); ++body)
            regions.append(maker()->pageBody(body));
        QList<QPointer<WPicword>> watched;
        int watchedInMaster = 0;
        for (WSubdocument* region : std::as_const(regions)) {
            QVERIFY(region);
            for (int p = from.first; p <= to.first; ++p) {
                const WParagraph* paragraph = region->listParagraphs().at(p);
                // (A look at a pending paragraph's words would make them.)
                if (!paragraph || paragraph->wordsPending())
                    continue;
                const QList<QPointer<WPicword>> words = paragraph->listPicwords();
                for (int k = 0; k < words.size(); ++k) {
                    const WPicword* w = words.at(k);
                    const bool goes = (p > from.first || k > kCutAt) && (p < to.first || k < kCutAt - 1);
                    if (!w || !goes || !w->cmapIndex().parser())
                        continue;
                    watched.append(words.at(k));
                    watchedInMaster += region == master() ? 1 : 0;
                }
            }
        }
        QVERIFY2(watched.size() >= 16, qPrintable(QString::number(watched.size())));
        if (page == 0)
            QVERIFY2(watchedInMaster >= 8, qPrintable(QString::number(watchedInMaster)));
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        // Each let go, not told: an index told that its node went keeps
        // its parser.
        int told = 0;
        for (const QPointer<WPicword>& w : std::as_const(watched))
            told += w && w->cmapIndex().parser() ? 1 : 0;
        QVERIFY2(told == 0, qPrintable(QStringLiteral("%1 of %2 words told their node went").arg(told).arg(watched.size())));
        settle();
        QCOMPARE(evenText(), expected);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
    }

    // A range deleted in one step takes the buffers of the runs its
    // highlight covered (each was painted highlighted) in every region that
    // painted them, and leaves those of the runs before its start.
    void theRunsOfARangeLoseTheirBuffers_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("from the first page") << 0;
        QTest::newRow("from a later page") << 2;
    }
    void theRunsOfARangeLoseTheirBuffers()
    {
        QFETCH(int, page);
        WDrawableBufferCache cache;
        WServiceRegistry::provide<WDrawableBufferCache>(&cache);
        const auto withdraw = qScopeGuard([&cache] { WServiceRegistry::withdraw<WDrawableBufferCache>(&cache); });
        setText(80, 16);
        QVERIFY2(pages() >= page + 7, qPrintable(QString::number(pages())));
        showAt(page);
        m_services->stack.clear();
        const Word from = middleOf(page);
        const Word to = middleOf(page + 2);
        QVERIFY(from.first >= 0 && to.first > from.first + 1);
        // Cut at the start of a word of each end.
        constexpr int kCutAt = 8;
        const int c1 = startOfWord(from.first, kCutAt);
        const int c2 = startOfWord(to.first, kCutAt);
        master()->placeCursor(to.first, c2);
        settle();
        // (A window just resized keeps its buffers a while, damaged or not.)
        const WDrawableWidget* widget = master()->parentWidget();
        QVERIFY(widget);
        QVERIFY(QTest::qWaitFor([widget] { return !widget->bufferProtected(); }, 5000));
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        m_environment->grab();
        // The runs painted with a buffer of their own, in the range (with
        // the highlight) and before it.
        QList<const WDrawable*> inside;
        QList<const WDrawable*> before;
        QList<WSubdocument*> regions{master()};
        for (int body = 1; body < pages(); ++body)
            regions.append(maker()->pageBody(body));
        for (WSubdocument* region : std::as_const(regions)) {
            QVERIFY(region);
            for (int p = from.first; p <= to.first; ++p) {
                const WParagraph* paragraph = region->listParagraphs().at(p);
                if (!paragraph || paragraph->wordsPending())
                    continue;
                const QList<QPointer<WPicword>> words = paragraph->listPicwords();
                for (int k = 0; k < words.size(); ++k) {
                    if (!words.at(k))
                        continue;
                    // (The paragraphs between go whole, their words with them.)
                    if (p > from.first && p < to.first)
                        continue;
                    const bool in = (p > from.first || k >= kCutAt) && (p < to.first || k < kCutAt);
                    for (const QPointer<WText>& run : words.at(k)->listTexts()) {
                        if (!run || !cache.contains(run))
                            continue;
                        if (in)
                            inside.append(run);
                        else if (p == from.first)
                            before.append(run);
                    }
                }
            }
        }
        QVERIFY2(inside.size() >= 6 && before.size() >= 6,
                 qPrintable(QStringLiteral("%1 runs inside, %2 before").arg(inside.size()).arg(before.size())));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        int kept = 0;
        for (const WDrawable* run : std::as_const(inside))
            kept += cache.contains(run) ? 1 : 0;
        QVERIFY2(kept == 0, qPrintable(QStringLiteral("%1 of %2 runs of the range kept their buffers").arg(kept).arg(inside.size())));
        for (const WDrawable* run : std::as_const(before))
            QVERIFY(cache.contains(run));
    }

    // The words a long range let go are deleted a few at a time over
    // several turns, not in the one after the key: while they go, a word
    // typed at the range's place lands there, and an undo (and a redo)
    // give the documents each side exactly; at the end every one of them
    // is gone, none twice, and the pages break as a fresh layout breaks
    // them. Those of the paragraphs between the range's ends stay with the
    // step, out of every view, for its undo to show again: they go the same
    // way once the step goes, but for those the undo showed again.
    void aLongRangesWordsGoOverSeveralTurns_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QString();
        QTest::newRow("a word typed") << QStringLiteral("type");
        QTest::newRow("an undo") << QStringLiteral("undo");
        QTest::newRow("an undo and a redo") << QStringLiteral("undo redo");
    }
    void aLongRangesWordsGoOverSeveralTurns()
    {
        QFETCH(QString, meanwhile);
        setText(160, 40);
        QVERIFY2(pages() >= 14, qPrintable(QString::number(pages())));
        showAt(2);
        m_services->stack.clear();
        const Word from = middleOf(1);
        const Word to = middleOf(4);
        QVERIFY(from.first >= 0 && to.first > from.first + 1);
        const int c1 = master()->paragraphLength(from.first) / 2;
        const int c2 = master()->paragraphLength(to.first) / 2;
        master()->placeCursor(to.first, c2);
        settle();
        const QString before = documentXml();
        const QString expected = cut(paragraphTexts(), from.first, c1, to.first, c2);
        // The picwords of the paragraphs between the ends, in every region.
        QList<QPointer<WPicword>> held;
        for (int page = 0; page < pages(); ++page)
            if (WSubdocument* body = maker()->pageBody(page))
                for (int p = from.first + 1; p < to.first; ++p)
                    for (const QPointer<WPicword>& w : body->listParagraphs().at(p)->listPicwords())
                        if (w)
                            held.append(w);
        QVERIFY2(held.size() >= 200, qPrintable(QString::number(held.size())));
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        const QString deleted = documentXml();
        QCoreApplication::processEvents();
        QVERIFY2(wordsBeingDeleted() > 0, "every word went in the first turn");
        if (meanwhile == QLatin1String("type")) {
            for (QChar c : QStringLiteral("zq "))
                WCursorKeeper::current()->cursorSubdocument()->inputText(QString(c), c.unicode());
        } else {
            for (const QString& step : meanwhile.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step == QLatin1String("undo"))
                    m_services->stack.undo();
                else
                    m_services->stack.redo();
                QCoreApplication::processEvents();
            }
        }
        QVERIFY2(wordsBeingDeleted() > 0, "every word went before the edit after the deletion");
        settle();
        const bool undone = meanwhile == QLatin1String("undo");
        int shownAgain = 0;
        for (int k = 0; k < held.size(); ++k) {
            QVERIFY2(held.at(k).isNull() || inARegion(held.at(k)) || outOfEveryView(held.at(k)),
                     qPrintable(QStringLiteral("word %1 shown out of its region").arg(k)));
            shownAgain += held.at(k) && inARegion(held.at(k)) ? 1 : 0;
        }
        QVERIFY2(undone ? shownAgain * 2 >= held.size() : shownAgain == 0,
                 qPrintable(QStringLiteral("%1 of %2 words shown again").arg(shownAgain).arg(held.size())));
        QVERIFY(undone || master()->wordsKeptForUndo() > 0);
        m_services->stack.clear();
        QCOMPARE(master()->wordsKeptForUndo(), 0);
        settle();
        for (int k = 0; k < held.size(); ++k)
            QVERIFY2(held.at(k).isNull() || (undone && inARegion(held.at(k))),
                     qPrintable(QStringLiteral("word %1 not deleted").arg(k)));
        if (meanwhile == QLatin1String("type")) {
            QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), from.first);
            QVERIFY2(paragraphTexts().at(from.first).simplified().contains(QStringLiteral("zq")),
                     qPrintable(paragraphTexts().at(from.first)));
        } else if (meanwhile == QLatin1String("undo")) {
            QCOMPARE(documentXml(), before);
        } else {
            QCOMPARE(documentXml(), deleted);
            QCOMPARE(evenText(), expected);
        }
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the words went"));
    }

    // A range that cuts most of a long paragraph (inside it, or on into the
    // next one) over pages: every region that held the paragraph's words
    // lets the cut ones go at the next turn, not inside the key, out of
    // every view and of the store meanwhile; undo and redo before that turn
    // and after it give the documents each side exactly.
    void theCutWordsOfALongParagraphGoAtTheNextTurn_data()
    {
        // Paragraphs of `words` words; the range from word `from` of the
        // second to word `to` of it, or of the one `into` paragraphs on.
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("into");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("inside the paragraph") << 600 << 0 << 200 << 450;
        QTest::newRow("on into the next paragraph") << 600 << 1 << 200 << 100;
        QTest::newRow("most of the paragraph, on over the next") << 60 << 2 << 10 << 20;
    }
    void theCutWordsOfALongParagraphGoAtTheNextTurn()
    {
        QFETCH(int, words);
        QFETCH(int, into);
        QFETCH(int, from);
        QFETCH(int, to);
        setText(4, words);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        showAt(2);
        m_services->stack.clear();
        const int p2 = 1 + into;
        const int c1 = startOfWord(1, from);
        const int c2 = startOfWord(p2, to);
        master()->placeCursor(p2, c2);
        settle();
        const QString before = documentXml();
        const QString expected = cut(paragraphTexts(), 1, c1, p2, c2);
        // The picwords of the words cut, in every region that holds them.
        QList<QPointer<WPicword>> held;
        QList<QUuid> ids;
        QList<WSubdocument*> regions{master()};
        for (int page = 1; page < pages(); ++page)
            regions.append(maker()->pageBody(page));
        for (WSubdocument* region : std::as_const(regions)) {
            QVERIFY(region);
            const QList<QPointer<WPicword>> shown = region->listParagraphs().at(1)->listPicwords();
            for (int k = from + 1; k < shown.size() && k < (into ? words : to - 1); ++k)
                if (WPicword* w = shown.at(k)) {
                    held.append(w);
                    ids.append(w->guid());
                }
        }
        QVERIFY2(held.size() >= 40, qPrintable(QString::number(held.size())));
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), 1, c1), WCursorPosition(master(), p2, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        for (int k = 0; k < held.size(); ++k) {
            QVERIFY2(held.at(k), qPrintable(QStringLiteral("word %1 deleted inside the key").arg(k)));
            QVERIFY(outOfEveryView(held.at(k)));
            QVERIFY(!held.at(k)->cmapIndex().isValid());
            QVERIFY(!WDrawableFactory::instance().getDrawableByGUID(ids.at(k)));
        }
        QString deleted;
        checkUndoAndRedoAroundTheTurn(before, held, &deleted, expected);
        if (QTest::currentTestFailed())
            return;
        m_services->stack.redo();
        settle();
        QCOMPARE(documentXml(), deleted);
        checkWordsKnowTheirPlace();
    }

    // A range deleted on a later page leaves the paragraph it was cut from
    // off the first page's body: that body (which deletes every range)
    // leaves its words unmade, as after any other edit there, and the
    // cursor goes to the range's place on the page that shows it without
    // the first page's body making them to find it.
    void theFirstPagesBodyMakesNoWordsOfALaterPagesRange_data()
    {
        // The range's ends: from the middle word's paragraph of page 3 at
        // `c1`, to the middle word's paragraph of page `page2` at `c2`.
        QTest::addColumn<int>("page2");
        QTest::addColumn<int>("c1");
        QTest::addColumn<int>("c2");
        QTest::newRow("inside one paragraph") << 2 << 3 << 30;
        QTest::newRow("over two pages") << 4 << 9 << 9;
    }
    void theFirstPagesBodyMakesNoWordsOfALaterPagesRange()
    {
        QFETCH(int, page2);
        QFETCH(int, c1);
        QFETCH(int, c2);
        setText(120, 8);
        QVERIFY2(pages() >= 7, qPrintable(QString::number(pages())));
        showAt(2);
        m_services->stack.clear();
        const int p1 = middleOf(2).first;
        const int p2 = middleOf(page2).first;
        QVERIFY(p1 >= 0 && p2 >= p1);
        const QString before = documentXml();
        master()->placeCursor(p2, c2);
        settle();
        QVERIFY2(master()->listParagraphs().at(p1)->wordsPending(), "the first page's body made the words already");
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p1, c1), WCursorPosition(master(), p2, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY2(master()->listParagraphs().at(p1)->wordsPending(), "the first page's body made the words");
        const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(cursor.subdocument(), maker()->pageBody(2));
        QCOMPARE(cursor.paraIndex(), p1);
        QCOMPARE(cursor.cursorParaIndex(), c1);
        settle();
        QVERIFY(master()->listParagraphs().at(p1)->wordsPending());
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        // Typed at the range's place.
        press(QStringLiteral("zq "));
        QVERIFY2(paragraphTexts().at(p1).simplified().contains(QStringLiteral("zq")),
                 qPrintable(paragraphTexts().at(p1)));
        m_services->stack.undo();
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        checkWordsKnowTheirPlace();
    }

    // A range deleted from the first page brings paragraphs of the page
    // two on up to it: the paragraph after its page then is one the first
    // page's body (which holds the cursor) had left pending. The layout
    // inside the key leaves it so, and the words next door are made a turn
    // later, or first thing by a key that comes sooner.
    void theParagraphAfterTheFirstPageIsMadeAfterTheKey_data()
    {
        QTest::addColumn<bool>("keySooner");
        QTest::newRow("at the next turn") << false;
        QTest::newRow("by a key before it") << true;
    }
    void theParagraphAfterTheFirstPageIsMadeAfterTheKey()
    {
        QFETCH(bool, keySooner);
        setText(120, 8);
        QVERIFY2(pages() >= 7, qPrintable(QString::number(pages())));
        showAt(0);
        m_services->stack.clear();
        const Word from = middleOf(0);
        const Word to = middleOf(2);
        QVERIFY(from.first >= 0 && to.first > from.first);
        const int c1 = master()->paragraphLength(from.first) / 2;
        const int c2 = master()->paragraphLength(to.first) / 2;
        const QString before = documentXml();
        master()->placeCursor(to.first, c2);
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        flow->reconstructNow();
        QCOMPARE(WCursorKeeper::current()->cursorSubdocument(), master());
        const QPair<int, int> end = flow->subdocumentOverflow(master());
        const int next = end.first + (end.second > 0 ? 1 : 0);
        QVERIFY2(end.first >= from.first && next < master()->listParagraphs().size(),
                 qPrintable(QStringLiteral("the first page breaks at %1/%2").arg(end.first).arg(end.second)));
        const QPointer<WParagraph> after = master()->listParagraphs().at(next);
        QVERIFY2(after->wordsPending(), "the paragraph after the first page was made inside the key");
        if (keySooner) {
            press(QStringLiteral("<"));
            QVERIFY2(after && !after->wordsPending(), "a key came before its words");
        } else {
            QCoreApplication::processEvents();
            QVERIFY2(after && !after->wordsPending(), "not made at the next turn");
        }
        settle();
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        while (m_services->stack.canUndo())
            m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        checkWordsKnowTheirPlace();
    }

    // A range from the middle of a page to the middle of the page two on
    // brings that page's later paragraphs onto the first one: the body of
    // the range's first page (the master on the first page) shows them with
    // the picwords the later page's body held, rather than making them all
    // again inside the key. On the first page the words left of the
    // paragraph the range ends in, joined to the one it starts in, are the
    // later page's picwords too. Undo and redo then give back the pages,
    // and a word typed at the range's place afterwards lands there.
    void thePageARangeStartsOnTakesTheWordsOfThePageTwoOn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("joinedTailKept");
        QTest::newRow("from the first page") << 0 << true;
        QTest::newRow("from a later page") << 2 << false;
    }
    void thePageARangeStartsOnTakesTheWordsOfThePageTwoOn()
    {
        QFETCH(int, page);
        QFETCH(bool, joinedTailKept);
        setText(120, 8);
        QVERIFY2(pages() >= page + 7, qPrintable(QString::number(pages())));
        showAt(page);
        const Word from = middleOf(page);
        const Word to = middleOf(page + 2);
        QVERIFY(from.first >= 0 && to.first > from.first);
        const int c1 = master()->paragraphLength(from.first) / 2;
        const int c2 = master()->paragraphLength(to.first) / 2;
        // (Read before the master lays its page out again: reading a
        // paragraph's text makes the words it leaves unmade off its page.)
        const QString expected = cut(paragraphTexts(), from.first, c1, to.first, c2);
        master()->placeCursor(to.first, c2);
        settle();
        // The picwords of the later page's paragraphs after the one the
        // range ends in, by their text (every word's is its own).
        WSubdocument* later = maker()->pageBody(page + 2);
        QVERIFY(later && !later->wordsDropped());
        QHash<QString, QPointer<WPicword>> shown;
        // Those of the paragraph the range ends in: the joined paragraph
        // shows those after the cut (the cut word's text is new).
        QHash<QString, QPointer<WPicword>> tail;
        const QList<QList<Word>> before = shownPerPage();
        for (const Word& word : before.at(page + 2))
            if (word.first >= to.first)
                if (WPicword* w = later->listParagraphs().at(word.first)->listPicwords().at(word.second)) {
                    if (word.first > to.first)
                        shown.insert(w->getAllText(), w);
                    else
                        tail.insert(w->getAllText(), w);
                }
        QVERIFY(shown.size() >= 8);
        QVERIFY2(tail.size() >= 3, qPrintable(QString::number(tail.size())));
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        press(QStringLiteral("<"));
        settle();
        WSubdocument* first = maker()->pageBody(page);
        QVERIFY(first && (page > 0 || first == master()));
        int kept = 0;
        int words = 0;
        const QList<QList<Word>> after = shownPerPage();
        for (const Word& word : after.at(page)) {
            WPicword* w = first->listParagraphs().at(word.first)->listPicwords().at(word.second);
            if (!w || !shown.contains(w->getAllText()))
                continue;
            ++words;
            kept += shown.value(w->getAllText()) == w ? 1 : 0;
        }
        QVERIFY2(words >= 8 && kept * 10 >= words * 9,
                 qPrintable(QStringLiteral("%1 of %2 words kept their picwords").arg(kept).arg(words)));
        if (joinedTailKept) {
            int tailKept = 0;
            int tailWords = 0;
            for (const Word& word : after.at(page)) {
                WPicword* w = word.first == from.first
                                  ? first->listParagraphs().at(word.first)->listPicwords().at(word.second).data()
                                  : nullptr;
                if (!w || !tail.contains(w->getAllText()))
                    continue;
                ++tailWords;
                tailKept += tail.value(w->getAllText()) == w ? 1 : 0;
            }
            QVERIFY2(tailWords >= 3 && tailKept * 10 >= tailWords * 9,
                     qPrintable(QStringLiteral("%1 of %2 joined words kept their picwords").arg(tailKept).arg(tailWords)));
        }
        QCOMPARE(evenText(), expected);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        const QString deleted = documentXml();
        // The undo brings the range back and the later page's words with it.
        m_services->stack.undo();
        settle();
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the undo"));
        m_services->stack.redo();
        settle();
        QCOMPARE(documentXml(), deleted);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the redo"));
        // Typed at the range's place, on the page it started on.
        QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), from.first);
        QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), c1);
        press(QStringLiteral("zq "));
        QVERIFY2(paragraphTexts().at(from.first).simplified().contains(QStringLiteral("zq")),
                 qPrintable(paragraphTexts().at(from.first)));
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after typing"));
    }

    // A range deleted from the first page brings up paragraphs that the
    // page two on showed from their start: the first page's body takes
    // each such paragraph over whole, the very paragraph that page's body
    // laid out, its words in it, rather than its words one by one (a long
    // paragraph's thousand). One whose layout the first page's body keeps
    // otherwise (centred there) is not taken so: the first page shows it
    // as it had it. Either way the pages break as a fresh layout breaks
    // them, a word typed into it on the first page lands there, and undo
    // and redo give back each side exactly.
    void theFirstPageTakesOverTheParagraphsItBringsUp_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("centredHere");
        QTest::newRow("short paragraphs") << 120 << 8 << false;
        QTest::newRow("a paragraph over pages") << 12 << 60 << false;
        QTest::newRow("centred on the first page") << 120 << 8 << true;
    }
    void theFirstPageTakesOverTheParagraphsItBringsUp()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, words);
        QFETCH(bool, centredHere);
        setText(paragraphs, words);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        showAt(0);
        m_services->stack.clear();
        // To a few words before the end of page 3: the paragraph after the
        // one it ends in comes onto the first page.
        const Word from = middleOf(0);
        const QList<Word> third = shownPerPage().value(2);
        QVERIFY(third.size() > 8);
        const Word to = third.at(third.size() - 4);
        QVERIFY(from.first >= 0 && to.first > from.first);
        const int c1 = startOfWord(from.first, from.second);
        const int c2 = startOfWord(to.first, to.second);
        const QString expected = cut(paragraphTexts(), from.first, c1, to.first, c2);
        const QString before = documentXml();
        master()->placeCursor(to.first, c2);
        settle();
        // The first paragraph the page after shows from its start, and the
        // objects of it the later pages' bodies hold with its words made
        // (the page before holds it too while the cursor is there), with
        // their first words.
        const QList<QList<Word>> shown = shownPerPage();
        int taken = -1;
        for (int page = 3; page < shown.size() && taken < 0; ++page)
            for (const Word& word : shown.at(page))
                if (word.first > to.first && word.second == 0) {
                    taken = word.first;
                    break;
                }
        QVERIFY(taken > 0);
        QHash<WParagraph*, QPointer<WPicword>> theirs;
        for (int page = 1; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY(body && body != master());
            WParagraph* held = body->wordsDropped() ? nullptr : body->listParagraphs().value(taken);
            if (held && !held->wordsPending() && !held->listPicwords().isEmpty())
                theirs.insert(held, held->listPicwords().first());
        }
        QVERIFY(!theirs.isEmpty());
        const int now = taken - (to.first - from.first);
        if (centredHere)
            master()->listParagraphs().at(taken)->setAlign(nsParagraph::AlignCentre);
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, c1),
                                                     WCursorPosition(master(), to.first, c2)));
        press(QStringLiteral("<"));
        settle();
        QCOMPARE(evenText(), expected);
        // On the first page now, shown by its own body.
        const QList<QList<Word>> after = shownPerPage();
        QVERIFY2(std::any_of(after.at(0).cbegin(), after.at(0).cend(), [now](const Word& w) { return w.first == now; }),
                 "the paragraph brought up is not on the first page");
        WParagraph* ours = master()->listParagraphs().at(now);
        const WPicword* firstWord = ours->listPicwords().value(0);
        const auto shownBy = [&](const QPointer<WPicword>& w) { return w && w.data() == firstWord; };
        QVERIFY2(firstWord && std::any_of(theirs.cbegin(), theirs.cend(), shownBy), "its words were made again");
        if (centredHere) {
            QCOMPARE(int(ours->align()), int(nsParagraph::AlignCentre));
            QVERIFY(!theirs.contains(ours));
        } else {
            QVERIFY2(theirs.contains(ours), "its words were moved one by one");
        }
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the deletion"));
        const QString deleted = documentXml();
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the undo"));
        m_services->stack.redo();
        settle();
        QCOMPARE(documentXml(), deleted);
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after the redo"));
        // Typed into it on the first page.
        master()->placeCursor(now, 0);
        settle();
        press(QStringLiteral("zq "));
        settle();
        QVERIFY2(paragraphTexts().at(now).startsWith(QStringLiteral("zq")), qPrintable(paragraphTexts().at(now)));
        checkWordsKnowTheirPlace();
        checkAsFreshLayout(QStringLiteral("after typing"));
    }
};

PARLANCE_TEST(tst_RangeDeletion)
#include "tst_RangeDeletion.moc"

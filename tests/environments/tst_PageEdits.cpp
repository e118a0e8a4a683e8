#include "WPageFlowFixture.h"
#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawableServices.h"
#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WPage.h"
#include "WPageMaker.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WRandomEditor.h"
#include "WServiceRegistry.h"
#include "WStoreFixture.h"
#include "WSubdocument.h"
#include "WSymbol.h"
#include "WText.h"
#include "WTextFormattingInfo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDomDocument>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// Edits across pages: what one page shows of an edit on another, the
// cursor, selections and clicks at page edges, words moved by an edit,
// deleted pages, and random edits undone and redone.
class tst_PageEdits : public WPageFlowFixture
{
    Q_OBJECT

    // Takes out of `held` the words a page's body held unmade (those before
    // the part of a paragraph its page showed): no picword showed them, and
    // they are made when the page comes to show them. Gives their number.
    static int unmadeIn(QHash<QString, QPointer<WPicword>>& held)
    {
        return int(held.removeIf([](const auto& w) { return w.value() && w.value()->unmade(); }));
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init() { setUpDocument(); }
    void cleanup() { tearDownDocument(); }

    // Edits that move the text of every later page (paragraphs added and
    // removed, words typed, a range deleted) made on one page, then undone:
    // every other page shows the document's words from where the page
    // before it breaks, holds only its own paragraphs, and a click on
    // a word of any page finds that word, at its paragraph's number now.
    void pagesShowEditsMadeOnOtherPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Returns on page 1") << 0 << "returns";
        QTest::newRow("paragraphs joined on page 1") << 0 << "join";
        QTest::newRow("a line of words typed on page 1") << 0 << "type";
        QTest::newRow("a range over paragraphs deleted on page 1") << 0 << "range";
        QTest::newRow("Returns on a later page") << 2 << "returns";
        QTest::newRow("paragraphs joined on a later page") << 2 << "join";
    }
    void pagesShowEditsMadeOnOtherPages()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 5, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        const auto checkEveryPage = [this](const char* when) {
            checkFlow();
            checkOwnWordsOnly(true);
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
            const QList<QList<Word>> perPage = shownPerPage();
            for (int shown = 0; shown < pages(); ++shown) {
                WSubdocument* body = maker()->pageBody(shown);
                for (const Word& word : {perPage.at(shown).first(), perPage.at(shown).last()}) {
                    const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
                    QVERIFY(!picword->listTexts().isEmpty());
                    const WText* run = picword->listTexts().first();
                    const QPoint middle = run->relativeMatrix(body).map(QPoint(run->width() / 2, run->height() / 2));
                    QVERIFY(body->clicked(middle, Qt::LeftButton, {}));
                    settle();
                    const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
                    QVERIFY2(maker()->cursorPage() == shown && Word(at.paraIndex(), at.picwordIndex()) == word,
                             qPrintable(QStringLiteral("%1: a click on word %2.%3 of page %4 went to %5.%6 on page %7")
                                            .arg(QLatin1String(when)).arg(word.first).arg(word.second).arg(shown + 1)
                                            .arg(at.paraIndex()).arg(at.picwordIndex()).arg(maker()->cursorPage() + 1)));
                    QCOMPARE(maker()->pageShowing(at.paraIndex(), at.cursorParaIndex()), shown);
                }
            }
        };
        // The first paragraph that starts on the page (or page 1's second).
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        if (edit == QLatin1String("range")) {
            master()->placeCursor(p + 2, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 3),
                                                         WCursorPosition(master(), p + 2, 5)));
            press(QStringLiteral("<"));
        } else {
            master()->placeCursor(p, edit == QLatin1String("join") ? 0 : master()->paragraphLength(p) / 2);
            settle();
            QCOMPARE(maker()->cursorPage(), page);
            press(edit == QLatin1String("join")    ? QStringLiteral("<<")
                  : edit == QLatin1String("type") ? QStringLiteral("some words typed in here to move the text on ")
                                                  : QStringLiteral("^^^"));
        }
        const QString after = text();
        QVERIFY(after != before);
        checkEveryPage("after the edit");
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
        }
        QCOMPARE(text(), before);
        checkEveryPage("after its undo");
    }

    // The cursor and deletions at a page's first word reach the paragraph
    // before it on the page before, as in a document of one page; also
    // when the key comes in the same turn as the cursor came to the page
    // (its edges wake a turn later, unless a key comes first).
    void cursorCrossesPageEdges_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("soon");
        QTest::newRow("Left from a page's first word") << "left" << false;
        QTest::newRow("Right from the last word of the page before") << "right" << false;
        QTest::newRow("Backspace at a page's first word joins paragraphs") << "backspace" << false;
        QTest::newRow("Ctrl+End from a later page goes to the text's end") << "ctrl-end" << false;
        QTest::newRow("Left from a page's first word in the turn the cursor came") << "left" << true;
        QTest::newRow("Backspace at a page's first word in the turn the cursor came") << "backspace" << true;
    }
    void cursorCrossesPageEdges()
    {
        QFETCH(QString, move);
        QFETCH(bool, soon);
        setText(120, 6);
        const int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        const Word first = shownPerPage().at(page).first();
        const int p = first.first;
        const int before = master()->paragraphLength(p - 1);
        const QString text = this->text();
        if (move == QLatin1String("right")) {
            master()->placeCursor(p - 1, before);
            settle();
            QCOMPARE(maker()->cursorPage(), page - 1);
            key(WSubdocument::KeyRight);
            QCOMPARE(maker()->cursorPage(), page);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(p, 0));
            return;
        }
        master()->placeCursor(p, 0);
        if (!soon)
            settle();
        QCOMPARE(maker()->cursorPage(), page);
        if (move == QLatin1String("left")) {
            key(WSubdocument::KeyLeft);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(p - 1, before));
            QCOMPARE(maker()->cursorPage(), maker()->pageShowing(p - 1, before));
        } else if (move == QLatin1String("backspace")) {
            press(QStringLiteral("<"));
            QStringList paragraphs = text.split(QLatin1Char('|'));
            // The last word before and the first word after the break
            // become one, as anywhere in a text.
            paragraphs[p - 1] += paragraphs.takeAt(p);
            QCOMPARE(this->text(), paragraphs.join(QLatin1Char('|')));
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(at.paraIndex(), p - 1);
            checkFlow();
            checkOwnWordsOnly();
        } else {
            WCursorKeeper::current()->cursorSubdocument()->processCursorEnd(WDrawable::CtrlPressed);
            settle();
            const int last = int(master()->listParagraphs().size()) - 1;
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(last, master()->paragraphLength(last)));
            QCOMPARE(maker()->cursorPage(), pages() - 1);
        }
    }

    // A Backspace joining two paragraphs on a later page moves the number
    // of the paragraph after the page's break back by one. Until the
    // layout pass finds the new break, the page's body makes the words of
    // no paragraph it did not hold: one made by the old number would be
    // let go again by that pass, at the cost of a paragraph's words.
    void aJoinOnALaterPageMakesNoWordsBeyondItsEdges()
    {
        setText(120, 6);
        const QList<QList<Word>> perPage = shownPerPage();
        int page = -1;
        int joined = -1;
        for (int candidate = 1; candidate + 1 < perPage.size() && page < 0; ++candidate) {
            const int first = firstParagraphStartingOn(perPage, candidate);
            // The second paragraph starting on it, joined to the first.
            if (first >= 0 && perPage.at(candidate).contains(Word(first + 1, 0))) {
                page = candidate;
                joined = first + 1;
            }
        }
        QVERIFY2(page > 0, "no later page shows two paragraphs from their start");
        master()->placeCursor(joined, 0);
        settle();
        QCOMPARE(maker()->cursorPage(), page);
        WSubdocument* body = maker()->pageBody(page);
        QCOMPARE(WCursorKeeper::current()->cursorSubdocument(), body);
        const auto withWords = [body] {
            int n = 0;
            for (WParagraph* paragraph : body->listParagraphs())
                if (paragraph && !paragraph->listPicwords().isEmpty())
                    ++n;
            return n;
        };
        const int before = withWords();
        const QString text = this->text();
        body->inputText(QString(), WSubdocument::KeyBackspace);
        // Two paragraphs became one; nothing else was woken.
        QCOMPARE(withWords(), before - 1);
        settle();
        QStringList paragraphs = text.split(QLatin1Char('|'));
        paragraphs[joined - 1] += paragraphs.takeAt(joined);
        QCOMPARE(this->text(), paragraphs.join(QLatin1Char('|')));
        checkFlow();
        checkOwnWordsOnly();
    }

    // A Backspace joining the paragraph a later page breaks in to the next
    // one, which the page after shows from its start: that later page's
    // body leaves the words joined on unmade (its page shows none of them)
    // and makes them whole when its layout comes to them (text taken out
    // before it pulls them onto its page) or the cursor comes to it. No
    // page shows a word unmade, each breaks where the same text laid out
    // anew breaks, and undo and redo give back exactly the document each
    // step left. Where the page breaks well before the first paragraph's
    // end, the join changes nothing the page shows: it is not laid out
    // again for it.
    void aJoinLeavesTheWordsJoinedOnUnmadeWhereNoPageShowsThem_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("wordsAParagraph");
        QTest::newRow("undone and redone") << "undo" << 60;
        QTest::newRow("the cursor comes to the page") << "cursor" << 60;
        QTest::newRow("text taken out on the page before") << "range" << 60;
        QTest::newRow("the next paragraph joined on too") << "again" << 60;
        QTest::newRow("far past the break, undone and redone") << "undo" << 400;
        QTest::newRow("far past the break, the cursor comes to the page") << "cursor" << 400;
        QTest::newRow("far past the break, the next paragraph joined on too") << "again" << 400;
    }
    void aJoinLeavesTheWordsJoinedOnUnmadeWhereNoPageShowsThem()
    {
        QFETCH(QString, then);
        QFETCH(int, wordsAParagraph);
        const bool far = wordsAParagraph > 60;
        setText(far ? 14 : 60, wordsAParagraph);
        QVERIFY2(pages() >= 5, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QList<QList<Word>> perPage = shownPerPage();
        int page = -1;
        int kept = -1;
        // The page that shows the second paragraph's start: the next one,
        // or, far past the break, a later one.
        int second = -1;
        for (int candidate = 2; candidate + 1 < perPage.size() && page < 0; ++candidate) {
            const Word last = perPage.at(candidate).last();
            const QList<Word>& next = perPage.at(candidate + 1);
            // The page before shows words of the paragraph before it.
            const auto before = std::count_if(perPage.at(candidate - 1).cbegin(), perPage.at(candidate - 1).cend(),
                                              [&last](const Word& w) { return w.first == last.first - 1; });
            int shows = -1;
            for (int later = candidate + 1; later < perPage.size() && shows < 0 && (far || later == candidate + 1); ++later)
                if (perPage.at(later).contains(Word(last.first + 1, 0)))
                    shows = later;
            // (Far: the paragraph goes on for more than a few lines after
            // the break.)
            const int rest = int(master()->listParagraphs().at(last.first)->listPicwords().size()) - last.second;
            if (last.second > 0 && next.first() == Word(last.first, last.second + 1) && shows > candidate
                && (far ? rest > 100 : before >= 10)) {
                page = candidate;
                kept = last.first;
                second = shows;
            }
        }
        QVERIFY2(page > 0, "no later page breaks in a paragraph that ends on the page after it");
        WSubdocument* body = maker()->pageBody(page);
        WSubdocument* after = maker()->pageBody(second);
        const int keptWords = int(after->listParagraphs().at(kept)->listPicwords().size());
        const int joinedWords = int(after->listParagraphs().at(kept + 1)->listPicwords().size());
        QVERIFY(joinedWords > 0);
        master()->placeCursor(kept + 1, 0);
        settle();
        QCOMPARE(maker()->cursorPage(), second);
        const QString before = documentXml();
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        QVERIFY(flow->isClean(body, body->listParagraphs().at(kept)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        // Before the pass: the page laid out as it was, or not.
        QCOMPARE(flow->isClean(body, body->listParagraphs().at(kept)), far);
        settle();
        const QString joined = documentXml();
        QVERIFY(joined != before);
        checkFlow();
        checkWordsKnowTheirPlace();
        const auto unmadeFrom = [&](int from) {
            const QList<QPointer<WPicword>>& held = body->listParagraphs().at(kept)->listPicwords();
            int n = 0;
            for (int k = from; k < held.size(); ++k)
                n += held.at(k) && held.at(k)->unmade() ? 1 : 0;
            return n;
        };
        // The first paragraph's last word and the second's first are one
        // word now.
        const int words = int(body->listParagraphs().at(kept)->listPicwords().size());
        QCOMPARE(words, keptWords + joinedWords - 1);
        QCOMPARE(unmadeFrom(keptWords), joinedWords - 1);
        // Held for their places and texts alone: no run of text is made
        // for a word no page shows.
        const QList<QPointer<WPicword>>& held = body->listParagraphs().at(kept)->listPicwords();
        for (int k = keptWords; k < held.size(); ++k)
            QVERIFY2(!held.at(k)->unmade() || held.at(k)->listTexts().isEmpty(), qPrintable(QString::number(k)));

        if (then == QLatin1String("undo")) {
            checkUndoAndRedo(before, joined);
            if (QTest::currentTestFailed())
                return;
        } else if (then == QLatin1String("again")) {
            // The words past the break are unmade now: the word joined into
            // at their end stays unmade too, with the words joined on after
            // it.
            const int more = int(master()->listParagraphs().at(kept + 1)->listPicwords().size());
            QVERIFY(more > 1);
            master()->placeCursor(kept + 1, 0);
            settle();
            QVERIFY(maker()->cursorPage() > page);
            press(QStringLiteral("<"));
            settle();
            const QString twice = documentXml();
            QVERIFY(twice != joined);
            checkFlow();
            checkWordsKnowTheirPlace();
            const int all = int(body->listParagraphs().at(kept)->listPicwords().size());
            QCOMPARE(all, words + more - 1);
            QCOMPARE(unmadeFrom(keptWords), all - keptWords);
            checkUndoAndRedo(joined, twice);
            if (QTest::currentTestFailed())
                return;
        } else if (then == QLatin1String("cursor")) {
            const Word last = shownPerPage().at(page).last();
            QCOMPARE(last.first, kept);
            int character = 0;
            for (int i = 0; i < last.second; ++i)
                character += WCursorPosition::picwordLength(master()->listParagraphs().at(kept)->listPicwords().at(i));
            // The words held before the cursor comes, as they were.
            const QList<QPointer<WPicword>> wasHeld = body->listParagraphs().at(kept)->listPicwords();
            QList<bool> wasUnmade;
            for (const QPointer<WPicword>& w : wasHeld)
                wasUnmade.append(w && w->unmade());
            master()->placeCursor(kept, character);
            settle();
            QCOMPARE(maker()->cursorPage(), page);
            int start = -1;
            int word = -1;
            QVERIFY(body->shownPageStart(start, word));
            QCOMPARE(unmadeFrom(start == kept ? word : 0), 0);
            // Made whole each in its place: the words made before are the
            // picwords they were, and the unmade ones are gone.
            const QList<QPointer<WPicword>>& nowHeld = body->listParagraphs().at(kept)->listPicwords();
            QCOMPARE(nowHeld.size(), wasHeld.size());
            for (int k = 0; k < wasHeld.size(); ++k) {
                if (wasUnmade.at(k))
                    QVERIFY2(nowHeld.at(k) && wasHeld.at(k).isNull(), qPrintable(QString::number(k)));
                else
                    QVERIFY2(nowHeld.at(k) && nowHeld.at(k) == wasHeld.at(k), qPrintable(QString::number(k)));
            }
        } else {
            // The words the page before shows of the paragraph before the
            // joined one taken out: this page shows the rest of the joined
            // paragraph, and reaches its words joined on.
            QList<Word> earlier = shownPerPage().at(page - 1);
            earlier.removeIf([kept](const Word& w) { return w.first != kept - 1; });
            QVERIFY(earlier.size() >= 10);
            const Word from = earlier.first();
            const Word to = earlier.last();
            const auto characterOf = [this](const Word& w) {
                int character = 0;
                for (int i = 0; i < w.second; ++i)
                    character += WCursorPosition::picwordLength(master()->listParagraphs().at(w.first)->listPicwords().at(i));
                return character;
            };
            master()->placeCursor(to.first, characterOf(to));
            settle();
            QCOMPARE(maker()->cursorPage(), page - 1);
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), from.first, characterOf(from)),
                                                         WCursorPosition(master(), to.first, characterOf(to))));
            const QString beforeRange = documentXml();
            press(QStringLiteral("<"));
            settle();
            const QString afterRange = documentXml();
            QVERIFY(afterRange != beforeRange);
            checkFlow();
            checkWordsKnowTheirPlace();
            checkUndoAndRedo(beforeRange, afterRange);
            if (QTest::currentTestFailed())
                return;
        }
        checkFlow();
        // Each page breaks where the same text, opened anew, breaks.
        const QList<QPair<int, int>> broke = breaks();
        QCOMPARE(saveAndReopen(QStringLiteral("joined.qpg")), QString());
        settle();
        QCOMPARE(breaks(), broke);
        checkFlow();
    }

    // A highlight drawn over a page's edge keeps its anchor on the page it
    // started from. Deleting or typing over it takes exactly its text from
    // both pages, as one undo step that gives the document back exactly;
    // a copy of it holds the text of both pages.
    void selectionCrossesPageEdges_data()
    {
        QTest::addColumn<bool>("fromPageBefore");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("then");
        const int right = WSubdocument::KeyRight;
        const int left = WSubdocument::KeyLeft;
        const int down = WSubdocument::KeyDown;
        QTest::newRow("Shift+Right onto the next page, Backspace") << true << right << 5 << "backspace";
        QTest::newRow("Shift+Left onto the page before, Backspace") << false << left << 5 << "backspace";
        QTest::newRow("Shift+Down onto the next page, Delete") << true << down << 1 << "delete";
        QTest::newRow("Shift+Right far into the next page, Backspace") << true << right << 12 << "backspace";
        QTest::newRow("Shift+Left between two later pages, Backspace") << false << left << 5 << "later";
        QTest::newRow("typing over a highlight on two pages") << true << right << 5 << "type";
        QTest::newRow("copying a highlight on two pages") << false << left << 9 << "copy";
        QTest::newRow("a colour for a highlight on two pages") << true << right << 5 << "format";
    }
    void selectionCrossesPageEdges()
    {
        QFETCH(bool, fromPageBefore);
        QFETCH(int, move);
        QFETCH(int, presses);
        QFETCH(QString, then);
        setText(120, 6);
        int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        if (then == QLatin1String("later")) {
            // An edge between two pages neither of which is the first.
            then = QStringLiteral("backspace");
            const QList<QList<Word>> perPage = shownPerPage();
            for (page = 2; page < perPage.size() && perPage.at(page).first().second != 0; ++page) {
            }
            QVERIFY2(page < perPage.size(), "no later page starts with a paragraph");
        }
        const int p = shownPerPage().at(page).first().first;
        const WCursorPosition anchor(master(), fromPageBefore ? p - 1 : p,
                                     fromPageBefore ? master()->paragraphLength(p - 1) - 2 : 2);
        master()->placeCursor(anchor.paraIndex(), anchor.cursorParaIndex());
        settle();
        QCOMPARE(maker()->cursorPage(), fromPageBefore ? page - 1 : page);
        m_services->shift = true;
        for (int i = 0; i < presses; ++i)
            key(move);
        m_services->shift = false;
        QCOMPARE(maker()->cursorPage(), fromPageBefore ? page : page - 1);

        // The highlight runs from the anchor to the cursor, over the edge.
        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        const WDocumentRange highlight = master()->synchroniser()->documentRange().normalised();
        QVERIFY(highlight.isValid());
        const WCursorPosition from = highlight.start();
        const WCursorPosition to = highlight.end();
        QCOMPARE(Word(fromPageBefore ? from.paraIndex() : to.paraIndex(),
                      fromPageBefore ? from.cursorParaIndex() : to.cursorParaIndex()),
                 Word(anchor.paraIndex(), anchor.cursorParaIndex()));
        QCOMPARE(Word(fromPageBefore ? to.paraIndex() : from.paraIndex(),
                      fromPageBefore ? to.cursorParaIndex() : from.cursorParaIndex()),
                 Word(cursor.paraIndex(), cursor.cursorParaIndex()));
        QVERIFY(from.paraIndex() == p - 1 && to.paraIndex() == p);
        // Every page shows its part of it: the last word of the page
        // before, the first of the page.
        const auto highlightedRun = [this, page](int shown) -> WText* {
            WSubdocument* body = maker()->pageBody(shown);
            const Word word = shown == page ? shownPerPage().at(shown).first() : shownPerPage().at(shown).last();
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            return shown == page ? picword->listTexts().value(0) : picword->listTexts().value(picword->listTexts().size() - 1);
        };
        for (int shown : {page - 1, page}) {
            WText* run = highlightedRun(shown);
            QVERIFY(run);
            QVERIFY2(maker()->pageBody(shown)->isTextInHighlight(run), qPrintable(QStringLiteral("page %1").arg(shown + 1)));
        }

        QStringList paragraphs;
        for (const WParagraph* paragraph : master()->listParagraphs())
            paragraphs << paragraph->getAllText();
        const QString cut = paragraphs.at(p - 1).mid(from.cursorParaIndex()) + paragraphs.at(p).left(to.cursorParaIndex());
        const QString typed = then == QLatin1String("type") ? QStringLiteral("x") : QString();
        paragraphs[p - 1] = paragraphs.at(p - 1).left(from.cursorParaIndex()) + typed
                            + paragraphs.takeAt(p).mid(to.cursorParaIndex());
        for (QString& paragraph : paragraphs)
            paragraph = paragraph.trimmed();

        if (then == QLatin1String("copy")) {
            WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
            QVERIFY(region->copy());
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data);
            static const QRegularExpression space(QStringLiteral("\\s"));
            QCOMPARE(data->text().remove(space), QString(cut).remove(space));
            return;
        }
        const QString xml = documentXml();
        const QString text = this->text();
        const int steps = m_services->stack.index();
        if (then == QLatin1String("format")) {
            // A colour: the words stay where they are.
            WSubdocument::FontChange change;
            change.colour = QColor(200, 0, 0);
            QVERIFY(highlightedRun(page)->getFormatting().colour != change.colour);
            WCursorKeeper::current()->cursorSubdocument()->changeFormatting(change);
            settle();
            QCOMPARE(m_services->stack.index(), steps + 1);
            for (int shown : {page - 1, page})
                QVERIFY2(highlightedRun(shown)->getFormatting().colour == change.colour,
                         qPrintable(QStringLiteral("page %1").arg(shown + 1)));
            QCOMPARE(this->text(), text);
            m_services->stack.undo();
            settle();
            QCOMPARE(documentXml(), xml);
            return;
        }
        if (then == QLatin1String("type"))
            press(typed);
        else
            key(then == QLatin1String("delete") ? WSubdocument::KeyDelete : WSubdocument::KeyBackspace);
        QCOMPARE(this->text(), paragraphs.join(QLatin1Char('|')));
        QCOMPARE(m_services->stack.index(), steps + 1);
        const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()),
                 Word(from.paraIndex(), from.cursorParaIndex() + int(typed.size())));
        QCOMPARE(maker()->cursorPage(), maker()->pageShowing(at.paraIndex(), at.cursorParaIndex()));
        checkFlow();
        checkOwnWordsOnly();

        m_services->stack.undo();
        settle();
        QCOMPARE(this->text(), text);
        QCOMPARE(documentXml(), xml);
        checkFlow();
    }

    // A mouse drag from a word of one page onto the next page (or back)
    // is one highlight from where the button went down to the pointer: the
    // page where it began hands it to the page under the pointer, as a
    // selection made with the keys is handed on. Both pages paint their
    // part, the cursor ends on the page under the pointer, and the
    // highlight is copied whole.
    void mouseDragCrossesPageEdges_data()
    {
        QTest::addColumn<bool>("forwards");
        QTest::newRow("down onto the next page") << true;
        QTest::newRow("up onto the page before") << false;
    }
    void mouseDragCrossesPageEdges()
    {
        QFETCH(bool, forwards);
        // Shown, so that the pages are laid out on the screen as a person
        // sees them.
        m_environment->resize(1000, 3000);
        m_environment->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
        setText(120, 6);
        const int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        const Word before = shownPerPage().at(page - 1).last();
        const Word after = shownPerPage().at(page).first();
        QCOMPARE(after.first, before.first + 1);
        // The middle of a word's text on a page, in the widget's coordinates.
        const auto middleOf = [this](int onPage, const Word& word) {
            WSubdocument* body = maker()->pageBody(onPage);
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            const WText* run = picword->listTexts().value(0);
            return run ? run->widgetMatrix().map(QPoint(run->width() / 2, run->height() / 2)) : QPoint(-1, -1);
        };
        QPoint from = middleOf(page - 1, before);
        QPoint to = middleOf(page, after);
        if (!forwards)
            std::swap(from, to);
        WDrawableWidget* widget = m_environment->documentWidget();
        QVERIFY(widget);
        const auto mouse = [widget](QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                                    Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const WCursorPosition pressed = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(maker()->cursorPage(), forwards ? page - 1 : page);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        settle();

        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(maker()->cursorPage(), forwards ? page : page - 1);
        QCOMPARE(cursor.paraIndex(), forwards ? after.first : before.first);
        const WDocumentRange highlight = master()->synchroniser()->documentRange().normalised();
        QVERIFY(highlight.isValid());
        const WCursorPosition anchor = forwards ? highlight.start() : highlight.end();
        const WCursorPosition far = forwards ? highlight.end() : highlight.start();
        QCOMPARE(Word(anchor.paraIndex(), anchor.cursorParaIndex()), Word(pressed.paraIndex(), pressed.cursorParaIndex()));
        QCOMPARE(Word(far.paraIndex(), far.cursorParaIndex()), Word(cursor.paraIndex(), cursor.cursorParaIndex()));
        QCOMPARE(highlight.start().paraIndex(), before.first);
        QCOMPARE(highlight.end().paraIndex(), after.first);
        // Each page paints its part: the last word of the page before, the
        // first of the page.
        for (int shown : {page - 1, page}) {
            WSubdocument* body = maker()->pageBody(shown);
            const Word word = shown == page ? after : before;
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            QVERIFY(!picword->listTexts().isEmpty());
            QVERIFY2(body->isTextInHighlight(picword->listTexts().first()),
                     qPrintable(QStringLiteral("page %1").arg(shown + 1)));
        }
        // Copied, it is the text from the anchor over the edge to the cursor.
        QStringList paragraphs;
        for (const WParagraph* paragraph : master()->listParagraphs())
            paragraphs << paragraph->getAllText();
        const QString expected = paragraphs.at(before.first).mid(highlight.start().cursorParaIndex())
                                 + paragraphs.at(after.first).left(highlight.end().cursorParaIndex());
        QVERIFY(WCursorKeeper::current()->cursorSubdocument()->copy());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        static const QRegularExpression space(QStringLiteral("\\s"));
        QCOMPARE(data->text().remove(space), QString(expected).remove(space));
        QVERIFY(!expected.trimmed().isEmpty());
    }

    // A click on a later page puts the cursor at the word shown under it,
    // on that page; a click under the page's text, at its last line.
    void clicksFindTheWordsOfTheirPage()
    {
        setText(120, 6);
        QVERIFY(pages() >= 3);
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 1; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            for (const Word& word : {perPage.at(page).first(), perPage.at(page).at(perPage.at(page).size() / 2),
                                     perPage.at(page).last()}) {
                const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
                QVERIFY(!picword->listTexts().isEmpty());
                const WText* run = picword->listTexts().first();
                const QPoint middle = run->relativeMatrix(body).map(QPoint(run->width() / 2, run->height() / 2));
                QVERIFY(body->clicked(middle, Qt::LeftButton, {}));
                const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
                QCOMPARE(maker()->cursorPage(), page);
                QCOMPARE(Word(at.paraIndex(), at.picwordIndex()), word);
            }
            const QPoint below(body->width() / 2, body->height() - 2);
            QVERIFY(body->clicked(below, Qt::LeftButton, {}));
            QCOMPARE(maker()->cursorPage(), page);
            QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), perPage.at(page).last().first);
        }
    }

    // A Return, a Backspace joining paragraphs and a range deletion move
    // the words they leave whole into the paragraph they make: in the first
    // page's body and in the body of the page that shows them, the picwords
    // of those words are the ones that showed them before, not made again
    // (making them again for a long paragraph cost more than the rest of
    // the edit). The words all take their new place. The first page's body
    // holds no words of a later page's paragraphs (but the cursor's): it
    // makes none for the paragraph the edit makes there.
    void editsMoveTheWordsTheyKeep_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return on page 1") << 0 << "return";
        QTest::newRow("Return on a later page") << 2 << "return";
        QTest::newRow("joining paragraphs on a later page") << 2 << "join";
        QTest::newRow("a range over two pages") << 1 << "range";
    }
    void editsMoveTheWordsTheyKeep()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        // The paragraph whose words move, and where the edit's cursor goes.
        const int moving = edit == QLatin1String("range") ? perPage.at(page + 2).first().first : p;
        // Each body's picwords of the moving paragraph, by their text (every
        // word's text is its own: "p3w7 ").
        const auto picwordsOf = [&](WSubdocument* body, int paragraph) {
            QHash<QString, QPointer<WPicword>> out;
            if (body && paragraph < body->listParagraphs().size())
                for (const QPointer<WPicword>& w : body->listParagraphs().at(paragraph)->listPicwords())
                    if (w)
                        out.insert(w->getAllText(), w);
            return out;
        };
        WSubdocument* showing = maker()->pageBody(edit == QLatin1String("range") ? page + 2 : page);
        // Looked at only where the first page's body shows them (a look
        // would make them).
        const bool masterShows = page == 0 && edit != QLatin1String("range");
        const QHash<QString, QPointer<WPicword>> inMaster = masterShows ? picwordsOf(master(), moving)
                                                                        : QHash<QString, QPointer<WPicword>>();
        const QHash<QString, QPointer<WPicword>> onPage = picwordsOf(showing, moving);
        int made = 0;
        if (edit == QLatin1String("range")) {
            master()->placeCursor(moving, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 12),
                                                         WCursorPosition(master(), moving, 5)));
            press(QStringLiteral("<"));
            made = p;
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(p, 0);
            settle();
            press(QStringLiteral("<"));
            made = p - 1;
        } else {
            master()->placeCursor(p, master()->paragraphLength(p) / 2);
            settle();
            press(QStringLiteral("^"));
            made = p + 1;
        }
        checkFlow();
        checkWordsKnowTheirPlace();
        // Every word of the paragraph made that showed before in that body
        // is shown by the same picword; most of the paragraph's words are.
        const auto checkKept = [&](WSubdocument* body, const QHash<QString, QPointer<WPicword>>& before,
                                   const char* which) {
            int kept = 0;
            int words = 0;
            for (const QPointer<WPicword>& w : body->listParagraphs().at(made)->listPicwords()) {
                if (!w || !before.contains(w->getAllText()))
                    continue;
                ++words;
                kept += before.value(w->getAllText()) == w ? 1 : 0;
            }
            QVERIFY2(words >= 3 && kept == words, qPrintable(QStringLiteral("%1: %2 of %3 words moved")
                                                                 .arg(QLatin1String(which)).arg(kept).arg(words)));
        };
        if (masterShows) {
            checkKept(master(), inMaster, "first page's body");
        } else {
            checkOwnWordsOnly(true);
        }
        if (showing != master() && edit != QLatin1String("range"))
            checkKept(showing, onPage, "the page's body");
        m_services->stack.undo();
        settle();
        checkFlow();
        checkWordsKnowTheirPlace();
    }

    // Words pasted into a paragraph that runs over two pages go into it
    // where it is: the bodies of both pages keep the picwords of its other
    // words, the second page's body leaves the words pasted on the first
    // unmade (the first page shows them), every word leads to its place,
    // and undo and redo give back exactly the document each step left.
    void aPasteIntoAParagraphOverTwoPagesKeepsItsWords_data()
    {
        QTest::addColumn<bool>("onSecondPage");
        QTest::newRow("on the first page that shows it") << false;
        QTest::newRow("on the second page that shows it") << true;
    }
    void aPasteIntoAParagraphOverTwoPagesKeepsItsWords()
    {
        QFETCH(bool, onSecondPage);
        setText(8, 200);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QList<QList<Word>> perPage = shownPerPage();
        int page = -1;
        for (int i = 1; i + 1 < perPage.size() && page < 0; ++i)
            if (!perPage.at(i).isEmpty() && !perPage.at(i + 1).isEmpty()
                && perPage.at(i).last().first == perPage.at(i + 1).first().first)
                page = i;
        QVERIFY(page > 0);
        const int p = perPage.at(page).last().first;
        const int shownOn = onSecondPage ? page + 1 : page;
        const QList<Word>& shown = perPage.at(shownOn);
        QVERIFY(shown.size() > 6);
        const Word target = onSecondPage ? shown.at(2) : shown.at(shown.size() - 3);
        QCOMPARE(target.first, p);
        WSubdocument* bodies[2] = {maker()->pageBody(page), maker()->pageBody(page + 1)};
        // Each body's picwords of the paragraph, by their text (every
        // word's text is its own: "p3w7 ").
        const auto picwordsOf = [p](WSubdocument* body) {
            QHash<QString, QPointer<WPicword>> out;
            for (const QPointer<WPicword>& w : body->listParagraphs().at(p)->listPicwords())
                if (w)
                    out.insert(w->getAllText(), w);
            return out;
        };
        QHash<QString, QPointer<WPicword>> was[2] = {picwordsOf(bodies[0]), picwordsOf(bodies[1])};
        const int unmade[2] = {unmadeIn(was[0]), unmadeIn(was[1])};
        int character = 0;
        const QList<QPointer<WPicword>>& words = maker()->pageBody(shownOn)->listParagraphs().at(p)->listPicwords();
        for (int i = 0; i < target.second; ++i)
            character += WCursorPosition::picwordLength(words.at(i));
        QMimeData clip;
        QVERIFY(master()->copyRange(WDocumentRange(WCursorPosition(master(), 0, 0), WCursorPosition(master(), 0, 30)),
                                    clip));
        const QString before = documentXml();
        master()->placeCursor(p, character);
        settle();
        QCOMPARE(maker()->cursorPage(), shownOn);
        QVERIFY(WCursorKeeper::current()->cursorSubdocument()->paste(&clip));
        settle();
        const QString after = documentXml();
        QVERIFY(after != before);
        const QStringList pasted = clip.text().split(QLatin1Char(' '));
        // The later pages that take the paragraph up from its middle,
        // the cursor's aside, hold the words before their start unmade,
        // the pasted ones among them: the page before shows them.
        int pastedBefore = 0;
        const QList<QList<Word>> nowShown = shownPerPage();
        for (int b = page + 1; b < nowShown.size(); ++b) {
            if (b == maker()->cursorPage() || nowShown.at(b).isEmpty() || nowShown.at(b).first().first != p)
                continue;
            const QList<QPointer<WPicword>>& held = maker()->pageBody(b)->listParagraphs().at(p)->listPicwords();
            int made = 0;
            for (int k = 1; k < nowShown.at(b).first().second && k < held.size(); ++k) {
                made += held.at(k) && !held.at(k)->unmade() ? 1 : 0;
                pastedBefore += held.at(k) && pasted.contains(held.at(k)->getAllText().trimmed()) ? 1 : 0;
            }
            QVERIFY2(made == 0, qPrintable(QStringLiteral("page %1: %2 words made before its start").arg(b + 1).arg(made)));
        }
        QVERIFY(onSecondPage || pastedBefore > 0);
        checkFlow();
        checkWordsKnowTheirPlace();
        // The words shown before, less those the clip brings again.
        for (int b = 0; b < 2; ++b) {
            int kept = 0;
            int others = 0;
            for (const QPointer<WPicword>& w : bodies[b]->listParagraphs().at(p)->listPicwords()) {
                if (!w || !was[b].contains(w->getAllText()) || pasted.contains(w->getAllText().trimmed()))
                    continue;
                ++others;
                kept += was[b].value(w->getAllText()) == w ? 1 : 0;
            }
            QVERIFY2(others + unmade[b] >= 150 && kept == others,
                     qPrintable(QStringLiteral("page %1: %2 of %3 words kept").arg(page + b + 1).arg(kept).arg(others)));
        }
        checkUndoAndRedo(before, after);
    }

    // An edit on the first page that pushes the end of its last paragraph
    // onto the second (a paste, a Return): the second page's body makes the
    // words it shows of that paragraph, not the ones before them (its first
    // aside); no page shows a word unmade, each breaks where the same text
    // laid out anew breaks, the cursor taken to the second page's start
    // edits the words before it there, and undo and redo give back exactly
    // the document each step left.
    void aPushedParagraphIsMadeOnlyWhereItsPageShowsIt_data()
    {
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("words");
        // Whether the second page starts in an earlier paragraph after it.
        QTest::addColumn<bool>("takenUp");
        QTest::newRow("a paste of 30 words, short paragraphs") << 30 << 40 << true;
        // The second page shows more of the paragraph it showed.
        QTest::newRow("a paste of 60 words, long paragraphs") << 60 << 150 << false;
        QTest::newRow("a Return, short paragraphs") << 0 << 40 << false;
    }
    void aPushedParagraphIsMadeOnlyWhereItsPageShowsIt()
    {
        QFETCH(int, pasted);
        QFETCH(int, words);
        QFETCH(bool, takenUp);
        setText(6000 / words, words);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        WSubdocument* second = maker()->pageBody(1);
        int wasStart = -1;
        int wasWord = -1;
        QVERIFY(second->shownPageStart(wasStart, wasWord));
        const QString before = documentXml();
        master()->placeCursor(0, 20);
        settle();
        QCOMPARE(maker()->cursorPage(), 0);
        if (pasted > 0) {
            QMimeData clip;
            // The first words of the second paragraph, as many as asked.
            int end = 0;
            const QList<QPointer<WPicword>>& from = master()->listParagraphs().at(1)->listPicwords();
            for (int i = 0; i < qMin(pasted, int(from.size())); ++i)
                end += WCursorPosition::picwordLength(from.at(i));
            QVERIFY(master()->copyRange(
                WDocumentRange(WCursorPosition(master(), 1, 0), WCursorPosition(master(), 1, end)), clip));
            QVERIFY(WCursorKeeper::current()->cursorSubdocument()->paste(&clip));
        } else {
            press(QStringLiteral("^"));
        }
        settle();
        const QString after = documentXml();
        QVERIFY(after != before);
        checkFlow();
        checkWordsKnowTheirPlace();
        int start = -1;
        int word = -1;
        QVERIFY(second->shownPageStart(start, word));
        const QList<QPointer<WPicword>>& held = second->listParagraphs().at(start)->listPicwords();
        int unmade = 0;
        for (int k = 0; k < held.size(); ++k) {
            QVERIFY(held.at(k));
            // Its first word and every word from the page's start on are made.
            QVERIFY2(!held.at(k)->unmade() || (k > 0 && k < word),
                     qPrintable(QStringLiteral("word %1 of %2, shown from %3").arg(k).arg(held.size()).arg(word)));
            unmade += held.at(k)->unmade() ? 1 : 0;
        }
        // Taken up from the middle of a paragraph it did not hold: the words
        // the first page shows are left unmade.
        if (start < wasStart && word > 1)
            QCOMPARE(unmade, word - 1);
        if (takenUp)
            QVERIFY2(start < wasStart && word > 1, qPrintable(QStringLiteral("page 2 started at %1.%2, now at %3.%4")
                                                                  .arg(wasStart).arg(wasWord).arg(start).arg(word)));
        checkUndoAndRedo(before, after);
        if (QTest::currentTestFailed())
            return;

        // The cursor at the second page's start: a Backspace there takes
        // the space before its first word, which the first page shows.
        QVERIFY(second->shownPageStart(start, word));
        int character = 0;
        for (int i = 0; i < word; ++i)
            character += WCursorPosition::picwordLength(master()->listParagraphs().at(start)->listPicwords().at(i));
        master()->placeCursor(start, character);
        settle();
        const QString beforeBackspace = documentXml();
        press(QStringLiteral("<"));
        const QString afterBackspace = documentXml();
        QVERIFY(afterBackspace != beforeBackspace);
        checkFlow();
        checkWordsKnowTheirPlace();
        checkUndoAndRedo(beforeBackspace, afterBackspace);
        if (QTest::currentTestFailed())
            return;

        // Each page breaks where the same text, opened anew, breaks.
        const QList<QPair<int, int>> broke = breaks();
        QCOMPARE(saveAndReopen(QStringLiteral("pushed.qpg")), QString());
        settle();
        QCOMPARE(breaks(), broke);
        checkFlow();
    }

    // A Return in a paragraph that runs over two pages, early or late in
    // it, typed on either page: in both pages' bodies every word keeps the
    // picword that showed it, the longer half stays in the paragraph that
    // showed it (the fewer words are the ones moved to another paragraph),
    // the first half keeps the paragraph's layout, every word leads to its
    // place, and undo and redo give back exactly the document each step
    // left.
    void aReturnInAParagraphOverTwoPagesMovesTheFewerWords_data()
    {
        QTest::addColumn<bool>("onSecondPage");
        QTest::addColumn<bool>("early");
        QTest::newRow("early, on the first page that shows it") << false << true;
        QTest::newRow("late, on the first page that shows it") << false << false;
        QTest::newRow("early, on the second page that shows it") << true << true;
        QTest::newRow("late, on the second page that shows it") << true << false;
    }
    void aReturnInAParagraphOverTwoPagesMovesTheFewerWords()
    {
        QFETCH(bool, onSecondPage);
        QFETCH(bool, early);
        setText(8, 60);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        // A paragraph that starts on one page and ends on the next.
        const QList<QList<Word>> perPage = shownPerPage();
        int page = -1;
        for (int i = 0; i + 1 < perPage.size() && page < 0; ++i)
            if (!perPage.at(i).isEmpty() && !perPage.at(i + 1).isEmpty()
                && perPage.at(i).last().first == perPage.at(i + 1).first().first
                && perPage.at(i).contains(Word(perPage.at(i).last().first, 0))
                && (i + 2 == perPage.size() || perPage.at(i + 2).isEmpty()
                    || perPage.at(i + 2).first().first != perPage.at(i).last().first))
                page = i;
        QVERIFY(page >= 0);
        const int p = perPage.at(page).last().first;
        const int shownOn = onSecondPage ? page + 1 : page;
        QList<Word> shown;
        for (const Word& w : perPage.at(shownOn))
            if (w.first == p)
                shown.append(w);
        QVERIFY(shown.size() > 6);
        // Early: its third word on the page; late: its third word from the
        // end there. The first page shows its start, the second its end.
        const Word target = early ? shown.at(2) : shown.at(shown.size() - 3);
        WSubdocument* bodies[2] = {maker()->pageBody(page), maker()->pageBody(page + 1)};
        WParagraph* was[2] = {bodies[0]->listParagraphs().at(p), bodies[1]->listParagraphs().at(p)};
        const int words = int(was[0]->listPicwords().size());
        QCOMPARE(int(was[1]->listPicwords().size()), words);
        // Which half is the shorter one, in the paragraph as a whole.
        const bool firstHalfShorter = target.second * 2 < words;
        for (WParagraph* paragraph : was) {
            paragraph->setAlign(nsParagraph::AlignCentre);
            paragraph->setIndent(2);
        }
        // Each body's picwords of the paragraph, by their text (every
        // word's text is its own: "p3w7 ").
        QHash<QString, QPointer<WPicword>> picwords[2];
        for (int b = 0; b < 2; ++b)
            for (const QPointer<WPicword>& w : was[b]->listPicwords())
                if (w)
                    picwords[b].insert(w->getAllText(), w);
        const int unmade[2] = {unmadeIn(picwords[0]), unmadeIn(picwords[1])};
        int character = 0;
        for (int i = 0; i < target.second; ++i)
            character += WCursorPosition::picwordLength(was[0]->listPicwords().at(i));
        const QString before = documentXml();
        master()->placeCursor(p, character);
        settle();
        QCOMPARE(maker()->cursorPage(), shownOn);
        WSubdocument* editing = WCursorKeeper::current()->cursorSubdocument();
        press(QStringLiteral("^"));
        const QString after = documentXml();
        QVERIFY(after != before);
        checkFlow();
        checkWordsKnowTheirPlace();
        for (int b = 0; b < 2; ++b) {
            const QList<WParagraph*> paragraphs = bodies[b]->listParagraphs();
            const QString which = QStringLiteral("page %1").arg(page + b + 1);
            QVERIFY2(paragraphs.at(firstHalfShorter ? p + 1 : p) == was[b], qPrintable(which));
            int kept = 0;
            int others = 0;
            for (int half = p; half <= p + 1; ++half)
                for (const QPointer<WPicword>& w : paragraphs.at(half)->listPicwords()) {
                    if (!w || !picwords[b].contains(w->getAllText()))
                        continue;
                    ++others;
                    kept += picwords[b].value(w->getAllText()) == w ? 1 : 0;
                }
            QVERIFY2(others + unmade[b] >= words - 2 && kept == others,
                     qPrintable(QStringLiteral("%1: %2 of %3 words kept").arg(which).arg(kept).arg(others)));
            // (A body whose page no longer shows the first half holds no
            // paragraph of its own there.)
            if (!paragraphs.at(p)->listPicwords().isEmpty()) {
                QCOMPARE(int(paragraphs.at(p)->align()), int(nsParagraph::AlignCentre));
                QCOMPARE(paragraphs.at(p)->indent(), 2);
            }
            if (bodies[b] == editing) {
                QCOMPARE(int(paragraphs.at(p + 1)->align()), int(nsParagraph::AlignCentre));
                QCOMPARE(paragraphs.at(p + 1)->indent(), 2);
            }
        }
        checkUndoAndRedo(before, after);
    }

    // Returns and joins in paragraphs of several sentences, a range over
    // two of them and a paste of sentences into one: each region keys
    // again only the sentences from the one split, joined or pasted into
    // (those before it are the words they were, those after a paste the
    // words they were, sentences on), so every body that shows the
    // paragraphs shows their words in order, each picword leads to its
    // word, the words of the earlier sentences keep their picwords, and
    // undo and redo give back exactly the document each step left.
    void editsInParagraphsOfSentences_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        // The sentences at the ends of the paragraphs edited that neither
        // the edit nor its undo or redo change (1: the first paragraph's
        // first, 2: the last one's last): they stay the document's own nodes.
        QTest::addColumn<int>("ends");
        // Sentences in a paragraph: of forty, the paragraphs run over pages.
        QTest::addColumn<int>("sentences");
        QTest::newRow("Return in a later sentence, page 1") << 0 << "return" << 1 << 5;
        QTest::newRow("Return in a later sentence, later page") << 2 << "return" << 1 << 5;
        QTest::newRow("Return at a sentence's start, later page") << 2 << "return at start" << 1 << 5;
        QTest::newRow("Return in a paragraph's first sentence, later page") << 2 << "return in the first" << 2 << 5;
        QTest::newRow("Return in a paragraph's middle sentence, later page") << 2 << "return in the middle" << 3 << 5;
        QTest::newRow("Return at a paragraph's start, later page") << 2 << "return at the start" << 2 << 5;
        QTest::newRow("Return in a paragraph's last sentence, later page") << 2 << "return in the last" << 1 << 5;
        QTest::newRow("Return at a paragraph's end, later page") << 2 << "return at the end" << 1 << 5;
        QTest::newRow("join, page 1") << 0 << "join" << 3 << 5;
        QTest::newRow("join, later page (across the page's start)") << 2 << "join" << 3 << 5;
        QTest::newRow("range from a paragraph's first sentence into the next") << 1 << "range" << 0 << 5;
        QTest::newRow("paste of sentences into a word, page 1") << 0 << "paste" << 3 << 5;
        QTest::newRow("paste of sentences into a word, later page") << 2 << "paste" << 3 << 5;
        QTest::newRow("paste of whole sentences after a word, later page") << 2 << "paste to an end" << 3 << 5;
        QTest::newRow("Return in a paragraph over pages, on its next page") << 1 << "return deep" << 3 << 40;
        QTest::newRow("Return early in a paragraph over pages") << 1 << "return in the middle" << 3 << 40;
        QTest::newRow("join of a paragraph over pages onto the one before") << 1 << "join" << 3 << 40;
        QTest::newRow("range from a paragraph over pages into the second after it") << 1 << "range deep" << 3 << 40;
    }
    void editsInParagraphsOfSentences()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        QFETCH(int, ends);
        QFETCH(int, sentences);
        // Paragraphs of five sentences of six words each: "p3s2w4".
        WCml document;
        for (int p = 0; p < (sentences > 5 ? 6 : 24); ++p) {
            WCmlCP paragraph;
            for (int t = 0; t < sentences; ++t) {
                WCmlCS sentence;
                for (int w = 0; w < 6; ++w) {
                    auto* map = new WCmlCMap;
                    map->setText(QStringLiteral("p%1s%2w%3%4").arg(p).arg(t).arg(w).arg(w == 5 ? "." : ""));
                    sentence.elements().append(map);
                }
                paragraph.sentences().append(sentence);
            }
            document.body().elements().append(new WCmlCP(paragraph));
        }
        master()->cmlStore()->setCml(document);
        master()->syncWithStore();
        settle();
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QList<QList<Word>> perPage = shownPerPage();
        // (Paragraphs over pages start on some pages only: the first page
        // from `page` on where one does.)
        int p = firstParagraphStartingOn(perPage, page);
        while (p <= 0 && page + 1 < perPage.size())
            p = firstParagraphStartingOn(perPage, ++page);
        QVERIFY(p > 0);
        if (sentences > 5)
            QVERIFY(maker()->pageShowing(p, 0) != maker()->pageShowing(p, master()->paragraphLength(p)));
        const auto textsOf = [](const WParagraph* paragraph) {
            QStringList out;
            for (const QPointer<WPicword>& w : paragraph->listPicwords())
                out << (w ? w->getAllText().trimmed() : QString());
            return out;
        };
        const auto cmlTexts = [this](int paragraph) {
            QStringList out;
            const auto* cp = dynamic_cast<const WCmlCP*>(master()->cmlStore()->cml().body().elements().at(paragraph));
            for (int t = 0; cp && t < cp->sentences().size(); ++t)
                for (const WCmlContentElement* e : cp->sentences().at(t).elements())
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(e))
                        out << map->text();
            return out;
        };
        // The paragraph split, or the one joined into, in the body of the
        // page that shows it: the picwords of its first two sentences (where
        // the edit keeps them there).
        const int kept = edit == QLatin1String("join") ? p - 1 : p;
        QHash<WSubdocument*, QList<QPointer<WPicword>>> before;
        WSubdocument* showing = maker()->pageBody(edit == QLatin1String("join") && page > 0 ? page - 1 : page);
        const bool keepsTwoSentences = edit != QLatin1String("return in the first") && edit != QLatin1String("return at the start");
        if (keepsTwoSentences && showing->listParagraphs().at(kept)->listPicwords().size() == 30)
            before.insert(showing, showing->listParagraphs().at(kept)->listPicwords().mid(0, 12));
        const QString was = documentXml();
        if (edit == QLatin1String("join")) {
            master()->placeCursor(p, 0);
            settle();
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("range")) {
            master()->placeCursor(p + 1, 20);
            settle();
            master()->setHighlightedRange(
                WDocumentRange(WCursorPosition(master(), p, 3), WCursorPosition(master(), p + 1, 20)));
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("range deep")) {
            // From inside the eleventh sentence's third word to inside the
            // sixth's of the paragraph two on: the one between goes whole.
            const auto characterAt = [this](int paragraph, int word) {
                int character = 0;
                const QList<QPointer<WPicword>>& words = master()->listParagraphs().at(paragraph)->listPicwords();
                for (int i = 0; i < word && i < words.size(); ++i)
                    character += WCursorPosition::picwordLength(words.at(i));
                return character + 2;
            };
            QVERIFY(p + 2 < master()->listParagraphs().size());
            const int from = characterAt(p, 62);
            const int to = characterAt(p + 2, 32);
            master()->placeCursor(p + 2, to);
            settle();
            master()->setHighlightedRange(
                WDocumentRange(WCursorPosition(master(), p, from), WCursorPosition(master(), p + 2, to)));
            press(QStringLiteral("<"));
            QCOMPARE(master()->cmlStore()->cml().body().elements().size(), 4);
        } else if (edit.startsWith(QLatin1String("paste"))) {
            // The next paragraph's words from its second sentence's third
            // to its fourth's fourth, into the third sentence's third word:
            // the rest of that sentence goes on the clip's last sentence and
            // the sentences after it move on by two. To an end: the words up
            // to its fourth sentence's last, after that third word; the rest
            // is a sentence of its own and those after move on by three.
            const bool toAnEnd = edit == QLatin1String("paste to an end");
            const auto characterAt = [this](int paragraph, int word) {
                int character = 0;
                const QList<QPointer<WPicword>>& words = master()->listParagraphs().at(paragraph)->listPicwords();
                for (int i = 0; i < word; ++i)
                    character += WCursorPosition::picwordLength(words.at(i));
                return character;
            };
            QMimeData clip;
            QVERIFY(master()->copyRange(WDocumentRange(WCursorPosition(master(), p + 1, characterAt(p + 1, 8)),
                                                       WCursorPosition(master(), p + 1,
                                                                       characterAt(p + 1, toAnEnd ? 24 : 22) - 1)),
                                        clip));
            master()->placeCursor(p, toAnEnd ? characterAt(p, 15) - 1 : characterAt(p, 14) + 2);
            settle();
            QVERIFY(WCursorKeeper::current()->cursorSubdocument()->paste(&clip));
            settle();
            const auto* cp = dynamic_cast<const WCmlCP*>(master()->cmlStore()->cml().body().elements().at(p));
            QVERIFY(cp);
            QCOMPARE(cp->sentences().size(), toAnEnd ? 8 : 7);
        } else {
            // Into the fourth sentence's third word, or at its start; into
            // the third word of the first, the middle or the last sentence;
            // at the paragraph's start or end.
            const QHash<QString, int> wordsBefore{{QStringLiteral("return"), 20},
                                                  {QStringLiteral("return at start"), 18},
                                                  {QStringLiteral("return in the first"), 2},
                                                  {QStringLiteral("return in the middle"), 14},
                                                  {QStringLiteral("return in the last"), 26},
                                                  {QStringLiteral("return at the start"), 0},
                                                  {QStringLiteral("return at the end"), 30},
                                                  {QStringLiteral("return deep"), 200}};
            const bool insideAWord = edit == QLatin1String("return") || edit == QLatin1String("return deep")
                || edit.startsWith(QLatin1String("return in"));
            int character = 0;
            const QList<QPointer<WPicword>>& words = master()->listParagraphs().at(p)->listPicwords();
            QVERIFY(wordsBefore.contains(edit));
            for (int i = 0; i < wordsBefore.value(edit) && i < words.size(); ++i)
                character += WCursorPosition::picwordLength(words.at(i));
            master()->placeCursor(p, qMin(character + (insideAWord ? 2 : 0), master()->paragraphLength(p)));
            settle();
            press(QStringLiteral("^"));
        }
        const QString after = documentXml();
        QVERIFY(after != was);
        checkFlow();
        checkWordsKnowTheirPlace();
        const auto checkShown = [&] {
            const int count = int(master()->cmlStore()->cml().body().elements().size());
            for (int b = 0; b < pages(); ++b) {
                const QList<WParagraph*> paragraphs = maker()->pageBody(b)->listParagraphs();
                for (int q = qMax(0, p - 1); q <= p + 1 && q < count; ++q)
                    if (!paragraphs.at(q)->listPicwords().isEmpty())
                        QVERIFY2(textsOf(paragraphs.at(q)) == cmlTexts(q),
                                 qPrintable(QStringLiteral("page %1, paragraph %2: %3 for %4")
                                                .arg(b + 1).arg(q)
                                                .arg(textsOf(paragraphs.at(q)).join(QLatin1Char(' ')),
                                                     cmlTexts(q).join(QLatin1Char(' ')))));
            }
        };
        checkShown();
        if (!edit.startsWith(QLatin1String("range")))
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                const QList<QPointer<WPicword>>& now = it.key()->listParagraphs().at(kept)->listPicwords();
                QVERIFY(now.size() >= 12);
                QVERIFY(now.mid(0, 12) == it.value());
            }
        // The end sentences that nothing changed, by the paragraph they are
        // in before the edit or after it.
        const auto sentenceId = [this](int paragraph, bool last) {
            const WCmlBodyElementList& body = master()->cmlStore()->cml().body().elements();
            const auto* cp = paragraph < body.size() ? dynamic_cast<const WCmlCP*>(body.at(paragraph)) : nullptr;
            return cp && !cp->sentences().isEmpty() ? cp->sentences().pointerAt(last ? cp->sentences().size() - 1 : 0)->nodeUuid()
                                                    : QUuid();
        };
        const int lastBefore = edit == QLatin1String("join") ? p : edit == QLatin1String("range deep") ? p + 2 : kept;
        const int lastAfter = edit.startsWith(QLatin1String("return")) ? p + 1 : kept;
        const QUuid firstId = sentenceId(kept, false);
        const QUuid lastId = sentenceId(lastAfter, true);
        const auto endsKept = [&](int lastParagraph, const char* when) {
            if (ends & 1)
                QVERIFY2(sentenceId(kept, false) == firstId, when);
            if (ends & 2)
                QVERIFY2(sentenceId(lastParagraph, true) == lastId, when);
        };
        // Undone, redone, and again: each undo keeps what the redo puts back
        // as it takes it out.
        for (int round = 0; round < 2 && !QTest::currentTestFailed(); ++round) {
            m_services->stack.undo();
            settle();
            QCOMPARE(documentXml(), was);
            checkFlow();
            checkWordsKnowTheirPlace();
            checkShown();
            endsKept(lastBefore, "undone");
            m_services->stack.redo();
            settle();
            QCOMPARE(documentXml(), after);
            checkFlow();
            checkWordsKnowTheirPlace();
            checkShown();
            endsKept(lastAfter, "redone");
        }
    }

    // Deleting the text of whole pages takes those pages away: the page
    // after them keeps its body and its layout (the later pages are not all
    // laid out again with the text of the page two on), and the undo
    // brings the pages and their text back.
    void aDeletedRangeOfWholePagesTakesItsPagesAway()
    {
        setText(80, 12);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        // Pages whose text starts with a paragraph, one of them at least
        // two pages after another.
        const QList<QList<Word>> perPage = shownPerPage();
        int from = -1;
        int to = -1;
        for (int page = 1; page < perPage.size() && to < 0; ++page) {
            if (perPage.at(page).isEmpty() || perPage.at(page).first().second != 0)
                continue;
            if (from < 0)
                from = page;
            else if (page >= from + 2)
                to = page;
        }
        QVERIFY2(from > 0 && to > 0, "no pages starting with a paragraph");
        const int pagesBefore = pages();
        QPointer<WSubdocument> kept = maker()->pageBody(to);
        QPointer<WSubdocument> last = maker()->pageBody(pagesBefore - 1);
        // From the end of the paragraph before the first page to the end of
        // the last paragraph before the page kept.
        const int first = perPage.at(from).first().first - 1;
        const int end = perPage.at(to).first().first - 1;
        master()->placeCursor(end, master()->paragraphLength(end));
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), first, master()->paragraphLength(first)),
                                                     WCursorPosition(master(), end, master()->paragraphLength(end))));
        press(QStringLiteral("<"));
        const QString after = text();
        QCOMPARE(pages(), pagesBefore - (to - from));
        QVERIFY(kept && last);
        QCOMPARE(maker()->pageBody(from), kept.data());
        QCOMPARE(maker()->pageBody(pages() - 1), last.data());
        checkFlow();
        checkWordsKnowTheirPlace();
        m_services->stack.undo();
        settle();
        QCOMPARE(text(), before);
        QCOMPARE(pages(), pagesBefore);
        checkFlow();
        m_services->stack.redo();
        settle();
        QCOMPARE(text(), after);
        checkFlow();
    }

    // The random mix of every kind of edit (see WRandomEditor) on a
    // document of several pages, its keys going to the body of the page
    // that shows the cursor, the pages made and removed after each step:
    // every step undoes and redoes exactly, and the text still flows whole
    // over its pages at the end.
    void randomEditsUndoAndRedoExactlyOnPages_data()
    {
        QTest::addColumn<quint32>("seed");
        // Opened: the document is saved and opened again, and the edits
        // start before its later pages are laid out.
        QTest::addColumn<bool>("opened");
        QTest::newRow("one mix") << quint32(20261216) << false;
        QTest::newRow("another mix") << quint32(52) << false;
        QTest::newRow("a third mix") << quint32(1556) << false;
        QTest::newRow("a fourth mix") << quint32(7) << false;
        QTest::newRow("a mix on a document just opened") << quint32(67) << true;
    }
    void randomEditsUndoAndRedoExactlyOnPages()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, opened);
        // The formatting edits change the settings of new text; the next
        // test starts from the ones this one found.
        const WCreateDetails details = WCreateDetails::current();
        const auto restore = qScopeGuard([details] { WCreateDetails::current() = details; });
        setText(4, 15);
        QVERIFY2(pages() >= 2, qPrintable(QString::number(pages())));
        if (opened) {
            const QString reopened = saveAndReopen(QStringLiteral("random-opened.doc"));
            QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        }
        m_services->stack.clear();
        int length = 0;
        for (int p = 0; p < master()->listParagraphs().size(); ++p)
            length += master()->paragraphLength(p) + 1;
        // The edits reach the later pages, not only the first.
        int furthest = 0;
        WRandomEditor editor(*master(), m_services->stack, length + 60, [&] {
            settle();
            furthest = qMax(furthest, maker()->cursorPage());
        });
        editor.run(seed, 1000, false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(furthest >= 1, "no edit was made on a page after the first");
        checkFlow();
    }
};

PARLANCE_TEST(tst_PageEdits)
#include "tst_PageEdits.moc"

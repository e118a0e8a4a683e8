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

// How text runs on from page to page: how many pages, where each starts,
// what each page's body makes, margins and the continuous layout.
class tst_PageFlow : public WPageFlowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init() { setUpDocument(); }
    void cleanup() { tearDownDocument(); }

    // How much text makes how many pages, and where each page starts.
    void textRunsOnOverPages_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("a short text stays on one page") << 3 << 10 << 1 << 1;
        QTest::newRow("many paragraphs run on") << 60 << 40 << 3 << 100;
        QTest::newRow("one paragraph longer than a page is split") << 1 << 1200 << 2 << 100;
        QTest::newRow("empty paragraphs take room too") << 400 << 0 << 2 << 100;
    }
    void textRunsOnOverPages()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, words);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);
        setText(paragraphs, words);
        QVERIFY2(pages() >= minPages && pages() <= maxPages, qPrintable(QString::number(pages())));
        checkFlow();
        // Each page after the first starts where the page before broke.
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 1; page < pages(); ++page) {
            const QPair<int, int> broke = flow->subdocumentOverflow(maker()->pageBody(page - 1));
            QCOMPARE(perPage.at(page).first(), Word(broke.first, qMax(0, broke.second)));
        }
        QCOMPARE(flow->subdocumentOverflow(maker()->pageBody(pages() - 1)), qMakePair(-1, -1));
    }

    // Edits that make the text longer or shorter than its pages, undone
    // and redone: the page count follows, the text flows whole, and the
    // cursor is on the page that shows its word.
    void editsAddAndRemovePages_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typing into a page-long document adds page 2") << "type";
        QTest::newRow("deleting text removes the trailing page") << "delete";
        QTest::newRow("undo of the typing step that added a page") << "undo";
        QTest::newRow("a new paragraph at a page's foot") << "return";
    }
    void editsAddAndRemovePages()
    {
        QFETCH(QString, edit);
        // One page nearly full: paragraphs are added until a second page
        // is needed, then the last is taken out again.
        int count = 1;
        setText(count, 10);
        while (pages() == 1 && count < 200)
            setText(++count, 10);
        QCOMPARE(pages(), 2);
        setText(--count, 10);
        QCOMPARE(pages(), 1);
        checkFlow();
        const QString before = text();
        cursorToEnd();
        QCOMPARE(maker()->cursorPage(), 0);

        if (edit == QLatin1String("return")) {
            // Returns at the end until the new empty paragraphs pass the foot.
            int returns = 0;
            while (pages() == 1 && returns < 100) {
                press(QStringLiteral("^"));
                ++returns;
            }
            QCOMPARE(pages(), 2);
            checkFlow();
            QCOMPARE(maker()->cursorPage(), 1);
            return;
        }

        // Words typed at the end until they run onto page 2.
        QString typed;
        int n = 0;
        while (pages() == 1 && n < 300) {
            const QString word = QStringLiteral(" typed%1").arg(n++);
            press(word);
            typed += word;
        }
        QCOMPARE(pages(), 2);
        checkFlow();
        QCOMPARE(text(), before + typed);
        // The text continues on page 2 and the cursor is there, after the
        // last word typed.
        QCOMPARE(maker()->cursorPage(), 1);
        const QList<QList<Word>> perPage = shownPerPage();
        const Word lastWord = perPage.at(1).last();
        QCOMPARE(master()->listParagraphs().at(lastWord.first)->listPicwords().at(lastWord.second)->getAllText().trimmed(),
                 typed.section(QLatin1Char(' '), -1));
        QCOMPARE(maker()->pageShowing(lastWord.first, master()->paragraphLength(lastWord.first)), 1);

        if (edit == QLatin1String("delete")) {
            // Backspacing the typed words from page 2 takes page 2 away.
            int presses = 0;
            while (pages() == 2 && presses < 4000) {
                press(QStringLiteral("<<<<<<<<"));
                presses += 8;
            }
            QCOMPARE(pages(), 1);
            checkFlow();
            QCOMPARE(maker()->cursorPage(), 0);
            // Each Backspace took one character off the end, no more.
            QCOMPARE(text(), (before + typed).chopped(presses).trimmed());
        } else if (edit == QLatin1String("undo")) {
            // Undoing every step puts the text and the single page back;
            // redoing brings page 2 again.
            QUndoStack& stack = m_services->stack;
            while (stack.canUndo()) {
                stack.undo();
                settle();
            }
            QCOMPARE(text(), before);
            QCOMPARE(pages(), 1);
            checkFlow();
            while (stack.canRedo()) {
                stack.redo();
                settle();
            }
            QCOMPARE(text(), before + typed);
            QCOMPARE(pages(), 2);
            checkFlow();
        }
    }

    // The page that shows a word is found, page navigation puts the cursor
    // on a page's first word, and a cursor placed at a word shown on a later
    // page goes to that page.
    void navigationFindsThePageOfAWord()
    {
        setText(6, 30);
        QVERIFY(pages() >= 3);
        checkFlow();
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 0; page < pages(); ++page) {
            for (const Word& word : {perPage.at(page).first(), perPage.at(page).last()}) {
                const WParagraph* paragraph = master()->listParagraphs().at(word.first);
                int character = 0;
                for (int w = 0; w < word.second; ++w)
                    character += WCursorPosition::picwordLength(paragraph->listPicwords().at(w));
                QCOMPARE(maker()->pageShowing(word.first, character), page);
                // The cursor put there in the master goes to the page that
                // shows the word.
                master()->placeCursor(word.first, character);
                QCOMPARE(maker()->cursorPage(), page);
                QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), word.first);
                QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), character);
            }
            // Going to the page puts the cursor on its first word.
            master()->placeCursor(0, 0);
            QVERIFY(maker()->cursorToPage(page));
            QCOMPARE(maker()->cursorPage(), page);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.picwordIndex()), perPage.at(page).first());
        }
        QVERIFY(!maker()->cursorToPage(pages()));
    }

    // Edits anywhere in a document of many pages: each later page's body
    // makes only the words of its own part of the text, and shows the
    // document's words after paragraphs come and go before, on and after
    // its page; undo brings the text back.
    void pageBodiesMakeOnlyTheirOwnWords_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("as loaded") << "";
        QTest::newRow("Returns at the start of page 1") << "return-first";
        QTest::newRow("a paragraph typed in on page 2") << "return-second";
        QTest::newRow("paragraphs joined on a later page") << "join-later";
        QTest::newRow("the last paragraphs taken away") << "cut-end";
    }
    void pageBodiesMakeOnlyTheirOwnWords()
    {
        QFETCH(QString, edit);
        setText(120, 6);
        QVERIFY(pages() >= 4);
        // Each word is made once, by the page that shows it (the pages'
        // edges apart), not once more by the first page's body.
        int made = 0;
        int shown = 0;
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 0; page < pages(); ++page) {
            for (WParagraph* paragraph : maker()->pageBody(page)->listParagraphs())
                made += paragraph->wordsPending() ? 0 : int(paragraph->listPicwords().size());
            shown += int(perPage.at(page).size());
        }
        QVERIFY2(made < shown + shown / 2, qPrintable(QStringLiteral("%1 picwords made for %2 shown").arg(made).arg(shown)));
        checkOwnWordsOnly(true);
        checkFlow();
        const QString before = text();
        const int paged = pages();
        if (edit == QLatin1String("return-first")) {
            master()->placeCursor(0, 0);
            settle();
            press(QStringLiteral("^^^"));
        } else if (edit == QLatin1String("return-second")) {
            QVERIFY(maker()->cursorToPage(1));
            press(QStringLiteral("new words^"));
            QCOMPARE(maker()->cursorPage(), 1);
        } else if (edit == QLatin1String("join-later")) {
            QVERIFY(maker()->cursorToPage(pages() - 2));
            key(WSubdocument::KeyEnd);
            for (int i = 0; i < 4; ++i) {
                key(WSubdocument::KeyDown);
                key(WSubdocument::KeyHome);
                press(QStringLiteral("<"));
            }
        } else if (edit == QLatin1String("cut-end")) {
            WCml document = master()->cmlStore()->cml();
            for (int i = 0; i < 40; ++i)
                delete document.body().elements().takeAt(document.body().elements().size() - 1);
            master()->cmlStore()->setCml(document);
            settle();
            QVERIFY(pages() < paged);
        }
        checkOwnWordsOnly(true);
        checkFlow();
        if (edit.isEmpty() || edit == QLatin1String("cut-end"))
            return;
        QVERIFY(text() != before);
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
        }
        checkOwnWordsOnly(true);
        QCOMPARE(text(), before);
        QCOMPARE(pages(), paged);
        checkFlow();
    }

    // New margins from the page setup reach every page's body: each body
    // fills its page inside the margins, the text is laid out again within
    // it (onto more pages when the room shrinks), and the old margins bring
    // the old pages back.
    void marginsReachThePageBodies_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("a wider left margin") << "left";
        QTest::newRow("a wider right margin") << "right";
        QTest::newRow("a taller top margin") << "top";
        QTest::newRow("a taller bottom margin") << "bottom";
    }
    void marginsReachThePageBodies()
    {
        QFETCH(QString, side);
        setText(6, 30);
        const int paged = pages();
        QVERIFY(paged >= 3);
        const QRect before = desktop()->margins();
        const auto setMargin = [this, &side](int value) {
            if (side == QLatin1String("left"))
                desktop()->setLeftMargin(value);
            else if (side == QLatin1String("right"))
                desktop()->setRightMargin(value);
            else if (side == QLatin1String("top"))
                desktop()->setTopMargin(value);
            else
                desktop()->setBottomMargin(value);
        };
        const int old = side == QLatin1String("left") ? before.left()
                        : side == QLatin1String("right") ? before.right()
                        : side == QLatin1String("top") ? before.top() : before.bottom();
        setMargin(old + 700);
        settle();
        QVERIFY2(pages() > paged, qPrintable(QStringLiteral("%1 pages, %2 before").arg(pages()).arg(paged)));
        for (int page = 0; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY(body);
            QCOMPARE(body->geometry(), desktop()->page(page)->marginRect());
            QCOMPARE(body->availableHeight(), desktop()->page(page)->marginRect().height());
        }
        checkFlow();
        setMargin(old);
        settle();
        QCOMPARE(pages(), paged);
        QCOMPARE(master()->geometry(), desktop()->page(0)->marginRect());
        checkFlow();
    }

    // Continuous layout has one page as high as the text; page-break
    // layout breaks it into pages again.
    void continuousLayoutHasOnePage()
    {
        setText(6, 30);
        const int paged = pages();
        QVERIFY(paged >= 3);
        maker()->cursorToPage(paged - 1);
        desktop()->setViewMode(WDesktop::ContinuousLayout);
        settle();
        QCOMPARE(pages(), 1);
        QCOMPARE(master()->displayMode(), int(WAbstractSubdocument::DocumentDisplay));
        // Every paragraph shows, and the page holds all of them.
        for (const WParagraph* p : master()->listParagraphs())
            QVERIFY(p->visible());
        const WParagraph* last = master()->listParagraphs().last();
        QVERIFY(desktop()->page(0)->height() >= last->geometry().bottom() + desktop()->page(0)->marginRect().top());
        // The cursor that was on the last page is in the one body.
        QCOMPARE(WCursorKeeper::current()->cursorSubdocument(), master());

        desktop()->setViewMode(WDesktop::PageBreakLayout);
        settle();
        QCOMPARE(pages(), paged);
        QCOMPARE(desktop()->page(0)->height(), desktop()->paperSize().height());
        checkFlow();
    }

    // Edits that add or remove paragraphs, made on page 1 and on a later
    // page, then undone and redone: each region (the first page's and every
    // later page's body) shows each word it has made at the word's own
    // place in the document, the paragraphs after the edit too (their words
    // stay, and only learn their new place).
    void wordsKnowTheirPlaceAfterParagraphsComeAndGo_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return on page 1") << 0 << "return";
        QTest::newRow("Return on a later page") << 2 << "return";
        QTest::newRow("three Returns on a later page") << 2 << "returns";
        QTest::newRow("joining paragraphs on page 1") << 0 << "join";
        QTest::newRow("joining paragraphs on a later page") << 2 << "join";
        QTest::newRow("a range over two pages") << 1 << "range";
    }
    void wordsKnowTheirPlaceAfterParagraphsComeAndGo()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        // The first paragraph that starts on the page (or page 1's second).
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        if (edit == QLatin1String("range")) {
            const int last = perPage.at(page + 2).first().first;
            master()->placeCursor(last, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 12),
                                                         WCursorPosition(master(), last, 5)));
            press(QStringLiteral("<"));
        } else {
            master()->placeCursor(p, edit == QLatin1String("join") ? 0 : master()->paragraphLength(p) / 2);
            settle();
            QCOMPARE(maker()->cursorPage(), page);
            press(edit == QLatin1String("join") ? QStringLiteral("<")
                  : edit == QLatin1String("returns") ? QStringLiteral("^^^") : QStringLiteral("^"));
        }
        const QString after = text();
        QVERIFY(after != before);
        checkWordsKnowTheirPlace();
        if (QTest::currentTestFailed())
            return;
        checkFlow();
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(text(), before);
        checkFlow();
        while (stack.canRedo()) {
            stack.redo();
            settle();
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(text(), after);
        checkFlow();
    }

    // Pages go and come again as the text shrinks and grows (their sheets
    // and bodies deleted and made again, a new one perhaps where an old one
    // was in memory): each page's body is the one its page holds now.
    void eachPageFindsTheBodyItHoldsNow_data()
    {
        QTest::addColumn<int>("shorter");
        QTest::newRow("pages added") << 0;
        QTest::newRow("pages taken away") << 1;
        QTest::newRow("pages taken away and made again") << 2;
    }
    void eachPageFindsTheBodyItHoldsNow()
    {
        QFETCH(int, shorter);
        const auto bodiesFound = [this] {
            for (int page = 1; page < pages(); ++page) {
                WSubdocument* held = nullptr;
                for (WSubdocument* body :
                     desktop()->page(page)->findChildren<WSubdocument*>(QString(), Qt::FindDirectChildrenOnly))
                    if (body->synchroniser() == master()->synchroniser())
                        held = body;
                QVERIFY2(held, qPrintable(QStringLiteral("page %1 holds no body").arg(page)));
                QVERIFY2(maker()->pageBody(page) == held, qPrintable(QStringLiteral("page %1").arg(page)));
            }
            QCOMPARE(maker()->pageBody(pages()), nullptr);
        };
        setText(3, 30);
        const int few = pages();
        bodiesFound();
        setText(8, 30);
        QVERIFY(pages() > few);
        bodiesFound();
        if (shorter >= 1) {
            setText(3, 30);
            QCOMPARE(pages(), few);
            bodiesFound();
        }
        if (shorter >= 2) {
            setText(8, 30);
            QVERIFY(pages() > few);
            bodiesFound();
            checkFlow();
        }
    }

    // A Return moves the text of every page after its own. The key's own
    // layout pass lays out that page and the two after it and no more: the
    // next page still starts at the word it did, and the passes that
    // follow, one turn of the event loop each, lay it and the others out
    // until every word is shown once, in order, on its page.
    // The page after the last one whose text goes on past its break goes
    // before the layout hears of it (as the pages a range over pages took
    // went while its report waited): the next pass gives the rest of the
    // text a page again, though the last page breaks where it did.
    void theTextPastTheLastPageGetsAPageAgain()
    {
        setText(40, 30);
        const int count = pages();
        QVERIFY2(count >= 3, qPrintable(QString::number(count)));
        desktop()->removePages(count - 1, 1);
        QCoreApplication::sendPostedEvents();
        master()->synchroniser()->reconstructor()->requestReconstruct();
        settle();
        QCOMPARE(pages(), count);
        checkFlow();
    }

    void aReturnLeavesThePagesPastTheNextTwoToLaterPasses()
    {
        setText(60, 40);
        m_services->stack.clear();
        const auto starts = [this] {
            QList<QPair<int, int>> out;
            for (int page = 0; page < pages(); ++page) {
                int paragraph = -1;
                int picword = -1;
                if (WSubdocument* body = maker()->pageBody(page))
                    body->shownPageStart(paragraph, picword);
                out.append({paragraph, picword});
            }
            return out;
        };
        // In a paragraph that runs over pages (their breaks fall inside
        // paragraphs from there on).
        QList<QPair<int, int>> before = starts();
        int page = 1;
        while (page < before.size() && before.at(page).second <= 0)
            ++page;
        QVERIFY2(page + 5 < before.size(), qPrintable(QString::number(before.size())));
        master()->placeCursor(before.at(page).first, master()->paragraphLength(before.at(page).first) / 4);
        settle();
        // The Return timed makes an empty paragraph of a line's height.
        press(QStringLiteral("^"));
        const int edited = maker()->cursorPage();
        QVERIFY(edited >= 0 && edited + 4 < before.size());
        before = starts();
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        flow->reconstructNow();
        const QList<QPair<int, int>> now = starts();
        QVERIFY(flow->isPending());
        settle();
        const QList<QPair<int, int>> rested = starts();
        // The pages laid out in the key's pass start where they start at
        // rest; the next one, moved by the Return, did not yet.
        const int next = edited + 3;
        QVERIFY2(rested.at(next).second != before.at(next).second, "the Return moves no later page's start");
        for (int laid = edited; laid < next; ++laid)
            QCOMPARE(now.at(laid), rested.at(laid));
        QCOMPARE(now.at(next).second, before.at(next).second);
        checkFlow();
    }
};

PARLANCE_TEST(tst_PageFlow)
#include "tst_PageFlow.moc"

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
#include "WXmlSerializer.h"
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
#include <QSet>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUndoStack>

#include <memory>

namespace {
// As the program's services: views keep the text cursor in view.
class FollowingServices : public PageFlowServices
{
public:
    bool textCursorGeometry(QRect& rect, WDrawable*& drawable) override
    {
        drawable = nullptr;
        return WCursorKeeper::current()->cursorGeometry(rect, drawable);
    }
    QObject* cursorMovedNotifier() const override { return WCursorKeeper::current(); }
};
} // namespace

// Pages far from the screen drop their words: they keep their breaks
// through edits and show their words again when scrolled to or printed.
class tst_FarPages : public WPageFlowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init() { setUpDocument(); }
    void cleanup() { tearDownDocument(); }

    // Pages far from the screen hold no words, keep their places and the
    // page count, and show the same words again when scrolled to.
    void farPagesDropTheirWordsUntilScrolledTo()
    {
        setText(40, 40);
        const int paged = pages();
        QVERIFY2(paged >= 8, qPrintable(QString::number(paged)));
        // Not shown, the view keeps every page's words.
        const QList<QStringList> before = textPerPage();
        const QList<QPair<int, int>> broke = breaks();
        for (int page = 1; page < paged; ++page)
            QVERIFY(!maker()->pageBody(page)->wordsDropped());

        showAt(0);
        QCOMPARE(pages(), paged);
        QCOMPARE(breaks(), broke);
        QVERIFY(!maker()->pageBody(1)->wordsDropped());
        for (int page = 1 + 2 * WPageMaker::kPagesKeptAround; page < paged; ++page) {
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
            QCOMPARE(picwordsHeld(page), 0);
        }

        // Scrolled to the last page: it shows its words as it did, and the
        // first pages let theirs go.
        showAt(paged - 1);
        QCOMPARE(pages(), paged);
        QVERIFY(!maker()->pageBody(paged - 1)->wordsDropped());
        QVERIFY(picwordsHeld(paged - 1) > 0);
        // (The cursor stays on page 1, which keeps the pages next to it.)
        for (int page = 1 + WPageMaker::kPagesKeptAround; page < paged - 1 - 2 * WPageMaker::kPagesKeptAround; ++page)
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        QCOMPARE(breaks(), broke);
        QCOMPARE(textPerPage(), before);
        checkFlow();
    }

    // A page that lets its words go lets the room of their keys go too: a
    // body that showed page after page would otherwise keep room for the
    // keys of every paragraph it ever showed, on every page of a long
    // document. The first page's body keeps room for its words alone.
    void farPagesKeepNoRoomForTheirKeys()
    {
        setText(40, 40);
        const int paged = pages();
        QVERIFY2(paged >= 8, qPrintable(QString::number(paged)));
        const auto roomOfDropped = [&] {
            QStringList kept;
            for (int page = 1; page < paged; ++page)
                if (maker()->pageBody(page)->wordsDropped() && maker()->pageBody(page)->keyRoom() != 0)
                    kept.append(QStringLiteral("page %1: %2").arg(page + 1).arg(maker()->pageBody(page)->keyRoom()));
            return kept.join(QLatin1String(", "));
        };
        showAt(0);
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        QVERIFY2(roomOfDropped().isEmpty(), qPrintable(roomOfDropped()));
        QCOMPARE(master()->keyRoom(), 40 * 40);

        // Scrolled to the end and back: the pages woken on the way let
        // theirs go again.
        showAt(paged - 1);
        QVERIFY(maker()->pageBody(paged - 1)->keyRoom() > 0);
        showAt(0);
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        QVERIFY2(roomOfDropped().isEmpty(), qPrintable(roomOfDropped()));
        QCOMPARE(master()->keyRoom(), 40 * 40);
        checkFlow();
    }

    // A long document just read in is made into pages one a pass; the
    // cursor sent to its end before its last page is made stays in the
    // first page's body until that page comes, then goes to it, the view
    // with it, and what is typed there shows on that page.
    void cursorSentPastThePagesMadeGoesThereWhenTheyCome()
    {
        // A window whose view follows the cursor.
        tearDownDocument();
        m_master = nullptr;
        m_services = std::make_unique<FollowingServices>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 800);
        m_environment->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
        WCml document;
        for (int p = 0; p < 60; ++p) {
            WCmlCS sentence;
            for (int w = 0; w < 40; ++w) {
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("p%1w%2").arg(p).arg(w));
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            document.body().elements().append(new WCmlCP(paragraph));
        }
        master()->cmlStore()->setCml(document);
        master()->syncWithStore();
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        const int madeWhenSent = pages();
        const int last = int(master()->listParagraphs().size()) - 1;
        master()->placeCursor(last, master()->paragraphLength(last));
        settle();
        QVERIFY2(pages() > madeWhenSent + 2, qPrintable(QStringLiteral("%1 of %2").arg(madeWhenSent).arg(pages())));
        QCOMPARE(maker()->cursorPage(), pages() - 1);
        QCOMPARE(maker()->pageShowing(last, master()->paragraphLength(last)), pages() - 1);
        // The view went with it: the last page is on screen, the first not.
        WDrawableViewport* viewport = m_environment->documentWidget()->viewport();
        const QRect lastPage = desktop()->page(pages() - 1)->geometry();
        QVERIFY2(viewport->scrollY() > desktop()->page(1)->geometry().top()
                     && viewport->scrollY() <= lastPage.bottom(),
                 qPrintable(QStringLiteral("scrolled to %1, last page at %2").arg(viewport->scrollY()).arg(lastPage.top())));
        press(QStringLiteral(" giraffe"));
        QVERIFY(textPerPage().constLast().join(QLatin1Char(' ')).contains(QStringLiteral("giraffe")));
        checkFlow();
    }

    // The cursor sent to the end of a long text whose later pages are still
    // to be made, while edits near its start keep coming (the symbols of a
    // long paste arriving paragraph by paragraph): each edit's pass goes on
    // toward the cursor's page, so that page comes, and the view with it,
    // while they still come. Each edit's pass started again from the page
    // it changed, and the cursor's page waited for the last of them.
    void theCursorsPageComesWhileEditsKeepComing()
    {
        tearDownDocument();
        m_master = nullptr;
        m_services = std::make_unique<FollowingServices>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 800);
        m_environment->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
        WCml document;
        for (int p = 0; p < 60; ++p) {
            WCmlCS sentence;
            for (int w = 0; w < 40; ++w) {
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("p%1w%2").arg(p).arg(w));
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            document.body().elements().append(new WCmlCP(paragraph));
        }
        master()->cmlStore()->setCml(document);
        master()->syncWithStore();
        QCoreApplication::processEvents();
        const int madeWhenSent = pages();
        const int last = int(master()->listParagraphs().size()) - 1;
        master()->placeCursor(last, master()->paragraphLength(last));
        // An edit on the first page each turn, the cursor staying where it is.
        const auto cursorPageMade = [&] {
            const int page = maker()->pageShowing(last, master()->paragraphLength(last));
            return page > 0 && maker()->cursorPage() == page;
        };
        int edits = 0;
        for (; edits < 60 && !cursorPageMade(); ++edits) {
            WSubdocument::FontChange bold;
            bold.weight = edits % 2 ? 50 : 75;
            master()->applyFontChange(bold, WDocumentRange(WCursorPosition(master(), 0, 0),
                                                          WCursorPosition(master(), 0, 4)));
            QCoreApplication::processEvents();
        }
        QVERIFY2(cursorPageMade(), qPrintable(QStringLiteral("%1 pages when sent, %2 after %3 edits, cursor on %4")
                                                  .arg(madeWhenSent).arg(pages()).arg(edits)
                                                  .arg(maker()->cursorPage())));
        QVERIFY2(pages() > madeWhenSent + 2, qPrintable(QStringLiteral("%1 of %2").arg(madeWhenSent).arg(pages())));
        // The view went with it.
        settle();
        WDrawableViewport* viewport = m_environment->documentWidget()->viewport();
        const QRect lastPage = desktop()->page(pages() - 1)->geometry();
        QVERIFY2(viewport->scrollY() > desktop()->page(1)->geometry().top() && viewport->scrollY() <= lastPage.bottom(),
                 qPrintable(QStringLiteral("scrolled to %1, last page at %2").arg(viewport->scrollY()).arg(lastPage.top())));
        checkFlow();
    }

    // Edits while far pages hold no words: the pages break as a layout of
    // every page from the start breaks them, and each shows the document's
    // words when it makes them again.
    void editsReachPagesThatDroppedTheirWords_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typing on page 1") << "type";
        QTest::newRow("Return on page 1 moves every later page") << "return";
        QTest::newRow("Backspace joining two paragraphs on page 1") << "join";
        QTest::newRow("undo of a Return") << "undo";
        QTest::newRow("typing on a far page the cursor goes to") << "far";
        QTest::newRow("a range from page 1 deleted") << "range";
        QTest::newRow("words added from outside to a paragraph of a far page") << "outside";
    }
    void editsReachPagesThatDroppedTheirWords()
    {
        QFETCH(QString, edit);
        setText(40, 40);
        const int paged = pages();
        QVERIFY(paged >= 8);
        showAt(0);
        const int far = paged - 2;
        QVERIFY(maker()->pageBody(far)->wordsDropped());
        m_services->stack.clear();
        if (edit == QLatin1String("type")) {
            master()->placeCursor(1, 0);
            press(QStringLiteral("one two three four five six seven eight nine ten eleven twelve "));
        } else if (edit == QLatin1String("return") || edit == QLatin1String("undo")) {
            master()->placeCursor(1, 10);
            press(QStringLiteral("^^^"));
            if (edit == QLatin1String("undo")) {
                while (m_services->stack.canUndo())
                    m_services->stack.undo();
                settle();
            }
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(2, 0);
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("range")) {
            master()->placeCursor(1, 0);
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), 1, 0),
                                                         WCursorPosition(master(), 3, 5)));
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("outside")) {
            // The page starts where it did; only its own text grows.
            const int inside = breaks().at(far - 1).first + 1;
            QVERIFY(maker()->pageBody(far)->droppedPageHolds(inside, 0));
            WCml document = master()->cmlStore()->cml();
            auto* paragraph = dynamic_cast<WCmlCP*>(document.body().elements().at(inside));
            QVERIFY(paragraph && !paragraph->sentences().isEmpty());
            for (int w = 0; w < 80; ++w) {
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("added%1").arg(w));
                paragraph->sentences()[0].elements().append(map);
            }
            master()->cmlStore()->setCml(document);
            master()->syncWithStore();
            settle();
            QVERIFY(maker()->pageBody(far)->wordsDropped());
        } else {
            // The cursor goes to a word of a page that dropped its words.
            const Word first = shownPerPage().at(far).first();
            QVERIFY(maker()->pageBody(far)->dropWords() || maker()->pageBody(far)->wordsDropped());
            const int character = master()->paragraphLength(first.first) / 2;
            master()->placeCursor(first.first, character);
            settle();
            QCOMPARE(maker()->cursorPage(), maker()->pageShowing(first.first, character));
            QVERIFY(!WCursorKeeper::current()->cursorSubdocument()->wordsDropped());
            press(QStringLiteral("zebra "));
            QVERIFY(text().contains(QStringLiteral("zebra")));
            bool shown = false;
            for (const QStringList& words : textPerPage())
                shown = shown || words.join(QLatin1Char(' ')).contains(QStringLiteral("zebra"));
            QVERIFY(shown);
        }
        const int pagesNow = pages();
        const QList<QPair<int, int>> kept = breaks();
        QVERIFY(maker()->pageBody(pagesNow - 2)->wordsDropped() || edit == QLatin1String("far")
                || edit == QLatin1String("outside"));
        layOutAllAgain();
        QCOMPARE(pages(), pagesNow);
        QCOMPARE(breaks(), kept);
        checkFlow();
    }

    // Edits on page 1 that move the text of every later page: the pages
    // far from the screen find where they now break without making their
    // words (none of them holds words after any pass), break where a
    // layout of every page with its words breaks, and each shows the
    // document's words when scrolled to.
    void editsMovingFarPagesLeaveThemDropped_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return") << "return";
        QTest::newRow("paste of a paragraph") << "paste";
        QTest::newRow("Backspace joining two paragraphs") << "join";
        QTest::newRow("typing a line's worth") << "type";
        QTest::newRow("Returns undone") << "undo";
        QTest::newRow("a range over two pages deleted") << "range";
        QTest::newRow("Return, then the far pages woken") << "woken";
    }
    void editsMovingFarPagesLeaveThemDropped()
    {
        QFETCH(QString, edit);
        setText(30, 40);
        const int paged = pages();
        QVERIFY2(paged >= 30, qPrintable(QString::number(paged)));
        showAt(0);
        const int firstFar = 1 + 2 * WPageMaker::kPagesKeptAround;
        for (int page = firstFar; page < paged; ++page)
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        if (edit == QLatin1String("woken")) {
            // Pages that made their words once since they dropped them keep
            // lines of their own layout to break by.
            textPerPage();
            settle();
        }
        m_services->stack.clear();
        QStringList woke;
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        const QMetaObject::Connection watch = connect(flow, &WDocumentReconstructor::reconstructionComplete, this, [&] {
            // (A page the text grows onto is made with its words.)
            for (int page = firstFar; page < qMin(pages(), paged); ++page)
                if (!maker()->pageBody(page)->wordsDropped() && !woke.contains(QString::number(page + 1)))
                    woke << QString::number(page + 1);
        });
        const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        if (edit == QLatin1String("return") || edit == QLatin1String("undo") || edit == QLatin1String("woken")) {
            master()->placeCursor(1, 10);
            press(QStringLiteral("^^"));
            if (edit == QLatin1String("undo")) {
                while (m_services->stack.canUndo())
                    m_services->stack.undo();
                settle();
            }
        } else if (edit == QLatin1String("paste")) {
            QMimeData clip;
            master()->copyRange(WDocumentRange(WCursorPosition(master(), 0, 0),
                                               WCursorPosition(master(), 0, master()->paragraphLength(0))),
                                clip);
            master()->placeCursor(1, 10);
            settle();
            WCursorKeeper::current()->cursorSubdocument()->paste(&clip);
            settle();
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(2, 0);
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("type")) {
            master()->placeCursor(1, 0);
            press(QStringLiteral("one two three four five six seven eight nine ten eleven twelve "));
        } else {
            // From page 1 into the first paragraph that starts on page 3
            // (known from the breaks: a look at the page's words would
            // make them).
            const QPair<int, int> third = breaks().at(1);
            const int last = third.first + (third.second > 0 ? 1 : 0);
            QVERIFY(last > 1);
            master()->placeCursor(1, 0);
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), 1, 0),
                                                         WCursorPosition(master(), last, 5)));
            press(QStringLiteral("<"));
        }
        QVERIFY2(woke.isEmpty(), qPrintable(QStringLiteral("pages that made their words: ") + woke.join(QLatin1Char(' '))));
        const int pagesNow = pages();
        const QList<QPair<int, int>> kept = breaks();
        // Scrolled to page by page, each lays itself out with its words.
        const QList<QStringList> shown = textPerPage();
        QCOMPARE(breaks(), kept);
        layOutAllAgain();
        QCOMPARE(pages(), pagesNow);
        QCOMPARE(breaks(), kept);
        QCOMPARE(textPerPage(), shown);
        checkFlow();
    }

    // A range deleted on a later page takes the cursor two pages back,
    // next to pages that had dropped their words: the edit makes none of
    // their words (the person waits for it), the turns after it do, and
    // the pages break as a fresh layout breaks them. The text's end moves
    // back a page more than the pages the range covered: the page after
    // it goes too (it stayed, empty, when the layout told of the end
    // with the page numbers of before the covered pages went).
    void pagesAroundTheCursorWakeAfterTheEdit()
    {
        setText(30, 40);
        const int paged = pages();
        QVERIFY2(paged >= 16, qPrintable(QString::number(paged)));
        const int from = 10;
        const int to = from + 2;
        // The range's end on screen, the cursor there: the pages kept
        // around them hold their words, the ones before them not.
        const QList<QStringList> text = textPerPage();
        const QList<QList<Word>> perPage = shownPerPage();
        // From the start of a paragraph that starts on one page to the start
        // of one that starts two pages on: the cursor ends on the first.
        const int a = firstParagraphStartingOn(perPage, from);
        const int b = firstParagraphStartingOn(perPage, to);
        QVERIFY(a > 0 && b > a);
        showAt(to);
        master()->placeCursor(b, 0);
        settle();
        QCOMPARE(maker()->cursorPage(), to);
        const int before = from - WPageMaker::kPagesKeptAround;
        QVERIFY2(maker()->pageBody(before)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(before + 1)));
        m_services->stack.clear();

        master()->setHighlightedRange(
            WDocumentRange(WCursorPosition(master(), a, 0), WCursorPosition(master(), b, 0)));
        WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        master()->synchroniser()->reconstructor()->reconstructNow();
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY2(maker()->pageBody(before)->wordsDropped(), "the edit made the words of a page off the screen");
        QCOMPARE(picwordsHeld(before), 0);
        settle();
        // The cursor's page and the pages around it hold their words now.
        QCOMPARE(maker()->cursorPage(), from);
        for (int page = from - WPageMaker::kPagesKeptAround; page <= from + WPageMaker::kPagesKeptAround; ++page)
            QVERIFY2(!maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        const QList<QPair<int, int>> kept = breaks();
        const int pagesNow = pages();
        QVERIFY(pagesNow < paged);
        layOutAllAgain();
        QCOMPARE(pages(), pagesNow);
        QCOMPARE(breaks(), kept);
        checkFlow();
        m_services->stack.undo();
        settle();
        QCOMPARE(pages(), paged);
        QCOMPARE(textPerPage(), text);
    }

    // The cursor moved back over pages that hold their words (as an edit
    // moves it, once or twice, while its layout is asked for): the pages
    // kept around where it ends make their words, those it left far let
    // theirs go, whether a layout was due or not.
    void pagesAroundWhereTheCursorEndsKeepTheirWords_data()
    {
        QTest::addColumn<bool>("layoutDue");
        QTest::newRow("no layout due") << false;
        QTest::newRow("a layout due") << true;
    }
    void pagesAroundWhereTheCursorEndsKeepTheirWords()
    {
        QFETCH(bool, layoutDue);
        setText(30, 40);
        const int paged = pages();
        constexpr int around = WPageMaker::kPagesKeptAround;
        const int from = 13;
        const int ends = from - around;
        QVERIFY2(paged > from + around, qPrintable(QString::number(paged)));
        const QList<QList<Word>> perPage = shownPerPage();
        const int passed = firstParagraphStartingOn(perPage, from - 1);
        const int end = firstParagraphStartingOn(perPage, ends);
        const int start = firstParagraphStartingOn(perPage, from);
        QVERIFY(end > 0 && passed > end && start > passed);
        showAt(0);
        master()->placeCursor(start, 0);
        settle();
        QCOMPARE(maker()->cursorPage(), from);
        for (int page = from - around; page <= from + around; ++page)
            QVERIFY2(!maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        QVERIFY(maker()->pageBody(ends - around)->wordsDropped());

        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        if (layoutDue)
            flow->requestReconstruct();
        master()->placeCursor(passed, 0);
        master()->placeCursor(end, 0);
        QCOMPARE(flow->isPending(), layoutDue);
        settle();
        QCOMPARE(maker()->cursorPage(), ends);
        for (int page = ends - around; page <= ends + around; ++page)
            QVERIFY2(!maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        for (int page = ends + around + 1; page <= from + around; ++page)
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        checkFlow();
    }

    // A look at a far paragraph's words makes them in the first page's
    // body, which lets them go at its next layout, even one inside a key:
    // the key leaves them out of every view and the turn after it deletes
    // them (a long paragraph's words cost more than the key).
    void wordsMadeForALookGoAfterTheNextKey()
    {
        setText(30, 40);
        QVERIFY2(pages() >= 8, qPrintable(QString::number(pages())));
        const int p = firstParagraphStartingOn(shownPerPage(), 5);
        QVERIFY(p > 0);
        QPointer<WParagraph> held = master()->paragraphAt(p);
        QVERIFY(held && held->wordsPending());
        master()->placeCursor(0, 2);
        settle();
        QCOMPARE(held->listPicwords().size(), 40);
        QPointer<WPicword> word = held->listPicwords().first().data();
        QVERIFY(word && !held->wordsPending());
        WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("x"), 'x');
        master()->synchroniser()->reconstructor()->reconstructNow();
        QVERIFY(held && held->wordsPending());
        QVERIFY2(word, "the key deleted the words the look made");
        settle();
        QVERIFY(!word);
        QCOMPARE(textPerPage().at(0).first(), QStringLiteral("p0xw0"));
        checkFlow();
        checkOwnWordsOnly(true);
    }

    // The first page's layout walks past its break only as far as its last
    // one left a paragraph holding words: words a look made further on
    // since, on any page and in any order, move where it stops, and the
    // next key lets every one of them go.
    void wordsLookedAtAnywhereGoAtTheNextKey_data()
    {
        QTest::addColumn<QList<int>>("lookedAt");
        QTest::newRow("one far page") << QList<int>{5};
        QTest::newRow("near, then far") << QList<int>{2, 7};
        QTest::newRow("far, then near") << QList<int>{7, 2};
        QTest::newRow("three pages, the farthest last") << QList<int>{3, 5, 8};
    }

    void wordsLookedAtAnywhereGoAtTheNextKey()
    {
        QFETCH(QList<int>, lookedAt);
        setText(30, 40);
        QVERIFY2(pages() >= 9, qPrintable(QString::number(pages())));
        master()->placeCursor(0, 2);
        settle();
        // A key first: the walk of the layout after it has where to stop.
        WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("y"), 'y');
        settle();
        const QList<QList<Word>> perPage = shownPerPage();
        QList<QPointer<WParagraph>> held;
        for (int page : std::as_const(lookedAt)) {
            const int at = firstParagraphStartingOn(perPage, page);
            QVERIFY2(at > 0, qPrintable(QStringLiteral("page %1").arg(page)));
            WParagraph* paragraph = master()->paragraphAt(at);
            QVERIFY(paragraph && paragraph->wordsPending());
            QCOMPARE(paragraph->listPicwords().size(), 40);
            held << paragraph;
        }
        WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("x"), 'x');
        master()->synchroniser()->reconstructor()->reconstructNow();
        for (int k = 0; k < held.size(); ++k)
            QVERIFY2(held.at(k) && held.at(k)->wordsPending() && !held.at(k)->visible(),
                     qPrintable(QStringLiteral("page %1 kept the words looked at").arg(lookedAt.at(k))));
        settle();
        QCOMPARE(textPerPage().at(0).first(), QStringLiteral("p0yxw0"));
        checkFlow();
        checkOwnWordsOnly(true);
    }

    // Where the first page's layout stops its walk follows paragraphs that
    // come or go before it: words looked at far on, then a Return, a join
    // or a range over paragraphs on page 1 (each moves every paragraph
    // after it), are let go by the layout of that edit.
    void wordsLookedAtGoAfterAnEditMovingThem_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return") << QStringLiteral("return");
        QTest::newRow("join") << QStringLiteral("join");
        QTest::newRow("range over paragraphs") << QStringLiteral("range");
    }

    void wordsLookedAtGoAfterAnEditMovingThem()
    {
        QFETCH(QString, edit);
        setText(30, 40);
        QVERIFY2(pages() >= 9, qPrintable(QString::number(pages())));
        master()->placeCursor(0, 2);
        settle();
        WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("y"), 'y');
        settle();
        const int at = firstParagraphStartingOn(shownPerPage(), 6);
        QVERIFY(at > 0);
        QPointer<WParagraph> held = master()->paragraphAt(at);
        QVERIFY(held && held->wordsPending());
        QCOMPARE(held->listPicwords().size(), 40);
        const int steps = m_services->stack.count();
        if (edit == QLatin1String("return")) {
            master()->placeCursor(1, 7);
            WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(2, 0);
            WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        } else {
            master()->placeCursor(3, 5);
            master()->setHighlightedRange(
                WDocumentRange(WCursorPosition(master(), 1, 7), WCursorPosition(master(), 3, 5)));
            WCursorKeeper::current()->cursorSubdocument()->inputText(QString(), WSubdocument::KeyBackspace);
        }
        QVERIFY(m_services->stack.count() > steps);
        master()->synchroniser()->reconstructor()->reconstructNow();
        QVERIFY(held);
        QVERIFY2(held->wordsPending() && !held->visible(), qPrintable(edit));
        settle();
        checkFlow();
        checkOwnWordsOnly(true);
    }

    // A random mix of edits anywhere in a document shown at its start,
    // undone now and then: after each few, every page breaks where a
    // layout of every page with its words breaks it.
    // A page that dropped its words and comes near the screen makes them a
    // paragraph at a time before it is laid out with them, so that no turn
    // of the event loop makes a whole page's words: meanwhile it keeps its
    // break and shows nothing, an edit on an earlier page moves the words
    // made with their paragraphs, and a page that goes far again first lets
    // them go, and the room of their keys. Laid out, it shows the words a
    // fresh layout shows. A paragraph that runs over pages is made in
    // pieces, and only as far as the page shows it: no call makes the
    // hundreds of words of the pages after.
    void aPageComingNearMakesItsWordsAParagraphAtATime_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("wordsAParagraph");
        QTest::newRow("nothing") << QString() << 40;
        QTest::newRow("a Return on the first page") << QStringLiteral("return") << 40;
        QTest::newRow("a range deleted on the first pages") << QStringLiteral("range") << 40;
        QTest::newRow("the page goes far again") << QStringLiteral("far") << 40;
        QTest::newRow("inside a long paragraph") << QString() << 700;
        QTest::newRow("inside a long paragraph, a Return on the first page") << QStringLiteral("return") << 700;
        QTest::newRow("inside a long paragraph, the page goes far again") << QStringLiteral("far") << 700;
    }
    void aPageComingNearMakesItsWordsAParagraphAtATime()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, wordsAParagraph);
        setText(wordsAParagraph > 40 ? 3 : 40, wordsAParagraph);
        const int paged = pages();
        QVERIFY2(paged >= 10, qPrintable(QString::number(paged)));
        showAt(0);
        m_services->stack.clear();
        const QList<QStringList> text = textPerPage();
        showAt(0);
        const QList<QPair<int, int>> broke = breaks();
        int page = paged - 3;
        const bool inside = wordsAParagraph > 40;
        if (inside) {
            // A page that starts inside a paragraph with hundreds of words
            // after its start.
            for (page = paged - 3; page > 3; --page)
                if (broke.at(page - 1).second > 0 && wordsAParagraph - broke.at(page - 1).second > 400)
                    break;
            QVERIFY2(page > 3, qPrintable(QString::number(paged)));
        }
        WSubdocument* body = maker()->pageBody(page);
        QVERIFY(body && body->wordsDropped());
        QCOMPARE(picwordsHeld(page), 0);
        // The words made whole (those left unmade are the words' texts alone).
        const auto madeHere = [body] {
            int made = 0;
            for (const WParagraph* p : body->listParagraphs())
                if (p && !p->wordsPending())
                    for (const QPointer<WPicword>& w : p->listPicwords())
                        made += w && !w->unmade() ? 1 : 0;
            return made;
        };
        // With no time to spare, one paragraph each time, asking for no
        // layout pass (each would look at every page, and end the passes
        // going on as an edit does).
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        QVERIFY(!flow->isPending());
        int calls = 1;
        QVERIFY(!body->makeDroppedWordsAhead(0));
        const int first = madeHere();
        QVERIFY(first > 0);
        if (inside)
            QVERIFY2(first <= 150, qPrintable(QStringLiteral("%1 words in one call").arg(first)));
        QVERIFY(!flow->isPending());
        int madeBefore = madeHere();
        bool done = false;
        do {
            QVERIFY(++calls < 100);
            done = body->makeDroppedWordsAhead(0);
            const int made = madeHere();
            if (inside)
                QVERIFY2(made - madeBefore <= 150, qPrintable(QStringLiteral("%1 words in one call").arg(made - madeBefore)));
            madeBefore = made;
        } while (!done);
        // Not the paragraph's words of the pages after.
        if (inside)
            QVERIFY2(madeHere() < 400, qPrintable(QString::number(madeHere())));
        QVERIFY2(calls >= 2 && madeHere() > first,
                 qPrintable(QStringLiteral("%1 calls, %2 words").arg(calls).arg(madeHere())));
        QVERIFY(body->wordsDropped());
        QCOMPARE(breaks(), broke);
        QSet<const WPicword*> made;
        for (const WParagraph* p : body->listParagraphs()) {
            QVERIFY(!p || !p->visible() || p->listPicwords().isEmpty());
            if (p)
                for (const QPointer<WPicword>& w : p->listPicwords())
                    made.insert(w.data());
        }
        if (meanwhile == QLatin1String("far")) {
            body->letWordsMadeAheadGo();
            QCOMPARE(picwordsHeld(page), 0);
            QCOMPARE(body->keyRoom(), 0);
            settle();
            QVERIFY(body->wordsDropped());
            QCOMPARE(breaks(), broke);
            QCOMPARE(textPerPage(), text);
            checkFlow();
            return;
        }
        const QString before = documentXml();
        if (!meanwhile.isEmpty()) {
            // Made as the program makes them, without the turns after.
            const int at = master()->listParagraphs().size() > 3 ? 2 : 0;
            if (meanwhile == QLatin1String("return")) {
                master()->placeCursor(at, 7);
            } else {
                master()->placeCursor(at + 2, 5);
                master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), at, 7),
                                                             WCursorPosition(master(), at + 2, 5)));
            }
            WCursorKeeper::current()->cursorSubdocument()->inputText(
                meanwhile == QLatin1String("return") ? QStringLiteral("\r") : QString(),
                meanwhile == QLatin1String("return") ? int(WSubdocument::KeyReturn) : int(WSubdocument::KeyBackspace));
            QCOMPARE(m_services->stack.count(), 1);
            // The layout passes that follow it, to the page's (the turns
            // between them would let the far page's words go).
            flow->reconstructNow();
            for (int pass = 0; pass < 100 && flow->isPending(); ++pass)
                flow->reconstructNow();
            QVERIFY(body->wordsDropped());
        }
        QVERIFY(body->wakeWords());
        QVERIFY(!body->wordsDropped());
        // Shown by the words made before, not made again.
        int shown = 0;
        int same = 0;
        for (const Word& word : shownPerPage().value(page)) {
            ++shown;
            same += made.contains(body->listParagraphs().at(word.first)->listPicwords().at(word.second)) ? 1 : 0;
        }
        QVERIFY2(shown > 0 && same * 10 >= shown * 8, qPrintable(QStringLiteral("%1 of %2 words").arg(same).arg(shown)));
        settle();
        checkWordsKnowTheirPlace();
        const QList<QPair<int, int>> kept = breaks();
        const int count = pages();
        layOutAllAgain();
        QCOMPARE(pages(), count);
        QCOMPARE(breaks(), kept);
        checkFlow();
        if (meanwhile.isEmpty()) {
            QCOMPARE(breaks(), broke);
            QCOMPARE(textPerPage(), text);
            return;
        }
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), before);
        QCOMPARE(textPerPage(), text);
        checkFlow();
    }

    // A later page's body makes of a long paragraph about the words its page
    // shows, not the rest of it, which the next pages show; the words past
    // those made are made when its layout reaches them, so every page
    // breaks where it would with all of them made. A first page of one-word
    // paragraphs, or of long words, holds far fewer words a line than the
    // pages of a long paragraph of short ones after it: those pages make
    // more than it tells them to.
    void aLongParagraphsPagesMakeTheWordsTheyShow_data()
    {
        QTest::addColumn<QList<int>>("paragraphs");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("long paragraphs only") << QList<int>{2500, 2500} << QStringList();
        QTest::newRow("after a page of one-word paragraphs") << (QList<int>(60, 1) << 3000) << QStringList();
        const QString longWord = QStringLiteral("internationalisation");
        QTest::newRow("short words after long ones")
            << QList<int>{40, 40, 40, 3000} << QStringList{longWord, longWord, longWord, QStringLiteral("a")};
    }
    void aLongParagraphsPagesMakeTheWordsTheyShow()
    {
        QFETCH(QList<int>, paragraphs);
        QFETCH(QStringList, texts);
        setParagraphs(paragraphs, 0, texts);
        const int paged = pages();
        QVERIFY2(paged >= 6, qPrintable(QString::number(paged)));
        for (int page = 1; page < paged; ++page) {
            int shown = 0;
            int madeUnshown = 0;
            for (const WParagraph* paragraph : maker()->pageBody(page)->listParagraphs()) {
                if (paragraph->wordsPending())
                    continue;
                for (const QPointer<WPicword>& word : paragraph->listPicwords()) {
                    if (!word)
                        continue;
                    const bool onPage = paragraph->visible() && word->visible();
                    QVERIFY2(!onPage || !word->unmade(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
                    shown += onPage ? 1 : 0;
                    madeUnshown += !onPage && !word->unmade() ? 1 : 0;
                }
            }
            QVERIFY(shown > 0);
            // Some words past the break, never the thousands of the rest.
            QVERIFY2(madeUnshown <= 2 * shown + 100, qPrintable(QStringLiteral("page %1: %2 words shown, %3 more made")
                                                          .arg(page + 1)
                                                          .arg(shown)
                                                          .arg(madeUnshown)));
        }
        checkFlow();
        const QList<QPair<int, int>> broke = breaks();
        const QList<QStringList> shownText = textPerPage();
        // With the cursor on a page its body makes every word of its
        // paragraphs: it breaks and shows as before.
        for (int page = 1; page < paged; page += 2) {
            int paragraph = 0;
            int picword = 0;
            QVERIFY(maker()->pageBody(page)->shownPageStart(paragraph, picword));
            master()->placeCursor(paragraph, master()->paragraphLength(paragraph) / 2);
            settle();
        }
        layOutAllAgain();
        QCOMPARE(breaks(), broke);
        QCOMPARE(textPerPage(), shownText);
        checkFlow();
    }

    // A Return early in a paragraph that runs on to the next page, and its
    // undo: the join brings the paragraph's first half back in front of the
    // words the next page shows. That page's body leaves them unmade, as it
    // left them before the Return (the page before shows them), rather than
    // making each of them while the key waits.
    void aReturnsUndoMakesNoWordsBeforeTheNextPagesStart()
    {
        setParagraphs({2500}, 12);
        QVERIFY2(pages() >= 3, qPrintable(QString::number(pages())));
        int startParagraph = -1;
        int startPicword = -1;
        WSubdocument* next = maker()->pageBody(1);
        QVERIFY(next && next->shownPageStart(startParagraph, startPicword));
        QCOMPARE(startParagraph, 0);
        QVERIFY2(startPicword > 20, qPrintable(QString::number(startPicword)));
        // The words of the page's first paragraph before its start made whole.
        const auto madeBeforeStart = [this] {
            WSubdocument* body = maker()->pageBody(1);
            int paragraph = -1;
            int picword = -1;
            if (!body || !body->shownPageStart(paragraph, picword))
                return -1;
            const WParagraph* p = body->listParagraphs().value(paragraph);
            int made = 0;
            for (int k = 0; p && !p->wordsPending() && k < picword && k < p->listPicwords().size(); ++k)
                made += p->listPicwords().at(k) && !p->listPicwords().at(k)->unmade() ? 1 : 0;
            return made;
        };
        const int before = madeBeforeStart();
        const QList<QPair<int, int>> broke = breaks();
        const QList<QStringList> text = textPerPage();
        const QString xml = documentXml();
        master()->placeCursor(0, master()->paragraphLength(0) / 250);
        master()->inputText(QStringLiteral("\r"), int(WSubdocument::KeyReturn));
        settle();
        QCOMPARE(m_services->stack.count(), 1);
        m_services->stack.undo();
        settle();
        QCOMPARE(documentXml(), xml);
        // (The second half's first word, made whole as a paragraph's first
        // word while the Return stood, stays made.)
        QVERIFY2(madeBeforeStart() <= before + 1,
                 qPrintable(QStringLiteral("%1 words made before the page's start, %2 before the Return")
                                .arg(madeBeforeStart())
                                .arg(before)));
        QCOMPARE(breaks(), broke);
        QCOMPARE(textPerPage(), text);
        checkFlow();
    }

    void randomEditsBreakFarPagesAsLaidOut_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("one mix") << quint32(52);
        QTest::newRow("another mix") << quint32(20261218);
        QTest::newRow("a third mix") << quint32(9);
    }
    void randomEditsBreakFarPagesAsLaidOut()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        setText(16, 40);
        QVERIFY(pages() >= 14);
        showAt(0);
        QMimeData clip;
        master()->copyRange(WDocumentRange(WCursorPosition(master(), 2, 0), WCursorPosition(master(), 3, 20)), clip);
        m_services->stack.clear();
        // Mostly on the first pages, whose edits move every far page.
        const auto somewhere = [&] {
            const int paragraphs = int(master()->listParagraphs().size());
            const int p = random.bounded(4) == 0 ? int(random.bounded(paragraphs)) : int(random.bounded(qMin(paragraphs, 4)));
            return WCursorPosition(master(), p, int(random.bounded(master()->paragraphLength(p) + 1)));
        };
        QStringList made;
        for (int step = 1; step <= 40; ++step) {
            const WCursorPosition at = somewhere();
            const int kind = int(random.bounded(7));
            master()->placeCursor(at.paraIndex(), at.cursorParaIndex());
            settle();
            WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
            QVERIFY(region);
            switch (kind) {
            case 0: press(QStringLiteral("^")); made << QStringLiteral("Return"); break;
            case 1: press(QStringLiteral("<")); made << QStringLiteral("Backspace"); break;
            case 2: press(QStringLiteral("some words typed in ")); made << QStringLiteral("typing"); break;
            case 3: region->paste(&clip); settle(); made << QStringLiteral("paste"); break;
            case 4: {
                const WCursorPosition to = somewhere();
                const bool after = qMakePair(to.paraIndex(), to.cursorParaIndex()) > qMakePair(at.paraIndex(), at.cursorParaIndex());
                master()->setHighlightedRange(after ? WDocumentRange(at, to) : WDocumentRange(to, at));
                press(QStringLiteral("<"));
                made << QStringLiteral("range");
                break;
            }
            default:
                if (m_services->stack.canUndo()) {
                    m_services->stack.undo();
                    settle();
                    made << QStringLiteral("undo");
                }
                break;
            }
            if (step % 8 != 0)
                continue;
            const QString edits = made.join(QLatin1Char(' '));
            const QList<QPair<int, int>> kept = breaks();
            const int pagesNow = pages();
            layOutAllAgain();
            QVERIFY2(pages() == pagesNow && breaks() == kept, qPrintable(edits));
            checkFlow();
            if (QTest::currentTestFailed())
                return;
            // Shown at its start again, the far pages let go once more.
            showAt(0);
        }
    }

    // Printing gives every page's words, those of pages far from the screen
    // too, which drop them again afterwards.
    void printingGivesTheWordsOfFarPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) reads the printed pages back");
        setText(24, 30);
        const int paged = pages();
        QVERIFY(paged >= 6);
        showAt(0);
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        WPrintManager manager;
        QVERIFY(manager.setupPrintDevice(desktop()));
        const QString file = m_tmp.filePath(QStringLiteral("far-pages.pdf"));
        manager.printer()->setOutputFormat(QPrinter::PdfFormat);
        manager.printer()->setOutputFileName(file);
        manager.printDocument(desktop());
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(60000));
        const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
        for (const QString& word : {QStringLiteral("p0w0"), QStringLiteral("p12w15"), QStringLiteral("p23w29")})
            QVERIFY2(printed.contains(word), qPrintable(word));
        QCOMPARE(int(printed.count(QLatin1Char('\f'))), paged);
    }

    // Saving a long document tells each paragraph's hang from its first
    // word: the first page's body makes the words of the paragraphs it
    // leaves pending for that and lets them go again at once, so a save
    // never holds the words of every page; the far pages keep their
    // breaks without waking, and the file says what a save with every
    // word made says.
    void savingMakesNoPagesWordsAtOnce()
    {
        setText(40, 40);
        QVERIFY(pages() >= 8);
        showAt(0);
        const auto pending = [this] {
            QList<int> out;
            const QList<WParagraph*> paragraphs = master()->listParagraphs();
            for (int i = 0; i < paragraphs.size(); ++i)
                if (paragraphs.at(i)->wordsPending())
                    out << i;
            return out;
        };
        const QList<int> waiting = pending();
        QVERIFY2(waiting.size() >= 20, qPrintable(QString::number(waiting.size())));
        const QList<QPair<int, int>> broke = breaks();
        const int far = pages() - 2;
        QVERIFY(maker()->pageBody(far)->wordsDropped());

        const auto paragraphSettings = [this] {
            WXmlSerializer s;
            QDomElement root = s.document().createElement(QStringLiteral("saved"));
            s.document().appendChild(root);
            s.setCurrentNode(root);
            master()->serialize(s);
            QStringList out;
            const QDomNodeList settings = s.document().elementsByTagName(QStringLiteral("paraData"));
            for (int i = 0; i < settings.size(); ++i) {
                QString text;
                QTextStream stream(&text);
                settings.at(i).save(stream, -1);
                out << text;
            }
            return out;
        };
        const QStringList saved = paragraphSettings();
        QCOMPARE(saved.size(), int(master()->listParagraphs().size()));
        // Straight after the save, before any layout: still pending.
        QCOMPARE(pending(), waiting);
        settle();
        QCOMPARE(pending(), waiting);
        QCOMPARE(breaks(), broke);
        QVERIFY(maker()->pageBody(far)->wordsDropped());

        // Every word made: the same settings, the hangs included.
        for (WParagraph* paragraph : master()->listParagraphs())
            QVERIFY(!paragraph->listPicwords().isEmpty());
        QVERIFY(pending().isEmpty());
        QCOMPARE(paragraphSettings(), saved);
        QVERIFY(saved.join(QString()).contains(QLatin1String("IndentHand")));
        settle();
        checkFlow();
    }

    // A save of a long document makes each waiting paragraph's words and
    // lets them go within the one turn: the words of every page are not
    // all held at once until the next.
    void aLongSaveHoldsFewOfTheWordsItMade()
    {
        setText(130, 40);
        showAt(0);
        int waiting = 0;
        for (WParagraph* paragraph : master()->listParagraphs())
            waiting += paragraph->wordsPending() ? 1 : 0;
        QVERIFY2(waiting >= 110, qPrintable(QString::number(waiting)));
        WXmlSerializer s;
        QDomElement root = s.document().createElement(QStringLiteral("saved"));
        s.document().appendChild(root);
        s.setCurrentNode(root);
        master()->serialize(s);
        QCOMPARE(s.document().elementsByTagName(QStringLiteral("paraData")).size(), 130);
        const int held = master()->wordsHeldUntilNextTurn();
        QVERIFY2(held <= 4096, qPrintable(QString::number(held)));
        settle();
        QCOMPARE(master()->wordsHeldUntilNextTurn(), 0);
        checkFlow();
    }

    // Returns that push paragraphs off a later page: that page's body lets
    // their words go at the next turn, not inside the edit's layout.
    // An edit's own layout pass lays out the page it changed, the pages on
    // screen and the page the cursor went to; a later page it pushed text
    // onto, seen by nobody, waits for the passes after it (a paste on page
    // 1 made the words it pushed onto page 2 inside the paste).
    void anEditLaysOutOnlyThePagesSeenAtOnce_data()
    {
        QTest::addColumn<bool>("cursorPushedOn");
        QTest::newRow("cursor stays on its page") << false;
        QTest::newRow("cursor pushed onto the next page") << true;
    }
    void anEditLaysOutOnlyThePagesSeenAtOnce()
    {
        QFETCH(bool, cursorPushedOn);
        // Paragraphs that run over pages: each page breaks inside one.
        setText(8, 200);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        showAt(0);
        const QPair<int, int> second = breaks().at(0);
        QVERIFY2(second.first == 0 && second.second > 20, qPrintable(QString::number(second.second)));
        // Ten words ("p0w0" to "p0w9"), pasted after the third word of
        // page 1, or three words before its end: then they carry the
        // cursor onto page 2.
        QMimeData clip;
        QVERIFY(master()->copyRange(WDocumentRange(WCursorPosition(master(), 0, 0), WCursorPosition(master(), 0, 49)),
                                    clip));
        const int word = cursorPushedOn ? second.second - 3 : 3;
        QPair<int, int> at{0, 0};
        for (int w = 0; w < word; ++w)
            at.second += int(QStringLiteral("p0w%1 ").arg(w).size());
        master()->placeCursor(at.first, at.second);
        settle();
        QCOMPARE(maker()->cursorPage(), 0);
        // What the first pages show first, as their last layout left them
        // (the paste moves the words, not where the pages break: the
        // words are as long).
        const auto firstShown = [this] {
            QStringList out;
            for (int page = 0; page < 3; ++page) {
                const WPicword* word = maker()->pageBody(page)->getFirstVisiblePicword();
                out << (word ? word->getAllText().trimmed() : QString());
            }
            return out;
        };
        const QStringList before = firstShown();
        const QString xmlBefore = documentXml();
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        QVERIFY(WCursorKeeper::current()->cursorSubdocument()->paste(&clip));
        flow->reconstructNow();
        const QStringList now = firstShown();
        const int cursorPageNow = maker()->cursorPage();
        QVERIFY(flow->isPending());
        settle();
        const QStringList rested = firstShown();
        const int left = cursorPushedOn ? 2 : 1;
        QCOMPARE(cursorPageNow, left - 1);
        QCOMPARE(now.mid(0, left), rested.mid(0, left));
        // The first page left for later shows what it did; at rest it
        // starts ten words earlier.
        QVERIFY2(rested.at(left) != before.at(left), qPrintable(rested.join(QLatin1Char(' '))));
        QCOMPARE(now.at(left), before.at(left));
        checkFlow();
        checkUndoAndRedo(xmlBefore, documentXml());
    }

    void wordsPushedOffAPageGoAfterTheEdit()
    {
        setText(30, 40);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        showAt(0);
        settle();
        WSubdocument* body = maker()->pageBody(1);
        QVERIFY(body && picwordsHeld(1) > 0);
        QList<QPointer<WPicword>> had;
        for (WParagraph* paragraph : body->listParagraphs())
            for (const QPointer<WPicword>& word : paragraph->listPicwords())
                had << word;
        master()->placeCursor(1, 0);
        for (int k = 0; k < 12; ++k)
            WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        master()->synchroniser()->reconstructor()->reconstructNow();
        QSet<WPicword*> shown;
        for (WParagraph* paragraph : body->listParagraphs())
            for (const QPointer<WPicword>& word : paragraph->listPicwords())
                shown.insert(word);
        QList<QPointer<WPicword>> gone;
        for (const QPointer<WPicword>& word : std::as_const(had))
            if (!shown.contains(word))
                gone << word;
        QVERIFY2(!gone.isEmpty(), "no words left the page");
        QVERIFY(body->wordsHeldUntilNextTurn() > 0);
        for (const QPointer<WPicword>& word : std::as_const(gone))
            QVERIFY2(word, "the edit deleted the words its layout let go");
        settle();
        QCOMPARE(body->wordsHeldUntilNextTurn(), 0);
        for (const QPointer<WPicword>& word : std::as_const(gone))
            QVERIFY(!word);
        checkFlow();
    }
};

PARLANCE_TEST(tst_FarPages)
#include "tst_FarPages.moc"

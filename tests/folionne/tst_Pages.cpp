// Pages of a real document: turning past the last page or spread adds
// pages with copies of the master elements, going to a page adds the pages
// up to it, typed page lists, and the page numbered 1.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QTest>

#include <memory>

namespace {

// A document of some pages with a master element (a frame on page 1
// whose copies are on every page) and an ordinary frame on page 1.
struct PagesDoc {
    // Declared first so that it is destroyed last, after the view and the document. The view must
    // go before the document it points to.
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;

    // Takes the layout as an argument, 2 for single pages and 3 for spreads, and sets it before
    // the document and view exist. The view gets the document last, when its pages and frames are
    // complete.
    PagesDoc(int pages, int layout)
    {
        CAppContext::app().pageLayout = layout;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        for (int p = 1; p <= pages; ++p) {
            CFrame* master = frame(p, 2000, 500);
            // Copies of one master element share a link id, here 0. An ordinary frame keeps a
            // negative one, which is how the tests tell them apart.
            master->SetLinkId(0);
        }
        // Appended after the masters, so it is the last in Frames(); turningPages finds it that
        // way.
        frame(1, 3000, 4000);
        // Id 0 is in use by the master above, so the next free one is 1.
        doc->m_nNextMasterId = 1;
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
    }
    CFrame* frame(int page, int x, int y)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        // y is counted from the top of the page: pages start at 1 and m_pageTops at index 0.
        CFrame* f = main->AddFrame(0, 3000, 1000, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        return f;
    }
    // "page:top" of each master copy, the top counted from its page's top.
    QStringList masters() const
    {
        QStringList out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames())
            if (f->LinkId() == 0)
                out << QStringLiteral("%1:%2").arg(f->Page()).arg(f->Top() - doc->m_pageTops.value(f->Page() - 1));
        return out;
    }
};

} // namespace

// The tests drive the view by key presses and method calls and then read the document's page
// count, page tops and frames; nothing is painted.
class tst_Pages : public QObject
{
    Q_OBJECT
private slots:
    // Puts back the default settings after each row, so the layout of one does not reach the next.
    void cleanup() { CAppContext::app() = CAppContext(); }

    void turningPages_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        // The master element lies 500 twips (less the 720 of margin) down
        // every page.
        QTest::addColumn<QStringList>("masters");
        QTest::newRow("one page: past the last adds a page with the master")
            << 2 << 3 << 3 << ">" << 4 << 4 << QStringList{"1:-220", "2:-220", "3:-220", "4:-220"};
        QTest::newRow("one page: inside the document adds nothing")
            << 2 << 3 << 1 << ">>" << 3 << 3 << QStringList{"1:-220", "2:-220", "3:-220"};
        QTest::newRow("one page: back stops at the first")
            << 2 << 3 << 2 << "<<<" << 1 << 3 << QStringList{"1:-220", "2:-220", "3:-220"};
        // Spread 4 would hold pages 6 and 7, but only its left page is added: 5 pages become 6. In
        // the next row spread 3 begins at page 4, so 1 page becomes 4.
        QTest::newRow("spreads: on from the last spread of 5 pages makes 6")
            << 3 << 5 << 3 << ">" << 4 << 6 << QStringList{"1:-220", "2:-220", "3:-220", "4:-220", "5:-220", "6:-220"};
        QTest::newRow("spreads: two on from the first of 1 page")
            << 3 << 1 << 1 << ">>" << 3 << 4 << QStringList{"1:-220", "2:-220", "3:-220", "4:-220"};
    }
    void turningPages()
    {
        QFETCH(int, layout);
        QFETCH(int, pages);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(QStringList, masters);
        PagesDoc d(pages, layout);
        d.doc->m_bUndoSaved = 0;
        // Takes an undo state before the turning. If adding pages stored none of its own, the undo
        // at the end could fall back to this one and lose them.
        d.doc->SaveUndoState();
        d.view->SetCurrentPage(start);
        // Taken before the keys are sent, while the ordinary frame is still the last; copies for
        // new pages are appended behind it.
        CFrame* ordinary = d.doc->m_pMainSubDoc->Frames().last();
        d.view->SelectFrame(ordinary);
        for (const QChar k : keys)
            QTest::keyClick(d.view.get(), k == QLatin1Char('>') ? Qt::Key_PageDown : Qt::Key_PageUp);
        QCOMPARE(d.view->CurrentPage(), current);
        QCOMPARE(d.doc->m_nPageCount, count);
        // The list of tops has one entry more than there are pages.
        QCOMPARE(d.doc->m_pageTops.size(), count + 1);
        QCOMPARE(d.masters(), masters);
        // Turning a page drops the selection; the ordinary frame is copied
        // nowhere.
        QVERIFY(!d.view->TrackedFrame());
        int ordinaries = 0;
        for (const CFrame* f : d.doc->m_pMainSubDoc->Frames())
            if (f->LinkId() < 0)
                ++ordinaries;
        QCOMPARE(ordinaries, 1);
        // Pages added are a step of their own: undoing a later change
        // keeps them.
        d.view->SetPageNumberStart(2);
        d.view->OnEditUndo();
        QCOMPARE(d.doc->m_nPageCount, count);
        QCOMPARE(d.masters(), masters);
        QCOMPARE(d.doc->m_nPageNumberOffset, 0);
    }

    void goingToAPageAddsThePagesBefore_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("current");
        QTest::newRow("one page") << 2 << 7;
        // Spread 4 holds pages 6 and 7, so the current number is 4 although the document grows to
        // 7 pages.
        QTest::newRow("spreads: page 7 is on spread 4") << 3 << 4;
    }
    void goingToAPageAddsThePagesBefore()
    {
        QFETCH(int, layout);
        QFETCH(int, current);
        PagesDoc d(5, layout);
        d.view->GoToPage(7);
        QCOMPARE(d.doc->m_nPageCount, 7);
        QCOMPARE(d.view->CurrentPage(), current);
        QCOMPARE(d.masters().size(), 7);
        // Both added pages need their master copy, not just the one that was asked for.
        QVERIFY(d.masters().contains(QStringLiteral("6:-220")) && d.masters().contains(QStringLiteral("7:-220")));
    }

    void pageLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pages");
        // The test passes 10 as the last page, so "8-" gives 8, 9 and 10.
        QTest::newRow("numbers and ranges, open at the end") << "1,3-5,8-" << QList<int>{1, 3, 4, 5, 8, 9, 10};
        QTest::newRow("a backward range names nothing") << "5-3" << QList<int>();
        QTest::newRow("one page") << "2" << QList<int>{2};
        QTest::newRow("blanks around numbers") << " 4 , 6" << QList<int>{4, 6};
        // A range may be left open only at the end of the list; "3-" before a comma is dropped and
        // the 5 after it still counts.
        QTest::newRow("an open range before more items names nothing") << "3-,5" << QList<int>{5};
        QTest::newRow("a range ending at 0 runs to the last page") << "9-0" << QList<int>{9, 10};
    }
    void pageLists()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, pages);
        QCOMPARE(CSymCoreView::ParsePageList(text, 10), pages);
    }

    void aLongPageListStopsAt200()
    {
        const QList<int> pages = CSymCoreView::ParsePageList(QStringLiteral("1-500,600"), 1000);
        // The range alone names 500 pages, and a last page of 1000 does not shorten it, so the
        // limit of 200 is what cuts the list. Counting from 1, its last entry is 200, and 600 is
        // not reached.
        QCOMPARE(pages.size(), 200);
        QCOMPARE(pages.last(), 200);
    }

    void thePageNumbered1()
    {
        PagesDoc d(5, 2);
        CText run;
        run.m_strText = QStringLiteral("Página #");
        QCOMPARE(d.view->RunDisplayText(&run, 5), QStringLiteral("Página 5"));
        // Making page 3 number 1 takes 2 from each page number: page 5 shows 3 and page 3 shows 1.
        d.view->SetPageNumberStart(3);
        QCOMPARE(d.view->RunDisplayText(&run, 5), QStringLiteral("Página 3"));
        QCOMPARE(d.view->RunDisplayText(&run, 3), QStringLiteral("Página 1"));
    }
};

PARLANCE_TEST(tst_Pages)
#include "tst_Pages.moc"

// Frames dragged with the mouse come onto the guides shown: a moved frame
// by whichever side ends near one, a resized frame by the sides dragged
// only; guides too far, hidden or of another page leave the frame where
// the pointer put it. A dragged table closes its cells onto its grid.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGuide.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QTest>

#include <memory>

namespace {

// Drives a page view with synthetic mouse presses, moves and releases and checks where the dragged
// frame comes to rest. SnapPage builds the document, its guides and one frame, then shows the
// view; a test selects the frame, asks SnapPage for the point of a handle, drags from there, and
// reads the frame's sides back in page-relative twips. Distances are chosen in twips but dragged
// in whole pixels, so expected positions go through the view's own conversion. The view has to be
// exposed and the frame selected before a drag.
constexpr int GuideX = 4000; // a book guide, page-relative twips
constexpr int GuideY = 6000;
constexpr int OtherPageGuideX = 3000; // a guide of page 2 only

// The document is declared before the view, so the view, which was given a plain pointer to it, is
// destroyed first.
struct SnapPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;

    explicit SnapPage(bool guidesShown)
    {
        // These settings belong to the whole application, so they are set before the document and
        // view are built and put back by cleanup().
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 2;
        doc->ComputePageBreaks();
        doc->m_bShowGuides = guidesShown ? 1 : 0;
        // Orientation 1 places a guide by x, 2 by y. Page numbers -1, -1 put a guide on every
        // page; the third guide names page 2, while the frame is on page 1.
        addGuide(1, GuideX, -1, -1);
        addGuide(2, GuideY, -1, -1);
        addGuide(1, OtherPageGuideX, 2, -1);
        frame = addFrame(1000, 1000, 2000, 1000);
        view = std::make_unique<CSymCoreView>();
        view->resize(900, 1100);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->show();
        // A QVERIFY here would only leave the constructor and let the test run on, so the result
        // is kept for the test to check.
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    void addGuide(int orientation, int at, int pageA, int pageB)
    {
        auto* g = new CGuide;
        g->m_nOrientation = orientation;
        (orientation == 1 ? g->m_nX : g->m_nY) = at;
        g->m_nPageA = pageA;
        g->m_nPageB = pageB;
        g->m_bAtRuler = 0;
        doc->m_guides.append(g);
    }
    CFrame* addFrame(int x, int y, int w, int h)
    {
        auto* f = new CFrame;
        f->SetLeft(x);
        f->SetTop(y);
        f->SetReferenceWidth(w);
        // The width, like the height below, is read back from the reference value, so both sizes
        // start out equal.
        f->SetWidth(f->ReferenceWidth());
        f->SetReferenceHeight(h);
        f->SetHeight(f->ReferenceHeight());
        f->SetPage(1);
        f->SetParent(doc->m_pMainSubDoc);
        f->CreateContent(0, 0xFFFFFF, 0, 40, 1, 0);
        doc->m_pMainSubDoc->AppendFrame(f);
        return f;
    }
    // The frame's sides on the page (page-relative twips).
    int side(const QString& which) const
    {
        // A frame's position counts from the margins and a guide's from the page edge, so the
        // margins are added before the two can be compared.
        const int left = doc->m_nLeftMargin + frame->Left(), top = doc->m_nTopMargin + frame->Top();
        if (which == QLatin1String("left"))
            return left;
        if (which == QLatin1String("right"))
            return left + frame->Width();
        if (which == QLatin1String("top"))
            return top;
        // Any name other than the three above gives the bottom.
        return top + frame->Height();
    }
    // ViewportExtent() is the number of pixels for 14400 twips: at an extent of 960, 60 twips
    // become 4 pixels.
    int toDevice(int twips) const { return qRound(twips * view->ViewportExtent() / 14400.0); }
    QPoint handlePoint(int handle) const
    {
        const QRect r = view->FrameDeviceRect(frame);
        const int h = CSymCoreView::HandleSize;
        switch (handle) {
        case 5:
            // QRect::right() is the last pixel inside the frame, so 1 steps outside and half a
            // handle more reaches the handle's middle. Handle 7 does the same below the frame.
            return QPoint(r.right() + h / 2 + 1, r.center().y());
        case 7:
            return QPoint(r.center().x(), r.bottom() + h / 2 + 1);
        default:
            // Any other number, such as 9 for moving the whole frame, takes a point inside the
            // frame, a little off its centre.
            return r.center() + QPoint(3, 3);
        }
    }
    void drag(QPoint from, QPoint by)
    {
        QWidget* port = view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        // The halfway move gives the view a drag in progress before the final position arrives.
        QTest::mouseMove(port, from + by / 2);
        QTest::mouseMove(port, from + by);
        QTest::mouseRelease(port, Qt::LeftButton, {}, from + by);
    }
    bool exposed = false;
};

} // namespace

class tst_GuideSnapping : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    void dragsComeOntoGuides_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QString>("edge");   // the side the pointer brings near
        QTest::addColumn<int>("target");     // where the pointer would put it
        QTest::addColumn<int>("snapsTo");    // -1: stays where the pointer put it
        QTest::addColumn<bool>("shown");
        // Only the named side comes near a guide. Here the left side goes to 4060, 60 twips past
        // the guide, while the right side of the 2000 wide frame lands at 6060, far from both
        // vertical guides.
        QTest::newRow("moved: left side just past a guide") << 9 << "left" << GuideX + 60 << GuideX << true;
        QTest::newRow("moved: right side just before a guide") << 9 << "right" << GuideX - 70 << GuideX << true;
        QTest::newRow("moved: top just above a guide") << 9 << "top" << GuideY - 60 << GuideY << true;
        QTest::newRow("moved: bottom just below a guide") << 9 << "bottom" << GuideY + 60 << GuideY << true;
        QTest::newRow("moved: too far from the guide") << 9 << "left" << GuideX + 300 << -1 << true;
        QTest::newRow("right side resized onto a guide") << 5 << "right" << GuideX + 60 << GuideX << true;
        QTest::newRow("bottom resized onto a guide") << 7 << "bottom" << GuideY - 60 << GuideY << true;
        // The left side goes to 3050, closer to its guide than the 60 and 70 twips that do snap,
        // so only the guide's page can keep it from snapping. The right side, at 5050, is clear of
        // GuideX.
        QTest::newRow("another page's guide") << 9 << "left" << OtherPageGuideX + 50 << -1 << true;
        // The same drag as the first row, so the hidden guides are the only difference.
        QTest::newRow("guides hidden") << 9 << "left" << GuideX + 60 << -1 << false;
    }
    void dragsComeOntoGuides()
    {
        QFETCH(int, handle);
        QFETCH(QString, edge);
        QFETCH(int, target);
        QFETCH(int, snapsTo);
        QFETCH(bool, shown);
        WFolionneFixture fx;
        SnapPage page(shown);
        QVERIFY(page.exposed);
        page.view->SelectFrame(page.frame);
        page.frame->SetSelectionState(2);
        page.view->repaint();
        const QPoint at = page.handlePoint(handle);
        // Checked before the drag, so that a missed handle is not mistaken for a failure to snap.
        QCOMPARE(page.view->HandleHit(page.frame, at), handle);
        const bool across = edge == QLatin1String("left") || edge == QLatin1String("right");
        const int before = page.side(edge);
        const int width = page.frame->Width(), height = page.frame->Height();
        const int left = page.side(QStringLiteral("left")), top = page.side(QStringLiteral("top"));
        const int px = page.toDevice(target - before);
        const QPoint by = across ? QPoint(px, 0) : QPoint(0, px);
        page.drag(at, by);
        // The pointer moves by whole pixels, so an unsnapped frame moves by px turned back into
        // twips, not by exactly target - before. The X conversion is enough, since the rows that
        // expect no snap all move sideways.
        const int moved = page.view->DeviceToLogicalX(px);
        if (snapsTo >= 0)
            QCOMPARE(page.side(edge), snapsTo);
        else
            QCOMPARE(page.side(edge), before + moved);
        if (handle == 9) {
            // A move that snaps must shift the whole frame, not stretch it to reach the guide.
            QCOMPARE(page.frame->Width(), width);
            QCOMPARE(page.frame->Height(), height);
        } else {
            // A resize leaves the sides not dragged alone.
            QCOMPARE(page.side(QStringLiteral("left")), left);
            QCOMPARE(page.side(QStringLiteral("top")), top);
        }
    }

    // A table dragged by the mouse brings a cell a little out of line
    // back onto its row.
    void aDraggedTableClosesUpItsCells()
    {
        WFolionneFixture fx;
        SnapPage page(false);
        QVERIFY(page.exposed);
        CSubDocument* main = page.doc->m_pMainSubDoc;
        // The frame leaves the list before it is deleted; otherwise the subdocument would keep a
        // pointer to freed memory.
        main->RemoveFrame(page.frame);
        delete page.frame;
        CFrame* a = page.addFrame(1000, 1000, 2000, 1000);
        // This cell starts where the first one ends, 1000 + 2000 = 3000, but 50 twips lower.
        CFrame* b = page.addFrame(3000, 1050, 2000, 1000);
        QCOMPARE(a->JoinFrame(b), 1);
        CFrame* table = main->Frames().first();
        table->SetTable(1);
        // handlePoint() works from page.frame, so it has to point at the table before the drag.
        page.frame = table;
        page.view->SelectFrame(table);
        table->SetSelectionState(2);
        page.view->repaint();
        page.drag(page.handlePoint(9), QPoint(30, 20));
        // The cells are compared with each other, as the drag moves them both. Placed from 1000 to
        // 2000 and from 1050 to 2050, they span 1050 twips; closed up, the table is as high as one
        // cell.
        QCOMPARE(b->Top(), a->Top());
        QCOMPARE(b->Top() + b->Height(), a->Top() + a->Height());
        QCOMPARE(table->Height(), a->Height());
    }
};

PARLANCE_TEST(tst_GuideSnapping)
#include "tst_GuideSnapping.moc"

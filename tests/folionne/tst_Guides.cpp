// The document's guides on its pages: a book guide on every page, a page
// guide on its own page only, none while guides are hidden. (The page view
// drew only guides of its own, so a document's stored guides never
// showed.)
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CGuide.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

// Checks a document's guides from three sides: painted into an image and looked for by colour,
// switched by the menu commands, and dragged with the mouse. Every test builds a document first
// and then a view on it, and turns page positions in twips into pixels through PageTransform(), so
// the page and its geometry have to be settled before a point is mapped. Results are read from the
// guides in the document's m_guides list, where a guide carries an orientation, a position and two
// page numbers.
class tst_Guides : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every data row too, so a page layout set by one row does not reach the next.
    void cleanup() { CAppContext::app() = CAppContext(); }

    void storedGuidesAreShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("bookGuide");
        QTest::addColumn<bool>("pageGuide");
        QTest::newRow("page 1: the book guide") << 1 << true << true << false;
        QTest::newRow("page 2: both") << 2 << true << true << true;
        QTest::newRow("page 3: the book guide") << 3 << true << true << false;
        // Page 2 would show both guides, so this row proves that hiding wins over the page
        // numbers.
        QTest::newRow("guides hidden") << 2 << false << false << false;
    }
    void storedGuidesAreShown()
    {
        QFETCH(int, page);
        QFETCH(bool, shown);
        QFETCH(bool, bookGuide);
        QFETCH(bool, pageGuide);
        WFolionneFixture fx;
        CAppContext::app().pageLayout = 2;
        CSymCoreDoc doc;
        doc.OnNewDocument();
        doc.m_nPageCount = 3;
        doc.ComputePageBreaks();
        doc.m_bShowGuides = shown ? 1 : 0;
        auto* book = new CGuide;
        book->m_nOrientation = 1;
        book->m_nX = 2000;
        // With -1 in both page numbers the guide is on every page; the second guide names page 2
        // instead.
        book->m_nPageA = book->m_nPageB = -1;
        book->m_bAtRuler = 0;
        doc.m_guides.append(book);
        auto* own = new CGuide;
        own->m_nOrientation = 2;
        own->m_nY = 5000;
        own->m_nPageA = 2;
        own->m_nPageB = -1;
        own->m_bAtRuler = 0;
        doc.m_guides.append(own);
        CSymCoreView view;
        view.resize(800, 900);
        view.SetDocument(&doc);
        view.SetCurrentPage(page);
        // The view is not shown in this test, so the geometry is computed by hand for the
        // viewport's size, which is also the image's size.
        view.ComputePageGeometry(view.viewport()->size());
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.OnDraw(painter, image.rect());
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        const QTransform t = view.PageTransform();
        // Counts the blue samples at 41 evenly spaced points from one end to the other. At each
        // point it also looks one pixel to either side, across the line, because mapping to pixels
        // may round; the break keeps a point from counting more than once, so the result is at
        // most 41.
        const auto blueAlong = [&image](QPoint from, QPoint to) {
            int n = 0;
            const int steps = 40;
            for (int k = 0; k <= steps; ++k) {
                const QPoint p = from + (to - from) * k / steps;
                for (int d = -1; d <= 1; ++d) {
                    const QPoint q = p + (from.x() == to.x() ? QPoint(d, 0) : QPoint(0, d));
                    if (image.rect().contains(q) && QColor(image.pixel(q)) == QColor(0, 0, 255)) {
                        ++n;
                        break;
                    }
                }
            }
            return n;
        };
        // On page 2 this line crosses the horizontal guide at y 5000, which is one of its sample
        // points (1000 + 20 * 200). A crossing gives only a stray hit, hence the threshold of 10
        // below.
        const int vertical = blueAlong(t.map(QPoint(2000, 1000)), t.map(QPoint(2000, 9000)));
        // Starts at x 3000, to the right of the vertical guide at 2000, so that guide cannot add
        // hits.
        const int horizontal = blueAlong(t.map(QPoint(3000, 5000)), t.map(QPoint(7000, 5000)));
        QCOMPARE(vertical > 10, bookGuide);
        QCOMPARE(horizontal > 10, pageGuide);
    }

    // The context menu's commands: a book guide made a page guide on the
    // page shown (a spread's left or right page as clicked), and back; a
    // guide locked and unlocked; each undone in one step.
    void bookAndPageGuides_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("facing");
        QTest::addColumn<int>("pageA");
        QTest::addColumn<int>("pageB");
        QTest::addColumn<int>("x");
        // The expected page goes into one number and -1 into the other: shown singly, page 1 is
        // kept in m_nPageB but page 7 in m_nPageA.
        QTest::newRow("one page, page 1") << 2 << 1 << false << -1 << 1 << 2000;
        QTest::newRow("one page, page 7") << 2 << 7 << false << 7 << -1 << 2000;
        // In layout 3 the page is the number of a spread. Spread 3 holds pages 4 and 5: the left
        // one goes into m_nPageA, the right one into m_nPageB.
        QTest::newRow("spread 3, left page") << 3 << 3 << false << 4 << -1 << 2000;
        QTest::newRow("spread 3, right page") << 3 << 3 << true << -1 << 5 << 2000 + 12240;
    }
    void bookAndPageGuides()
    {
        QFETCH(int, layout);
        QFETCH(int, page);
        QFETCH(bool, facing);
        QFETCH(int, pageA);
        QFETCH(int, pageB);
        QFETCH(int, x);
        WFolionneFixture fx;
        CAppContext::app().pageLayout = layout;
        CSymCoreDoc doc;
        doc.OnNewDocument();
        doc.m_nPageCount = 8;
        doc.ComputePageBreaks();
        doc.m_bShowGuides = 1;
        auto* g = new CGuide;
        g->m_nOrientation = 1;
        g->m_nX = 2000;
        g->m_nPageA = g->m_nPageB = -1;
        g->m_bAtRuler = 0;
        doc.m_guides.append(g);
        CSymCoreView view;
        view.resize(900, 700);
        view.SetDocument(&doc);
        view.OnInitialUpdate();
        view.SetCurrentPage(page);
        view.ComputePageGeometry(view.viewport()->size());
        // The page width of the layout stands for the right page's shift.
        if (facing)
            x = 2000 + view.PageRect().Width();
        bool onFacing = false;
        const int side = facing ? view.PageRect().Width() : 0;
        // A book guide appears on both pages of a spread, so on the right page it is looked for
        // one page width further on, at 2000 + side. GuideAt() also reports which page was hit,
        // and the toggle below needs that answer.
        QCOMPARE(view.GuideAt(view.PageTransform().map(QPoint(2000 + side, 3000)), &onFacing), g);
        QCOMPARE(onFacing, facing);
        view.OnToggleBookGuide(g, onFacing);
        QCOMPARE(g->m_nPageA, pageA);
        QCOMPARE(g->m_nPageB, pageB);
        // A guide tied to the right page stores its x from the left edge of the spread, so the
        // page width is added.
        QCOMPARE(g->m_nX, x);
        // Toggling back clears both page numbers and takes the shift off again, so x must return
        // to exactly 2000.
        view.OnToggleBookGuide(g, onFacing);
        QCOMPARE(g->m_nPageA, -1);
        QCOMPARE(g->m_nPageB, -1);
        QCOMPARE(g->m_nX, 2000);

        QVERIFY(g->m_bMovable);
        view.OnToggleGuideLock(g);
        // Read through the document's list and not through g, so the check holds even if undoing
        // puts another object in the list.
        QVERIFY(!doc.m_guides.first()->m_bMovable);
        view.OnEditUndo();
        QVERIFY(doc.m_guides.first()->m_bMovable);
    }

    // A guide brought from the view's left edge onto the page stays where
    // it was dropped, on every page; dragged again it moves; dropped left
    // of the page it goes; a locked guide does not move. A horizontal one
    // comes from the top edge.
    void guidesDragged()
    {
        WFolionneFixture fx;
        CAppContext::app().pageLayout = 2;
        CSymCoreDoc doc;
        doc.OnNewDocument();
        doc.m_bShowGuides = 1;
        CSymCoreView view;
        view.resize(900, 700);
        view.SetDocument(&doc);
        view.OnInitialUpdate();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* port = view.viewport();
        const auto drag = [port](QPoint from, QPoint to) {
            QTest::mousePress(port, Qt::LeftButton, {}, from);
            QTest::mouseMove(port, (from + to) / 2);
            QTest::mouseMove(port, to);
            QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        };
        const QTransform t = view.PageTransform();
        const QPoint target = t.map(QPoint(3000, 4000));
        // The press is 4 pixels from the view's left edge, where no guide exists yet; dragging
        // from there creates a vertical one.
        drag(QPoint(4, target.y()), target);
        QCOMPARE(doc.m_guides.size(), 1);
        CGuide* g = doc.m_guides.first();
        QCOMPARE(g->m_nOrientation, 1);
        // Compared with the pixel's own page position and not with 3000, because mapping to a
        // whole pixel loses some twips.
        QVERIFY(qAbs(g->m_nX - view.DeviceToPage(target).x()) <= 1);
        QCOMPARE(g->m_nPageA, -1);
        QVERIFY(!g->m_bAtRuler);

        const QPoint further = t.map(QPoint(5000, 4000));
        // The guide now lies at target, so pressing there takes hold of it instead of making a
        // second one.
        drag(target, further);
        QCOMPARE(doc.m_guides.size(), 1);
        QVERIFY(qAbs(doc.m_guides.first()->m_nX - view.DeviceToPage(further).x()) <= 1);

        doc.m_guides.first()->m_bMovable = 0;
        const int x = doc.m_guides.first()->m_nX;
        // Ends at target, well away from where the guide lies, so a lock that did nothing would
        // show in x.
        drag(further, target);
        QCOMPARE(doc.m_guides.first()->m_nX, x);
        doc.m_guides.first()->m_bMovable = 1;

        // The locked guide stayed at further, so it can be taken from there once unlocked. A drop
        // at x -600 is left of the page and removes it from the list.
        drag(further, t.map(QPoint(-600, 4000)));
        QVERIFY(doc.m_guides.isEmpty());

        const QPoint low = t.map(QPoint(4000, 6000));
        // The list is empty again, so the guide found after this drag can only come from the top
        // edge.
        drag(QPoint(low.x(), 4), low);
        QCOMPARE(doc.m_guides.size(), 1);
        QCOMPARE(doc.m_guides.first()->m_nOrientation, 2);
        QVERIFY(qAbs(doc.m_guides.first()->m_nY - view.DeviceToPage(low).y()) <= 1);
        // One undo has to take back the whole drag, creation and placing together.
        view.OnEditUndo();
        QVERIFY(doc.m_guides.isEmpty());
    }
};

PARLANCE_TEST(tst_Guides)
#include "tst_Guides.moc"

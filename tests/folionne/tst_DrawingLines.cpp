// Lines drawn with the mouse on a real page: by a drag or from a click to
// the next click, in any direction (the frame keeps which way the line
// runs), level or upright with the straight-lines option, with the
// program's line values; one after the other while the tool is on; none
// across two pages or without length; undone as one step.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CInstructions.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

struct LnPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;

    explicit LnPage(int layout = 2)
    {
        CAppContext::app().pageLayout = layout;
        CAppContext::app().editMode = 1;
        CAppContext::app().lineTool = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 3;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(900, 700);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->showMessage = [this](const QString& m) { messages << m; };
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    bool exposed = false;
    // A page point (twips from the shown page's corner) in device pixels.
    QPoint device(int x, int y) const { return view->PageTransform().map(QPoint(x, y)); }
    QPoint pageOf(QPoint device) const { return view->DeviceToPage(device); }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view->viewport(), (from + to) / 2);
        QTest::mouseMove(view->viewport(), to);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    }
    QList<CFrame*> lines() const
    {
        QList<CFrame*> out;
        for (CFrame* f : doc->m_pMainSubDoc->Frames())
            if (f->IsLine())
                out << f;
        return out;
    }
};

} // namespace

class tst_DrawingLines : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app().lineTool = 0; }

    // A straight line is taken near its stroke only: the empty corners of
    // the box a slanted line spans are not the line; a level line is
    // taken a little above and below it.
    void aLineIsHitNearItsStroke_data()
    {
        QTest::addColumn<QRect>("box"); // left, top, right, bottom in twips
        QTest::addColumn<bool>("flipHorz");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        const QRect slanted(QPoint(1000, 1000), QPoint(5000, 3000));
        QTest::newRow("on the stroke's middle") << slanted << false << QPoint(3000, 2000) << true;
        QTest::newRow("130 twips off the stroke") << slanted << false << QPoint(3000, 2145) << true;
        QTest::newRow("150 twips off the stroke") << slanted << false << QPoint(3000, 2170) << false;
        QTest::newRow("an empty corner of the box") << slanted << false << QPoint(4800, 1200) << false;
        QTest::newRow("that corner, the line turned over") << slanted << true << QPoint(4800, 1200) << true;
        QTest::newRow("beyond the line's end") << slanted << false << QPoint(5400, 3200) << false;
        const QRect level(QPoint(1000, 2000), QPoint(5000, 2000));
        QTest::newRow("just above a level line") << level << false << QPoint(2500, 1880) << true;
        QTest::newRow("well above a level line") << level << false << QPoint(2500, 1700) << false;
        const QRect upright(QPoint(3000, 1000), QPoint(3000, 4000));
        QTest::newRow("beside an upright line") << upright << false << QPoint(3120, 2500) << true;
    }
    void aLineIsHitNearItsStroke()
    {
        QFETCH(QRect, box);
        QFETCH(bool, flipHorz);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        CFrame line;
        line.SetLine(1);
        line.SetFlippedHorizontally(flipHorz ? 1 : 0);
        QCOMPARE(CSymCoreView::IsPointOnLine(&line, box.left(), box.top(), box.left() + box.width() - 1,
                                             box.top() + box.height() - 1, point),
                 hit);
    }

    // A drag in each direction: the frame spans the two ends, and its
    // mirror flags say which way the line runs, so that it is drawn from
    // the press to the release.
    void aDragDrawsALine_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("flipH");
        QTest::addColumn<bool>("flipV");
        QTest::newRow("down to the right") << QPoint(2000, 2000) << QPoint(6000, 4000) << false << false;
        QTest::newRow("up to the right") << QPoint(2000, 4000) << QPoint(6000, 2000) << false << true;
        QTest::newRow("down to the left") << QPoint(6000, 2000) << QPoint(2000, 4000) << true << false;
        QTest::newRow("up to the left") << QPoint(6000, 4000) << QPoint(2000, 2000) << true << true;
    }
    void aDragDrawsALine()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, flipH);
        QFETCH(bool, flipV);
        WFolionneFixture fx;
        CAppContext::app().lineColour = 0x0000FF;
        CAppContext::app().lineWeight = 40;
        LnPage page;
        QVERIFY(page.exposed);
        const QPoint a = page.device(from.x(), from.y());
        const QPoint b = page.device(to.x(), to.y());
        page.drag(a, b);
        QCOMPARE(page.lines().size(), 1);
        const CFrame* line = page.lines().first();
        const QPoint pa = page.pageOf(a), pb = page.pageOf(b);
        QCOMPARE(line->Left(), qMin(pa.x(), pb.x()) - page.doc->m_pMainSubDoc->GetPageOrigin().x);
        QCOMPARE(line->Width(), qAbs(pb.x() - pa.x()));
        QCOMPARE(line->Height(), qAbs(pb.y() - pa.y()));
        QCOMPARE(bool(line->IsFlippedHorizontally()), flipH);
        QCOMPARE(bool(line->IsFlippedVertically()), flipV);
        QCOMPARE(line->Page(), 1);
        QCOMPARE(line->LineFrameColour(), 0x0000FF);
        QCOMPARE(line->LineWeight(), 40);
        QVERIFY(line->IsFixedSize());
        QVERIFY(!page.view->TrackedFrame());

        // Painted red from the press to the release: the middle of the
        // line is red, the corner of the box the line does not pass is not.
        QImage image(page.view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page.view->OnDraw(painter, image.rect());
        painter.end();
        const auto redNear = [&image](QPoint at) {
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QColor c(image.pixel(at + QPoint(dx, dy)));
                    if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                        ++n;
                }
            return n;
        };
        const QPoint middle = (a + b) / 2;
        QVERIFY(redNear(middle) > 0);
        QVERIFY(redNear(a + (b - a) / 4) > 0);
        // The corners of the box that the line does not run through.
        QCOMPARE(redNear(QPoint(b.x(), a.y()) + (middle - QPoint(b.x(), a.y())) / 4), 0);
        QCOMPARE(redNear(QPoint(a.x(), b.y()) + (middle - QPoint(a.x(), b.y())) / 4), 0);
    }

    // A click arms the tool; the next click ends the line there. The tool
    // stays on: a second line follows.
    void clickAndClick()
    {
        WFolionneFixture fx;
        LnPage page;
        QVERIFY(page.exposed);
        const QPoint a = page.device(1500, 1500), b = page.device(5000, 1800), c = page.device(5000, 6000);
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, a);
        QVERIFY(page.view->IsLineArmed());
        QVERIFY(page.lines().isEmpty());
        QTest::mouseMove(page.view->viewport(), b);
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, b);
        QCOMPARE(page.lines().size(), 1);
        QVERIFY(!page.view->IsLineArmed());
        page.drag(b, c);
        QCOMPARE(page.lines().size(), 2);
        QCOMPARE(page.lines().at(1)->Width(), 0);
    }

    // With the tool for several segments each click adds a point to the
    // same line, which grows to hold them (also left of and above where it
    // began); switched off, clicks add nothing.
    void severalSegments()
    {
        WFolionneFixture fx;
        LnPage page;
        QVERIFY(page.exposed);
        CAppContext::app().lineTool = 1;
        const QList<QPoint> clicks{page.device(3000, 3000), page.device(6000, 3500), page.device(5000, 6000),
                                   page.device(1500, 2000)};
        for (const QPoint& c : clicks) {
            QTest::mouseMove(page.view->viewport(), c);
            QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, c);
        }
        QCOMPARE(page.lines().size(), 1);
        const CFrame* line = page.lines().first();
        QVERIFY(line->IsPolyline());
        QCOMPARE(line->Points().size(), 4);
        const CPoint origin = page.doc->m_pMainSubDoc->GetPageOrigin();
        for (int i = 0; i < clicks.size(); ++i) {
            const QPoint expected = page.pageOf(clicks.at(i));
            const QPoint got(line->Left() + origin.x + line->Points().at(i)->X(),
                             line->Top() + origin.y + line->Points().at(i)->Y());
            QCOMPARE(got, expected);
        }
        QCOMPARE(line->Width(), page.pageOf(clicks.at(1)).x() - page.pageOf(clicks.at(3)).x());
        QCOMPARE(line->Height(), page.pageOf(clicks.at(2)).y() - page.pageOf(clicks.at(3)).y());

        CAppContext::app().lineTool = 0;
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, page.device(7000, 7000));
        QCOMPARE(line->Points().size(), 4);
        QCOMPARE(page.lines().size(), 1);
    }

    // The straight-lines option puts the end on the start's row or column.
    void straightLines_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("axis");
        QTest::newRow("more across: level") << QPoint(6000, 2600) << 2;
        QTest::newRow("more down: upright") << QPoint(2600, 6000) << 1;
    }
    void straightLines()
    {
        QFETCH(QPoint, to);
        QFETCH(int, axis);
        WFolionneFixture fx;
        CAppContext::app().straightLines = true;
        LnPage page;
        QVERIFY(page.exposed);
        page.drag(page.device(2000, 2000), page.device(to.x(), to.y()));
        QCOMPARE(page.lines().size(), 1);
        const CFrame* line = page.lines().first();
        QCOMPARE(line->LineDirection(), axis);
        QCOMPARE(axis == 2 ? line->Height() : line->Width(), 0);
    }

    // No line across the two pages of a spread (told), none without
    // length; a line is undone in one step.
    void refusedAndUndone()
    {
        WFolionneFixture fx;
        LnPage page(3);
        QVERIFY(page.exposed);
        page.view->SetCurrentPage(2);
        page.view->ComputePageGeometry(page.view->viewport()->size());
        const QPoint left = page.device(2000, 2000);
        const int spine = page.view->PageRect2().left - page.view->PageRect().left;
        const QPoint right = page.device(2000 + spine, 2000);
        page.drag(left, right);
        QVERIFY(page.lines().isEmpty());
        QCOMPARE(page.messages, QStringList{QStringLiteral("No se puede crear más que en una página")});

        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, left);
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, left);
        QVERIFY(page.lines().isEmpty());

        page.drag(left, left + QPoint(80, 40));
        QCOMPARE(page.lines().size(), 1);
        QCOMPARE(page.lines().first()->Page(), 2);
        page.view->OnEditUndo();
        QVERIFY(page.lines().isEmpty());
    }
};

PARLANCE_TEST(tst_DrawingLines)
#include "tst_DrawingLines.moc"

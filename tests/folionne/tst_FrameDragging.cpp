// Frames resized by their handles: picture frames and lines dragged
// through themselves turn over and go on with the opposite handle; other
// frames stop at their smallest size (twice their border's room, at least
// 500 twips); a master element's copies take the new size and turn over
// with it.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CInstructions.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

struct DragPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;
    bool exposed = false;

    explicit DragPage(int layout = 2, int pages = 2)
    {
        CAppContext::app().pageLayout = layout;
        CAppContext::app().editMode = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(900, 1100);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    CFrame* addFrame(int page, int x, int y, int w, int h)
    {
        auto* f = new CFrame;
        f->SetLeft(x);
        f->SetTop(y + doc->m_pageTops.value(page - 1));
        f->SetReferenceWidth(w);
        f->SetWidth(f->ReferenceWidth());
        f->SetReferenceHeight(h);
        f->SetHeight(f->ReferenceHeight());
        f->SetPage(page);
        f->SetParent(doc->m_pMainSubDoc);
        f->CreateContent(0, 0xFFFFFF, 0, 40, 1, 0);
        doc->m_pMainSubDoc->AppendFrame(f);
        return f;
    }
    void select(CFrame* f)
    {
        // As a frame made on the page is kept for undo.
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        frame = f;
        view->SelectFrame(f);
        f->SetSelectionState(2);
        view->repaint();
    }
    int toDevice(int twips) const { return qRound(twips * view->ViewportExtent() / 14400.0); }
    // The middle of a handle of the selected frame.
    QPoint handlePoint(int handle) const
    {
        const QRect r = view->FrameDeviceRect(frame);
        const int h = CSymCoreView::HandleSize;
        const int xs[3] = {r.left() - h / 2 - 1, r.center().x(), r.right() + h / 2 + 1};
        const int ys[3] = {r.top() - h / 2 - 1, r.center().y(), r.bottom() + h / 2 + 1};
        static const int at[9][2] = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
        return QPoint(xs[at[handle][0]], ys[at[handle][1]]);
    }
    QRect box() const { return QRect(frame->Left(), frame->Top(), frame->Width(), frame->Height()); }
};

} // namespace

class tst_FrameDragging : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    void mirroredHandles_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("height");
        QTest::addColumn<int>("mirrored");
        const int rows[8][4] = {{1, 6, 3, 8}, {2, 7, 2, 7}, {3, 8, 1, 6}, {4, 4, 5, 5},
                                {5, 5, 4, 4}, {6, 1, 8, 3}, {7, 2, 7, 2}, {8, 3, 6, 1}};
        for (const auto& r : rows) {
            QTest::addRow("%d down", r[0]) << r[0] << false << true << r[1];
            QTest::addRow("%d across", r[0]) << r[0] << true << false << r[2];
            QTest::addRow("%d both", r[0]) << r[0] << true << true << r[3];
        }
        QTest::newRow("inside stays") << 9 << true << true << 9;
    }
    void mirroredHandles()
    {
        QFETCH(int, handle);
        QFETCH(bool, width);
        QFETCH(bool, height);
        QFETCH(int, mirrored);
        QCOMPARE(CSymCoreView::MirroredHandle(handle, width, height), mirrored);
    }

    // A free frame dragged through itself by a handle turns over on that
    // axis, lies on the far side of its fixed edge, and goes on with the
    // opposite handle until the button is let go.
    void dragThroughMirrors_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("by");       // twips
        QTest::addColumn<int>("newHandle");
        QTest::addColumn<bool>("flipHorz");
        QTest::addColumn<bool>("flipVert");
        QTest::addColumn<QRect>("expected");  // twips on page 1
        // The frame: 3000,3000 2000 x 1500.
        QTest::newRow("top-left down past the bottom") << false << 1 << QPoint(0, 2500) << 6 << false << true
                                                       << QRect(3000, 4500, 2000, 1000);
        QTest::newRow("top-left right past the right") << false << 1 << QPoint(3000, 0) << 3 << true << false
                                                       << QRect(5000, 3000, 1000, 1500);
        QTest::newRow("bottom-right up and left past both") << false << 8 << QPoint(-3000, -2500) << 1 << true << true
                                                            << QRect(2000, 2000, 1000, 1000);
        QTest::newRow("bottom up past the top") << false << 7 << QPoint(0, -2000) << 2 << false << true
                                                << QRect(3000, 2500, 2000, 500);
        QTest::newRow("left right past the right") << false << 4 << QPoint(2600, 0) << 5 << true << false
                                                   << QRect(5000, 3000, 600, 1500);
        QTest::newRow("line end past its start") << true << 8 << QPoint(-2500, -2000) << 1 << true << true
                                                 << QRect(2500, 2500, 500, 500);
    }
    void dragThroughMirrors()
    {
        QFETCH(bool, line);
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(int, newHandle);
        QFETCH(bool, flipHorz);
        QFETCH(bool, flipVert);
        QFETCH(QRect, expected);
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1500);
        if (line)
            f->SetLine(1);
        else
            f->SetPictureMode(1);
        page.select(f);
        QVERIFY(CSymCoreView::IsFreeFrame(f));
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(handle);
        QCOMPARE(page.view->HandleHit(f, from), handle);
        const QPoint to = from + QPoint(page.toDevice(by.x()), page.toDevice(by.y()));
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 4);
        QCOMPARE(page.view->DragHandle(), newHandle);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QCOMPARE(bool(f->IsFlippedHorizontally()), flipHorz);
        QCOMPARE(bool(f->IsFlippedVertically()), flipVert);
        // A pixel is some 30 twips at this size.
        const int slack = 2 * page.view->DeviceToLogicalX(1) + 1;
        const QRect got = page.box().translated(0, -page.doc->m_pageTops.value(0));
        QVERIFY2(qAbs(got.left() - expected.left()) <= slack && qAbs(got.top() - expected.top()) <= slack
                     && qAbs(got.width() - expected.width()) <= slack && qAbs(got.height() - expected.height()) <= slack,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
        // One undo step takes it all back.
        page.view->OnEditUndo();
        const CFrame* back = page.doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(QRect(back->Left(), back->Top(), back->Width(), back->Height()), QRect(3000, 3000, 2000, 1500));
        QVERIFY(!back->IsFlippedHorizontally() && !back->IsFlippedVertically());
    }

    // A picture frame resized by a corner shows its picture at the new
    // size, filling the frame, not at the old size in a corner; smaller
    // again, the picture follows it down.
    void aResizedPictureFrameResizesItsPicture_data()
    {
        QTest::addColumn<QPoint>("by"); // twips
        QTest::newRow("larger") << QPoint(2000, 1500);
        QTest::newRow("smaller") << QPoint(-800, -600);
    }
    void aResizedPictureFrameResizesItsPicture()
    {
        QFETCH(QPoint, by);
        WFolionneFixture fx;
        const QString png = fx.writeFile(QStringLiteral("pics/blue.png"), WFolionneFixture::png(60, 40, 0x2040C0));
        DragPage page;
        QVERIFY(page.exposed);
        QWidget* port = page.view->viewport();
        CFrame* f = page.view->InsertPictureFile(png, port->rect().center() - QPoint(150, 150), false);
        QVERIFY(f && f->PictureMode());
        page.select(f);
        const QPoint from = page.handlePoint(8);
        const QPoint to = from + QPoint(page.toDevice(by.x()), page.toDevice(by.y()));
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 4);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        page.view->ClearFrameSelection();
        page.view->repaint();
        // What the page shows: the blue picture as large as the frame.
        const QImage shot = port->grab().toImage();
        QRect blue;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - 0x20) < 24 && qAbs(c.green() - 0x40) < 24 && qAbs(c.blue() - 0xC0) < 24)
                    blue = blue.united(QRect(x, y, 1, 1));
            }
        const QRect frame = page.view->FrameDeviceRect(f);
        QVERIFY2(qAbs(blue.width() - frame.width()) <= 3 && qAbs(blue.height() - frame.height()) <= 3,
                 qPrintable(QStringLiteral("picture %1x%2, frame %3x%4")
                                .arg(blue.width()).arg(blue.height()).arg(frame.width()).arg(frame.height())));
        QVERIFY(qAbs(blue.left() - frame.left()) <= 3 && qAbs(blue.top() - frame.top()) <= 3);
    }

    // Dragged through and back again, a picture frame is the right way
    // round once more and its handle is the one first taken.
    void dragThroughAndBack()
    {
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1500);
        f->SetPictureMode(1);
        page.select(f);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(7);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, from - QPoint(0, page.toDevice(1000)));
        QTest::mouseMove(port, from - QPoint(0, page.toDevice(2500)));
        QCOMPARE(page.view->DragHandle(), 2);
        QVERIFY(f->IsFlippedVertically());
        QTest::mouseMove(port, from + QPoint(0, page.toDevice(500)));
        QCOMPARE(page.view->DragHandle(), 7);
        QTest::mouseRelease(port, Qt::LeftButton, {}, from + QPoint(0, page.toDevice(500)));
        QVERIFY(!f->IsFlippedVertically());
        QCOMPARE(f->Top() - page.doc->m_pageTops.value(0), 3000);
        QVERIFY(qAbs(f->Height() - 2000) <= 2 * page.view->DeviceToLogicalX(1) + 1);
    }

    // Text frames are no free frames: they stop at twice their border's
    // room, never below 500 twips, do not turn over, and the drag ends
    // there (pulling back out changes nothing until the next press).
    void textFrameStopsAtItsSmallestSize_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("minimum");
        QTest::newRow("border 200: 500") << 200 << 5 << 500;
        QTest::newRow("border 300: 600") << 300 << 5 << 600;
        QTest::newRow("border 300, from the top: 600") << 300 << 2 << 600;
        QTest::newRow("thin border, corner: 500") << 40 << 1 << 500;
    }
    void textFrameStopsAtItsSmallestSize()
    {
        QFETCH(int, border);
        QFETCH(int, handle);
        QFETCH(int, minimum);
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1500);
        f->SetBorderWidth(border);
        f->SetLineThickness(0);
        f->SetInnerSpacing(0);
        f->SetCornerRadius(0);
        page.select(f);
        QVERIFY(!CSymCoreView::IsFreeFrame(f));
        QCOMPARE(CSymCoreView::MinimumFrameSize(f), minimum);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(handle);
        // Towards the opposite side and well past it, a few pixels a step.
        const QPoint dir(handle == 5 ? -1 : (handle == 1 ? 1 : 0), handle == 2 || handle == 1 ? 1 : 0);
        const int span = page.toDevice(2500);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int d = 3; d <= span; d += 3) {
            QTest::mouseMove(port, from + dir * d);
            QVERIFY2(f->Width() > minimum && f->Height() > minimum,
                     qPrintable(QStringLiteral("%1x%2").arg(f->Width()).arg(f->Height())));
        }
        const QRect stopped = page.box();
        const int step = page.view->DeviceToLogicalX(3) + 1;
        // The side that reached its smallest size stopped the drag within
        // one step of it.
        QVERIFY2(qMin(f->Width(), f->Height()) <= minimum + step,
                 qPrintable(QStringLiteral("%1x%2").arg(f->Width()).arg(f->Height())));
        QTest::mouseMove(port, from - dir * 20);
        QCOMPARE(page.box(), stopped);
        QTest::mouseRelease(port, Qt::LeftButton, {}, from - dir * 20);
        QCOMPARE(page.box(), stopped);
        QVERIFY(!f->IsFlippedHorizontally() && !f->IsFlippedVertically());
        QCOMPARE(page.view->DragHandle(), 0);
    }

    // A table's cells each keep their own smallest size: a table of two
    // cells side by side stops when a cell would be too narrow.
    void groupStopsAtItsMembersSmallestSize()
    {
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* a = page.addFrame(1, 3000, 3000, 1500, 2000);
        CFrame* b = page.addFrame(1, 4500, 3000, 1500, 2000);
        for (CFrame* cell : {a, b}) {
            cell->SetBorderWidth(200);
            cell->SetCornerRadius(0);
            cell->SetInnerSpacing(cell->CornerRadius());
            cell->SetLineThickness(cell->InnerSpacing());
        }
        QCOMPARE(a->JoinFrame(b), 1);
        CFrame* group = page.doc->m_pMainSubDoc->Frames().first();
        QVERIFY(group->HasChildren());
        page.select(group);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(5);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int d = 3; d <= page.toDevice(2800); d += 3)
            QTest::mouseMove(port, from - QPoint(d, 0));
        QTest::mouseRelease(port, Qt::LeftButton, {}, from - QPoint(page.toDevice(2800), 0));
        // Each cell is half the group: the group stops above 1000.
        QVERIFY2(group->Width() > 1000 && group->Width() <= 1000 + 2 * (page.view->DeviceToLogicalX(3) + 1),
                 qPrintable(QStringLiteral("%1 (members %2, %3)").arg(group->Width()).arg(a->Width()).arg(b->Width())));
    }

    // A band dragged over the empty page selects the frames wholly inside
    // it, as a whole; one alone is the tracked frame; a click selects none.
    void bandSelectsTheFramesInside_data()
    {
        QTest::addColumn<QRect>("band"); // twips on page 1
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("around two") << QRect(500, 500, 6000, 2500) << QStringList{"a", "b"};
        QTest::newRow("around one") << QRect(4500, 500, 2000, 2500) << QStringList{"b"};
        QTest::newRow("cutting through one") << QRect(500, 500, 4500, 2500) << QStringList{"a"};
        QTest::newRow("a click") << QRect(500, 500, 0, 0) << QStringList{};
    }
    void bandSelectsTheFramesInside()
    {
        QFETCH(QRect, band);
        QFETCH(QStringList, selected);
        DragPage page;
        QVERIFY(page.exposed);
        QHash<const CFrame*, QString> names;
        names.insert(page.addFrame(1, 1000, 1000, 2000, 1000), QStringLiteral("a"));
        names.insert(page.addFrame(1, 5000, 1000, 1000, 1000), QStringLiteral("b"));
        names.insert(page.addFrame(1, 1000, 5000, 2000, 1000), QStringLiteral("c"));
        page.addFrame(2, 1000, 1000, 2000, 1000); // another page's, at the same place
        page.view->repaint();
        const auto device = [&](int x, int y) {
            return page.view->PageTransform().map(QPoint(page.doc->m_nLeftMargin + x, page.doc->m_nTopMargin + y));
        };
        QWidget* port = page.view->viewport();
        const QPoint from = device(band.left(), band.top()), to = device(band.right(), band.bottom());
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QStringList got;
        for (const CFrame* f : std::as_const(page.view->SelectedFrames())) {
            got << names.value(f, QStringLiteral("?"));
            QCOMPARE(f->SelectionState(), 2);
        }
        got.sort();
        QCOMPARE(got, selected);
        QCOMPARE(page.view->TrackedFrame() != nullptr, selected.size() == 1);
    }

    // On facing pages a band over the spine selects nothing and says why.
    void bandOverTwoPagesIsRefused()
    {
        DragPage page(3, 3);
        QVERIFY(page.exposed);
        page.view->SetCurrentPage(2);
        page.addFrame(2, 7000, 1000, 1000, 1000);
        page.addFrame(3, 1000, 1000, 1000, 1000);
        QStringList told;
        page.view->showMessage = [&](const QString& text) { told << text; };
        page.view->repaint();
        const QRect spread = page.view->PageTransform().mapRect(QRect(0, 0, 2 * page.doc->m_nPaperWidth, 5000));
        const QPoint from(spread.left() + spread.width() / 4, spread.top() + 5);
        const QPoint to(spread.right() - spread.width() / 4, spread.bottom());
        QWidget* port = page.view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QVERIFY(page.view->SelectedFrames().isEmpty());
        QCOMPARE(told, QStringList{QStringLiteral("No puede seleccionar o agrupar más de una página.")});
    }

    // On facing pages a frame moved over the spine goes onto the page under
    // the pointer and stays where it was dropped on the screen.
    void frameMovedOverTheSpineChangesPage()
    {
        DragPage page(3, 3);
        QVERIFY(page.exposed);
        page.view->SetCurrentPage(2);
        CFrame* f = page.addFrame(2, 7000, 2000, 1000, 1000);
        page.select(f);
        const QRect before = page.view->FrameDeviceRect(f);
        const QPoint from = before.center();
        const QPoint by(page.toDevice(4000), 0);
        QWidget* port = page.view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int k = 1; k <= 8; ++k)
            QTest::mouseMove(port, from + by * k / 8);
        QTest::mouseRelease(port, Qt::LeftButton, {}, from + by);
        QCOMPARE(f->Page(), 3);
        QCOMPARE(f->Top() - page.doc->m_pageTops.value(2), 2000);
        const QRect after = page.view->FrameDeviceRect(f);
        QVERIFY2(qAbs(after.left() - (before.left() + by.x())) <= 2, qPrintable(QString::number(after.left())));
        QCOMPARE(after.top(), before.top());
    }

    // Shift keeps a picture frame's proportions: those of its last layout,
    // or square when it has none.
    void shiftKeepsTheProportions_data()
    {
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("by"); // twips
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("right side: height follows") << 2000 << 5 << QPoint(1000, 0) << true << QSize(3000, 1500);
        QTest::newRow("bottom: width follows") << 2000 << 7 << QPoint(0, 500) << true << QSize(3000, 1500);
        QTest::newRow("corner: width from height") << 2000 << 8 << QPoint(200, 1000) << true << QSize(4000, 2000);
        QTest::newRow("no last layout: square") << -1 << 5 << QPoint(1000, 0) << true << QSize(3000, 3000);
        QTest::newRow("without Shift") << 2000 << 5 << QPoint(1000, 0) << false << QSize(3000, 1000);
    }
    void shiftKeepsTheProportions()
    {
        QFETCH(int, lastWidth);
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(bool, shift);
        QFETCH(QSize, expected);
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1000);
        f->SetPictureMode(1);
        f->SetReferenceWidth(lastWidth);
        f->SetReferenceHeight(lastWidth < 0 ? -1 : 1000);
        page.select(f);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(handle);
        const QPoint to = from + QPoint(page.toDevice(by.x()), page.toDevice(by.y()));
        const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(port, Qt::LeftButton, keys, from);
        for (int k = 1; k <= 4; ++k) {
            const QPoint at = from + (to - from) * k / 4;
            QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, keys);
            QApplication::sendEvent(port, &move);
        }
        QTest::mouseRelease(port, Qt::LeftButton, keys, to);
        const int slack = 3 * page.view->DeviceToLogicalX(1) + 1;
        QVERIFY2(qAbs(f->Width() - expected.width()) <= slack && qAbs(f->Height() - expected.height()) <= slack,
                 qPrintable(QStringLiteral("%1x%2").arg(f->Width()).arg(f->Height())));
    }

    // A line of several segments: a drag from one of its points moves that
    // point only, and the line's box then fits its points again.
    void polylinePointDrags_data()
    {
        QTest::addColumn<QPoint>("grab"); // twips in the line's box
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("box");   // the line's box after, twips on the page
        QTest::addColumn<QList<QPoint>>("points");
        QTest::newRow("middle point down") << QPoint(1000, 600) << QPoint(0, 1000) << QRect(3000, 3000, 2000, 1600)
                                           << QList<QPoint>{{0, 0}, {1000, 1600}, {2000, 0}};
        QTest::newRow("first point out to the left") << QPoint(100, 100) << QPoint(-500, 0) << QRect(2500, 3000, 2500, 600)
                                                     << QList<QPoint>{{0, 0}, {1500, 600}, {2500, 0}};
    }
    void polylinePointDrags()
    {
        QFETCH(QPoint, grab);
        QFETCH(QPoint, by);
        QFETCH(QRect, box);
        QFETCH(QList<QPoint>, points);
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1000);
        f->SetPolyline(1);
        f->SetLine(f->IsPolyline());
        // Its middle point away from the handles on the box's edges.
        for (const QPoint p : {QPoint(0, 0), QPoint(1000, 600), QPoint(2000, 0)}) {
            auto* point = new CInstructions(7);
            point->m_nValues[0] = p.x();
            point->m_nValues[1] = p.y();
            f->AppendPoint(point);
        }
        page.select(f);
        CRect r = page.view->GetFrameRect(f);
        page.view->OffsetFrameRectForPage(f, r);
        const QPoint from = page.view->PageTransform().map(QPoint(r.left, r.top) + grab);
        QCOMPARE(page.view->PolylinePointAt(f, from), grab.x() == 1000 ? 1 : 0);
        QCOMPARE(page.view->HandleHit(f, from), 9);
        const QPoint to = from + QPoint(page.toDevice(by.x()), page.toDevice(by.y()));
        QWidget* port = page.view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        const int slack = 2 * page.view->DeviceToLogicalX(1) + 1;
        const auto near = [slack](QPoint a, QPoint b) { return qAbs(a.x() - b.x()) <= slack && qAbs(a.y() - b.y()) <= slack; };
        const QRect got = page.box().translated(0, -page.doc->m_pageTops.value(0));
        QVERIFY2(near(got.topLeft(), box.topLeft()) && near(QPoint(got.width(), got.height()), QPoint(box.width(), box.height())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
        QCOMPARE(f->Points().size(), points.size());
        for (int i = 0; i < points.size(); ++i)
            QVERIFY2(near(QPoint(f->Points().at(i)->X(), f->Points().at(i)->Y()), points.at(i)),
                     qPrintable(QStringLiteral("%1: %2,%3").arg(i).arg(f->Points().at(i)->X()).arg(f->Points().at(i)->Y())));
    }

    // The copies of a master element take its size and turn over with it.
    void masterCopiesFollow()
    {
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, 2000, 1500);
        CFrame* copy = page.addFrame(2, 3000, 3000, 2000, 1500);
        for (CFrame* x : {f, copy}) {
            x->SetPictureMode(1);
            x->SetLinkId(4);
        }
        page.select(f);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(5);
        const QPoint to = from - QPoint(page.toDevice(2600), 0);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QVERIFY(f->IsFlippedHorizontally());
        QVERIFY(copy->IsFlippedHorizontally());
        QCOMPARE(copy->Width(), f->Width());
        QCOMPARE(copy->Left(), f->Left());
        QCOMPARE(copy->Top() - page.doc->m_pageTops.value(1), f->Top() - page.doc->m_pageTops.value(0));
        QCOMPARE(copy->Page(), 2);
    }

    // A line drawn level or upright (its axis locked) stays so while an
    // end is dragged anywhere; a free line follows the pointer both ways.
    // Moved whole, every line goes both ways.
    void lockedAxisLines_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("widthKept");
        QTest::addColumn<bool>("heightKept");
        QTest::newRow("level, end dragged") << 2 << 8 << QSize(2000, 0) << false << true;
        QTest::newRow("upright, end dragged") << 1 << 8 << QSize(0, 2000) << true << false;
        QTest::newRow("free, end dragged") << 0 << 8 << QSize(2000, 1000) << false << false;
        QTest::newRow("locked, moved") << 2 << 9 << QSize(2000, 1000) << true << true;
    }
    void lockedAxisLines()
    {
        QFETCH(int, axis);
        QFETCH(int, handle);
        QFETCH(QSize, size);
        QFETCH(bool, widthKept);
        QFETCH(bool, heightKept);
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 3000, 3000, size.width(), size.height());
        f->SetLine(1);
        f->SetLineDirection(axis);
        page.select(f);
        QWidget* port = page.view->viewport();
        // The end of a level or upright line is taken as a corner a pixel
        // or two off the line.
        QPoint from = handle == 9 ? page.view->FrameDeviceRect(f).center() : page.handlePoint(handle);
        for (int d = 0; d < 6 && page.view->HandleHit(f, from) != handle; ++d)
            from += QPoint(1, 1);
        QCOMPARE(page.view->HandleHit(f, from), handle);
        const QPoint to = from + QPoint(page.toDevice(700), page.toDevice(900));
        const QPoint where(f->Left(), f->Top());
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 4);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        const QString got = QStringLiteral("%1,%2 %3x%4").arg(f->Left()).arg(f->Top()).arg(f->Width()).arg(f->Height());
        QVERIFY2((f->Width() == size.width()) == widthKept, qPrintable(got));
        QVERIFY2((f->Height() == size.height()) == heightKept, qPrintable(got));
        if (handle == 9)
            QVERIFY2(f->Left() > where.x() && f->Top() > where.y(), qPrintable(got));
        else
            QCOMPARE(QPoint(f->Left(), f->Top()), where);
    }

    // A turned picture frame is resized by the corners of its box: the box
    // keeps its shape (its height leads), the frame inside grows with it,
    // and the corner opposite the one dragged stays put. A box whose sides
    // would both come to 450 twips or less stops at the last size that
    // fitted. A turned text frame is only moved; its sides take nothing.
    void turnedFrameResizedByItsBox_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("boxHeight");
        QTest::newRow("bottom-right down") << true << 8 << 1000 << 3000;
        QTest::newRow("top-left up") << true << 1 << -1000 << 3000;
        QTest::newRow("bottom-left up") << true << 6 << -600 << 1400;
        QTest::newRow("down to almost nothing") << true << 8 << -1900 << -1;
        QTest::newRow("text frame") << false << 8 << 1000 << 2000;
    }
    void turnedFrameResizedByItsBox()
    {
        QFETCH(bool, picture);
        QFETCH(int, handle);
        QFETCH(int, down);
        QFETCH(int, boxHeight);
        DragPage page;
        QVERIFY(page.exposed);
        // A frame 3000 x 1000 turned a little: its box 4000 x 2000.
        CFrame* f = page.addFrame(1, 3000, 3000, 3000, 1000);
        f->SetPictureMode(picture ? 1 : 0);
        f->SetRotated(1);
        f->SetRotatedWidth(4000);
        f->SetRotatedHeight(2000);
        f->SetRotatedFile(QStringLiteral("1rotated.png"));
        page.select(f);
        QWidget* port = page.view->viewport();
        const QPoint from = page.handlePoint(handle);
        QCOMPARE(page.view->HandleHit(f, from), handle);
        const QRect box(f->Left(), f->Top(), 4000, 2000);
        const QPoint to = from + QPoint(0, page.toDevice(down));
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 8);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        const QRect got(f->Left(), f->Top(), f->RotatedWidth(), f->RotatedHeight());
        const QString text = QStringLiteral("%1,%2 %3x%4 inside %5x%6")
                                 .arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())
                                 .arg(f->Width()).arg(f->Height());
        const int slack = 2 * page.view->DeviceToLogicalX(1) + 2;
        if (boxHeight < 0) {
            // Stopped before the box's sides both came to 450 or less.
            QVERIFY2(got.width() > 450 || got.height() > 450, qPrintable(text));
            QVERIFY2(got.height() < 1000, qPrintable(text));
            return;
        }
        QVERIFY2(qAbs(got.height() - boxHeight) <= slack, qPrintable(text));
        QVERIFY2(qAbs(got.width() - 2 * got.height()) <= 2, qPrintable(text));
        QVERIFY2(qAbs(f->Width() - 3 * f->Height()) <= 3 && qAbs(f->Height() * 2 - got.height()) <= 2,
                 qPrintable(text));
        // The opposite corner stays where it was.
        const QPoint fixedBefore = handle == 8 ? box.topLeft() : handle == 1 ? box.bottomRight() : box.topRight();
        const QPoint fixedNow = handle == 8 ? got.topLeft() : handle == 1 ? got.bottomRight() : got.topRight();
        QVERIFY2((fixedNow - fixedBefore).manhattanLength() <= 4, qPrintable(text));
    }

    // The move bars: while the pointer rests inside a text frame selected
    // as a whole, the outline's stretches between its handles are magenta;
    // they go when the pointer leaves the frame, and a picture frame never
    // shows them.
    void moveBarsWhileThePointerIsInside()
    {
        DragPage page;
        QVERIFY(page.exposed);
        CFrame* text = page.addFrame(1, 2000, 2000, 4000, 3000);
        CFrame* picture = page.addFrame(1, 2000, 8000, 4000, 3000);
        picture->SetPictureMode(1);
        QWidget* port = page.view->viewport();
        auto magenta = [&](const CFrame* f) {
            const QImage img = port->grab().toImage();
            const QRect r = page.view->FrameDeviceRect(f).adjusted(-12, -12, 12, 12) & img.rect();
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += img.pixel(x, y) == qRgb(255, 0, 255);
            return n;
        };
        page.select(text);
        QCOMPARE(magenta(text), 0);
        QTest::mouseMove(port, page.view->FrameDeviceRect(text).center());
        QCOMPARE(page.view->HoverFrame(), text);
        const QRect r = page.view->FrameDeviceRect(text);
        // Along all four sides, less the handles.
        QVERIFY2(magenta(text) > r.width() + r.height(), qPrintable(QString::number(magenta(text))));
        QTest::mouseMove(port, r.bottomRight() + QPoint(60, 60));
        QCOMPARE(page.view->HoverFrame(), nullptr);
        QCOMPARE(magenta(text), 0);

        // A click inside, the pointer resting there: the bars at once.
        QTest::mouseClick(port, Qt::LeftButton, {}, r.center());
        QCOMPARE(page.view->HoverFrame(), text);

        page.select(picture);
        QTest::mouseMove(port, page.view->FrameDeviceRect(picture).center());
        QCOMPARE(page.view->HoverFrame(), nullptr);
        QCOMPARE(magenta(picture), 0);
    }
};

PARLANCE_TEST(tst_FrameDragging)
#include "tst_FrameDragging.moc"

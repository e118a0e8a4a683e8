// The view scrolls on its own while a frame is moved, or text selected,
// with the pointer held at the window's edge: 5 points a step, the frame
// going along 100 twips a step so that it stays under the pointer, up to
// the page's edge or the end of the scroll; sideways on facing pages the
// frame goes over the spine onto the next page. Letting go of the button,
// or leaving the edge, ends it.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

constexpr int Patience = 60000; // ms: the scroll's steps come from a timer

struct EdgePage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;
    bool exposed = false;

    EdgePage(int layout, int spread, double zoom, int pages = 4)
    {
        CAppContext::app().pageLayout = layout;
        CAppContext::app().editMode = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(700, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
        view->SetCurrentPage(spread);
        view->SetZoom(zoom);
    }
    CFrame* addFrame(int page, int x, int y, int w, int h)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, w, h, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(0, 0xFFFFFF, 0, 40, 1, 0);
        f->SetLeft(x);
        f->SetTop(y + doc->m_pageTops.value(page - 1));
        f->SetPage(page);
        main->AppendFrame(f);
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
    QScrollBar* bar(bool vertical) const
    {
        return vertical ? view->verticalScrollBar() : view->horizontalScrollBar();
    }
    // The frame's place less the scroll (twips): it stays the same while
    // the frame goes along with the view.
    QPoint onScreen() const
    {
        return QPoint(frame->Left() - 20 * view->ScrollX(), frame->Top() - 20 * view->ScrollY());
    }
    // How far the frame's middle is shown from a point (pixels).
    QString offPointer(QPoint at) const
    {
        const QPoint d = view->FrameDeviceRect(frame).center() - at;
        return QStringLiteral("%1,%2 px off the pointer").arg(d.x()).arg(d.y());
    }
    // A point inside the window EdgeZone pixels deep, at an edge.
    QPoint atEdge(const QString& edge, QPoint from) const
    {
        const QRect c = view->viewport()->rect();
        const int in = CSymCoreView::EdgeZone / 2;
        if (edge == QLatin1String("bottom"))
            return QPoint(from.x(), c.bottom() - in);
        if (edge == QLatin1String("top"))
            return QPoint(from.x(), c.top() + in);
        if (edge == QLatin1String("right"))
            return QPoint(c.right() - in, from.y());
        return QPoint(c.left() + in, from.y());
    }
};

// The frame, taken by its middle, is shown with its middle at the pointer
// (to a pixel's rounding each way).
bool underPointer(const EdgePage& page, QPoint at)
{
    const QPoint d = page.view->FrameDeviceRect(page.frame).center() - at;
    return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

} // namespace

class tst_EdgeScrolling : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // Held at an edge, the view scrolls that way and the frame goes along
    // under the pointer; letting go ends it.
    void frameGoesAlongWithTheView_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("direction");
        QTest::newRow("bottom") << "bottom" << true << 1;
        QTest::newRow("top") << "top" << true << -1;
        QTest::newRow("right") << "right" << false << 1;
        QTest::newRow("left") << "left" << false << -1;
    }
    void frameGoesAlongWithTheView()
    {
        QFETCH(QString, edge);
        QFETCH(bool, vertical);
        QFETCH(int, direction);
        EdgePage page(2, 1, 3.0);
        QVERIFY(page.exposed);
        QScrollBar* bar = page.bar(vertical);
        QVERIFY(bar->maximum() > 200);
        // Half way through the page, a frame in the middle of the window.
        page.view->verticalScrollBar()->setValue(page.view->verticalScrollBar()->maximum() / 2);
        page.view->horizontalScrollBar()->setValue(page.view->horizontalScrollBar()->maximum() / 2);
        const QPoint middle = page.view->DeviceToPage(page.view->viewport()->rect().center());
        page.select(page.addFrame(1, middle.x() - page.doc->m_nLeftMargin - 500,
                                  middle.y() - page.doc->m_nTopMargin - 500, 1000, 1000));
        QWidget* port = page.view->viewport();
        const QPoint origin(page.frame->Left(), page.frame->Top());
        const QPoint from = page.view->FrameDeviceRect(page.frame).center();
        const QPoint to = page.atEdge(edge, from);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        const int start = bar->value();
        QTest::mouseMove(port, to);
        // The move into the edge brought the frame under the pointer.
        QVERIFY2(underPointer(page, to), qPrintable(page.offPointer(to)));
        const QPoint kept = page.onScreen();
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(bar->value() - start) >= 30, Patience);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QVERIFY(!page.view->IsAutoScrolling());
        const int scrolled = bar->value() - start;
        QVERIFY(scrolled * direction > 0);
        QCOMPARE(scrolled % 5, 0);
        // 100 twips a step of 5 points: the frame stayed under the pointer.
        QCOMPARE(page.onScreen(), kept);
        QVERIFY2(underPointer(page, to), qPrintable(page.offPointer(to)));
        const int stopped = bar->value();
        QTest::qWait(3 * CSymCoreView::EdgeScrollInterval);
        QCOMPARE(bar->value(), stopped);
        // One undo step puts the frame back.
        page.view->OnEditUndo();
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 1);
        const CFrame* back = page.doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(QPoint(back->Left(), back->Top()), origin);
    }

    // Down to the page's foot and no further: the frame's bottom rests on
    // it and the view is scrolled to its end.
    void frameStopsAtThePageFoot()
    {
        EdgePage page(2, 1, 2.0);
        QVERIFY(page.exposed);
        QScrollBar* bar = page.view->verticalScrollBar();
        bar->setValue(bar->maximum() - 100);
        // The foot of the page, as frames' tops count: 1,700 twips below
        // the frame, while the view can scroll 2,000 more.
        const int foot = page.view->PageRect().Height() - page.doc->m_nTopMargin;
        const QPoint middle = page.view->DeviceToPage(page.view->viewport()->rect().center());
        page.select(page.addFrame(1, middle.x() - page.doc->m_nLeftMargin - 500, foot - 2700, 1000, 1000));
        QVERIFY(page.view->viewport()->rect().contains(page.view->FrameDeviceRect(page.frame)));
        QWidget* port = page.view->viewport();
        const QPoint from = page.view->FrameDeviceRect(page.frame).center();
        const QPoint to = page.atEdge(QStringLiteral("bottom"), from);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, to);
        QTRY_VERIFY_WITH_TIMEOUT(!page.view->IsAutoScrolling(), Patience);
        QCOMPARE(page.frame->Top() - page.doc->m_pageTops.value(0) + page.frame->Height(), foot);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QCOMPARE(page.frame->Page(), 1);
    }

    // No scrolling where there is nothing to scroll, without a button, or
    // at an edge the view cannot go further past.
    void noScroll_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<bool>("button");
        QTest::newRow("fitted page") << 100.0 << "bottom" << true;
        QTest::newRow("top while at the top") << 2.0 << "top" << true;
        QTest::newRow("left while at the left") << 2.0 << "left" << true;
        QTest::newRow("no button") << 2.0 << "bottom" << false;
    }
    void noScroll()
    {
        QFETCH(double, zoom);
        QFETCH(QString, edge);
        QFETCH(bool, button);
        EdgePage page(2, 1, zoom);
        QVERIFY(page.exposed);
        page.select(page.addFrame(1, 2000, 2000, 1000, 1000));
        const QPoint at = page.atEdge(edge, page.view->viewport()->rect().center());
        QVERIFY(!page.view->AutoScrollAtEdge(button ? Qt::LeftButton : Qt::NoButton, at));
        QVERIFY(!page.view->IsAutoScrolling());
        QCOMPARE(page.view->ScrollX(), 0);
        QCOMPARE(page.view->ScrollY(), 0);
    }

    // On facing pages a frame taken sideways past the left page's edge
    // goes over onto the right-hand page, its members with it, and stays
    // under the pointer.
    void frameCrossesTheSpine()
    {
        EdgePage page(3, 2, 2.0);
        QVERIFY(page.exposed);
        QScrollBar* bar = page.view->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The left page (2) fills the window; the frame near its right edge.
        const QPoint middle = page.view->DeviceToPage(page.view->viewport()->rect().center());
        CFrame* f = page.addFrame(2, middle.x() - page.doc->m_nLeftMargin - 500,
                                  middle.y() - page.doc->m_nTopMargin - 500, 1000, 1000);
        page.select(f);
        QWidget* port = page.view->viewport();
        const QPoint from = page.view->FrameDeviceRect(f).center();
        const QPoint to = page.atEdge(QStringLiteral("right"), from);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        const int top = f->Top() - page.doc->m_pageTops.value(1);
        // Into the edge in small steps, as a hand moves, and held there.
        const QPoint mid = (from + to) / 2;
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(port, mid + (to - mid) * step / 6);
        QTRY_VERIFY_WITH_TIMEOUT(f->Page() == 3 || !page.view->IsAutoScrolling(), Patience);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QCOMPARE(f->Page(), 3);
        // Just over: at the left of the right-hand page, level as before.
        QVERIFY2(f->Left() + f->Width() < 3000, qPrintable(QString::number(f->Left())));
        QCOMPARE(f->Top() - page.doc->m_pageTops.value(2), top);
        // Shown under the pointer, where it was taken (its middle), not
        // as far behind it as the last move into the edge went.
        QVERIFY2(underPointer(page, to), qPrintable(page.offPointer(to)));
    }

    // Typing into a frame out of sight scrolls it into sight: below the
    // window the caret comes up to 1000 twips above the foot, right of it
    // the view shows 2000 twips beyond the caret.
    void typingBringsTheCaretIntoSight_data()
    {
        QTest::addColumn<QPoint>("at"); // the frame's place, twips
        QTest::addColumn<bool>("down");
        QTest::newRow("below the window") << QPoint(500, 12000) << true;
        QTest::newRow("right of the window") << QPoint(7000, 500) << false;
    }
    void typingBringsTheCaretIntoSight()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, down);
        EdgePage page(2, 1, 3.0);
        QVERIFY(page.exposed);
        CAppContext::app().editMode = 1;
        CFrame* f = page.addFrame(1, at.x(), at.y(), 3000, 1500);
        CSubDocument* text = f->Content();
        text->DeleteParagraphs();
        CParagraph* first = text->NewParagraph(text->Width());
        first->SetPictureMode(0);
        CPicsWord* start = first->NewWord(true, text->CurrentFont());
        start->SetPageIndex(1);
        first->AppendWord(start);
        text->AppendParagraph(first);
        text->FormatWords(text->Width());
        page.frame = f;
        page.view->SelectFrame(f);
        f->SetSelectionState(1);
        page.view->SetCurrentText(text);
        text->Cursor().Reset();
        page.view->ResetSelectionToCaret();
        const QRect client = page.view->viewport()->rect();
        QVERIFY(!client.intersects(page.view->FrameDeviceRect(f)));
        QTest::keyClicks(page.view.get(), QStringLiteral("sol"));
        const QRect caret = page.view->CaretRect();
        QVERIFY2(client.contains(caret.topLeft()),
                 qPrintable(QStringLiteral("%1,%2").arg(caret.left()).arg(caret.top())));
        const int margin = page.view->LogicalToDeviceX(1000);
        if (down) {
            QVERIFY(page.view->ScrollY() > 0);
            QVERIFY2(qAbs(client.bottom() - caret.top() - margin) <= page.view->LogicalToDeviceX(200) + 2,
                     qPrintable(QStringLiteral("%1 %2").arg(caret.top()).arg(client.bottom())));
        } else {
            QVERIFY(page.view->ScrollX() > 0);
            QVERIFY2(client.right() - caret.left() >= page.view->LogicalToDeviceX(900),
                     qPrintable(QStringLiteral("%1 %2").arg(caret.left()).arg(client.right())));
        }
    }

    // A selected picture frame out of sight, moved by a key, is scrolled
    // to until its centre is in the window; one reaching out of its page
    // is left where it is.
    void pictureFrameComesIntoSight_data()
    {
        QTest::addColumn<QPoint>("at"); // the frame's place, twips
        QTest::addColumn<bool>("followed");
        QTest::newRow("below the window") << QPoint(500, 12000) << true;
        QTest::newRow("right of the window") << QPoint(7000, 500) << true;
        QTest::newRow("out of its page") << QPoint(10500, 12000) << false;
    }
    void pictureFrameComesIntoSight()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, followed);
        EdgePage page(2, 1, 3.0);
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, at.x(), at.y(), 1500, 1500);
        f->SetPictureMode(1);
        page.select(f);
        const QRect client = page.view->viewport()->rect();
        QVERIFY(!client.intersects(page.view->FrameDeviceRect(f)));
        QTest::keyClick(page.view.get(), Qt::Key_Left);
        QTest::keyClick(page.view.get(), Qt::Key_Right);
        if (followed) {
            QVERIFY2(client.contains(page.view->FrameDeviceRect(f).center()),
                     qPrintable(page.offPointer(client.center())));
        } else {
            QCOMPARE(page.view->ScrollX(), 0);
            QCOMPARE(page.view->ScrollY(), 0);
        }
    }

    // A selection dragged to the window's foot goes on down the text as
    // the view scrolls.
    void selectionGoesOnDown()
    {
        EdgePage page(2, 1, 3.0);
        QVERIFY(page.exposed);
        CAppContext::app().editMode = 1;
        CFrame* f = page.addFrame(1, 500, 500, 9000, 12000);
        CSubDocument* text = f->Content();
        text->DeleteParagraphs();
        for (int n = 0; n < 40; ++n) {
            CParagraph* p = text->NewParagraph(text->Width());
            p->SetPictureMode(0);
            CPicsWord* w = p->NewWord(true, text->CurrentFont());
            w->Runs().first()->m_strText = QStringLiteral("renglón%1").arg(n);
            w->SetPageIndex(1);
            p->AppendWord(w);
            text->AppendParagraph(p);
        }
        text->FormatWords(text->Width());
        text->LayoutParagraphs(0, 0);
        page.frame = f;
        page.view->SelectFrame(f);
        f->SetSelectionState(1);
        page.view->SetCurrentText(text);
        page.view->repaint();
        QWidget* port = page.view->viewport();
        const QPoint from = page.view->PageTransform().map(
            QPoint(page.doc->m_nLeftMargin + 600, page.doc->m_nTopMargin + f->Top() + 300));
        QVERIFY(port->rect().contains(from));
        const QPoint to = page.atEdge(QStringLiteral("bottom"), from);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        const int reached = text->SelectionEnd().m_nPara;
        QTest::mouseMove(port, to);
        QTRY_VERIFY_WITH_TIMEOUT(text->SelectionEnd().m_nPara >= reached + 3, Patience);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QVERIFY(page.view->ScrollY() > 0);
        QCOMPARE(text->SelectionStart().m_nPara, 0);
        // Moved text stays put: only the view scrolled.
        QCOMPARE(f->Top(), 500 + page.doc->m_pageTops.value(0));
    }
};

PARLANCE_TEST(tst_EdgeScrolling)
#include "tst_EdgeScrolling.moc"

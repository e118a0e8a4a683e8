// The frame bar's commands on a real page: the drawing order among the
// frames of one page (other pages' frames in the same list are passed
// over), joining selected frames into a group and letting it go again,
// master elements refused; each one undo step.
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

#include <QTest>

#include <memory>

namespace {

struct FoPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;

    FoPage()
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 2;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->showMessage = [this](const QString& m) { messages << m; };
    }
    CFrame* frame(const QString& name, int page, int x, int y)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 2000, 1000, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        CPicsWord* w = p->NewWord(true, sub->CurrentFont());
        w->Runs().first()->m_strText = name;
        w->SetPageIndex(page);
        p->AppendWord(w);
        sub->AppendParagraph(p);
        return f;
    }
    static QString nameOf(const CFrame* f)
    {
        if (f->HasChildren()) {
            QStringList members;
            for (const CFrame* c : f->Content()->Frames())
                members << nameOf(c);
            return QLatin1Char('[') + members.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        return f->Content()->Paragraphs().first()->Words().first()->GetText();
    }
    QString order() const
    {
        QStringList names;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames())
            names << nameOf(f);
        return names.join(QLatin1Char(' '));
    }
    CFrame* named(const QString& name) const
    {
        for (CFrame* f : doc->m_pMainSubDoc->Frames())
            if (nameOf(f) == name)
                return f;
        return nullptr;
    }
    void track(CFrame* f)
    {
        CAppContext::app().editMode = 2;
        view->SelectFrame(f);
        f->SetSelectionState(2);
    }
};

} // namespace

class tst_FrameOrderAndGroups : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // Frames a, x, c, d, e of page 1 and b of page 2 in one list: c moved.
    void drawingOrder_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("tracked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to the back") << int(CSymCoreView::ToBack) << "c" << "c a x b d e";
        QTest::newRow("one step back, over another page's frame")
            << int(CSymCoreView::OneBack) << "c" << "a c x b d e";
        QTest::newRow("one step back") << int(CSymCoreView::OneBack) << "d" << "a x b d c e";
        QTest::newRow("to the front") << int(CSymCoreView::ToFront) << "c" << "a x b d e c";
        QTest::newRow("one step forward") << int(CSymCoreView::OneForward) << "c" << "a x b d c e";
        QTest::newRow("the first one back: nothing") << int(CSymCoreView::OneBack) << "a" << "a x b c d e";
        QTest::newRow("the last one forward: nothing") << int(CSymCoreView::ToFront) << "e" << "a x b c d e";
    }
    void drawingOrder()
    {
        QFETCH(int, request);
        QFETCH(QString, tracked);
        QFETCH(QString, expected);
        WFolionneFixture fx;
        FoPage page;
        page.frame(QStringLiteral("a"), 1, 1000, 1000);
        page.frame(QStringLiteral("x"), 1, 1500, 1500);
        page.frame(QStringLiteral("b"), 2, 1000, 1000);
        page.frame(QStringLiteral("c"), 1, 2000, 2000);
        page.frame(QStringLiteral("d"), 1, 2500, 2500);
        page.frame(QStringLiteral("e"), 1, 3000, 3000);
        page.view->OnInitialUpdate();
        const QString before = page.order();
        page.track(page.named(tracked));
        page.view->OnFrameOrder(request);
        QCOMPARE(page.order(), expected);
        if (expected != before) {
            page.view->OnEditUndo();
            QCOMPARE(page.order(), before);
        }
    }

    // Three selected frames of page 1 (and one of page 2, left out) become
    // one group, selected as a whole; letting it go gives the frames back.
    void joinAndLetGo()
    {
        WFolionneFixture fx;
        FoPage page;
        CFrame* a = page.frame(QStringLiteral("a"), 1, 1000, 1000);
        CFrame* b = page.frame(QStringLiteral("b"), 1, 4000, 1000);
        CFrame* c = page.frame(QStringLiteral("c"), 1, 1000, 4000);
        CFrame* other = page.frame(QStringLiteral("z"), 2, 1000, 1000);
        page.view->OnInitialUpdate();
        CAppContext::app().editMode = 2;
        for (CFrame* f : {a, b, c, other}) {
            f->SetSelectionState(2);
            page.view->SelectFrame(f, true);
        }
        QVERIFY(page.view->OnJoinFrames());
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 2);
        CFrame* group = page.view->TrackedFrame();
        QVERIFY(group && group->HasChildren());
        QCOMPARE(group->Content()->Frames().size(), 3);
        QCOMPARE(group->Page(), 1);
        // The group holds its members' boxes.
        const QRect box(group->Left(), group->Top(), group->Width(), group->Height());
        QVERIFY(box.width() >= 5000 && box.height() >= 4000);

        page.view->OnUnjoin();
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 4);
        QVERIFY(!page.view->TrackedFrame());

        // Undo: the group again.
        page.view->OnEditUndo();
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 2);
    }

    void masterElementsAreNotJoined()
    {
        WFolionneFixture fx;
        FoPage page;
        CFrame* a = page.frame(QStringLiteral("a"), 1, 1000, 1000);
        CFrame* b = page.frame(QStringLiteral("b"), 1, 4000, 1000);
        b->SetLinkId(0);
        page.view->OnInitialUpdate();
        CAppContext::app().editMode = 2;
        for (CFrame* f : {a, b}) {
            f->SetSelectionState(2);
            page.view->SelectFrame(f, true);
        }
        QVERIFY(!page.view->OnJoinFrames());
        QCOMPARE(page.messages, QStringList{QStringLiteral("No puede agrupar elementos de páginas maestros.")});
        QCOMPARE(page.order(), QStringLiteral("a b"));
        QVERIFY(!page.view->TrackedFrame());
    }

    // Overlapping frames a, b, c (c on top) and a frame of the every-page
    // layer: Ctrl+clicks at one point go from the frame selected down
    // through the ones under it and round to the top again; the
    // every-page frame is not taken by a click inside the page.
    void ctrlClicksWalkDownOverlappingFrames()
    {
        FoPage page;
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        page.view->OnInitialUpdate();
        CFrame* a = page.frame(QStringLiteral("a"), 1, 1000, 1000);
        CFrame* b = page.frame(QStringLiteral("b"), 1, 1200, 1100);
        CFrame* c = page.frame(QStringLiteral("c"), 1, 1400, 1200);
        CFrame* every = page.frame(QStringLiteral("todas"), 1, 1500, 1250);
        every->SetPage(10000);
        CAppContext::app().editMode = 2;
        page.view->repaint();
        const QPoint at = page.view->PageTransform().map(QPoint(1900, 1500));
        QWidget* port = page.view->viewport();
        QCOMPARE(page.view->FrameAt(at), c);
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QCOMPARE(page.view->TrackedFrame(), c);
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, at);
            QCOMPARE(page.view->SelectedFrames().size(), 1);
            walked << FoPage::nameOf(page.view->TrackedFrame());
        }
        QCOMPARE(walked, QStringList({"b", "a", "c", "b"}));
        // A click on an empty place ends the walk: Ctrl+click there takes
        // the top frame again.
        QTest::mouseClick(port, Qt::LeftButton, {}, page.view->PageTransform().map(QPoint(8000, 12000)));
        QVERIFY(!page.view->TrackedFrame());
        QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, at);
        QCOMPARE(page.view->TrackedFrame(), c);
        // Inside the page, the every-page frame is not taken, even where
        // it alone lies.
        const QPoint onlyEvery = page.view->PageTransform().map(QPoint(3460, 2230));
        const CFrame* under = page.view->FrameAt(onlyEvery);
        QVERIFY2(!under, qPrintable(under ? FoPage::nameOf(under) : QString()));
        Q_UNUSED(a);
        Q_UNUSED(b);
    }
};

PARLANCE_TEST(tst_FrameOrderAndGroups)
#include "tst_FrameOrderAndGroups.moc"

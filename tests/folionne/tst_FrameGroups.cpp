// Frames joined into groups and taken out again, table edges dragged, and
// the text of a master element brought to its copies on other pages.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"

#include <QTest>

#include <algorithm>

namespace {

// Builds a heap frame, sets its box and page, then gives it a parent, an empty content and a place
// in the main list. The join tests count that list, so a frame left out of AppendFrame would upset
// their sizes.
CFrame* fgFrame(CSymCoreDoc& doc, int x, int y, int w, int h, int page = 1)
{
    auto* f = new CFrame;
    f->SetLeft(x);
    f->SetTop(y);
    f->SetWidth(w);
    f->SetHeight(h);
    f->SetPage(page);
    f->SetParent(doc.m_pMainSubDoc);
    f->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
    doc.m_pMainSubDoc->AppendFrame(f);
    return f;
}

// Left and Top are relative to the parent, and joining changes the parent. Adding the parent's
// origin gives a point that can be compared before and after a join or an ungroup.
QPoint fgOnPage(const CFrame* f)
{
    const CPoint o = f->Parent()->GetPageOrigin();
    return QPoint(o.x + f->Left(), o.y + f->Top());
}

} // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own document or table, so
// none depends on what another left behind.
class tst_FrameGroups : public QObject
{
    Q_OBJECT

private slots:
    void joinKeepsFramesInPlace();
    void ungroupLeavesTopLevelFrames();
    void joiningTheSameGroupDoesNothing();
    void draggingACellEdge();
    void linkedCopiesGetTheText();
};

void tst_FrameGroups::joinKeepsFramesInPlace()
{
    WFolionneFixture fx;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    CFrame* a = fgFrame(doc, 1000, 2000, 3000, 1000);
    CFrame* b = fgFrame(doc, 5000, 4000, 2000, 2000);
    const QPoint pa = fgOnPage(a), pb = fgOnPage(b);
    QCOMPARE(a->JoinFrame(b), 1);
    QCOMPARE(doc.m_pMainSubDoc->Frames().size(), 1);
    CFrame* group = doc.m_pMainSubDoc->Frames().first();
    QVERIFY(group->HasChildren());
    QCOMPARE(group->Content()->Frames().size(), 2);
    QCOMPARE(fgOnPage(a), pa);
    QCOMPARE(fgOnPage(b), pb);
    // The group's box is the union of both frames: right edge max(4000, 7000) less 1000 gives
    // width 6000, bottom max(3000, 6000) less 2000 gives height 4000.
    QCOMPARE(group->Left(), 1000);
    QCOMPARE(group->Top(), 2000);
    QCOMPARE(group->Width(), 6000);
    QCOMPARE(group->Height(), 4000);
    QVERIFY(a->IsInGroup());
    // A third frame joins the group.
    CFrame* c = fgFrame(doc, 0, 0, 500, 500);
    // Joining to a member adds to its existing group instead of nesting a new one, hence three
    // members.
    QCOMPARE(c->JoinFrame(a), 1);
    QCOMPARE(group->Content()->Frames().size(), 3);
    // c was made at 0, 0 of the main text, so its page point is the margins. It lies above and
    // left of the old group, yet b must not move on the page.
    QCOMPARE(fgOnPage(c), QPoint(doc.m_nLeftMargin, doc.m_nTopMargin));
    QCOMPARE(fgOnPage(b), pb);
}

void tst_FrameGroups::ungroupLeavesTopLevelFrames()
{
    WFolionneFixture fx;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    CFrame* a = fgFrame(doc, 1000, 2000, 3000, 1000);
    CFrame* b = fgFrame(doc, 5000, 4000, 2000, 2000);
    const QPoint pa = fgOnPage(a), pb = fgOnPage(b);
    a->JoinFrame(b);
    // A member leaving a group of two dissolves it.
    a->Unjoin(-1);
    QCOMPARE(doc.m_pMainSubDoc->Frames().size(), 2);
    QVERIFY(!a->IsInGroup());
    QVERIFY(!b->IsInGroup());
    QCOMPARE(fgOnPage(a), pa);
    QCOMPARE(fgOnPage(b), pb);
    // A linked group releases its members with new link ids.
    a->JoinFrame(b);
    CFrame* group = doc.m_pMainSubDoc->Frames().first();
    // The counter starts at 7, so the two released members must take 7 and 8.
    doc.m_nNextMasterId = 7;
    group->Unjoin(0);
    QCOMPARE(doc.m_pMainSubDoc->Frames().size(), 2);
    QList<int> ids{doc.m_pMainSubDoc->Frames().at(0)->LinkId(), doc.m_pMainSubDoc->Frames().at(1)->LinkId()};
    // Sorted because either member may get the lower id.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, QList<int>({7, 8}));
}

void tst_FrameGroups::joiningTheSameGroupDoesNothing()
{
    WFolionneFixture fx;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    CFrame* a = fgFrame(doc, 0, 0, 100, 100);
    CFrame* b = fgFrame(doc, 200, 0, 100, 100);
    QCOMPARE(a->JoinFrame(nullptr), 0);
    QCOMPARE(a->JoinFrame(a), 0);
    a->JoinFrame(b);
    // Both are already in one group, so the second join returns 0, as a null partner or the frame
    // itself does.
    QCOMPARE(a->JoinFrame(b), 0);
}

void tst_FrameGroups::draggingACellEdge()
{
    CFrame table;
    table.SetHasChildren(1);
    table.SetContent(new CSubDocument);
    table.Content()->SetOwnerFrame(&table);
    // Left, top, width, height: two cells side by side, and one below spanning both.
    const int cells[][4] = {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 2000, 500}};
    QList<CFrame*> made;
    for (const auto& c : cells) {
        auto* f = new CFrame;
        f->SetLeft(c[0]);
        f->SetTop(c[1]);
        f->SetWidth(c[2]);
        f->SetHeight(c[3]);
        f->SetParent(table.Content());
        table.Content()->AppendFrame(f);
        made << f;
    }
    table.SetLeft(300);
    // Moves the first cell's right edge by 200. The second cell began at the old edge, 1000, so it
    // shifts to 1200 and keeps its width.
    table.DragChildrenHorizontally(made.at(0), 200, true);
    QCOMPARE(made.at(0)->Width(), 1200);
    QCOMPARE(made.at(1)->Left(), 1200);
    QCOMPARE(made.at(1)->Width(), 1000);
    // A cell starting at the same left edge grows too.
    QCOMPARE(made.at(2)->Width(), 2200);
    QCOMPARE(table.Left(), 300);
    // With false the left side is dragged: the table itself moves out by 100, from 300 to 200.
    table.DragChildrenHorizontally(made.at(1), 100, false);
    QCOMPARE(table.Left(), 200);
}

void tst_FrameGroups::linkedCopiesGetTheText()
{
    WFolionneFixture fx;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    CFrame* master = fgFrame(doc, 1000, 1000, 3000, 1000, 1);
    CFrame* copy2 = fgFrame(doc, 1000, 16000, 3000, 1000, 2);
    CFrame* copy3 = fgFrame(doc, 4000, 31000, 3000, 1000, 3);
    CFrame* other = fgFrame(doc, 1000, 2000, 3000, 1000, 1);
    // The shared link id is what ties the three together; other is left without it.
    for (CFrame* f : {master, copy2, copy3})
        f->SetLinkId(4);
    CParagraph* p = master->Content()->NewParagraph(2000);
    CPicsWord* w = p->NewWord(true, master->Content()->CurrentFont());
    w->Runs().first()->m_strText = QStringLiteral("título ");
    w->SetPageIndex(1);
    p->AppendWord(w);
    master->Content()->AppendParagraph(p);
    // Changed after the copies were made, so they can only reach 3500 through the sync.
    master->SetWidth(3500);
    master->SyncLinkedFrames();
    for (CFrame* f : {copy2, copy3}) {
        QCOMPARE(f->Content()->Paragraphs().size(), 1);
        const CPicsWord* copied = f->Content()->Paragraphs().first()->Words().first();
        QCOMPARE(copied->GetText(), QStringLiteral("título "));
        // Page-number fields follow each copy's page; positions stay.
        QCOMPARE(copied->PageIndex(), f->Page());
        QCOMPARE(f->Width(), 3500);
        // Each copy must own a separate paragraph, not share the master's pointer.
        QVERIFY(f->Content()->Paragraphs().first() != p);
    }
    // The sync carries content and size but not position: copy3 stays at 4000 while the master is
    // at 1000. The unlinked frame stays empty, even on the master's page.
    QCOMPARE(copy3->Left(), 4000);
    QCOMPARE(other->Content()->Paragraphs().size(), 0);
}

// The Q_OBJECT class is defined in a .cpp, so the .moc include that follows must stay or its
// meta-object code is missing at link time.
PARLANCE_TEST(tst_FrameGroups)
#include "tst_FrameGroups.moc"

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

CFrame* fgFrame(CSymCoreDoc& doc, int x, int y, int w, int h, int page = 1)
{
    auto* f = new CFrame;
    f->m_nLeft = x;
    f->m_nTop = y;
    f->m_nWidth = w;
    f->m_nHeight = h;
    f->m_nPage = page;
    f->m_pParent = doc.m_pMainSubDoc;
    f->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
    doc.m_pMainSubDoc->m_frames.append(f);
    return f;
}

QPoint fgOnPage(const CFrame* f)
{
    const CPoint o = f->m_pParent->GetPageOrigin();
    return QPoint(o.x + f->m_nLeft, o.y + f->m_nTop);
}

} // namespace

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
    QCOMPARE(doc.m_pMainSubDoc->m_frames.size(), 1);
    CFrame* group = doc.m_pMainSubDoc->m_frames.first();
    QVERIFY(group->m_bHasChildren);
    QCOMPARE(group->m_pSubDoc->m_frames.size(), 2);
    QCOMPARE(fgOnPage(a), pa);
    QCOMPARE(fgOnPage(b), pb);
    QCOMPARE(group->m_nLeft, 1000);
    QCOMPARE(group->m_nTop, 2000);
    QCOMPARE(group->m_nWidth, 6000);
    QCOMPARE(group->m_nHeight, 4000);
    QVERIFY(a->IsInGroup());
    // A third frame joins the group.
    CFrame* c = fgFrame(doc, 0, 0, 500, 500);
    QCOMPARE(c->JoinFrame(a), 1);
    QCOMPARE(group->m_pSubDoc->m_frames.size(), 3);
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
    QCOMPARE(doc.m_pMainSubDoc->m_frames.size(), 2);
    QVERIFY(!a->IsInGroup());
    QVERIFY(!b->IsInGroup());
    QCOMPARE(fgOnPage(a), pa);
    QCOMPARE(fgOnPage(b), pb);
    // A linked group releases its members with new link ids.
    a->JoinFrame(b);
    CFrame* group = doc.m_pMainSubDoc->m_frames.first();
    doc.m_nNextMasterId = 7;
    group->Unjoin(0);
    QCOMPARE(doc.m_pMainSubDoc->m_frames.size(), 2);
    QList<int> ids{doc.m_pMainSubDoc->m_frames.at(0)->m_nMasterId, doc.m_pMainSubDoc->m_frames.at(1)->m_nMasterId};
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
    QCOMPARE(a->JoinFrame(b), 0);
}

void tst_FrameGroups::draggingACellEdge()
{
    CFrame table;
    table.m_bHasChildren = 1;
    table.m_pSubDoc = new CSubDocument;
    table.m_pSubDoc->m_pOwnerFrame = &table;
    const int cells[][4] = {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 2000, 500}};
    QList<CFrame*> made;
    for (const auto& c : cells) {
        auto* f = new CFrame;
        f->m_nLeft = c[0];
        f->m_nTop = c[1];
        f->m_nWidth = c[2];
        f->m_nHeight = c[3];
        f->m_pParent = table.m_pSubDoc;
        table.m_pSubDoc->m_frames.append(f);
        made << f;
    }
    table.m_nLeft = 300;
    table.DragChildrenHorizontally(made.at(0), 200, true);
    QCOMPARE(made.at(0)->m_nWidth, 1200);
    QCOMPARE(made.at(1)->m_nLeft, 1200);
    QCOMPARE(made.at(1)->m_nWidth, 1000);
    // A cell starting at the same left edge grows too.
    QCOMPARE(made.at(2)->m_nWidth, 2200);
    QCOMPARE(table.m_nLeft, 300);
    table.DragChildrenHorizontally(made.at(1), 100, false);
    QCOMPARE(table.m_nLeft, 200);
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
    for (CFrame* f : {master, copy2, copy3})
        f->m_nMasterId = 4;
    CParagraph* p = master->m_pSubDoc->NewParagraph(2000);
    CPicsWord* w = p->NewWord(true, master->m_pSubDoc->m_currentFont);
    w->Runs().first()->m_strText = QStringLiteral("título ");
    w->SetPageIndex(1);
    p->AppendWord(w);
    master->m_pSubDoc->m_paragraphs.append(p);
    master->m_nWidth = 3500;
    master->SyncLinkedFrames();
    for (CFrame* f : {copy2, copy3}) {
        QCOMPARE(f->m_pSubDoc->m_paragraphs.size(), 1);
        const CPicsWord* copied = f->m_pSubDoc->m_paragraphs.first()->Words().first();
        QCOMPARE(copied->GetText(), QStringLiteral("título "));
        // Page-number fields follow each copy's page; positions stay.
        QCOMPARE(copied->PageIndex(), f->m_nPage);
        QCOMPARE(f->m_nWidth, 3500);
        QVERIFY(f->m_pSubDoc->m_paragraphs.first() != p);
    }
    QCOMPARE(copy3->m_nLeft, 4000);
    QCOMPARE(other->m_pSubDoc->m_paragraphs.size(), 0);
}

PARLANCE_TEST(tst_FrameGroups)
#include "tst_FrameGroups.moc"

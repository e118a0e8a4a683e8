// Groups of frames, tables and the linked copies of master elements.
#include "CFrame.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

namespace {

// Merges frames into a group, takes groups apart, copies linked content and shifts table cells
// when one is dragged. A group is itself a frame whose content holds its members, so the helpers
// climb from a frame to its parent content and on to the frame owning that. Joining and unjoining
// move the members with Reparent first and delete a group only once it is emptied. The climb to
// the top content stops after 256 levels and gives null for a frame without a parent.
CSubDocument* mainOf(const CFrame* f)
{
    CSubDocument* s = f->Parent();
    int guard = 0;
    while (s && s->OwnerFrame() && guard++ < 256)
        s = s->OwnerFrame()->Parent();
    return s;
}

CFrame* groupOf(const CFrame* f)
{
    return f->Parent() ? f->Parent()->OwnerFrame() : nullptr;
}

// Takes every member out of a group, deletes the emptied group.
void dissolve(CFrame* group)
{
    if (CSubDocument* parent = group->Parent())
        parent->RemoveFrame(group);
    // The content lets go of its frames before the group is deleted, because members that were
    // moved out live on elsewhere.
    if (group->Content())
        group->Content()->ReleaseFrames();
    delete group;
}

} // namespace

// Returns 1 when something was joined and 0 when nothing changed. The cases run from whole groups
// to single members to two loose frames, and the first match decides. When both frames are groups,
// this one is deleted, so the caller must not use it afterwards.
int CFrame::JoinFrame(CFrame* other)
{
    if (!other || other == this)
        return 0;
    CSubDocument* main = mainOf(this);
    if (!main)
        return 0;
    CFrame* myGroup = groupOf(this);
    CFrame* otherGroup = groupOf(other);
    if (!other->m_bHasChildren && m_bHasChildren) {
        other->Reparent(m_pSubDoc, other->m_pParent, -1);
        other->FitGroupToChildren();
        return 1;
    }
    if (other->m_bHasChildren && m_bHasChildren) {
        // The loop relies on Reparent taking the child out of this list; it always reads the first
        // entry until none is left.
        while (m_pSubDoc && !m_pSubDoc->Frames().isEmpty()) {
            CFrame* child = m_pSubDoc->Frames().first();
            child->Reparent(other->m_pSubDoc, m_pSubDoc, 0);
        }
        if (!other->m_pSubDoc->Frames().isEmpty())
            other->m_pSubDoc->Frames().first()->FitGroupToChildren();
        dissolve(this);
        return 1;
    }
    if (other->m_bHasChildren) {
        Reparent(other->m_pSubDoc, m_pParent, -1);
        FitGroupToChildren();
        return 1;
    }
    if (myGroup && otherGroup) {
        if (myGroup == otherGroup)
            return 0;
        while (!myGroup->m_pSubDoc->Frames().isEmpty()) {
            CFrame* child = myGroup->m_pSubDoc->Frames().first();
            child->Reparent(otherGroup->m_pSubDoc, myGroup->m_pSubDoc, -1);
        }
        // This frame is by now a member of the other group, so only the emptied shell goes.
        dissolve(myGroup);
        other->FitGroupToChildren();
        return 1;
    }
    if (otherGroup) {
        Reparent(otherGroup->m_pSubDoc, m_pParent, -1);
        FitGroupToChildren();
        return 1;
    }
    if (myGroup) {
        other->Reparent(myGroup->m_pSubDoc, other->m_pParent, -1);
        other->FitGroupToChildren();
        return 1;
    }
    // Neither is in a group: a new group on the union of both boxes.
    const CPoint a = m_pParent ? m_pParent->GetPageOrigin() : CPoint();
    const CPoint b = other->m_pParent ? other->m_pParent->GetPageOrigin() : CPoint();
    const CPoint m = main->GetPageOrigin();
    // Positions are relative to each parent's origin, so both are raised to page coordinates and
    // then made relative to main. With all origins at 100, lefts 50 and 20 and widths 40 and 60,
    // left is 20, right is 90 and the group is 70 wide.
    const int left = qMin(a.x + m_nLeft, b.x + other->m_nLeft) - m.x;
    const int top = qMin(a.y + m_nTop, b.y + other->m_nTop) - m.y;
    const int right = qMax(a.x + m_nLeft + GetWidth(), b.x + other->m_nLeft + other->GetWidth()) - m.x;
    const int bottom = qMax(a.y + m_nTop + GetHeight(), b.y + other->m_nTop + other->GetHeight()) - m.y;
    auto* group = new CFrame;
    group->m_nLeft = left;
    group->m_nTop = top;
    group->m_nWidth = group->m_nLastWidth = right - left;
    group->m_nHeight = group->m_nLastHeight = bottom - top;
    group->m_bFixedSize = 1;
    group->m_bHasChildren = 1;
    group->m_nContentKind = 2;
    group->m_nPage = m_nPage;
    group->m_pParent = main;
    group->CreateContent(-1, -1, 255, 0, 0, 0, 0, 0, 0, 0);
    group->m_pSubDoc->SetOrigin(CPoint());
    main->AppendFrame(group);
    other->Reparent(group->m_pSubDoc, other->m_pParent, 0);
    Reparent(group->m_pSubDoc, m_pParent, 0);
    FitGroupToChildren();
    return 1;
}

// A member leaves its group alone; a group frame releases all its members and is deleted, so it
// must not be used afterwards. Only the sign of linkId matters: from 0 up, each released member
// gets a fresh master number.
void CFrame::Unjoin(int linkId)
{
    CSubDocument* main = mainOf(this);
    if (!main)
        return;
    CSymCoreDoc* doc = main->Document();
    if (!m_bHasChildren) {
        CFrame* group = groupOf(this);
        if (!group)
            return;
        const int at = int(main->Frames().indexOf(group));
        // A group not found directly in main gives -1, which becomes position 0.
        Reparent(main, m_pParent, at <= 0 ? 0 : at);
        if (group->m_pSubDoc->Frames().size() == 1) {
            CFrame* last = group->m_pSubDoc->Frames().first();
            // A group of one is pointless, so the last member leaves too. The index is looked up
            // again because the frame just inserted may have shifted the group.
            last->Reparent(main, group->m_pSubDoc, int(main->Frames().indexOf(group)));
            dissolve(group);
        } else if (!group->m_pSubDoc->Frames().isEmpty()) {
            group->m_pSubDoc->Frames().first()->FitGroupToChildren();
        }
        return;
    }
    int at = int(main->Frames().indexOf(this));
    while (m_pSubDoc && !m_pSubDoc->Frames().isEmpty()) {
        CFrame* child = m_pSubDoc->Frames().first();
        child->Reparent(main, m_pSubDoc, at);
        // Stepping the position keeps the members in their group order: from 2, three members go
        // to 2, 3 and 4.
        ++at;
        if (linkId >= 0 && doc)
            child->m_nMasterId = doc->m_nNextMasterId++;
    }
    dissolve(this);
}

// A frame with its own master number updates the frames in main sharing it. A member without one,
// inside a linked group, updates the member at the same index in each linked group.
void CFrame::SyncLinkedFrames()
{
    CSubDocument* main = mainOf(this);
    if (!main || !m_pSubDoc)
        return;
    const auto copyInto = [this](CFrame* target) {
        // Copying onto itself would delete the paragraphs about to be read.
        if (target == this || !target->m_pSubDoc)
            return;
        CSubDocument* content = target->m_pSubDoc;
        content->DeleteContent();
        const int page = target->m_nPage;
        for (const CParagraph* p : m_pSubDoc->Paragraphs()) {
            auto* copy = new CParagraph;
            copy->CopyFrom(*p, page);
            copy->SetOwner(content);
            content->AppendParagraph(copy);
        }
        // Size follows the source, while the target keeps its position and page.
        target->m_nWidth = m_nWidth;
        target->m_nHeight = m_nHeight;
    };
    CFrame* group = groupOf(this);
    if (m_nMasterId < 0 && group && group->m_nMasterId >= 0) {
        const int index = int(group->m_pSubDoc->Frames().indexOf(this));
        for (CFrame* g : group->m_pParent->Frames()) {
            if (g == group || g->m_nMasterId != group->m_nMasterId || !g->m_pSubDoc)
                continue;
            if (index >= 0 && index < g->m_pSubDoc->Frames().size())
                copyInto(g->m_pSubDoc->Frames().at(index));
        }
        return;
    }
    if (m_nMasterId < 0)
        return;
    for (CFrame* f : main->Frames())
        if (f->m_nMasterId == m_nMasterId)
            copyInto(f);
}

void CFrame::DragChildrenHorizontally(CFrame* cell, int dx, bool keepLeft)
{
    if (!cell || !m_pSubDoc)
        return;
    // The edges are taken before the loop, since the cell's own width changes in it.
    const int left = cell->m_nLeft, right = cell->m_nLeft + cell->m_nWidth;
    for (CFrame* c : m_pSubDoc->Frames()) {
        if (c == cell) {
            c->m_nWidth += dx;
        } else if (c->m_nLeft < left && c->m_nLeft + c->m_nWidth > right) {
            // For a cell from 100 to 150 and dx 10, a frame from 0 to 200 widens to 210, one
            // starting at 150 moves to 160, and one from 0 to 100 stays.
            c->m_nWidth += dx;
        } else if (c->m_nLeft > left) {
            c->m_nLeft += dx;
        } else if (c->m_nLeft == left) {
            c->m_nWidth += dx;
        }
    }
    // Moving the table back by dx keeps the cell's right edge where it was on the page.
    if (!keepLeft)
        m_nLeft -= dx;
}

void CFrame::DragChildrenVertically(CFrame* cell, int dy, bool keepTop)
{
    if (!cell || !m_pSubDoc)
        return;
    const int top = cell->m_nTop, bottom = cell->m_nTop + cell->m_nHeight;
    for (CFrame* c : m_pSubDoc->Frames()) {
        if (c == cell) {
            // The sign is opposite to the horizontal case: a positive dy shrinks. A cell at 200
            // with height 100 and dy 30 becomes 70 high, and a frame at 300 moves to 270.
            c->m_nHeight -= dy;
        } else if (c->m_nTop < top && c->m_nTop + c->m_nHeight > bottom) {
            c->m_nHeight -= dy;
        } else if (c->m_nTop > top) {
            c->m_nTop -= dy;
        } else if (c->m_nTop == top) {
            c->m_nHeight -= dy;
        }
    }
    if (!keepTop)
        m_nTop += dy;
}

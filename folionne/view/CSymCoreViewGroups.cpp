// The page view's frame bar commands: joining the selected frames into a
// group, taking a frame out of its group, and the drawing order.
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

bool CSymCoreView::OnJoinFrames()
{
    if (!m_pDoc || m_listSelFrames.size() < 2)
        return false;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    if (m_listSelFrames.first()->Parent() && m_listSelFrames.first()->Parent() != main)
        return false;
    for (const CFrame* f : std::as_const(m_listSelFrames)) {
        if (f->LinkId() >= 0) {
            tellPerson(QStringLiteral("No puede agrupar elementos de páginas maestros."));
            ClearFrameSelection();
            m_pCurSubDoc = main;
            main->Cursor().Reset();
            ResetSelectionToCaret();
            Refresh();
            return false;
        }
    }
    m_pDoc->SaveUndoState();
    // The selected frames of the first one's page, the last in the list
    // first; the first of them takes the others.
    const int page = m_listSelFrames.first()->Page();
    QList<CFrame*> frames;
    for (int i = int(main->Frames().size()) - 1; i >= 0; --i) {
        CFrame* f = main->Frames().at(i);
        if (f->Page() == page && m_listSelFrames.contains(f))
            frames << f;
    }
    if (frames.size() < 2)
        return false;
    CFrame* target = frames.first();
    for (int i = 1; i < frames.size(); ++i)
        target->JoinFrame(frames.at(i));
    CFrame* group = CFrame::GroupOf(target);
    if (!group)
        return false;
    if (m_pDoc->m_bTablePending) {
        group->SetTable(1);
        group->SetColumns(m_pDoc->m_nTableColumns);
        group->SetRows(m_pDoc->m_nTableRows);
        m_pDoc->m_bTablePending = 0;
    }
    if (group->Content())
        for (CFrame* member : group->Content()->Frames())
            if (member->IsPlainFrame())
                member->SetSelectionState(1);
    ClearFrameSelection();
    group->SetSelectionState(2);
    SelectFrame(group);
    m_pCurSubDoc = group->Content();
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
    return true;
}

void CSymCoreView::OnUnjoin()
{
    if (!m_pDoc)
        return;
    CFrame* f = m_pTracker;
    if (!f && m_pCurSubDoc)
        f = m_pCurSubDoc->OwnerFrame();
    if (!f || (!f->HasChildren() && !(f->Parent() && f->Parent()->OwnerFrame())))
        return;
    m_pDoc->SaveUndoState();
    if (f->LinkId() >= 0 && f->Parent()) {
        // Every copy of a master group lets go the same way, its members
        // taking the same new ids on every page.
        QList<CFrame*> copies;
        for (CFrame* c : f->Parent()->Frames())
            if (c->LinkId() == f->LinkId())
                copies << c;
        const int next = m_pDoc->m_nNextMasterId;
        for (CFrame* c : std::as_const(copies)) {
            m_pDoc->m_nNextMasterId = next;
            c->Unjoin(c->LinkId());
        }
        m_pCurSubDoc = nullptr;
    } else {
        f->Unjoin(-1);
    }
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->Cursor().Reset();
    ResetSelectionToCaret();
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
}

void CSymCoreView::OnFrameOrder(int request)
{
    CFrame* t = m_pTracker;
    if (!m_pDoc || !t)
        return;
    CSubDocument* parent = t->Parent() ? t->Parent() : m_pDoc->m_pMainSubDoc;
    const QList<CFrame*>& list = parent->Frames();
    const int i = int(list.indexOf(t));
    if (i < 0)
        return;
    // Frames of other pages share the main list: a step back or forward
    // goes past them to the next frame of the same page.
    int to = -1;
    switch (request) {
    case ToBack:
        to = i > 0 ? 0 : -1;
        break;
    case ToFront:
        to = i < list.size() - 1 ? int(list.size()) - 1 : -1;
        break;
    case OneBack:
        for (int j = i - 1; j >= 0 && to < 0; --j)
            if (list.at(j)->Page() == t->Page())
                to = j;
        break;
    case OneForward:
        for (int j = i + 1; j < list.size() && to < 0; ++j)
            if (list.at(j)->Page() == t->Page())
                to = j;
        break;
    default:
        break;
    }
    if (to < 0)
        return;
    m_pDoc->SaveUndoState();
    parent->MoveFrame(i, to);
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
}

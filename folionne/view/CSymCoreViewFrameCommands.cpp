// The page view's commands on the selected frame as a whole: its position
// or content locked, widened or lengthened to the page's margins, a master
// element made ordinary frames again, a frame's content cleared. Each is
// one undo step.
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

namespace {

// After a frame's text changed: laid out again, and its copies on other
// pages (or the same member of each copy of its group) follow.
void relayoutAndSync(CFrame* frame)
{
    CSubDocument* text = frame->Content();
    text->FormatWords(text->Width());
    text->LayoutAndGrowFrame(0, 0);
    frame->SyncLinkedFrames();
    if (CSymCoreDoc* doc = text->Document())
        doc->SetModifiedFlag(true);
}

} // namespace

CFrame* CSymCoreView::LockTarget() const
{
    if (m_pCurSubDoc && m_pCurSubDoc->OwnerFrame())
        return m_pCurSubDoc->OwnerFrame();
    return m_pTracker;
}

QString CSymCoreView::LockText(bool content) const
{
    const CFrame* f = LockTarget();
    const bool locked = f && (content ? f->IsContentLocked() : f->IsPositionLocked());
    if (content)
        return locked ? QStringLiteral("Desbloquear contenido") : QStringLiteral("Bloquear contenido");
    return locked ? QStringLiteral("Desbloquear posición") : QStringLiteral("Bloquear posición");
}

void CSymCoreView::OnLock(bool content)
{
    CFrame* f = LockTarget();
    if (!m_pDoc || !f)
        return;
    const auto toggle = [content](CFrame* frame) {
        const auto setLock = [content](CFrame* f, int lock) {
            if (content)
                f->SetContentLocked(lock);
            else
                f->SetPositionLocked(lock);
        };
        const int lock = (content ? frame->IsContentLocked() : frame->IsPositionLocked()) ? 0 : 1;
        setLock(frame, lock);
        if (frame->HasChildren() && frame->Content())
            for (CFrame* child : std::as_const(frame->Content()->Frames()))
                setLock(child, lock);
    };
    if (f->LinkId() < 0 || !f->Parent()) {
        toggle(f);
    } else {
        // Each copy of a master element flips its own lock: copies that
        // differed still differ.
        for (CFrame* copy : std::as_const(f->Parent()->Frames()))
            if (copy->LinkId() == f->LinkId())
                toggle(copy);
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

bool CSymCoreView::CanStretchToPage() const
{
    return m_pDoc && m_pTracker && m_pTracker->LinkId() < 0;
}

void CSymCoreView::stretchToPage(bool across)
{
    if (!CanStretchToPage())
        return;
    CFrame* f = m_pTracker;
    const CSubDocument* main = m_pDoc->m_pMainSubDoc;
    const int oldWidth = f->Width(), oldHeight = f->Height();
    // The page's own size: the page shown when fitted to the window can be
    // a few twips off it from the fitting's whole divisions.
    if (across) {
        f->SetWidth(m_pDoc->m_nPaperWidth - m_pDoc->m_nRightMargin - m_pDoc->m_nLeftMargin);
        f->SetLeft(m_pDoc->m_nLeftMargin - main->Origin().x);
    } else {
        f->SetHeight(m_pDoc->m_nPaperHeight - m_pDoc->m_nBottomMargin - m_pDoc->m_nTopMargin);
        f->SetTop(GetPageTop(f->Page() - 1) + m_pDoc->m_nTopMargin - main->Origin().y);
    }
    // The content follows the new size: a group's or table's members
    // scale with it, a frame's text is laid out again.
    if (f->HasChildren()) {
        f->SetReferenceWidth(oldWidth);
        f->SetReferenceHeight(oldHeight);
        f->ScaleChildren(f->Width(), f->Height());
        if (f->Content())
            for (CFrame* child : std::as_const(f->Content()->Frames()))
                child->UpdateContentBounds();
    }
    f->SetReferenceWidth(f->Width());
    f->SetReferenceHeight(f->Height());
    if (f->Content() && !f->IsLine() && !f->HasChildren()) {
        // The text takes the new room; the frame keeps the size given (a
        // frame that grows with its text is not shrunk back to it).
        CSubDocument* text = f->Content();
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        text->SetOrigin(offset[0], offset[1]);
        text->SetWidth(qMax(100, size[0]));
        text->SetHeight(qMax(500, size[1]));
        for (CParagraph* p : std::as_const(text->Paragraphs()))
            p->SetWidth(text->Width());
        text->FormatWords(text->Width());
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

void CSymCoreView::OnWidenToPage()
{
    stretchToPage(true);
}

void CSymCoreView::OnLengthenToPage()
{
    stretchToPage(false);
}

bool CSymCoreView::CanUndoMasterElement() const
{
    return m_pDoc && m_pTracker && m_pTracker->LinkId() != -1;
}

void CSymCoreView::OnUndoMasterElement()
{
    if (!CanUndoMasterElement())
        return;
    const int master = m_pTracker->LinkId();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    const QList<CFrame*>& frames = main->Frames();
    for (int i = 0; i < frames.size();) {
        CFrame* f = frames.at(i);
        if (f->LinkId() != master) {
            ++i;
            continue;
        }
        f->SetLinkId(-1);
        // A copy on a page of the side the element was not shown on goes;
        // the copies that were seen stay as ordinary frames.
        const bool hidden = (f->MasterSide() == 1 && f->Page() % 2 == 1) || (f->MasterSide() == 2 && f->Page() % 2 == 0);
        if (hidden) {
            main->TakeFrame(i);
            f->DeleteContent();
            delete f;
        } else {
            ++i;
        }
    }
    m_pTracker = nullptr;
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->Cursor().Reset();
    ResetSelectionToCaret();
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

bool CSymCoreView::CanClearFrameContent() const
{
    return m_pDoc && m_pTracker && !m_listSelFrames.isEmpty();
}

bool CSymCoreView::ClearFrameContent(CFrame* frame)
{
    CSubDocument* text = frame ? frame->Content() : nullptr;
    // Locked content stays as it is.
    if (!text || frame->IsContentLocked())
        return false;
    if (!frame->PictureMode()) {
        text->SelectAll();
        m_pCurSubDoc = text;
        DeleteSelectedText();
        relayoutAndSync(frame);
        return true;
    }
    // A picture frame becomes an empty text frame of the same size.
    CParagraph* first = text->Paragraphs().isEmpty() ? nullptr : text->Paragraphs().first();
    CPicsWord* word = first && !first->Words().isEmpty() ? first->Words().first() : nullptr;
    frame->SetPictureMode(CFrame::NoPicture);
    if (word) {
        word->DeleteGraphics();
        word->SetPictureOnly(0);
        if (word->Runs().isEmpty())
            word->AppendRun(word->AddTextRun(text->CurrentFont(), text->CurrentTextColour(), text->CurrentShadow()));
    }
    text->Cursor().Reset();
    text->SelectionStart().Reset();
    text->SelectionEnd().Reset();
    m_pCurSubDoc = text;
    relayoutAndSync(frame);
    return true;
}

void CSymCoreView::OnClearFrameContent()
{
    if (!CanClearFrameContent())
        return;
    const QList<CFrame*> selected = m_listSelFrames;
    bool cleared = false;
    for (CFrame* f : selected) {
        if (f->HasChildren() && f->Content()) {
            for (CFrame* child : std::as_const(f->Content()->Frames()))
                cleared = ClearFrameContent(child) || cleared;
        } else {
            cleared = ClearFrameContent(f) || cleared;
        }
    }
    if (CFrame* first = selected.first(); first->Content())
        m_pCurSubDoc = first->Content();
    if (!cleared)
        return;
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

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
    CSubDocument* text = frame->m_pSubDoc;
    text->FormatWords(text->m_nWidth);
    text->LayoutAndGrowFrame(0, 0);
    frame->SyncLinkedFrames();
    if (CSymCoreDoc* doc = text->Document())
        doc->SetModifiedFlag(true);
}

} // namespace

CFrame* CSymCoreView::LockTarget() const
{
    if (m_pCurSubDoc && m_pCurSubDoc->m_pOwnerFrame)
        return m_pCurSubDoc->m_pOwnerFrame;
    return m_pTracker;
}

QString CSymCoreView::LockText(bool content) const
{
    const CFrame* f = LockTarget();
    const bool locked = f && (content ? f->m_bLockContent : f->m_bLockPosition);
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
        int& lock = content ? frame->m_bLockContent : frame->m_bLockPosition;
        lock = lock ? 0 : 1;
        if (frame->m_bHasChildren && frame->m_pSubDoc)
            for (CFrame* child : std::as_const(frame->m_pSubDoc->m_frames))
                (content ? child->m_bLockContent : child->m_bLockPosition) = lock;
    };
    if (f->m_nMasterId < 0 || !f->m_pParent) {
        toggle(f);
    } else {
        // Each copy of a master element flips its own lock: copies that
        // differed still differ.
        for (CFrame* copy : std::as_const(f->m_pParent->m_frames))
            if (copy->m_nMasterId == f->m_nMasterId)
                toggle(copy);
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

bool CSymCoreView::CanStretchToPage() const
{
    return m_pDoc && m_pTracker && m_pTracker->m_nMasterId < 0;
}

void CSymCoreView::stretchToPage(bool across)
{
    if (!CanStretchToPage())
        return;
    CFrame* f = m_pTracker;
    const CSubDocument* main = m_pDoc->m_pMainSubDoc;
    const int oldWidth = f->m_nWidth, oldHeight = f->m_nHeight;
    // The page's own size: the page shown when fitted to the window can be
    // a few twips off it from the fitting's whole divisions.
    if (across) {
        f->m_nWidth = m_pDoc->m_nPaperWidth - m_pDoc->m_nRightMargin - m_pDoc->m_nLeftMargin;
        f->m_nLeft = m_pDoc->m_nLeftMargin - main->m_ptOrigin.x;
    } else {
        f->m_nHeight = m_pDoc->m_nPaperHeight - m_pDoc->m_nBottomMargin - m_pDoc->m_nTopMargin;
        f->m_nTop = GetPageTop(f->m_nPage - 1) + m_pDoc->m_nTopMargin - main->m_ptOrigin.y;
    }
    // The content follows the new size: a group's or table's members
    // scale with it, a frame's text is laid out again.
    if (f->m_bHasChildren) {
        f->m_nLastWidth = oldWidth;
        f->m_nLastHeight = oldHeight;
        f->ScaleChildren(f->m_nWidth, f->m_nHeight);
        if (f->m_pSubDoc)
            for (CFrame* child : std::as_const(f->m_pSubDoc->m_frames))
                child->UpdateContentBounds();
    }
    f->m_nLastWidth = f->m_nWidth;
    f->m_nLastHeight = f->m_nHeight;
    if (f->m_pSubDoc && !f->m_bLine && !f->m_bHasChildren) {
        // The text takes the new room; the frame keeps the size given (a
        // frame that grows with its text is not shrunk back to it).
        CSubDocument* text = f->m_pSubDoc;
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        text->m_ptOrigin.x = offset[0];
        text->m_ptOrigin.y = offset[1];
        text->m_nWidth = qMax(100, size[0]);
        text->m_nHeight = qMax(500, size[1]);
        for (CParagraph* p : std::as_const(text->m_paragraphs))
            p->SetWidth(text->m_nWidth);
        text->FormatWords(text->m_nWidth);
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
    return m_pDoc && m_pTracker && m_pTracker->m_nMasterId != -1;
}

void CSymCoreView::OnUndoMasterElement()
{
    if (!CanUndoMasterElement())
        return;
    const int master = m_pTracker->m_nMasterId;
    QList<CFrame*>& frames = m_pDoc->m_pMainSubDoc->m_frames;
    for (int i = 0; i < frames.size();) {
        CFrame* f = frames.at(i);
        if (f->m_nMasterId != master) {
            ++i;
            continue;
        }
        f->m_nMasterId = -1;
        // A copy on a page of the side the element was not shown on goes;
        // the copies that were seen stay as ordinary frames.
        const bool hidden = (f->m_nMasterSide == 1 && f->m_nPage % 2 == 1) || (f->m_nMasterSide == 2 && f->m_nPage % 2 == 0);
        if (hidden) {
            frames.removeAt(i);
            f->DeleteContent();
            delete f;
        } else {
            ++i;
        }
    }
    m_pTracker = nullptr;
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->m_cursor.Reset();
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
    CSubDocument* text = frame ? frame->m_pSubDoc : nullptr;
    // Locked content stays as it is.
    if (!text || frame->m_bLockContent)
        return false;
    if (!frame->m_bPictureFrame) {
        text->SelectAll();
        m_pCurSubDoc = text;
        DeleteSelectedText();
        relayoutAndSync(frame);
        return true;
    }
    // A picture frame becomes an empty text frame of the same size.
    CParagraph* first = text->m_paragraphs.isEmpty() ? nullptr : text->m_paragraphs.first();
    CPicsWord* word = first && !first->Words().isEmpty() ? first->Words().first() : nullptr;
    frame->m_bPictureFrame = CFrame::NoPicture;
    if (word) {
        word->DeleteGraphics();
        word->SetPictureOnly(0);
        if (word->Runs().isEmpty())
            word->AppendRun(word->AddTextRun(text->m_currentFont, text->m_crCurrentText, text->m_bCurrentShadow));
    }
    text->m_cursor.Reset();
    text->m_selStart.Reset();
    text->m_selEnd.Reset();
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
        if (f->m_bHasChildren && f->m_pSubDoc) {
            for (CFrame* child : std::as_const(f->m_pSubDoc->m_frames))
                cleared = ClearFrameContent(child) || cleared;
        } else {
            cleared = ClearFrameContent(f) || cleared;
        }
    }
    if (CFrame* first = selected.first(); first->m_pSubDoc)
        m_pCurSubDoc = first->m_pSubDoc;
    if (!cleared)
        return;
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

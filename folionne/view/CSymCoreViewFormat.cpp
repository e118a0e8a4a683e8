// The page view's formatting commands: the font, size and colour of the
// selected text, the alignment of its paragraphs, and duplicating a frame.
// With several frames selected each takes the change over its whole text;
// a group passes it to its unlocked frames; a frame whose content is
// locked is left alone.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

namespace {

// Adds the text that a command may change to out. A frame with children gives each child's text
// instead of its own, one level down, and the children are selected whole whatever whole says.
void collect(CFrame* f, bool whole, QList<CSubDocument*>& out)
{
    if (f->HasChildren() && f->Content()) {
        for (CFrame* c : f->Content()->Frames()) {
            if (c->IsContentLocked() || !c->IsPlainFrame() || !c->Content())
                continue;
            c->Content()->SelectAll();
            out << c->Content();
        }
        return;
    }
    // For a frame without children, a lock, a kind other than plain or missing content leaves out
    // unchanged, so the caller may end up with an empty list.
    if (f->IsContentLocked() || !f->IsPlainFrame() || !f->Content())
        return;
    if (whole)
        f->Content()->SelectAll();
    out << f->Content();
}

} // namespace

// More than a query: texts taken whole have their selection replaced by everything they hold, so
// the commands that follow can work on the selection alone.
QList<CSubDocument*> CSymCoreView::formatTargets()
{
    QList<CSubDocument*> out;
    if (m_listSelFrames.size() >= 2) {
        for (CFrame* f : m_listSelFrames)
            if (!f->PictureMode() && !f->IsLine())
                collect(f, true, out);
        return out;
    }
    // A single frame keeps its own selection unless it is selected as a whole (state 2) or the
    // edit mode is 2. With no frame at all the list stays empty and nothing is formatted.
    CFrame* f = m_listSelFrames.isEmpty() ? m_pTracker : m_listSelFrames.first();
    if (f)
        collect(f, f->SelectionState() == 2 || EditMode() == 2, out);
    return out;
}

// Ends each formatting command: lays the changed texts out again, carries them to linked copies
// and leaves one undo step. undoPos must have been read before the first change.
void CSymCoreView::afterFormat(const QList<CSubDocument*>& changed, int undoPos)
{
    for (CSubDocument* sub : changed) {
        sub->FormatWords(sub->Width());
        sub->LayoutAndGrowFrame(0, 0);
        // A linked frame directly on the page updates its master copies; a member of a group,
        // whose parent text itself has an owner frame, goes through SyncLinkedFrames instead.
        if (CFrame* owner = sub->OwnerFrame(); owner && owner->LinkId() >= 0 && owner->Parent() == m_pDoc->m_pMainSubDoc)
            SyncMasterCopies(owner);
        else if (owner && owner->Parent() && owner->Parent()->OwnerFrame())
            owner->SyncLinkedFrames();
    }
    if (!changed.isEmpty()) {
        m_pDoc->SetModifiedFlag(true);
        // One command is one step back, however many frames it changed:
        // the snapshots the text format took frame by frame give way to
        // one of the final state.
        while (m_pDoc->m_nUndoPos > undoPos && m_pDoc->m_undoList.size() > undoPos) {
            // The next snapshot slides into the same index, so undoPos is taken each time. With
            // undoPos 3 and two frames formatted, the position falls from 5 to 3 and both entries
            // are freed before saveUndo.
            delete m_pDoc->m_undoList.takeAt(undoPos);
            --m_pDoc->m_nUndoPos;
        }
        saveUndo();
    }
    Refresh();
}

void CSymCoreView::ApplyTextFormat(const CTextFormatRequest& request)
{
    if (!m_pDoc)
        return;
    const int undoPos = m_pDoc->m_nUndoPos;
    const QList<CSubDocument*> targets = formatTargets();
    for (CSubDocument* sub : targets)
        sub->ApplyTextFormat(request);
    afterFormat(targets, undoPos);
}

void CSymCoreView::SetFontFace(const QString& face)
{
    CTextFormatRequest r;
    r.faceName = face;
    r.faceChanged = true;
    ApplyTextFormat(r);
}

void CSymCoreView::SetFontSize(int points)
{
    if (points <= 0)
        return;
    CTextFormatRequest r;
    // Heights are kept in twentieths of a point: 12 points become 240.
    r.height = points * 20;
    r.heightChanged = true;
    ApplyTextFormat(r);
}

void CSymCoreView::SetFontColour(int colour)
{
    CTextFormatRequest r;
    r.colour = colour;
    r.colourChanged = true;
    ApplyTextFormat(r);
}

void CSymCoreView::OnAlign(int value)
{
    if (!m_pDoc)
        return;
    const int undoPos = m_pDoc->m_nUndoPos;
    const QList<CSubDocument*> targets = formatTargets();
    for (CSubDocument* sub : targets) {
        if (sub->Paragraphs().isEmpty())
            continue;
        int first = sub->Cursor().m_nPara, last = first;
        // The selection may have been made backwards, so the smaller paragraph index is the first.
        // Without a selection only the caret's paragraph is aligned.
        if (!sub->IsSelectionEmpty()) {
            first = qMin(sub->SelectionStart().m_nPara, sub->SelectionEnd().m_nPara);
            last = qMax(sub->SelectionStart().m_nPara, sub->SelectionEnd().m_nPara);
        }
        // Indexes past the end fall back to the last paragraph: with three paragraphs, a caret at
        // 5 aligns paragraph 2.
        first = qBound(0, first, int(sub->Paragraphs().size()) - 1);
        last = qBound(first, last, int(sub->Paragraphs().size()) - 1);
        for (int i = first; i <= last; ++i) {
            CParagraph* p = sub->Paragraphs().at(i);
            p->SetAlignment(value);
            p->Layout(p->Width() > 0 ? p->Width() : sub->Width());
        }
    }
    if (m_listSelFrames.size() >= 2 && !targets.isEmpty()) {
        // The last frame aligned becomes current, its selection collapsed.
        m_pCurSubDoc = targets.last();
        ResetSelectionToCaret();
    }
    afterFormat(targets, undoPos);
}

// Copies the tracked frame only when it is selected as a whole, and returns null otherwise or for
// a master element.
CFrame* CSymCoreView::OnDuplicate()
{
    if (!m_pDoc || !m_pTracker || !(m_pTracker->SelectionState() == 2 || EditMode() == 2))
        return nullptr;
    if (m_pTracker->LinkId() >= 0) {
        tellPerson(QStringLiteral("No se puede copiar o duplicar un elemento maestro."));
        return nullptr;
    }
    CSubDocument* parent = m_pTracker->Parent() ? m_pTracker->Parent() : m_pDoc->m_pMainSubDoc;
    auto* copy = new CFrame;
    copy->CopyFrom(*m_pTracker, -1);
    // The copied content must name the new frame as its owner, since locking and formatting find
    // the frame through its text.
    copy->Content()->SetOwnerFrame(copy);
    copy->SetParent(parent);
    parent->AppendFrame(copy);
    // The copy lies 500 twips (25 points) right of and below the source, so that both can be seen.
    copy->SetLeft(copy->Left() + 500);
    copy->SetTop(copy->Top() + 500);
    copy->SetSelectionState(2);
    SelectFrame(copy);
    m_pCurSubDoc = copy->Content();
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    return copy;
}

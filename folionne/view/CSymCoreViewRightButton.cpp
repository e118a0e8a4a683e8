// The right mouse button on the page: a frame being written in switches
// between its text and the frame as a whole, a group between itself and
// the member under the pointer; a table cell's side held by it drags the
// row or column edge, fitted on release; and over a group or one of its
// members ("friends") its release offers to take them apart.
#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QMenu>

QString CSymCoreView::UnjoinMenuText()
{
    return QStringLiteral("Separar de amigos");
}

bool CSymCoreView::rightButtonRefused(Qt::MouseButtons buttons) const
{
    // Nothing while the left button is held, the spelling check or the
    // colour picking holds the page, speech keeps input off, or a line is
    // being drawn.
    const CAppContext& app = CAppContext::app();
    return !m_pDoc || (buttons & Qt::LeftButton) || m_pSpellDlg || m_pColoursPalette || !app.inputEnabled
           || app.lineTool;
}

void CSymCoreView::rightButtonDown(QPoint device, Qt::MouseButtons buttons)
{
    m_bRightDrag = false;
    if (rightButtonRefused(buttons & ~Qt::RightButton))
        return;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    m_dragStart = device;
    m_nDragMode = 0;
    if (rightPressOnCellSide(device))
        return;
    if (EditMode() == 2) {
        rightPressInDesign(device);
        return;
    }
    // Writing mode: the press switches what it finds against what was
    // selected before it.
    CFrame* before = m_pTracker;
    const bool wasWhole = before && before->SelectionState() == 2;
    CFrame* f = FrameAt(device, 0);
    if (!f) {
        ClearFrameSelection();
        m_pCurSubDoc = main;
        ResetSelectionToCaret();
    } else if (f->HasChildren()) {
        rightPressOnGroup(f, before == f && wasWhole, device);
    } else {
        SelectFrame(f);
        f->SetResizePending(0);
        if (f->IsPlainFrame() && f->Content()) {
            // A frame being written in becomes selected as a whole, and
            // back; a frame not selected before is taken as a whole.
            if (before == f && wasWhole) {
                enterFrameText(f, device);
            } else {
                f->SetSelectionState(2);
                m_pCurSubDoc = f->Content();
                ResetSelectionToCaret();
            }
        } else {
            f->SetSelectionState(2);
            m_pCurSubDoc = f->Content() ? f->Content() : main;
        }
    }
    Refresh();
}

bool CSymCoreView::rightPressOnCellSide(QPoint device)
{
    // A side of the selected table cell, in either mode: its row or column
    // edge follows the pointer while the button is held.
    CFrame* t = m_pTracker;
    if (!t || !t->OwnerTable() || t->IsPositionLocked())
        return false;
    const int hit = HandleHit(t, device);
    if (hit != 2 && hit != 4 && hit != 5 && hit != 7)
        return false;
    SelectFrame(t);
    t->SetResizePending(0);
    m_nDragMode = hit;
    m_bRightDrag = true;
    m_cellDragApplied = QPoint();
    m_dragRect = QRect(t->Left(), t->Top(), t->Width(), t->Height());
    m_pDoc->SaveUndoState();
    Refresh();
    return true;
}

void CSymCoreView::rightPressInDesign(QPoint device)
{
    CFrame* t = m_pTracker;
    const int hit = t ? HandleHit(t, device) : 0;
    if (hit > 0 && !t->HasChildren()) {
        // The selected frame stays the only one selected.
        SelectFrame(t);
        t->SetResizePending(0);
        Refresh();
        return;
    }
    ClearFrameSelection();
    CFrame* f = FrameAt(device, 0);
    if (f) {
        SelectFrame(f);
        f->SetResizePending(0);
        f->SetSelectionState(2);
    }
    m_pCurSubDoc = f && f->Content() ? f->Content() : m_pDoc->m_pMainSubDoc;
    Refresh();
}

void CSymCoreView::rightPressOnGroup(CFrame* group, bool wasWhole, QPoint device)
{
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    if (!wasWhole) {
        SelectFrame(group);
        group->SetResizePending(0);
        group->SetSelectionState(2);
        m_pCurSubDoc = group->Content() ? group->Content() : main;
        return;
    }
    // A group selected as a whole gives way to the member under the
    // pointer, its text taking the caret.
    group->SetSelectionState(1);
    CFrame* cell = CellAt(group, device);
    if (cell && cell->IsPlainFrame() && cell->Content()) {
        SelectFrame(cell);
        cell->SetResizePending(0);
        enterFrameText(cell, device);
    } else {
        ClearFrameSelection();
        m_pCurSubDoc = main;
        ResetSelectionToCaret();
    }
}

void CSymCoreView::rightButtonUp(QPoint device, Qt::MouseButtons buttons)
{
    const bool dragged = m_bRightDrag && m_pTracker
                         && (m_pTracker->IsResizePending() || (device - m_dragStart).manhattanLength() >= 4);
    m_bRightDrag = false;
    m_nDragMode = 0;
    if (rightButtonRefused(buttons))
        return;
    CFrame* t = m_pTracker;
    if (t && t->IsResizePending()) {
        FitResizedFrame(t);
        saveUndo();
        Refresh();
        return;
    }
    if (EditMode() == 2 && m_pCurSubDoc)
        ResetSelectionToCaret();
    Refresh();
    if (!dragged)
        offerFrameMenu(device);
}

void CSymCoreView::FitResizedFrame(CFrame* t)
{
    if (!t || !t->IsResizePending())
        return;
    t->SetResizePending(0);
    int offset[2] = {}, size[2] = {};
    t->GetTextArea(offset, size);
    // Too small to hold anything: only drawn again.
    if (size[0] < 100 || size[1] < 100) {
        viewport()->update();
        return;
    }
    if (t->HasChildren()) {
        t->ScaleChildren(size[0], size[1]);
    } else if (t->PictureMode()) {
        t->FitPicture(size[0], size[1]);
    } else if (CSubDocument* sub = t->Content()) {
        sub->SetWidth(size[0]);
        for (CParagraph* p : std::as_const(sub->Paragraphs()))
            p->SetWidth(size[0]);
        sub->FormatWords(size[0]);
        sub->LayoutAndGrowFrame(0, 0);
        if (CFrame* table = t->OwnerTable()) {
            table->SnapChildrenToGuides();
            table->FitTableToCells(table->Columns(), table->Rows());
        }
        // Its text is the one written in next, in the format of its first
        // word.
        if (m_pCurSubDoc != sub) {
            m_pCurSubDoc = sub;
            sub->Cursor().Reset();
            ResetSelectionToCaret();
        }
        const CParagraph* first = sub->Paragraphs().value(0);
        const CPicsWord* word = first ? first->GetWord(0) : nullptr;
        if (word) {
            if (word->GraphicSize() > 0)
                sub->SetCurrentGraphicSize(word->GraphicSize());
            if (const CText* run = word->Runs().value(0)) {
                sub->SetCurrentFont(run->m_logFont);
                sub->SetCurrentTextColour(run->m_crColour);
            }
        }
    }
    t->SetReferenceWidth(t->Width());
    t->SetReferenceHeight(t->Height());
    m_pDoc->SetModifiedFlag(true);
}

void CSymCoreView::offerFrameMenu(QPoint device)
{
    // Only over the friends of the frame the press selected.
    CFrame* under = FrameAt(device, 0);
    if (!under || !CFrame::GroupOf(m_pTracker) || CFrame::GroupOf(m_pTracker) != CFrame::GroupOf(under))
        return;
    QMenu menu(this);
    QAction* unjoin = menu.addAction(UnjoinMenuText());
    const QPoint global = viewport()->mapToGlobal(device);
    QAction* chosen = chooseFromMenu ? chooseFromMenu(menu, global) : menu.exec(global);
    if (chosen == unjoin)
        OnUnjoin();
}

void CSymCoreView::dropEmptiedFrame(CFrame* previous)
{
    // A frame of the page whose text is empty once it is left goes, unless
    // it keeps its size, holds other frames or is repeated on other pages.
    if (!previous || !m_pDoc || previous == m_pTracker || m_listSelFrames.contains(previous))
        return;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    if (!main->Frames().contains(previous) || !previous->Content() || previous->Content() == m_pCurSubDoc)
        return;
    if (previous->HasChildren() || previous->IsFixedSize() || previous->IsLine() || previous->PictureMode()
        || previous->LinkId() >= 0 || !previous->Content()->IsEmpty())
        return;
    main->RemoveFrame(previous);
    if (m_pLineInProgress == previous)
        m_pLineInProgress = nullptr;
    delete previous;
    m_pDoc->SetModifiedFlag(true);
    viewport()->update();
}

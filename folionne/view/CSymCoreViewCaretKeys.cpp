// The caret and selection keys of the text being written: the caret moved
// by characters, lines, words, paragraphs, to the line's or the text's
// ends, the selection extended with Shift or collapsed without it, the
// whole text selected, and a whole word deleted with Ctrl+Delete or
// Ctrl+Backspace.
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QKeyEvent>

// Turns caret, selection and word-delete keys into command numbers and carries them out on the
// current sub-document. CaretCommandFor only maps a key and its modifiers to a command, without
// touching the view; CaretCommand then moves the sub-document's caret. After a move, either the
// selection's end follows the caret or the selection collapses onto it. In both methods 0 stands
// for no command, so a key outside the table ends with false and nothing changed.
int CSymCoreView::CaretCommandFor(int key, Qt::KeyboardModifiers mods)
{
    // Alt or Meta gives 0 for every key, even when Ctrl is held as well.
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Each key: without Ctrl (plain, Shift), then with Ctrl (plain, Shift);
    // 0 where the key is no command of this table.
    const auto pick = [shift, ctrl](int plain, int shifted, int control, int both) {
        // Ctrl chooses the pair and Shift the member: Ctrl+Shift+Right gives both,
        // CaretWordRightExtend, and plain End gives plain, CaretLineEnd.
        return ctrl ? (shift ? both : control) : (shift ? shifted : plain);
    };
    switch (key) {
    case Qt::Key_Right:
        return pick(0, CaretRightExtend, CaretWordRight, CaretWordRightExtend);
    case Qt::Key_Left:
        return pick(0, CaretLeftExtend, CaretWordLeft, CaretWordLeftExtend);
    case Qt::Key_Up:
        return pick(0, CaretUpExtend, CaretParagraphUp, CaretParagraphUpExtend);
    case Qt::Key_Down:
        return pick(0, CaretDownExtend, CaretParagraphDown, CaretParagraphDownExtend);
    case Qt::Key_End:
        return pick(CaretLineEnd, CaretLineEndExtend, CaretTextEnd, CaretTextEndExtend);
    case Qt::Key_Home:
        return pick(CaretLineStart, CaretLineStartExtend, CaretTextStart, CaretTextStartExtend);
    case Qt::Key_A:
        // Select all and the two word deletions answer to Ctrl without Shift; with both held they
        // give 0.
        return pick(0, 0, SelectAllText, 0);
    case Qt::Key_Delete:
        return pick(0, 0, DeleteWordAtCaret, 0);
    case Qt::Key_Backspace:
        return pick(0, 0, DeleteWordBeforeCaret, 0);
    default:
        return 0;
    }
}

void CSymCoreView::wordStepRight(CSubDocument* sub)
{
    CTextPos start, end;
    sub->GetWordTextAt(sub->Cursor(), &start, &end);
    sub->MoveToWordEnd(end);
    sub->SetCursor(end);
}

// GetWordTextAt supplies the word's start, so the caret must first leave a word it already starts,
// or it would stay where it is.
void CSymCoreView::wordStepLeft(CSubDocument* sub)
{
    CTextPos& caret = sub->Cursor();
    // A copy for looking at the character on the left; the caret itself moves only if that is a
    // space.
    CTextPos before = caret;
    if (sub->CursorLeft(before) && sub->GetCharAt(before) == QLatin1String(" "))
        sub->CursorLeft(caret);
    if (caret.m_nRun == 0 && caret.m_nChar == 0)
        sub->CursorLeft(caret);
    CTextPos start, end;
    sub->GetWordTextAt(caret, &start, &end);
    caret = start;
}

void CSymCoreView::deleteWord(CSubDocument* sub, bool before)
{
    const CFrame* owner = sub->OwnerFrame();
    // Refused before the undo state is saved, so a locked frame, edit mode 2 or an object state
    // leaves no empty undo step.
    if ((owner && owner->IsContentLocked()) || EditMode() == 2 || IsObjectState())
        return;
    // The text as it stands is the step undo comes back to.
    m_pDoc->SaveUndoState();
    CTextPos& caret = sub->Cursor();
    CTextPos start, end;
    if (before) {
        // The order counts: the second check looks at the position that MovePrev may have just
        // reached.
        if (sub->IsAtParagraphStart(caret))
            sub->MovePrev(caret);
        if (caret.m_nRun == 0 && caret.m_nChar == 0)
            sub->CursorLeft(caret);
    } else {
        const QString word = sub->GetWordTextAt(caret, &start, &end);
        QString trimmed = word;
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        // Trailing spaces do not count: for "casa " the trimmed size is 4, so a caret at 4 steps
        // right and one at 3 stays in the word.
        if (caret.m_nRun == 0 && caret.m_nChar >= trimmed.size())
            sub->CursorRight(caret);
        if (sub->IsAtParagraphEnd(caret))
            sub->MoveNext(caret);
    }
    // Looked up again because the caret may have moved since the first lookup.
    sub->GetWordTextAt(caret, &start, &end);
    sub->SetSelectionStart(start);
    sub->SetSelectionEnd(end);
    DeleteSelectedText();
    if (before)
        sub->CursorLeft(caret);
    ResetSelectionToCaret();
    m_pDoc->SetModifiedFlag(true);
    // A linked frame passes the change on through SyncMasterCopies; an unlinked one nested in
    // another frame uses SyncLinkedFrames.
    if (CFrame* frame = sub->OwnerFrame()) {
        if (frame->LinkId() >= 0)
            SyncMasterCopies(frame);
        else if (frame->Parent() && frame->Parent()->OwnerFrame())
            frame->SyncLinkedFrames();
    }
    saveUndo();
}

bool CSymCoreView::CaretCommand(int command)
{
    if (!m_pDoc || !m_pTracker || !m_pTracker->IsPlainFrame() || !m_pCurSubDoc || !command)
        return false;
    CSubDocument* sub = m_pCurSubDoc;
    // A reference, so the calls below that take caret move the sub-document's own caret and need
    // no write back.
    CTextPos& caret = sub->Cursor();
    bool extend = false;
    switch (command) {
    case CaretRightExtend:
        sub->CursorRight(caret);
        extend = true;
        break;
    case CaretLeftExtend:
        sub->CursorLeft(caret);
        extend = true;
        break;
    case CaretUpExtend:
    case CaretDownExtend:
        moveCursorLine(sub, command == CaretUpExtend ? -1 : 1);
        extend = true;
        break;
    case CaretWordRight:
    case CaretWordRightExtend:
        wordStepRight(sub);
        extend = command == CaretWordRightExtend;
        break;
    case CaretWordLeft:
    case CaretWordLeftExtend:
        wordStepLeft(sub);
        extend = command == CaretWordLeftExtend;
        break;
    case CaretParagraphUp:
    case CaretParagraphUpExtend:
        sub->MoveToPrevParagraphStart(caret);
        extend = command == CaretParagraphUpExtend;
        break;
    case CaretParagraphDown:
    case CaretParagraphDownExtend:
        sub->MoveToNextParagraphEnd(caret);
        extend = command == CaretParagraphDownExtend;
        break;
    case CaretLineEnd:
    case CaretLineEndExtend:
        sub->MoveToLineEnd(caret);
        extend = command == CaretLineEndExtend;
        break;
    case CaretTextEnd:
    case CaretTextEndExtend:
        sub->GetEndPos(caret);
        extend = command == CaretTextEndExtend;
        break;
    case CaretLineStart:
    case CaretLineStartExtend:
        sub->MoveToLineStart(caret);
        extend = command == CaretLineStartExtend;
        break;
    case CaretTextStart:
    case CaretTextStartExtend:
        caret.Reset();
        extend = command == CaretTextStartExtend;
        break;
    case SelectAllText:
        sub->SelectAll();
        Refresh();
        // Returns before the common ending, which would collapse the selection just made.
        return true;
    case DeleteWordAtCaret:
    case DeleteWordBeforeCaret:
        deleteWord(sub, command == DeleteWordBeforeCaret);
        Refresh();
        return true;
    default:
        return false;
    }
    if (extend) {
        // The start stays as the anchor. Extending back past it leaves the end before the start,
        // and selectedPieces swaps such a pair when reading.
        sub->SetSelectionEnd(caret);
    } else {
        sub->FollowFormatAt(caret);
        ResetSelectionToCaret();
    }
    Refresh();
    return true;
}

// The page view's editing: keys typed into the text of the selected frame
// (a Space or Tab completes a word, which is looked up and gets its
// pictures), the caret, frames moved by the arrows in frame editing, and
// the mouse: a click selects a frame and places the caret, a frame's
// handles resize it and a drag inside it moves it.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextMeasure.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QPainter>

namespace {

bool endsWithBlank(const QString& text)
{
    return text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'));
}

} // namespace

bool CSymCoreView::IsObjectState() const
{
    return (m_pTracker && m_pTracker->m_nSelState == 2) || m_listSelFrames.size() > 1;
}

void CSymCoreView::Refresh()
{
    if (!m_pDoc)
        return;
    if (!m_pCurSubDoc)
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    viewport()->update();
    emit changed();
}

void CSymCoreView::ResetSelectionToCaret()
{
    if (!m_pCurSubDoc)
        return;
    m_pCurSubDoc->m_selStart = m_pCurSubDoc->m_cursor;
    m_pCurSubDoc->m_selEnd = m_pCurSubDoc->m_cursor;
}

void CSymCoreView::saveUndo()
{
    if (!m_pDoc)
        return;
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
}

void CSymCoreView::ProcessChar(QChar ch)
{
    if (!m_pTracker || ch.unicode() == 27 || !m_pDoc || !CAppContext::app().inputEnabled)
        return;
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SetModifiedFlag(true);
    if (m_pCurSubDoc) {
        int type = 1;
        if (ch.unicode() == 8)
            type = 2;
        else if (ch.unicode() == 9 || ch == QLatin1Char(' '))
            type = 11;
        else if (ch.unicode() == 13)
            type = 10;
        HandleEditKey(ch, type, m_pCurSubDoc);
        ResetSelectionToCaret();
    }
    // Undo steps back a word or a sentence at a time.
    static const QString marks = QStringLiteral(".,!?\t");
    if ((ch.unicode() == 13 || ch.unicode() == 8 || marks.contains(ch)) && m_pCurSubDoc && !m_pCurSubDoc->m_pTypingWord)
        saveUndo();
}

void CSymCoreView::OnKeyDown(int key)
{
    if (!CAppContext::app().inputEnabled)
        return;
    switch (key) {
    case Qt::Key_Up:
        HandleEditKey(QChar(), 12, m_pCurSubDoc);
        break;
    case Qt::Key_Down:
        HandleEditKey(QChar(), 13, m_pCurSubDoc);
        break;
    case Qt::Key_Left:
        HandleEditKey(QChar(), 14, m_pCurSubDoc);
        break;
    case Qt::Key_Right:
        HandleEditKey(QChar(), 15, m_pCurSubDoc);
        break;
    case Qt::Key_F11:
        HandleEditKey(QChar(), 6, m_pCurSubDoc);
        break;
    case Qt::Key_Delete: {
        // Deleting frames takes its own snapshots.
        const bool frames = EditMode() == 2 || IsObjectState();
        HandleEditKey(QChar(), 3, m_pCurSubDoc);
        if (!frames)
            saveUndo();
        break;
    }
    default:
        break;
    }
}

void CSymCoreView::HandleEditKey(QChar ch, int type, CSubDocument* sub)
{
    if (!m_pDoc)
        return;
    const bool object = IsObjectState();
    const int mode = EditMode();
    if (type == 3 && (mode == 2 || object)) {
        DeleteSelectedFrames();
        return;
    }
    if (mode == 1 && sub == m_pDoc->m_pMainSubDoc)
        return;
    CFrame* owner = sub ? sub->m_pOwnerFrame : nullptr;
    const bool locked = owner && owner->m_bLockContent;
    if (type >= 12 && type <= 15) {
        if (m_pTracker && (m_pTracker->m_nSelState == 2 || mode == 2)) {
            if (!m_pTracker->m_bLockPosition) {
                const int step = (type == 12 || type == 14) ? -20 : 20;
                if (type == 12 || type == 13)
                    m_pTracker->m_nTop += step;
                else
                    m_pTracker->m_nLeft += step;
                m_pDoc->SetModifiedFlag(true);
            }
        } else if (sub && owner && owner->IsPlainFrame()) {
            CTextPos& c = sub->m_cursor;
            if (type == 14)
                sub->CursorLeft(c);
            else if (type == 15)
                sub->CursorRight(c);
            else
                moveCursorLine(sub, type == 12 ? -1 : 1);
            ResetSelectionToCaret();
        }
        Refresh();
        return;
    }
    if (!sub)
        return;
    if (type == 6) {
        if (mode == 2 || object || locked)
            return;
        sub->KeepPictureChangeText(sub->m_cursor);
        CPicsWord* kept = sub->m_pTypingWord;
        sub->m_pTypingWord = nullptr;
        sub->FormatWords(sub->m_nWidth);
        Refresh();
        sub->m_pTypingWord = kept;
        return;
    }
    if (type == 3) {
        if (locked || (owner && (owner->m_bLine || owner->m_bHasChildren || owner->m_bPictureFrame)))
            return;
        if (sub->IsSelectionEmpty()) {
            CTextPos next = sub->m_cursor;
            if (sub->CursorRight(next)) {
                sub->m_cursor = next;
                if (CPicsWord* w = wordAtCursor(sub))
                    DeleteBackward(w);
            }
        } else {
            DeleteSelectedText();
        }
        Refresh();
        return;
    }
    if (mode == 2 || object || locked)
        return;
    if (type == 1 || type == 10 || type == 11) {
        if (!sub->IsSelectionEmpty())
            DeleteSelectedText();
    }
    CPicsWord* word = wordAtCursor(sub);
    if (!word || word->m_bMarkerWord || word->m_bBulletWord)
        return;
    switch (type) {
    case 1:
        TypeCharacter(ch, word);
        if (CAppContext::app().speakLetter)
            SpeakText(QString(ch));
        break;
    case 11: {
        // The word is heard as it is finished, and the sentence a full stop
        // (not an abbreviation's) has just ended.
        const CAppContext& app = CAppContext::app();
        if (app.speakWord)
            SpeakText(sub->GetWordTextAt(sub->m_cursor, nullptr, nullptr).trimmed());
        CompleteWord(ch, word);
        if (app.speakSentence)
            speakFinishedSentence(sub);
        break;
    }
    case 2:
        DeleteBackward(word);
        break;
    case 10:
        InsertParagraphBreak(word);
        break;
    default:
        break;
    }
    if (owner && owner->m_nMasterId >= 0)
        SyncMasterCopies(owner);
    else if (owner && owner->m_pParent && owner->m_pParent->m_pOwnerFrame)
        // A cell or member of a master element: the same member of each
        // copy follows.
        owner->SyncLinkedFrames();
}

CPicsWord* CSymCoreView::wordAtCursor(CSubDocument* sub) const
{
    if (!sub)
        return nullptr;
    sub->ClampPosition(sub->m_cursor);
    CParagraph* para = sub->GetParagraph(sub->m_cursor.m_nPara);
    return para ? para->GetWord(sub->m_cursor.m_nWord) : nullptr;
}

void CSymCoreView::layoutAfterEdit(CSubDocument* sub, CParagraph* para)
{
    if (para) {
        checkParagraphSpelling(sub, para);
        para->Layout(para->m_nWidth);
    }
    sub->LayoutAndGrowFrame(0, 0);
}

void CSymCoreView::checkParagraphSpelling(CSubDocument* sub, CParagraph* para)
{
    // Every word that is complete is checked (a word whose text did not
    // change since is passed over); the word being typed at the caret gets
    // its marks only once a blank ends it.
    CPicsWord* typing = sub && sub->m_cursor.m_nPara == sub->m_paragraphs.indexOf(para)
                            ? para->GetWord(sub->m_cursor.m_nWord)
                            : nullptr;
    for (CPicsWord* w : std::as_const(para->m_words)) {
        if (w == typing && !endsWithBlank(w->GetText()))
            w->ClearSpelling();
        else
            w->CheckSpelling();
    }
}

void CSymCoreView::lookUp(CSubDocument* sub, CPicsWord* word, CTextPos& at)
{
    const bool single = CAppContext::app().singleWordLookup;
    if (!sub->SymboliseWord(word, at, nullptr, nullptr, false, true, single))
        word->Measure();
}

void CSymCoreView::TypeCharacter(QChar ch, CPicsWord* word)
{
    CSubDocument* sub = m_pCurSubDoc;
    CTextPos& c = sub->m_cursor;
    if (word->m_runs.isEmpty())
        word->m_runs.append(word->AddTextRun(sub->m_currentFont, sub->m_crCurrentText, sub->m_bCurrentShadow));
    c.m_nRun = qBound(0, c.m_nRun, int(word->m_runs.size()) - 1);
    CText* run = word->m_runs.at(c.m_nRun);
    c.m_nChar = qBound(0, c.m_nChar, int(run->m_strText.size()));
    run->m_strText.insert(c.m_nChar, ch);
    CParagraph* para = word->m_pParagraph;
    if (endsWithBlank(word->GetText()) && para && para->m_nPictureMode && !word->m_bFixedPicture) {
        // A completed word that is edited gets its pictures again.
        word->ClearGraphics();
        CTextPos at = c;
        lookUp(sub, word, at);
    } else {
        word->Measure();
    }
    c.m_nChar += 1;
    followPage(word);
    layoutAfterEdit(sub, para);
    if (m_bCaretVisible)
        Refresh();
}

void CSymCoreView::CompleteWord(QChar ch, CPicsWord* word)
{
    CSubDocument* sub = m_pCurSubDoc;
    CTextPos& c = sub->m_cursor;
    CParagraph* para = word->m_pParagraph;
    if (word->m_runs.isEmpty())
        word->m_runs.append(word->AddTextRun(sub->m_currentFont, sub->m_crCurrentText, sub->m_bCurrentShadow));
    c.m_nRun = qBound(0, c.m_nRun, int(word->m_runs.size()) - 1);
    CText* run = word->m_runs.at(c.m_nRun);
    const bool atWordStart = c.m_nRun == 0 && c.m_nChar == 0;
    const bool atWordEnd = c.m_nRun == word->m_runs.size() - 1 && c.m_nChar >= run->m_strText.size();
    const bool lastWord = para->m_words.indexOf(word) == para->m_words.size() - 1;
    auto newWord = [&]() {
        CPicsWord* w = para->NewWord(true, sub->m_currentFont);
        w->m_nPageIndex = word->m_nPageIndex;
        w->m_nGraphicSize = para->m_nPictureMode ? sub->m_nCurrentGraphicSize : 0;
        w->m_runs.first()->m_crColour = sub->m_crCurrentText;
        w->m_runs.first()->m_bShadow = sub->m_bCurrentShadow;
        return w;
    };
    if (word->m_bFixedPicture) {
        if (!atWordStart) {
            run->m_strText.insert(c.m_nChar, ch);
            c.m_nChar += 1;
            word->Measure();
        } else {
            CPicsWord* blank = newWord();
            blank->m_runs.first()->m_strText = QString(ch);
            blank->Measure();
            para->m_words.insert(c.m_nWord, blank);
            c.m_nWord += 1;
        }
    } else if (atWordEnd && (lastWord || !endsWithBlank(word->GetText()))) {
        run->m_strText.append(ch);
        CTextPos at = c;
        if (para->m_nPictureMode)
            lookUp(sub, word, at);
        else
            word->Measure();
        c = at;
        const int index = int(para->m_words.indexOf(word));
        CPicsWord* next = newWord();
        next->Measure();
        para->m_words.insert(index + 1, next);
        c.m_nWord = index + 1;
        c.m_nRun = c.m_nChar = 0;
    } else if (atWordStart) {
        CPicsWord* blank = newWord();
        blank->m_runs.first()->m_strText = QString(ch);
        blank->Measure();
        para->m_words.insert(c.m_nWord, blank);
        c.m_nWord += 1;
    } else {
        // Inside a word: split it there; the head takes the blank and is
        // looked up again, the tail becomes the next word.
        CTextPos at = c;
        if (para->SplitWordAt(at)) {
            CPicsWord* head = para->m_words.at(c.m_nWord);
            head->m_runs.last()->m_strText.append(ch);
            head->ClearGraphics();
            CTextPos h = c;
            h.m_nRun = h.m_nChar = 0;
            if (para->m_nPictureMode)
                lookUp(sub, head, h);
            else
                head->Measure();
            c.m_nWord = int(para->m_words.indexOf(head)) + 1;
            c.m_nRun = c.m_nChar = 0;
            if (CPicsWord* tail = para->GetWord(c.m_nWord)) {
                tail->ClearGraphics();
                CTextPos t = c;
                if (endsWithBlank(tail->GetText()) && para->m_nPictureMode)
                    lookUp(sub, tail, t);
                else
                    tail->Measure();
            }
        }
    }
    followPage(word);
    layoutAfterEdit(sub, para);
    Refresh();
}

void CSymCoreView::DeleteBackward(CPicsWord* word)
{
    CSubDocument* sub = m_pCurSubDoc;
    CTextPos& c = sub->m_cursor;
    const bool wasTyping = sub->m_pTypingWord == word;
    if (!sub->IsSelectionEmpty()) {
        DeleteSelectedText();
        layoutAfterEdit(sub, sub->GetParagraph(c.m_nPara));
        Refresh();
        return;
    }
    CParagraph* para = word->m_pParagraph;
    // A paragraph whose only word is empty goes.
    if (para->m_words.size() == 1 && word->GetText().isEmpty()) {
        if (word->m_bFixedPicture) {
            word->ClearGraphics();
            word->m_bFixedPicture = 0;
            word->Measure();
        }
        const int index = int(sub->m_paragraphs.indexOf(para));
        if (index > 0) {
            if (sub->m_pTypingWord == word)
                sub->m_pTypingWord = nullptr;
            sub->m_paragraphs.removeAt(index);
            delete para;
            c.m_nPara = index - 1;
            sub->MoveToParagraphEnd(c);
        } else if (sub->m_paragraphs.size() > 1) {
            if (sub->m_pTypingWord == word)
                sub->m_pTypingWord = nullptr;
            sub->m_paragraphs.removeAt(0);
            delete para;
            c.Reset();
        }
        sub->LayoutAndGrowFrame(0, 0);
        Refresh();
        return;
    }
    if (c.m_nRun == 0 && c.m_nChar == 0) {
        if (c.m_nWord == 0) {
            if (c.m_nPara == 0)
                return;
            sub->JoinWithPreviousParagraph(c);
        } else {
            if (c.m_nWord >= 2 && para->IsBulletMarker(para->m_words.at(c.m_nWord - 1)))
                return;
            // The word joins the one before: that one loses its blank and
            // editing goes on at its end.
            CPicsWord* previous = para->m_words.at(c.m_nWord - 1);
            CText* last = previous->m_runs.isEmpty() ? nullptr : previous->m_runs.last();
            if (last && endsWithBlank(last->m_strText))
                last->m_strText.chop(1);
            const int runIndex = qMax(0, int(previous->m_runs.size()) - 1);
            const int charIndex = last ? int(last->m_strText.size()) : 0;
            if (word->GetText().isEmpty() && word->m_graphics.isEmpty()) {
                if (sub->m_pTypingWord == word)
                    sub->m_pTypingWord = nullptr;
                para->m_words.removeOne(word);
                delete word;
            } else {
                int offset = 0;
                para->JoinWithNextWord(c.m_nWord - 1, &offset);
            }
            c.m_nWord -= 1;
            c.m_nRun = runIndex;
            c.m_nChar = charIndex;
            word = previous;
        }
    } else if (c.m_nChar == 0) {
        c.m_nRun -= 1;
        CText* r = word->m_runs.at(c.m_nRun);
        c.m_nChar = int(r->m_strText.size());
        if (c.m_nChar > 0) {
            r->m_strText.remove(c.m_nChar - 1, 1);
            c.m_nChar -= 1;
        }
    } else {
        CText* r = word->m_runs.at(c.m_nRun);
        r->m_strText.remove(c.m_nChar - 1, 1);
        c.m_nChar -= 1;
    }
    CParagraph* now = sub->GetParagraph(c.m_nPara);
    CPicsWord* here = now ? now->GetWord(c.m_nWord) : nullptr;
    if (here && !here->m_bFixedPicture) {
        here->ClearGraphics();
        CTextPos at = c;
        // A selection being deleted looks its seam up once, at the end.
        if (endsWithBlank(here->GetText()) && now->m_nPictureMode && !m_bDeletingSelection)
            lookUp(sub, here, at);
        else
            here->Measure();
    } else if (here) {
        here->Measure();
    }
    if (wasTyping)
        sub->m_pTypingWord = here;
    layoutAfterEdit(sub, now);
    Refresh();
}

void CSymCoreView::InsertParagraphBreak(CPicsWord* word)
{
    if (word->m_bFixedPicture)
        return;
    CSubDocument* sub = m_pCurSubDoc;
    CTextPos& c = sub->m_cursor;
    CParagraph* para = word->m_pParagraph;
    const int index = int(sub->m_paragraphs.indexOf(para));
    const bool atEnd = sub->IsAtParagraphEnd(c);
    const bool atStart = sub->IsAtParagraphStart(c);
    auto newParagraph = [&]() {
        CParagraph* p = sub->NewParagraph(sub->m_nWidth);
        p->m_nPictureMode = para->m_nPictureMode;
        p->m_nAlign = para->m_nAlign;
        p->m_nIndent = para->m_nIndent;
        p->CopyTabStops(*para);
        CPicsWord* w = p->NewWord(true, sub->m_currentFont);
        w->m_nPageIndex = word->m_nPageIndex;
        w->m_nGraphicSize = p->m_nPictureMode ? sub->m_nCurrentGraphicSize : 0;
        w->Measure();
        p->m_words.append(w);
        p->Layout(p->m_nWidth);
        return p;
    };
    if (atEnd) {
        if (!word->GetText().isEmpty() && para->m_nPictureMode) {
            CTextPos at = c;
            at.m_nRun = at.m_nChar = 0;
            lookUp(sub, word, at);
        }
        para->Layout(para->m_nWidth);
        CParagraph* p = newParagraph();
        sub->m_paragraphs.insert(index + 1, p);
        c.m_nPara = index + 1;
        c.m_nWord = c.m_nRun = c.m_nChar = 0;
        if (para->m_bBullets)
            sub->ToggleBullets();
    } else if (atStart) {
        CParagraph* p = newParagraph();
        sub->m_paragraphs.insert(index, p);
        c.m_nPara = index + 1;
        if (para->m_bBullets) {
            CTextPos keep = c;
            c.m_nPara = index;
            sub->ToggleBullets();
            c = keep;
        }
    } else {
        CText* run = word->m_runs.value(c.m_nRun);
        const bool wordEnd = run && c.m_nRun == word->m_runs.size() - 1 && c.m_nChar >= run->m_strText.size();
        bool split = false;
        if (wordEnd) {
            if (c.m_nWord == para->m_words.size() - 1)
                return;
            c.m_nWord += 1;
            c.m_nRun = c.m_nChar = 0;
        } else if (!(c.m_nRun == 0 && c.m_nChar == 0)) {
            CTextPos at = c;
            if (!para->SplitWordAt(at))
                return;
            split = true;
            c.m_nWord += 1;
            c.m_nRun = c.m_nChar = 0;
        }
        sub->BreakParagraph(c, split);
    }
    if (CParagraph* before = sub->GetParagraph(c.m_nPara - 1))
        checkParagraphSpelling(sub, before);
    if (CParagraph* at = sub->GetParagraph(c.m_nPara))
        checkParagraphSpelling(sub, at);
    sub->LayoutAndGrowFrame(0, 0);
    Refresh();
}

void CSymCoreView::DeleteSelectedText()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || sub->IsSelectionEmpty())
        return;
    CTextPos a = sub->m_selStart, b = sub->m_selEnd;
    if (a.IsAfter(b))
        std::swap(a, b);
    // Step back from the end, one character at a time, down to the start.
    sub->m_cursor = b;
    sub->m_selStart = sub->m_selEnd = b;
    int guard = 100000;
    m_bDeletingSelection = true;
    while (sub->m_cursor.IsAfter(a) && guard-- > 0) {
        const CTextPos before = sub->m_cursor;
        CPicsWord* w = wordAtCursor(sub);
        if (!w)
            break;
        DeleteBackward(w);
        if (sub->m_cursor.IsEqual(before))
            break;
    }
    m_bDeletingSelection = false;
    ResetSelectionToCaret();
    // What is left of the words at both ends of the selection joined into
    // one word, which lost its pictures on the way: it is looked up again,
    // unless the caret ends it (a word still being written is looked up
    // when it is completed).
    CParagraph* para = sub->GetParagraph(sub->m_cursor.m_nPara);
    CPicsWord* seam = para ? para->GetWord(sub->m_cursor.m_nWord) : nullptr;
    if (!seam || seam->m_bFixedPicture || !para->m_nPictureMode || !seam->m_graphics.isEmpty())
        return;
    const QString text = seam->GetText();
    const bool caretEndsIt = !endsWithBlank(text) && !seam->m_runs.isEmpty()
                             && sub->m_cursor.m_nRun == seam->m_runs.size() - 1
                             && sub->m_cursor.m_nChar >= seam->m_runs.last()->m_strText.size() && !text.isEmpty();
    if (text.trimmed().isEmpty() || caretEndsIt)
        return;
    CTextPos at = sub->m_cursor;
    lookUp(sub, seam, at);
    layoutAfterEdit(sub, para);
    Refresh();
}

void CSymCoreView::SyncMasterCopies(CFrame* owner)
{
    for (CFrame* f : m_pDoc->m_pMainSubDoc->m_frames) {
        if (f == owner || f->m_nMasterId != owner->m_nMasterId || !f->m_pSubDoc)
            continue;
        f->m_pSubDoc->DeleteContent();
        f->m_pSubDoc->CopyFrom(*owner->m_pSubDoc, f->m_nPage);
        f->m_pSubDoc->m_pOwnerFrame = f;
        f->m_nHeight = owner->m_nHeight;
        f->m_nWidth = owner->m_nWidth;
    }
    Refresh();
}

void CSymCoreView::followPage(CPicsWord* word)
{
    const int page = WordPage(word);
    if (page != 10000 && page > 2 * m_nCurPage && PageLayout() == 3) {
        ++m_nCurPage;
        viewport()->update();
    }
}

void CSymCoreView::moveCursorLine(CSubDocument* sub, int direction)
{
    // One line up or down: the word on the neighbouring line nearest the
    // caret's x.
    int height = 0;
    const QPoint at = PosToPoint(sub->m_cursor, sub, &height);
    const QPoint target(at.x(), direction < 0 ? at.y() - 10 : at.y() + height + 10);
    CTextPos found;
    if (HitTestText(sub, target, found))
        sub->m_cursor = found;
}

QPoint CSymCoreView::subDocOrigin(const CSubDocument* sub) const
{
    // Where the subdocument's text starts, in page-relative twips.
    if (!m_pDoc || !sub)
        return QPoint();
    const QPoint offset = GetSubDocOffset(sub);
    int x = m_pDoc->m_nLeftMargin + offset.x();
    int y = m_pDoc->m_nTopMargin + offset.y();
    if (sub == m_pDoc->m_pMainSubDoc) {
        x = m_pDoc->m_nLeftMargin;
        y = m_pDoc->m_nTopMargin;
    }
    // A frame's text scrolled inside it is drawn higher up.
    return QPoint(x, y - ContentScroll(sub));
}

QPoint CSymCoreView::PosToPoint(const CTextPos& pos, const CSubDocument* sub, int* height) const
{
    if (height)
        *height = 0;
    const CParagraph* para = sub ? sub->GetParagraph(pos.m_nPara) : nullptr;
    const CPicsWord* word = para ? para->GetWord(pos.m_nWord) : nullptr;
    if (!word)
        return QPoint(-1, -1);
    const QPoint origin = subDocOrigin(sub);
    const int page = WordPage(word);
    int x = origin.x() + para->m_nLeft + word->m_rect.left;
    int y = origin.y() + para->m_nTop + word->m_rect.top - GetPageTop(page - 1);
    if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
        x += m_rectPage.Width();
    const CText* run = word->m_runs.value(pos.m_nRun);
    if (run) {
        // Runs follow one another from the first run's left.
        x += word->m_runs.first()->m_rect.left;
        for (int i = 0; i < pos.m_nRun; ++i)
            x += CTextMeasure::TextWidth(word->m_runs.at(i)->m_logFont, word->m_runs.at(i)->m_strText);
        x += CTextMeasure::TextWidth(run->m_logFont, run->m_strText.left(pos.m_nChar));
        y += run->m_rect.top;
        if (height)
            *height = qMax(run->m_rect.Height(), qAbs(run->m_logFont.lfHeight));
    } else if (height) {
        *height = qMax(200, word->m_rect.Height());
    }
    return QPoint(x, y);
}

QRect CSymCoreView::CaretRect() const
{
    if (!m_pCurSubDoc || !m_pDoc || m_pCurSubDoc == m_pDoc->m_pMainSubDoc || !m_pTracker || IsObjectState()
        || EditMode() == 2)
        return QRect();
    int height = 0;
    const QPoint p = PosToPoint(m_pCurSubDoc->m_cursor, m_pCurSubDoc, &height);
    if (p.x() < 0)
        return QRect();
    const QTransform t = PageTransform();
    const QPoint top = t.map(p);
    const QPoint bottom = t.map(QPoint(p.x(), p.y() + height));
    const QRect caret(top.x(), top.y(), 2, qMax(2, bottom.y() - top.y()));
    // In a frame that scrolls its text the caret shows only inside the
    // text area, as the text does.
    const QRect clip = FrameTextClip(m_pTracker);
    if (m_pCurSubDoc == m_pTracker->m_pSubDoc && !clip.isEmpty())
        return caret.intersected(t.mapRect(clip).adjusted(0, 0, 2, 0));
    return caret;
}

bool CSymCoreView::HitTestText(const CSubDocument* sub, QPoint logical, CTextPos& pos) const
{
    if (!sub || sub->m_paragraphs.isEmpty())
        return false;
    const QPoint origin = subDocOrigin(sub);
    // The line nearest the point, then the word on it, then the character.
    int bestPara = -1, bestWord = -1;
    qint64 bestDistance = -1;
    for (int p = 0; p < sub->m_paragraphs.size(); ++p) {
        const CParagraph* para = sub->m_paragraphs.at(p);
        for (int w = 0; w < para->m_words.size(); ++w) {
            const CPicsWord* word = para->m_words.at(w);
            const int page = WordPage(word);
            QRect r(origin.x() + para->m_nLeft + word->m_rect.left,
                    origin.y() + para->m_nTop + word->m_rect.top - GetPageTop(page - 1), qMax(1, word->m_rect.Width()),
                    qMax(1, word->m_rect.Height()));
            if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
                r.translate(m_rectPage.Width(), 0);
            const int dy = logical.y() < r.top() ? r.top() - logical.y() : (logical.y() > r.bottom() ? logical.y() - r.bottom() : 0);
            const int dx = logical.x() < r.left() ? r.left() - logical.x() : (logical.x() > r.right() ? logical.x() - r.right() : 0);
            const qint64 d = qint64(dy) * 100000 + dx;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                bestPara = p;
                bestWord = w;
            }
        }
    }
    if (bestPara < 0)
        return false;
    pos.m_nPara = bestPara;
    pos.m_nWord = bestWord;
    pos.m_nRun = pos.m_nChar = 0;
    const CParagraph* para = sub->m_paragraphs.at(bestPara);
    const CPicsWord* word = para->m_words.at(bestWord);
    int x = origin.x() + para->m_nLeft + word->m_rect.left;
    const int page = WordPage(word);
    if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
        x += m_rectPage.Width();
    for (int r = 0; r < word->m_runs.size(); ++r) {
        const CText* run = word->m_runs.at(r);
        if (r == 0)
            x += run->m_rect.left;
        const QString& text = run->m_strText;
        for (int k = 0; k <= text.size(); ++k) {
            const int before = CTextMeasure::TextWidth(run->m_logFont, text.left(k));
            const int after = k < text.size() ? CTextMeasure::TextWidth(run->m_logFont, text.left(k + 1)) : before;
            if (logical.x() < x + (before + after) / 2 || k == text.size()) {
                pos.m_nRun = r;
                pos.m_nChar = k;
                if (logical.x() < x + (before + after) / 2)
                    return true;
                break;
            }
        }
        x += CTextMeasure::TextWidth(run->m_logFont, text);
    }
    // Past a word that ends with its blank: before the blank, so typing
    // goes on in the word; the last word of a paragraph takes the end.
    if (!word->m_runs.isEmpty()) {
        const CText* last = word->m_runs.last();
        pos.m_nRun = int(word->m_runs.size()) - 1;
        pos.m_nChar = int(last->m_strText.size());
    }
    return true;
}

QPoint CSymCoreView::DeviceToPage(QPoint device) const
{
    bool ok = false;
    const QTransform inverse = PageTransform().inverted(&ok);
    return ok ? inverse.map(device) : QPoint();
}

CFrame* CSymCoreView::FrameAt(QPoint device, int margin) const
{
    if (!m_pDoc)
        return nullptr;
    const QList<CFrame*>& frames = m_pDoc->m_pMainSubDoc->m_frames;
    const QTransform t = PageTransform();
    // Later frames lie over earlier ones.
    for (int i = int(frames.size()) - 1; i >= 0; --i) {
        CFrame* f = frames.at(i);
        if (!isPageShown(f->m_nPage) || (f->m_nMasterSide == 1 && f->m_nPage % 2) || (f->m_nMasterSide == 2 && f->m_nPage % 2 == 0))
            continue;
        CRect r = GetFrameRect(f);
        OffsetFrameRectForPage(f, r);
        const QRect d = t.mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
        if (d.adjusted(-margin, -margin, margin, margin).contains(device))
            return f;
    }
    return nullptr;
}

CFrame* CSymCoreView::CellAt(const CFrame* group, QPoint device) const
{
    if (!group || !group->m_pSubDoc)
        return nullptr;
    const QList<CFrame*>& members = group->m_pSubDoc->m_frames;
    for (int i = int(members.size()) - 1; i >= 0; --i)
        if (FrameDeviceRect(members.at(i)).contains(device))
            return members.at(i);
    return nullptr;
}

QRect CSymCoreView::FrameDeviceRect(const CFrame* frame) const
{
    CRect r = GetFrameRect(frame);
    OffsetFrameRectForPage(frame, r);
    return PageTransform().mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
}

int CSymCoreView::HandleHit(const CFrame* frame, QPoint device) const
{
    // 1 top-left, 2 top, 3 top-right, 4 left, 5 right, 6 bottom-left,
    // 7 bottom, 8 bottom-right, 9 inside, 0 outside.
    const QRect r = FrameDeviceRect(frame);
    const int h = HandleSize;
    const QRect outer = r.adjusted(-h, -h, h, h);
    if (!outer.contains(device))
        return 0;
    const int xs[3] = {outer.left(), outer.left() + (outer.width() - h) / 2, outer.right() - h + 1};
    const int ys[3] = {outer.top(), outer.top() + (outer.height() - h) / 2, outer.bottom() - h + 1};
    static const int codes[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (codes[row][col] == 0)
                continue;
            if (QRect(xs[col] - 1, ys[row] - 1, h + 2, h + 2).contains(device))
                return codes[row][col];
        }
    return r.contains(device) ? 9 : 0;
}

void CSymCoreView::mousePressEvent(QMouseEvent* event)
{
    // The page waits while the spelling check shows its window.
    if (m_pSpellDlg) {
        event->accept();
        return;
    }
    setFocus();
    // While colours are picked for the palette, a press only picks.
    if (m_pColoursPalette) {
        event->accept();
        return;
    }
    if (m_pDoc && event->button() == Qt::RightButton) {
        rightButtonDown(event->position().toPoint(), event->buttons());
        event->accept();
        return;
    }
    if (!m_pDoc || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint device = event->position().toPoint();
    m_dragStart = device;
    m_nDragMode = 0;
    m_bDragStopped = false;
    m_bFrameDragged = false;
    m_bBandSelecting = false;
    m_nGrabbedPoint = -1;
    stopAutoScroll();
    m_ptLastMouse = device;
    m_nPendingGuide = 0;
    if (!CAppContext::app().lineTool && !CAppContext::app().frameDrawing && !m_bRotateMode)
        startGuideDrag(device);
    if (m_bRotateMode && m_pTracker) {
        const int hit = HandleHit(m_pTracker, device);
        if (hit == 1 || hit == 3 || hit == 6 || hit == 8) {
            m_bRotating = true;
            m_nRotateHandle = hit;
            m_dRotateAngle = 0;
            m_dRotateGrab = RotationDragAngle(QRectF(FrameDeviceRect(m_pTracker)).normalized(), hit, device);
            return;
        }
        // A press elsewhere ends rotate mode.
        m_bRotateMode = false;
        viewport()->update();
    }
    if (CAppContext::app().lineTool != 1)
        m_pLineInProgress = nullptr;
    if (!CAppContext::app().lineTool)
        m_bLineArmed = false;
    if (CAppContext::app().lineTool) {
        // A press starts a line, or ends the one a click armed on release.
        if (!m_bLineArmed)
            m_lineStart = device;
        m_lineEnd = device;
        m_bDrawingLine = true;
        return;
    }
    if (CAppContext::app().frameDrawing && EditMode() == 1) {
        m_bDrawingFrame = true;
        m_rectNewFrame = QRect(device, device);
        return;
    }
    if (m_pTracker) {
        const int hit = HandleHit(m_pTracker, device);
        const bool objectMarks = m_pTracker->m_nSelState == 2 || EditMode() == 2;
        if (hit >= 1 && hit <= 8 && !m_pTracker->m_bLockPosition) {
            m_nDragMode = hit;
        } else if (hit == 9 && (objectMarks || m_pTracker->m_bLine) && !m_pTracker->m_bLockPosition) {
            m_nDragMode = 9;
        }
        if (m_nDragMode) {
            if (m_nDragMode == 9)
                grabPolylinePoint(m_pTracker, device);
            m_cellDragApplied = QPoint();
            m_dragRect = QRect(m_pTracker->m_nLeft, m_pTracker->m_nTop, m_pTracker->m_nWidth, m_pTracker->m_nHeight);
            m_dragTurnedBox = QSize(m_pTracker->m_nRotatedWidth, m_pTracker->m_nRotatedHeight);
            m_pDoc->SaveUndoState();
            return;
        }
    }
    // In writing mode the frame left behind goes when its text is empty.
    CFrame* previous = EditMode() == 1 ? m_pTracker : nullptr;
    CFrame* f = FrameAt(device, 0);
    if (!f) {
        ClearFrameSelection();
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
        dropEmptiedFrame(previous);
        // A drag from here draws a band that selects the frames inside it.
        if (!m_nPendingGuide) {
            m_bBandSelecting = true;
            m_rectBand = QRect(device, device);
        }
        Refresh();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A press on a table or group goes on into its members: with Ctrl a
    // cell of the table whose cell is selected joins the selection (cells
    // to merge); in text mode a text cell takes the caret.
    if (f->m_bHasChildren) {
        CFrame* cell = CellAt(f, device);
        if (cell && ctrl && m_pTracker && m_pTracker != cell && m_pTracker->m_pParent == cell->m_pParent) {
            SelectFrame(cell, true);
            for (CFrame* s : std::as_const(m_listSelFrames))
                s->m_nSelState = 2;
            m_pCurSubDoc = cell->m_pParent;
            Refresh();
            return;
        }
        if (cell && !ctrl && EditMode() == 1 && cell->IsPlainFrame() && cell->m_pSubDoc)
            f = cell;
    }
    if (ctrl && f != m_pTracker) {
        SelectFrame(f, true);
        for (CFrame* s : m_listSelFrames)
            s->m_nSelState = 2;
        Refresh();
        return;
    }
    SelectFrame(f);
    if (EditMode() == 2 || f->m_bLine || f->m_bPictureFrame || f->m_bHasChildren || !f->m_pSubDoc) {
        f->m_nSelState = 2;
        m_pCurSubDoc = f->m_pSubDoc ? f->m_pSubDoc : m_pDoc->m_pMainSubDoc;
        if (!f->m_bLockPosition) {
            m_nDragMode = 9;
            grabPolylinePoint(f, device);
            m_cellDragApplied = QPoint();
            m_dragRect = QRect(f->m_nLeft, f->m_nTop, f->m_nWidth, f->m_nHeight);
            m_pDoc->SaveUndoState();
        }
    } else {
        enterFrameText(f, device);
        m_bSelecting = true;
    }
    if (previous != f)
        dropEmptiedFrame(previous);
    Refresh();
}

void CSymCoreView::enterFrameText(CFrame* f, QPoint device)
{
    f->m_nSelState = 1;
    m_pCurSubDoc = f->m_pSubDoc;
    CTextPos pos;
    if (HitTestText(f->m_pSubDoc, DeviceToPage(device), pos)) {
        f->m_pSubDoc->m_cursor = pos;
        f->m_pSubDoc->m_cursor.m_pSubDoc = f->m_pSubDoc;
    }
    ResetSelectionToCaret();
}

void CSymCoreView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pColoursPalette)
        return;
    const QPoint device = event->position().toPoint();
    m_dragModifiers = event->modifiers();
    if (m_bRightDrag) {
        // The right button drags a table cell's edge; the cell's content
        // is fitted on release.
        if ((event->buttons() & Qt::RightButton) && m_nDragMode && m_pTracker) {
            applyDrag(device);
            m_pTracker->m_bResizePending = 1;
        }
        return;
    }
    if (m_bRotating) {
        dragRotation(device);
        return;
    }
    if (m_pDragGuide) {
        dragGuide(device);
        return;
    }
    if (m_nPendingGuide && (event->buttons() & Qt::LeftButton) && !m_nDragMode && !m_bDrawingFrame
        && !m_bDrawingLine && takeUpPendingGuide(device)) {
        m_bSelecting = false;
        dragGuide(device);
        return;
    }
    if (m_bDrawingLine || m_bLineArmed) {
        const QRect old = QRect(m_lineStart, m_lineEnd).normalized();
        m_lineEnd = device;
        viewport()->update(old.united(QRect(m_lineStart, m_lineEnd).normalized()).adjusted(-3, -3, 3, 3));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The cursor tells what a press would do over the selected frame.
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (m_pTracker && !m_pTracker->m_bLockPosition) {
            switch (HandleHit(m_pTracker, device)) {
            case 1:
            case 8:
                shape = Qt::SizeFDiagCursor;
                break;
            case 3:
            case 6:
                shape = Qt::SizeBDiagCursor;
                break;
            case 2:
            case 7:
                shape = Qt::SizeVerCursor;
                break;
            case 4:
            case 5:
                shape = Qt::SizeHorCursor;
                break;
            case 9:
                shape = (m_pTracker->m_nSelState == 2 || EditMode() == 2) ? Qt::SizeAllCursor : Qt::IBeamCursor;
                break;
            default:
                break;
            }
        }
        viewport()->setCursor(shape);
        updateHover(device);
        return;
    }
    if (m_bBandSelecting) {
        const QRect old = m_rectBand.normalized();
        m_rectBand = QRect(m_dragStart, device);
        viewport()->update(old.united(m_rectBand.normalized()).adjusted(-2, -2, 2, 2));
        return;
    }
    if (m_bDrawingFrame) {
        const QRect old = m_rectNewFrame.normalized();
        m_rectNewFrame = QRect(m_dragStart, device);
        viewport()->update(old.united(m_rectNewFrame.normalized()).adjusted(-2, -2, 2, 2));
        return;
    }
    // Held at the window's edge, a moved frame or a dragged selection
    // scrolls the view on its own.
    const bool moving = m_nDragMode == 9 && m_pTracker && !m_bDragStopped && m_nGrabbedPoint < 0;
    const bool selecting = m_bSelecting && !m_nDragMode;
    if (moving) {
        // The frame comes under the pointer first, also on the move that
        // reaches the edge and on those made while the view scrolls:
        // the scroll then carries it from there.
        applyDrag(device);
        AutoScrollAtEdge(event->buttons(), device);
        return;
    }
    if (selecting && AutoScrollAtEdge(event->buttons(), device))
        return;
    if (m_nDragMode && m_pTracker) {
        applyDrag(device);
        return;
    }
    if (m_bSelecting && m_pCurSubDoc && m_pTracker && m_pCurSubDoc == m_pTracker->m_pSubDoc) {
        CTextPos pos;
        if (HitTestText(m_pCurSubDoc, DeviceToPage(device), pos)) {
            m_pCurSubDoc->m_selEnd = pos;
            m_pCurSubDoc->m_cursor = pos;
            viewport()->update();
        }
    }
}

void CSymCoreView::updateHover(QPoint device)
{
    CFrame* f = m_pTracker;
    const bool over = f && ShowsMoveBars(f) && (f->m_nSelState == 2 || EditMode() == 2) && HandleHit(f, device) == 9;
    setHoverFrame(over ? f : nullptr);
}

void CSymCoreView::mouseReleaseEvent(QMouseEvent* event)
{
    stopAutoScroll();
    // The pointer rests where the button was let go.
    const auto hover = qScopeGuard([this, at = event->position().toPoint()] { updateHover(at); });
    if (m_pColoursPalette) {
        if (event->button() == Qt::LeftButton)
            pickColour(event->position().toPoint());
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        rightButtonUp(event->position().toPoint(), event->buttons());
        event->accept();
        return;
    }
    if (m_bRotating) {
        dragRotation(event->position().toPoint());
        endRotationDrag();
        event->accept();
        return;
    }
    m_nPendingGuide = 0;
    if (m_pDragGuide) {
        dropGuide(event->position().toPoint());
        event->accept();
        return;
    }
    if (m_bDrawingLine) {
        m_bDrawingLine = false;
        const QPoint end = event->position().toPoint();
        // A click (no drag) only arms the tool: the line ends at the next
        // click.
        if (!m_bLineArmed && (end - m_lineStart).manhattanLength() < 6) {
            m_bLineArmed = true;
            event->accept();
            return;
        }
        viewport()->update();
        if (CAppContext::app().lineTool == 1) {
            // Several segments: each click ends one and starts the next,
            // until the tool is switched off or a click lands on another
            // page.
            if (addLineSegment(m_lineStart, end)) {
                m_lineStart = m_lineEnd = end;
                m_bLineArmed = true;
            } else {
                m_bLineArmed = false;
                m_pLineInProgress = nullptr;
            }
        } else {
            m_bLineArmed = false;
            CreateLine(m_lineStart, end);
        }
        event->accept();
        return;
    }
    if (m_bBandSelecting) {
        m_bBandSelecting = false;
        const QRect band = QRect(m_dragStart, event->position().toPoint()).normalized();
        m_rectBand = QRect();
        viewport()->update();
        // A click without a drag only left the frames.
        if (band.width() + band.height() >= 6)
            SelectFramesInBand(band);
        event->accept();
        return;
    }
    if (m_bDrawingFrame) {
        m_bDrawingFrame = false;
        CAppContext::app().frameDrawing = false;
        const QRect band = QRect(m_dragStart, event->position().toPoint()).normalized();
        m_rectNewFrame = QRect();
        if (CAppContext::app().calloutPending)
            CreateCallout(band);
        else
            CreateTextFrame(band, CAppContext::app().symbolOrText != 0, CAppContext::app().newFrameFixedSize);
        viewport()->update();
        event->accept();
        return;
    }
    if (m_nDragMode && m_pTracker) {
        const QRect before = m_dragRect;
        m_dragModifiers = event->modifiers();
        applyDrag(event->position().toPoint());
        m_nDragMode = 0;
        m_bDragStopped = false;
        if (m_nGrabbedPoint >= 0) {
            fitPolylineToPoints(m_pTracker);
            m_nGrabbedPoint = -1;
        }
        // A frame dragged down to almost nothing (a free frame has no
        // smallest size) is left big enough to be seen and taken again.
        if (!m_pTracker->m_bLine && m_pTracker->m_nWidth < 360 && m_pTracker->m_nHeight < 360)
            m_pTracker->m_nWidth = m_pTracker->m_nHeight = 360;
        // A table's cells close up onto the grid of their edges.
        if (CFrame* table = m_pTracker->m_bTable ? m_pTracker : m_pTracker->OwnerTable()) {
            table->SnapChildrenToGuides();
            table->FitTableToCells(table->m_nColumns, table->m_nRows);
        }
        const QRect after(m_pTracker->m_nLeft, m_pTracker->m_nTop, m_pTracker->m_nWidth, m_pTracker->m_nHeight);
        if (after == before && !m_bFrameDragged) {
            // A click inside a table or group being written in goes on
            // into the text cell under it.
            if (EditMode() == 1 && m_pTracker->m_bHasChildren) {
                const QPoint at = event->position().toPoint();
                CFrame* cell = CellAt(m_pTracker, at);
                if (cell && cell->IsPlainFrame() && cell->m_pSubDoc) {
                    SelectFrame(cell);
                    enterFrameText(cell, at);
                    Refresh();
                }
            }
            m_bSelecting = false;
            event->accept();
            return;
        }
        m_pDoc->m_bUndoSaved = 0;
        m_pDoc->SaveUndoState();
        Refresh();
    }
    m_bSelecting = false;
    event->accept();
}

void CSymCoreView::OnEditUndo()
{
    if (!m_pDoc || !m_pDoc->Undo())
        return;
    afterSnapshot();
}

void CSymCoreView::OnEditRedo()
{
    if (!m_pDoc || !m_pDoc->Redo())
        return;
    afterSnapshot();
}

void CSymCoreView::afterSnapshot()
{
    // The frames were made again from the snapshot: nothing may keep the
    // old ones.
    m_listSelFrames.clear();
    m_pTracker = nullptr;
    m_pLineInProgress = nullptr;
    m_pHoverFrame = nullptr;
    m_bLineArmed = false;
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    // The state shown is the snapshot restored: recording it again would
    // take the place of the steps redo reaches, and a second undo would
    // only come back to it.
    SetCurrentPage(m_nCurPage);
    Refresh();
}

void CSymCoreView::keyPressEvent(QKeyEvent* event)
{
    handleKey(event);
    // The caret the keys moved stays in sight: inside a frame that scrolls
    // its text first, then in the window.
    if (event->isAccepted()) {
        KeepCaretInFrame();
        EnsureCaretVisible();
    }
}

void CSymCoreView::handleKey(QKeyEvent* event)
{
    if (m_pSpellDlg) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    if (const int caret = CaretCommandFor(key, mods)) {
        // Keys the caret commands do not take (no plain frame being
        // written) go on as plain keys.
        if (CaretCommand(caret) || (mods & Qt::ControlModifier) || key == Qt::Key_Home || key == Qt::Key_End) {
            event->accept();
            return;
        }
    }
    if (mods & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Z:
            OnEditUndo();
            return;
        case Qt::Key_Y:
            OnEditRedo();
            return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomIn();
            return;
        case Qt::Key_Minus:
            ZoomOut();
            return;
        case Qt::Key_0:
            ZoomFit();
            return;
        case Qt::Key_C:
            if (mods & Qt::AltModifier)
                OnCopyFramePicture();
            else
                OnEditCopy();
            return;
        case Qt::Key_X:
            OnEditCut();
            return;
        case Qt::Key_D:
            OnDuplicate();
            return;
        case Qt::Key_V:
            if (mods & Qt::AltModifier)
                OnPastePicture();
            else
                OnEditPaste();
            return;
        case Qt::Key_P:
            PrintDocument();
            return;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_PageUp:
        OnPrevPage();
        return;
    case Qt::Key_PageDown:
        OnNextPage();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_F11:
        OnKeyDown(key);
        return;
    case Qt::Key_Backspace:
        ProcessChar(QChar(8));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ProcessChar(QChar(13));
        return;
    case Qt::Key_Tab:
        ProcessChar(QChar(9));
        return;
    case Qt::Key_Escape:
        return;
    case Qt::Key_F6:
        OnSpeakWord();
        return;
    case Qt::Key_F7:
        OnSpeakSentence();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar ch : text)
            if (ch.isPrint())
                ProcessChar(ch);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool CSymCoreView::focusNextPrevChild(bool)
{
    // Tab completes a word: it never leaves the view.
    return false;
}

void CSymCoreView::ZoomIn()
{
    if (m_dScale <= 2.5)
        m_dScale *= 1.2;
    ++m_nZoomStep;
    SetZoom(m_dScale == 1.0 ? 100.0 : m_dScale);
}

void CSymCoreView::ZoomOut()
{
    if (m_dScale >= 0.4)
        m_dScale *= 0.8333333333333334;
    --m_nZoomStep;
    SetZoom(qAbs(m_dScale - 1.0) < 1e-9 ? 100.0 : m_dScale);
}

void CSymCoreView::ZoomFit()
{
    m_dScale = 1.0;
    m_nZoomStep = 0;
    SetZoom(100.0);
}

void CSymCoreView::drawCaret(QPainter& painter)
{
    const QRect caret = CaretRect();
    if (caret.isEmpty() || !hasFocus())
        return;
    painter.fillRect(caret, Qt::black);
}

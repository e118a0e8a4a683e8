// The edits of a text at its cursor: typing, completing a word, deleting,
// breaking paragraphs, taking out a stretch and replacing a word's letters.
#include "CTextCursor.h"

#include "CAppContext.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"

namespace {

bool cursorEndsWithBlank(const QString& text)
{
    return text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'));
}

bool cursorSameFormat(const CText* a, const CText* b)
{
    return a->m_logFont == b->m_logFont && a->m_crColour == b->m_crColour && a->m_bShadow == b->m_bShadow;
}

// The text of a word before a position in it.
QString cursorHeadText(const CPicsWord* word, const CTextPos& at)
{
    QString text;
    for (int r = 0; r < word->Runs().size() && r <= at.m_nRun; ++r) {
        const QString& t = word->Runs().at(r)->m_strText;
        text += r == at.m_nRun ? t.left(at.m_nChar) : t;
    }
    return text;
}

// Appends the runs of one word to another, joining the two runs that meet
// when they look the same.
void cursorAppendRuns(CPicsWord* to, CPicsWord* from)
{
    for (CText* run : from->TakeRuns()) {
        CText* last = to->Runs().isEmpty() ? nullptr : to->Runs().last();
        if (last && last->m_strText.isEmpty()) {
            // An emptied run gives its place (and its font) to the text
            // that follows.
            run->m_logFont = last->m_logFont;
            delete to->TakeRun(to->RunCount() - 1);
            last = to->Runs().isEmpty() ? nullptr : to->Runs().last();
        }
        if (last && cursorSameFormat(last, run)) {
            last->m_strText += run->m_strText;
            last->m_rect.right = last->m_rect.left + last->m_rect.Width() + run->m_rect.Width();
            delete run;
            continue;
        }
        to->AppendRun(run);
    }
}

} // namespace

CTextCursor::CTextCursor(CSubDocument* text)
    : m_text(text)
{
}

CPicsWord* CTextCursor::WordAtCursor() const
{
    if (!m_text)
        return nullptr;
    m_text->ClampPosition(m_text->Cursor());
    CParagraph* para = m_text->GetParagraph(m_text->Cursor().m_nPara);
    return para ? para->GetWord(m_text->Cursor().m_nWord) : nullptr;
}

CTextChange CTextCursor::change(CTextChange::Kind kind, int first, int last) const
{
    CTextChange c;
    c.kind = kind;
    c.firstParagraph = first;
    c.lastParagraph = last;
    c.caretWord = WordAtCursor();
    return c;
}

bool CTextCursor::isTypingFormat(const CText* run) const
{
    const CLogFont& a = run->m_logFont;
    const CLogFont& b = m_text->CurrentFont();
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
           && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfFaceName == b.lfFaceName
           && run->m_crColour == m_text->CurrentTextColour() && run->m_bShadow == m_text->CurrentShadow();
}

void CTextCursor::markChanged() const
{
    if (CSymCoreDoc* doc = m_text->Document()) {
        doc->SetModifiedFlag(true);
        doc->m_bUndoSaved = 0;
    }
}

void CTextCursor::forgetWord(const CPicsWord* word) const
{
    if (m_text->TypingWord() == word)
        m_text->SetTypingWord(nullptr);
}

void CTextCursor::LookUp(CPicsWord* word, CTextPos& at) const
{
    const bool single = CAppContext::app().singleWordLookup;
    if (!m_text->SymboliseWord(word, at, nullptr, nullptr, false, true, single))
        word->Measure();
}

void CTextCursor::CheckParagraphSpelling(CParagraph* para) const
{
    // Every word that is complete is checked (a word whose text did not
    // change since is passed over); the word being typed at the caret gets
    // its marks only once a blank ends it.
    // The pieces before it of a word its frame cut are the same word.
    CPicsWord* typing = m_text->Cursor().m_nPara == m_text->Paragraphs().indexOf(para)
                            ? para->GetWord(m_text->Cursor().m_nWord)
                            : nullptr;
    int typedFrom = int(para->Words().size());
    if (typing && !cursorEndsWithBlank(typing->GetText())) {
        CTextPos pos;
        pos.m_nWord = m_text->Cursor().m_nWord;
        while (pos.m_nWord > 0 && para->WordsTouch(pos, true))
            --pos.m_nWord;
        typedFrom = pos.m_nWord;
    }
    for (int i = 0; i < para->Words().size(); ++i) {
        CPicsWord* w = para->Words().at(i);
        if (i >= typedFrom && i <= m_text->Cursor().m_nWord)
            w->ClearSpelling();
        else
            w->CheckSpelling();
    }
}

void CTextCursor::LayOut(CParagraph* para) const
{
    if (para) {
        CheckParagraphSpelling(para);
        para->Layout(para->Width());
    }
    m_text->LayoutAndGrowFrame(0, 0);
}

CTextChange CTextCursor::TypeCharacter(QChar ch, CPicsWord* word)
{
    CSubDocument* sub = m_text;
    CTextPos& c = sub->Cursor();
    if (word->Runs().isEmpty())
        word->AppendRun(word->AddTextRun(sub->CurrentFont(), sub->CurrentTextColour(), sub->CurrentShadow()));
    c.m_nRun = qBound(0, c.m_nRun, int(word->Runs().size()) - 1);
    CText* run = word->Runs().at(c.m_nRun);
    c.m_nChar = qBound(0, c.m_nChar, int(run->m_strText.size()));
    if (!isTypingFormat(run) && !word->IsMarkerWord()) {
        // The text typed is in the typing format: an empty run takes it,
        // and text in another format gets a run of its own at the cursor.
        if (!run->m_strText.isEmpty())
            run = word->InsertRunAt(c.m_nRun, c.m_nChar);
        run->m_logFont = sub->CurrentFont();
        run->m_crColour = sub->CurrentTextColour();
        run->m_bShadow = sub->CurrentShadow();
    }
    run->m_strText.insert(c.m_nChar, ch);
    CParagraph* para = word->Paragraph();
    if (cursorEndsWithBlank(word->GetText()) && para && para->PictureMode() && !word->KeepsPictures()) {
        // A completed word that is edited gets its pictures again.
        word->ClearGraphics();
        CTextPos at = c;
        LookUp(word, at);
    } else {
        word->Measure();
    }
    c.m_nChar += 1;
    markChanged();
    LayOut(para);
    // The word typed into may have joined the one before as the text was
    // laid out: the caret's word is the one to follow.
    const int index = int(sub->Paragraphs().indexOf(para));
    return change(CTextChange::Kind::Typing, index, index);
}

CTextChange CTextCursor::CompleteWord(QChar ch, CPicsWord* word)
{
    CSubDocument* sub = m_text;
    CTextPos& c = sub->Cursor();
    CParagraph* para = word->Paragraph();
    if (word->Runs().isEmpty())
        word->AppendRun(word->AddTextRun(sub->CurrentFont(), sub->CurrentTextColour(), sub->CurrentShadow()));
    c.m_nRun = qBound(0, c.m_nRun, int(word->Runs().size()) - 1);
    CText* run = word->Runs().at(c.m_nRun);
    const bool atWordStart = c.m_nRun == 0 && c.m_nChar == 0;
    const bool atWordEnd = c.m_nRun == word->Runs().size() - 1 && c.m_nChar >= run->m_strText.size();
    const bool lastWord = para->Words().indexOf(word) == para->Words().size() - 1;
    auto newWord = [&]() {
        CPicsWord* w = para->NewWord(true, sub->CurrentFont());
        w->SetPageIndex(word->PageIndex());
        w->SetGraphicSizeValue(para->PictureMode() ? sub->CurrentGraphicSize() : 0);
        w->Runs().first()->m_crColour = sub->CurrentTextColour();
        w->Runs().first()->m_bShadow = sub->CurrentShadow();
        return w;
    };
    if (word->KeepsPictures()) {
        if (!atWordStart) {
            run->m_strText.insert(c.m_nChar, ch);
            c.m_nChar += 1;
            word->Measure();
        } else {
            CPicsWord* blank = newWord();
            blank->Runs().first()->m_strText = QString(ch);
            blank->Measure();
            para->InsertWord(c.m_nWord, blank);
            c.m_nWord += 1;
        }
    } else if (atWordEnd && (lastWord || !cursorEndsWithBlank(word->GetText()))) {
        run->m_strText.append(ch);
        CTextPos at = c;
        if (para->PictureMode())
            LookUp(word, at);
        else
            word->Measure();
        c = at;
        const int index = int(para->Words().indexOf(word));
        CPicsWord* next = newWord();
        next->Measure();
        para->InsertWord(index + 1, next);
        c.m_nWord = index + 1;
        c.m_nRun = c.m_nChar = 0;
    } else if (atWordStart) {
        CPicsWord* blank = newWord();
        blank->Runs().first()->m_strText = QString(ch);
        blank->Measure();
        para->InsertWord(c.m_nWord, blank);
        c.m_nWord += 1;
    } else {
        // Inside a word: split it there; the head takes the blank and is
        // looked up again, the tail becomes the next word.
        CTextPos at = c;
        if (para->SplitWordAt(at)) {
            CPicsWord* head = para->Words().at(c.m_nWord);
            head->Runs().last()->m_strText.append(ch);
            head->ClearGraphics();
            CTextPos h = c;
            h.m_nRun = h.m_nChar = 0;
            if (para->PictureMode())
                LookUp(head, h);
            else
                head->Measure();
            c.m_nWord = int(para->Words().indexOf(head)) + 1;
            c.m_nRun = c.m_nChar = 0;
            if (CPicsWord* tail = para->GetWord(c.m_nWord)) {
                tail->ClearGraphics();
                CTextPos t = c;
                if (cursorEndsWithBlank(tail->GetText()) && para->PictureMode())
                    LookUp(tail, t);
                else
                    tail->Measure();
            }
        }
    }
    markChanged();
    LayOut(para);
    const int index = int(sub->Paragraphs().indexOf(para));
    return change(CTextChange::Kind::Completion, index, index);
}

CTextChange CTextCursor::DeleteBackward(CPicsWord* word)
{
    CSubDocument* sub = m_text;
    CTextPos& c = sub->Cursor();
    if (!sub->IsSelectionEmpty())
        return RemoveSelection();
    const bool wasTyping = sub->TypingWord() == word;
    CParagraph* para = word->Paragraph();
    // A paragraph whose only word is empty goes.
    if (para->Words().size() == 1 && word->GetText().isEmpty())
        return removeEmptyParagraph(para, word);
    CTextChange::Kind kind = CTextChange::Kind::Deletion;
    if (c.m_nRun == 0 && c.m_nChar == 0) {
        if (c.m_nWord == 0) {
            if (c.m_nPara == 0)
                return CTextChange();
            sub->JoinWithPreviousParagraph(c);
            kind = CTextChange::Kind::Join;
        } else if (!joinWithWordBefore(para, word)) {
            return CTextChange();
        }
    } else if (c.m_nChar == 0) {
        c.m_nRun -= 1;
        CText* r = word->Runs().at(c.m_nRun);
        c.m_nChar = int(r->m_strText.size());
        if (c.m_nChar > 0) {
            r->m_strText.remove(c.m_nChar - 1, 1);
            c.m_nChar -= 1;
        }
    } else {
        CText* r = word->Runs().at(c.m_nRun);
        r->m_strText.remove(c.m_nChar - 1, 1);
        c.m_nChar -= 1;
    }
    CParagraph* now = sub->GetParagraph(c.m_nPara);
    CPicsWord* here = now ? now->GetWord(c.m_nWord) : nullptr;
    if (here && !here->KeepsPictures()) {
        here->ClearGraphics();
        CTextPos at = c;
        if (cursorEndsWithBlank(here->GetText()) && now->PictureMode())
            LookUp(here, at);
        else
            here->Measure();
    } else if (here) {
        here->Measure();
    }
    if (wasTyping)
        sub->SetTypingWord(here);
    markChanged();
    LayOut(now);
    return change(kind, c.m_nPara, c.m_nPara);
}

CTextChange CTextCursor::removeEmptyParagraph(CParagraph* para, CPicsWord* word)
{
    CSubDocument* sub = m_text;
    CTextPos& c = sub->Cursor();
    if (word->KeepsPictures()) {
        word->ClearGraphics();
        word->SetKeepPictures(0);
        word->Measure();
    }
    const int index = int(sub->Paragraphs().indexOf(para));
    if (index > 0) {
        forgetWord(word);
        sub->TakeParagraph(index);
        delete para;
        c.m_nPara = index - 1;
        sub->MoveToParagraphEnd(c);
    } else if (sub->Paragraphs().size() > 1) {
        forgetWord(word);
        sub->TakeParagraph(0);
        delete para;
        c.Reset();
    }
    markChanged();
    sub->LayoutAndGrowFrame(0, 0);
    return change(CTextChange::Kind::Deletion, c.m_nPara, c.m_nPara);
}

bool CTextCursor::joinWithWordBefore(CParagraph* para, CPicsWord* word)
{
    CTextPos& c = m_text->Cursor();
    // The word right after a bullet is joined to it only at word 1.
    if (c.m_nWord >= 2 && para->IsBulletMarker(para->Words().at(c.m_nWord - 1)))
        return false;
    // The word joins the one before: that one loses its blank and editing
    // goes on at its end.
    CPicsWord* previous = para->Words().at(c.m_nWord - 1);
    CText* last = previous->Runs().isEmpty() ? nullptr : previous->Runs().last();
    if (last && cursorEndsWithBlank(last->m_strText))
        last->m_strText.chop(1);
    const int runIndex = qMax(0, int(previous->Runs().size()) - 1);
    const int charIndex = last ? int(last->m_strText.size()) : 0;
    if (word->GetText().isEmpty() && word->Graphics().isEmpty()) {
        forgetWord(word);
        para->RemoveWord(word);
        delete word;
    } else {
        int offset = 0;
        para->JoinWithNextWord(c.m_nWord - 1, &offset);
    }
    c.m_nWord -= 1;
    c.m_nRun = runIndex;
    c.m_nChar = charIndex;
    return true;
}

CParagraph* CTextCursor::newParagraphLike(const CParagraph* para, const CPicsWord* word) const
{
    CSubDocument* sub = m_text;
    CParagraph* p = sub->NewParagraph(sub->Width());
    p->SetPictureMode(para->PictureMode());
    p->SetAlignment(para->Alignment());
    p->SetIndentLevel(para->IndentLevel());
    p->CopyTabStops(*para);
    CPicsWord* w = p->NewWord(true, sub->CurrentFont());
    w->SetPageIndex(word->PageIndex());
    w->SetGraphicSizeValue(p->PictureMode() ? sub->CurrentGraphicSize() : 0);
    w->Measure();
    p->AppendWord(w);
    p->Layout(p->Width());
    return p;
}

CTextChange CTextCursor::BreakParagraph(CPicsWord* word)
{
    if (word->KeepsPictures())
        return CTextChange();
    CSubDocument* sub = m_text;
    CTextPos& c = sub->Cursor();
    CParagraph* para = word->Paragraph();
    const int index = int(sub->Paragraphs().indexOf(para));
    const bool atEnd = sub->IsAtParagraphEnd(c);
    const bool atStart = sub->IsAtParagraphStart(c);
    if (atEnd) {
        if (!word->GetText().isEmpty() && para->PictureMode()) {
            CTextPos at = c;
            at.m_nRun = at.m_nChar = 0;
            LookUp(word, at);
        }
        para->Layout(para->Width());
        CParagraph* p = newParagraphLike(para, word);
        sub->InsertParagraph(index + 1, p);
        c.m_nPara = index + 1;
        c.m_nWord = c.m_nRun = c.m_nChar = 0;
        if (para->Bullets())
            sub->ToggleBullets();
    } else if (atStart) {
        CParagraph* p = newParagraphLike(para, word);
        sub->InsertParagraph(index, p);
        c.m_nPara = index + 1;
        if (para->Bullets()) {
            CTextPos keep = c;
            c.m_nPara = index;
            sub->ToggleBullets();
            c = keep;
        }
    } else {
        CText* run = word->Runs().value(c.m_nRun);
        const bool wordEnd = run && c.m_nRun == word->Runs().size() - 1 && c.m_nChar >= run->m_strText.size();
        bool split = false;
        if (wordEnd) {
            if (c.m_nWord == para->Words().size() - 1)
                return CTextChange();
            c.m_nWord += 1;
            c.m_nRun = c.m_nChar = 0;
        } else if (!(c.m_nRun == 0 && c.m_nChar == 0)) {
            CTextPos at = c;
            if (!para->SplitWordAt(at))
                return CTextChange();
            split = true;
            c.m_nWord += 1;
            c.m_nRun = c.m_nChar = 0;
        }
        sub->BreakParagraph(c, split);
    }
    if (CParagraph* before = sub->GetParagraph(c.m_nPara - 1))
        CheckParagraphSpelling(before);
    if (CParagraph* at = sub->GetParagraph(c.m_nPara))
        CheckParagraphSpelling(at);
    markChanged();
    sub->LayoutAndGrowFrame(0, 0);
    return change(CTextChange::Kind::Split, qMax(0, c.m_nPara - 1), c.m_nPara);
}

CTextChange CTextCursor::RemoveSelection()
{
    return RemoveRange(m_text->SelectionStart(), m_text->SelectionEnd());
}

CTextChange CTextCursor::RemoveRange(CTextPos a, CTextPos b)
{
    CSubDocument* sub = m_text;
    if (!sub || sub->Paragraphs().isEmpty())
        return CTextChange();
    if (a.IsAfter(b))
        std::swap(a, b);
    sub->ClampPosition(a);
    sub->ClampPosition(b);
    CParagraph* paraA = sub->GetParagraph(a.m_nPara);
    CParagraph* paraB = sub->GetParagraph(b.m_nPara);
    if (!paraA || !paraB || paraA->Words().isEmpty() || paraB->Words().isEmpty())
        return CTextChange();
    // A paragraph keeps its bullet: a stretch from the bullet starts after
    // it, and one that ends at the start of a bulleted paragraph ends after
    // that paragraph's bullet.
    if (paraA->Bullets() && a.m_nWord == 0 && paraA->IsBulletMarker(paraA->Words().first())
        && paraA->Words().size() > 1) {
        a.m_nWord = 1;
        a.m_nRun = a.m_nChar = 0;
    }
    if (paraB != paraA && b.m_nWord == 0 && paraB->IsBulletMarker(paraB->Words().first()) && paraB->Words().size() > 1) {
        b.m_nWord = 1;
        b.m_nRun = b.m_nChar = 0;
    }
    if (!a.IsBefore(b))
        return CTextChange();
    CTextPos caret = a;
    CPicsWord* seam = paraA->Words().at(a.m_nWord) == paraB->Words().at(b.m_nWord) ? removeInsideWord(paraA, a, b, caret)
                                                                                 : removeAcrossWords(paraA, paraB, a, b, caret);
    seam->Measure();
    sub->SetCursor(caret);
    sub->ClampPosition(sub->Cursor());
    sub->CollapseSelectionToCursor();
    lookUpSeam(paraA, seam);
    markChanged();
    LayOut(paraA);
    return change(CTextChange::Kind::Range, a.m_nPara, a.m_nPara);
}

CPicsWord* CTextCursor::removeInsideWord(CParagraph* para, const CTextPos& a, const CTextPos& b, CTextPos& caret)
{
    CPicsWord* word = para->Words().at(a.m_nWord);
    if (a.m_nRun == b.m_nRun)
        word->Runs().at(a.m_nRun)->m_strText.remove(a.m_nChar, b.m_nChar - a.m_nChar);
    else
        word->DeleteRange(a.m_nRun, a.m_nChar, b.m_nRun, b.m_nChar);
    word->ClearGraphics();
    // A word taken out whole goes, and the caret stands at the start of
    // the next one, which keeps its pictures.
    if (word->GetText().isEmpty() && !word->KeepsPictures() && a.m_nWord + 1 < para->Words().size()) {
        para->TakeWord(a.m_nWord);
        forgetWord(word);
        delete word;
        caret.m_nRun = caret.m_nChar = 0;
        return para->Words().at(a.m_nWord);
    }
    return word;
}

CPicsWord* CTextCursor::removeAcrossWords(CParagraph* paraA, CParagraph* paraB, const CTextPos& a, const CTextPos& b,
                                          CTextPos& caret)
{
    CSubDocument* sub = m_text;
    CPicsWord* wa = paraA->Words().at(a.m_nWord);
    CPicsWord* wb = paraB->Words().at(b.m_nWord);
    const bool typingGone = sub->TypingWord() == wa || sub->TypingWord() == wb;
    dropWordsBetween(paraA, paraB, a, b);
    // b's word keeps what follows b; a word the stretch does not reach
    // into keeps its pictures.
    if (b.m_nRun != 0 || b.m_nChar != 0)
        wb->RemoveHead(b.m_nRun, b.m_nChar);
    CPicsWord* seam = wa;
    if (cursorHeadText(wa, a).isEmpty()) {
        // Nothing of a's word is left: b's word takes its place.
        paraA->TakeWord(a.m_nWord);
        forgetWord(wa);
        delete wa;
        seam = wb;
        caret.m_nRun = caret.m_nChar = 0;
    } else {
        if (!wa->IsAtEnd(a.m_nRun, a.m_nChar))
            wa->TruncateRun(a.m_nRun, a.m_nChar);
        if (cursorEndsWithBlank(wa->GetText())) {
            // a's word still ends with its blank: the two stay apart, and
            // the caret stands at the start of the second.
            seam = wb;
            caret.m_nWord = a.m_nWord + 1;
            caret.m_nRun = caret.m_nChar = 0;
        } else {
            wa->ClearGraphics();
            cursorAppendRuns(wa, wb);
            paraA->RemoveWord(wb);
            forgetWord(wb);
            delete wb;
            caret.m_nRun = qMin(a.m_nRun, int(wa->Runs().size()) - 1);
        }
    }
    if (typingGone)
        sub->SetTypingWord(seam);
    return seam;
}

void CTextCursor::dropWordsBetween(CParagraph* paraA, CParagraph* paraB, const CTextPos& a, const CTextPos& b)
{
    // The words wholly inside go: those after a's word in its paragraph,
    // every paragraph between, and those before b's word in its own; the
    // rest of b's paragraph comes after a's word.
    CSubDocument* sub = m_text;
    auto dropWord = [this](CParagraph* p, int index) {
        CPicsWord* w = p->TakeWord(index);
        forgetWord(w);
        delete w;
    };
    const int lastInA = paraA == paraB ? b.m_nWord : int(paraA->Words().size());
    for (int i = lastInA - 1; i > a.m_nWord; --i)
        dropWord(paraA, i);
    if (paraA == paraB)
        return;
    for (int i = b.m_nWord - 1; i >= 0; --i)
        dropWord(paraB, i);
    const int bIndex = int(sub->Paragraphs().indexOf(paraB));
    while (!paraB->Words().isEmpty()) {
        CPicsWord* w = paraB->TakeWord(0);
        paraA->AppendWord(w);
    }
    for (int i = bIndex; i > a.m_nPara; --i) {
        CParagraph* p = sub->TakeParagraph(i);
        for (CPicsWord* w : std::as_const(p->Words()))
            forgetWord(w);
        delete p;
    }
}

void CTextCursor::lookUpSeam(CParagraph* para, CPicsWord* seam)
{
    // What is left of the words at both ends, which lost its pictures on
    // the way, is looked up again, unless the caret ends it (a word still
    // being written is looked up when it is completed).
    const QString text = seam->GetText();
    const CTextPos& c = m_text->Cursor();
    const bool caretEndsIt = !cursorEndsWithBlank(text) && !seam->Runs().isEmpty() && c.m_nRun == seam->Runs().size() - 1
                             && c.m_nChar >= seam->Runs().last()->m_strText.size() && !text.isEmpty();
    if (seam->KeepsPictures() || !para->PictureMode() || !seam->Graphics().isEmpty() || text.trimmed().isEmpty()
        || caretEndsIt)
        return;
    CTextPos at = c;
    at.m_nWord = int(para->Words().indexOf(seam));
    at.m_nRun = at.m_nChar = 0;
    LookUp(seam, at);
}

CTextChange CTextCursor::ReplaceLetters(CTextPos& start, const CTextPos& end, const QString& text)
{
    CSubDocument* sub = m_text;
    CParagraph* para = sub->GetParagraph(start.m_nPara);
    CPicsWord* word = para ? para->GetWord(start.m_nWord) : nullptr;
    if (!word || text.isEmpty() || end.m_nPara != start.m_nPara || end.m_nWord != start.m_nWord
        || !start.IsBefore(end) || start.m_nRun >= word->Runs().size() || end.m_nRun >= word->Runs().size())
        return CTextChange();
    // The new letters take the place of the old ones in the run where
    // those began, in its format; what stood around them stays.
    const int offset = int(cursorHeadText(word, start).size());
    CText* first = word->Runs().at(start.m_nRun);
    if (start.m_nRun == end.m_nRun) {
        first->m_strText.replace(start.m_nChar, end.m_nChar - start.m_nChar, text);
    } else {
        word->DeleteRange(start.m_nRun, start.m_nChar, end.m_nRun, end.m_nChar);
        first->m_strText.insert(start.m_nChar, text);
    }
    if (para->PictureMode() && !word->KeepsPictures()) {
        word->ClearGraphics();
        word->SetCurrentChoice(0);
        const QString replaced = word->GetText();
        CTextPos at = start;
        at.m_nRun = at.m_nChar = 0;
        LookUp(word, at);
        if (word->GetText() != replaced) {
            // The word became part of a phrase: its letters stand where
            // they stand in the phrase.
            start.m_nWord = int(para->Words().indexOf(word));
            start.m_nRun = 0;
            start.m_nChar = at.m_nChar + offset;
        }
    } else {
        word->ClearGraphics();
        word->Measure();
    }
    sub->SetCursor(start);
    sub->Cursor().m_nChar += int(text.size());
    sub->ClampPosition(sub->Cursor());
    markChanged();
    LayOut(para);
    const int index = int(sub->Paragraphs().indexOf(para));
    return change(CTextChange::Kind::Replace, index, index);
}

// The edits the subdocument makes on its paragraphs for the view's keys and
// commands: paragraph breaks and joins, F11, formats and sizes, bullets
// and indents.
#include "CAppContext.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlists.h"

namespace {

// Decides in BreakParagraph whether the first half needs an empty word after its last one. Just a
// blank or a tab counts, and an empty text gives false.
bool editEndsWithSeparator(const QString& s)
{
    return s.endsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char('\t'));
}

// The font a format request gives: the request's, with the values it
// changes.
CLogFont requestFont(const CTextFormatRequest& r)
{
    CLogFont font = r.font;
    // Weight, italic and underline are copied whether or not the request marks them as changed, so
    // the font alone doesn't say what to apply. SetFormat and its relatives therefore get the
    // changed flags beside it. Height and face are the two values that wait for their flags here.
    font.lfWeight = r.bold ? 700 : 400;
    font.lfItalic = r.italic;
    font.lfUnderline = r.underline;
    if (r.heightChanged)
        font.lfHeight = r.height;
    if (r.faceChanged)
        font.lfFaceName = r.faceName;
    return font;
}

// Does nothing for a subdocument without a document. It also clears m_bUndoSaved, so
// ApplyTextFormat and the indent commands call it before their closing SaveUndoState.
void markChanged(CSubDocument* s)
{
    if (CSymCoreDoc* doc = s->Document()) {
        doc->SetModifiedFlag(true);
        doc->m_bUndoSaved = 0;
    }
}

} // namespace

// The new paragraph goes one place after afterIndex, and the place is held inside the list. With
// three paragraphs, afterIndex 1 inserts at 2, afterIndex 7 gives qMin(8, 3) and appends, and a
// negative index inserts at the front. The paragraph gets one empty word in the default font,
// whose graphic size is 0 when mode is 0.
void CSubDocument::InsertEmptyParagraph(int afterIndex, int mode)
{
    CParagraph* p = NewParagraph(m_nWidth);
    p->SetPictureMode(mode);
    CPicsWord* w = p->NewWord(true, m_defaultFont);
    w->SetGraphicSizeValue(mode ? m_nCurrentGraphicSize : 0);
    p->AppendWord(w);
    m_paragraphs.insert(afterIndex < 0 ? 0 : qMin(afterIndex + 1, int(m_paragraphs.size())), p);
}

// Copies the whole paragraph and then trims both, so that each keeps its own side of pos. Unlike
// BreakParagraph, which moves the words themselves, this leaves pos at the end of the first half
// and not in the new paragraph.
void CSubDocument::SplitParagraphAt(CTextPos& pos)
{
    CParagraph* para = GetParagraph(pos.m_nPara);
    if (!para)
        return;
    const int index = int(m_paragraphs.indexOf(para));
    // An empty paragraph has nothing to divide, so a copy of it goes in below and pos stays as it
    // was.
    if (para->IsEmpty()) {
        auto* copy = new CParagraph;
        copy->CopyFrom(*para, -1);
        copy->SetOwner(this);
        m_paragraphs.insert(index + 1, copy);
        return;
    }
    const bool atEnd = IsAtParagraphEnd(pos);
    // Read before the words are cut and deleted, because a second half that comes out empty takes
    // this size for its new word.
    const int sizeAtPosition = para->GetWord(pos.m_nWord) ? para->GetWord(pos.m_nWord)->GraphicSize() : 0;
    // A position at a word's start already lies between two words and needs no cut. From here on
    // pos.m_nWord is taken as the index of the first word of the second half.
    if (!atEnd && !(pos.m_nRun == 0 && pos.m_nChar == 0))
        para->SplitWordAt(pos);
    auto* copy = new CParagraph;
    copy->CopyFrom(*para, -1);
    copy->SetOwner(this);
    if (!atEnd) {
        // The two loops keep complementary words. With five words and pos.m_nWord 2, the paragraph
        // drops words 4, 3 and 2 and keeps 0 and 1, while the copy drops its first two and keeps
        // the other three.
        while (para->Words().size() > pos.m_nWord)
            delete para->TakeWord(para->WordCount() - 1);
        for (int i = 0; i < pos.m_nWord && !copy->Words().isEmpty(); ++i)
            delete copy->TakeWord(0);
    } else {
        copy->DeleteWords();
    }
    // Neither half may stay without a word. The first half runs empty when the break is at the
    // very start, the second when it is at the very end.
    if (para->Words().isEmpty()) {
        CPicsWord* w = para->NewWord(true, m_currentFont);
        w->SetGraphicSizeValue(m_nCurrentGraphicSize);
        para->AppendWord(w);
    }
    if (copy->Words().isEmpty()) {
        CPicsWord* w = copy->NewWord(true, m_currentFont);
        w->SetGraphicSizeValue(sizeAtPosition);
        copy->AppendWord(w);
    }
    m_paragraphs.insert(index + 1, copy);
    pos.m_nPara = index;
    MoveToParagraphEnd(pos);
}

// Moves the words from pos.m_nWord on into a new paragraph without copying them. The break falls
// between words: the run and character of pos are not looked at, so a word has to be cut before
// this is called. On return pos is in the new paragraph.
void CSubDocument::BreakParagraph(CTextPos& pos, bool symbolise)
{
    CParagraph* para = GetParagraph(pos.m_nPara);
    // Enter at the first word is the view's own case; nothing to break here.
    if (!para || pos.m_nWord <= 0 || pos.m_nWord >= para->Words().size())
        return;
    const int index = int(m_paragraphs.indexOf(para));
    QList<CPicsWord*> taken;
    // Words come off the end and go to the front of the list, which keeps their order. With words
    // A B C D and a break at 2, D is taken first and then C, giving C, D.
    while (para->Words().size() > pos.m_nWord)
        taken.prepend(para->TakeWord(para->WordCount() - 1));
    CTextPos last = pos;
    last.m_nWord = int(para->Words().size()) - 1;
    last.m_nRun = last.m_nChar = 0;
    CPicsWord* lastWord = para->Words().last();
    // The last word has lost the words after it, so a phrase it belonged to may no longer match
    // and its pictures are looked up again. SymboliseWord can merge words and delete the others of
    // the phrase, hence the fresh read of the last word.
    if (symbolise) {
        SymboliseWord(lastWord, last, nullptr, nullptr, false, true, false);
        lastWord = para->Words().last();
    }
    lastWord->Measure();
    // After a blank, a tab or a bullet marker the paragraph gets an empty word to end it, which is
    // where text typed at its end goes.
    if (editEndsWithSeparator(lastWord->GetText()) || para->IsBulletMarker(lastWord)) {
        CPicsWord* end = para->NewWord(true, m_currentFont);
        end->SetGraphicSizeValue(m_nCurrentGraphicSize);
        end->Measure();
        para->AppendWord(end);
    }
    para->Layout(para->Width());
    CParagraph* next = NewParagraph(m_nWidth);
    next->SetPictureMode(para->PictureMode());
    next->SetIndentLevel(para->IndentLevel());
    next->SetAlignment(para->Alignment());
    for (CPicsWord* w : taken) {
        next->AppendWord(w);
    }
    m_paragraphs.insert(index + 1, next);
    pos.m_nPara = index + 1;
    pos.m_nWord = pos.m_nRun = pos.m_nChar = 0;
    if (symbolise)
        SymboliseWord(next->Words().first(), pos, nullptr, nullptr, false, true, false);
    next->Words().first()->Measure();
    next->Layout(para->Width());
    // The toggle works on the subdocument's cursor, so pos is lent to m_cursor and read back to
    // pick up any shift. It comes after the words are in place, and the paragraph index is set
    // again because pos must stay in the new paragraph.
    if (para->Bullets()) {
        m_cursor = pos;
        next->ToggleBullets();
        pos = m_cursor;
        pos.m_nPara = index + 1;
    }
    LayoutParagraphs(index, para->Top());
}

// Moves the words of the paragraph at pos to the end of the one before it and deletes the emptied
// paragraph. The first paragraph has none before it and is left alone. On return pos is at the
// first word moved, which is the seam, or at the end of the previous paragraph when nothing was
// moved.
void CSubDocument::JoinWithPreviousParagraph(CTextPos& pos)
{
    if (pos.m_nPara <= 0 || pos.m_nPara >= m_paragraphs.size())
        return;
    CParagraph* para = m_paragraphs.at(pos.m_nPara);
    CParagraph* previous = m_paragraphs.at(pos.m_nPara - 1);
    QList<CPicsWord*> taken;
    const int count = int(para->Words().size());
    for (int i = 0; i < count; ++i) {
        CPicsWord* w = para->Words().at(i);
        // Words with neither text nor pictures are dropped, except the last, which may be the
        // empty word that ends the paragraph. From "a ", "", "b ", "" the words "a ", "b " and the
        // last "" are moved.
        if (w->GetText().isEmpty() && w->Graphics().isEmpty() && i != count - 1)
            continue;
        taken.append(w);
    }
    // The words must leave the paragraph before it is deleted, since they live on in the previous
    // one.
    for (CPicsWord* w : taken)
        para->RemoveWord(w);
    m_paragraphs.removeAt(pos.m_nPara);
    delete para;
    // The empty word that ended the previous paragraph would now stand in the middle of the text,
    // so it goes. m_pTypingWord is cleared if it pointed there, as ResymboliseLastWord would
    // otherwise use a deleted word.
    if (!taken.isEmpty() && !previous->Words().isEmpty() && previous->Words().last()->GetText().isEmpty()
        && previous->Words().last()->Graphics().isEmpty()) {
        CPicsWord* empty = previous->TakeWord(previous->WordCount() - 1);
        if (m_pTypingWord == empty)
            m_pTypingWord = nullptr;
        delete empty;
    }
    pos.m_nPara -= 1;
    if (taken.isEmpty()) {
        MoveToParagraphEnd(pos);
        return;
    }
    // Taken after the empty word is gone and before the appending, so it is the index of the first
    // word moved. A previous paragraph of "one ", "two ", "" shrinks to two words and pos.m_nWord
    // becomes 2.
    pos.m_nWord = int(previous->Words().size());
    pos.m_nRun = pos.m_nChar = 0;
    for (CPicsWord* w : taken) {
        previous->AppendWord(w);
    }
}

// Makes the format at the cursor the one for text typed next, preferring the text before the
// cursor to the text after it. A position without a word, in a word without runs or in a bullet
// marker leaves the current format as it is.
void CSubDocument::FollowFormatAt(const CTextPos& pos)
{
    const CParagraph* para = GetParagraph(pos.m_nPara);
    const CPicsWord* w = para ? para->GetWord(pos.m_nWord) : nullptr;
    if (!w || w->Runs().isEmpty() || para->IsBulletMarker(w))
        return;
    const CText* at = w->GetTextRun(qBound(0, pos.m_nRun, int(w->Runs().size()) - 1));
    const CText* from = nullptr;
    // An empty run inside a word with text is what ApplyTextFormat puts at the cursor for a format
    // just chosen. It wins over the text before it, or that choice would be lost at once.
    // Otherwise the run before counts at a run's start: run 1, character 0 takes the format of run
    // 0.
    if (at->m_strText.isEmpty() && !w->GetText().isEmpty())
        from = at;
    else if (pos.m_nChar > 0)
        from = at;
    else if (pos.m_nRun > 0)
        from = w->GetTextRun(pos.m_nRun - 1);
    else if (!at->m_strText.isEmpty())
        from = at;
    else if (pos.m_nWord > 0 && !para->IsBulletMarker(para->GetWord(pos.m_nWord - 1))
             && !para->GetWord(pos.m_nWord - 1)->Runs().isEmpty())
        from = para->GetWord(pos.m_nWord - 1)->Runs().last();
    else
        from = at;
    m_currentFont = from->m_logFont;
    m_crCurrentText = from->m_crColour;
    m_bCurrentShadow = from->m_bShadow;
    // A size of 0 means the word has none of its own, and a word of pictures alone doesn't set the
    // size for typed text either.
    if (w->GraphicSize() > 0 && !w->IsPictureOnly())
        m_nCurrentGraphicSize = w->GraphicSize();
}

// Empties a word's text but keeps its pictures, so that new text can be typed under them. The word
// becomes m_pTypingWord, which ResymboliseLastWord later stores in the wordlist, and its keep flag
// makes SymboliseWord leave it alone. Several selected words of one paragraph are first merged
// into one; a selection across paragraphs does nothing.
void CSubDocument::KeepPictureChangeText(CTextPos& pos)
{
    bool selection = !IsSelectionEmpty();
    if (selection) {
        const CTextPos& a = m_selStart;
        const CTextPos& b = m_selEnd;
        // A selection inside one word, or from a word to the very start of the next, covers one
        // word at most and is handled as if there were none. Word 3 to word 4, run 0, character 0
        // is such a case.
        const bool oneWord = a.m_nPara == b.m_nPara && a.m_nWord == b.m_nWord;
        const bool toNextStart = a.m_nPara == b.m_nPara && b.m_nWord == a.m_nWord + 1 && b.m_nRun == 0 && b.m_nChar == 0;
        if (oneWord || toNextStart)
            selection = false;
    }
    const auto keepUnder = [this](CPicsWord* w) {
        w->SetKeepPictures(1);
        // One run is left and emptied instead of deleted, because its font is what the new text
        // goes on with.
        while (w->Runs().size() > 1)
            delete w->TakeRun(w->RunCount() - 1);
        if (!w->Runs().isEmpty()) {
            w->Runs().first()->m_strText.clear();
            m_currentFont = w->Runs().first()->m_logFont;
        }
        m_pTypingWord = w;
        w->Measure();
    };
    if (!selection) {
        CParagraph* para = GetParagraph(pos.m_nPara);
        CPicsWord* w = para ? para->GetWord(pos.m_nWord) : nullptr;
        if (!w || w->Graphics().isEmpty())
            return;
        keepUnder(w);
        pos.m_nRun = pos.m_nChar = 0;
        return;
    }
    if (m_selStart.m_nPara != m_selEnd.m_nPara)
        return;
    CParagraph* para = GetParagraph(m_selStart.m_nPara);
    if (!para)
        return;
    const int from = m_selStart.m_nWord;
    const int to = qMin(m_selEnd.m_nWord, int(para->Words().size()) - 1);
    QList<CGraphic*> collected;
    int width = 0;
    for (int i = from; i <= to; ++i) {
        CPicsWord* w = para->Words().at(i);
        for (int g = int(w->Graphics().size()) - 1; g >= 0; --g) {
            auto* copy = static_cast<CGraphic*>(w->Graphics().at(g)->Clone());
            // Within a word, position 0 is the main picture and 1 to 8 are the qualifiers, so
            // steps of 9 keep the pictures of different words apart. Position 5 of word 2 becomes
            // 23. The index is the word's place in the paragraph, not in the selection.
            copy->m_nPosition += 9 * i;
            if (copy->m_nPosition != 7)
                width += copy->m_rect.Width();
            collected.append(copy);
        }
    }
    // Checked while the paragraph is still untouched: the pictures so far are clones, so giving up
    // just means deleting them.
    if (width > m_nWidth) {
        qDeleteAll(collected);
        return;
    }
    CPicsWord* first = para->Words().at(from);
    // Runs from the end so that the lower indexes stay valid. The word at from survives and takes
    // over the clones.
    for (int i = to; i > from; --i)
        delete para->TakeWord(i);
    first->DeleteGraphics();
    for (CGraphic* g : collected) {
        first->AppendGraphic(g);
    }
    keepUnder(first);
    pos.m_nPara = m_selStart.m_nPara;
    pos.m_nWord = from;
    pos.m_nRun = pos.m_nChar = 0;
    // The selected words are gone, so the selection closes at the merged word.
    m_selStart = m_selEnd = pos;
}

// Stores the word typed under kept pictures in the document's wordlist, with those pictures. The
// pointer is cleared before anything else, so a second call finds nothing to do.
void CSubDocument::ResymboliseLastWord()
{
    CPicsWord* w = m_pTypingWord;
    if (!w)
        return;
    m_pTypingWord = nullptr;
    if (w->Runs().isEmpty())
        return;
    CText* last = w->Runs().last();
    if (last->m_strText.isEmpty() || last->m_strText == QLatin1String(" "))
        return;
    if (!last->m_strText.endsWith(QLatin1Char(' ')))
        last->m_strText += QLatin1Char(' ');
    w->Measure();
    if (CSymCoreDoc* doc = Document()) {
        CWordlistEntry entry;
        FillEntryFromWord(entry, w);
        // Entries made here are keyed in lower case. FillEntryFromWord has already dropped the
        // blank added above, along with closing punctuation.
        entry.m_strWord = entry.m_strWord.toLower();
        doc->m_pWordlist->ReplaceOrInsert(entry);
    }
    if (w->CurrentChoice() != -1 && w->CurrentChoice() >= 0 && w->CurrentChoice() < w->PictureChoices().size()) {
        // The choice is copied out before the list is replaced. With choice 2 of four taken, the
        // list shrinks to that one and the current choice becomes 0 to match.
        const CWordText kept = w->PictureChoices().at(w->CurrentChoice());
        w->SetPictureChoices({kept});
        w->SetCurrentChoice(0);
    }
}

// Steps the picture size of each word in the selection, or of the word at the cursor. It borrows
// m_selStart and m_selEnd as the range, so both are put right again at the end.
void CSubDocument::ChangeGraphicSize(bool larger, bool includeLast)
{
    if (m_pOwnerFrame && m_pOwnerFrame->ContentKind() == 2)
        SelectAll();
    const bool selection = !IsSelectionEmpty();
    const CTextPos savedEnd = m_selEnd;
    if (!selection) {
        m_selStart = m_selEnd = m_cursor;
        const CParagraph* para = GetParagraph(m_cursor.m_nPara);
        if (para && m_cursor.m_nWord == para->Words().size() - 1)
            includeLast = false;
        if (m_cursor.m_nRun == 0 && m_cursor.m_nChar == 0) {
            MoveNext(m_selStart);
            MoveNext(m_selEnd);
        }
    } else if (m_selEnd.m_nRun == 0 && m_selEnd.m_nChar == 0 && !includeLast) {
        // The loop below goes by word index alone. An end at the very start of a word would
        // therefore resize a word the user did not select.
        MovePrev(m_selEnd);
    }
    CTextPos p = m_selStart;
    int size = m_nCurrentGraphicSize;
    for (;;) {
        CParagraph* para = GetParagraph(p.m_nPara);
        if (!para || p.m_nWord >= para->Words().size())
            break;
        CPicsWord* w = para->Words().at(p.m_nWord);
        const bool lastWordOfText = p.m_nPara == m_paragraphs.size() - 1 && p.m_nWord == para->Words().size() - 1;
        if (!lastWordOfText || includeLast || p.m_nPara < m_selEnd.m_nPara || p.m_nWord <= m_selEnd.m_nWord) {
            // A word without a size of its own steps from the current size. That one is not
            // changed until the loop is over, so all such words start from the same value.
            // Afterwards the current size is the one the last word got.
            size = StepGraphicSize(w->GraphicSize() ? w->GraphicSize() : m_nCurrentGraphicSize, larger);
            w->SetGraphicSizeValue(size);
            w->SetGraphicSize(size);
            w->Measure();
        }
        if (p.m_nPara > m_selEnd.m_nPara || (p.m_nPara == m_selEnd.m_nPara && p.m_nWord >= m_selEnd.m_nWord))
            break;
        if (p.m_nWord + 1 < para->Words().size()) {
            ++p.m_nWord;
        } else if (p.m_nPara + 1 < m_paragraphs.size()) {
            ++p.m_nPara;
            p.m_nWord = 0;
        } else {
            break;
        }
    }
    m_nCurrentGraphicSize = size;
    m_selEnd = selection ? savedEnd : m_selStart;
    if (!selection)
        m_selStart = m_selEnd = m_cursor;
    FormatWords(m_nWidth);
    markChanged(this);
}

void CSubDocument::ChangeFontSize(bool larger)
{
    if (m_pOwnerFrame && m_pOwnerFrame->ContentKind() == 2)
        SelectAll();
    if (IsSelectionEmpty()) {
        m_selStart = m_selEnd = m_cursor;
        if (m_cursor.m_nRun == 0 && m_cursor.m_nChar == 0) {
            MoveNext(m_selStart);
            MoveNext(m_selEnd);
        }
    }
    CTextFormatRequest request;
    request.font = m_currentFont;
    request.colour = m_crCurrentText;
    // 1 asks for a larger font and 2 for a smaller one; 0 means no step. No changed flag is set
    // here, so the step alone carries the request.
    request.sizeStep = larger ? 1 : 2;
    ApplyTextFormat(request);
}

// Cuts the runs at both ends of the range, so that it covers whole runs, and then formats run by
// run. The start must lie before the end, or nothing happens. Both positions are changed by the
// cuts, so callers pass copies.
void CSubDocument::FormatRange(const CTextFormatRequest& r, CTextPos& start, CTextPos& end)
{
    if (!start.IsBefore(end))
        return;
    const auto runAt = [this](const CTextPos& p) -> CText* {
        const CParagraph* para = GetParagraph(p.m_nPara);
        const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
        return w ? w->GetTextRun(p.m_nRun) : nullptr;
    };
    const auto cut = [&](CTextPos& p, CTextPos* other) {
        CText* run = runAt(p);
        if (!run || p.m_nChar <= 0)
            return;
        // An end at the close of its run stays where it is. Its character is then not 0, which
        // makes the loop below take that whole run.
        if (p.m_nChar >= run->m_strText.size()) {
            // A range starting at the end of a run (a mouse selection
            // begun just after a word) takes nothing of that run.
            if (other) {
                p.m_nRun += 1;
                p.m_nChar = 0;
            }
            return;
        }
        CPicsWord* w = run->m_pWord;
        auto* right = static_cast<CText*>(run->Clone());
        right->m_pWord = w;
        right->m_strText = run->m_strText.mid(p.m_nChar);
        run->m_strText.truncate(p.m_nChar);
        w->InsertRun(p.m_nRun + 1, right);
        // A cut at the start shifts an end in the same word. In a run "abcdef" with start 2 and
        // end 5, the first cut gives "ab" and "cdef" and moves the end to run 1, character 3. The
        // second gives "cde" and "f", and just "cde" is formatted.
        if (other && other->m_nPara == p.m_nPara && other->m_nWord == p.m_nWord && other->m_nRun >= p.m_nRun) {
            if (other->m_nRun == p.m_nRun)
                other->m_nChar -= p.m_nChar;
            other->m_nRun += 1;
        }
        p.m_nRun += 1;
        p.m_nChar = 0;
    };
    // The start is cut first and corrects the end. In the other order the end would be left
    // pointing at the wrong run when both lie in one word.
    cut(start, &end);
    cut(end, nullptr);
    const bool flags = r.colourChanged || r.boldChanged || r.italicChanged || r.underlineChanged || r.heightChanged
                       || r.faceChanged || r.shadowChanged;
    const CLogFont font = requestFont(r);
    for (int pi = start.m_nPara; pi <= end.m_nPara && pi < m_paragraphs.size(); ++pi) {
        CParagraph* para = m_paragraphs.at(pi);
        for (int wi = 0; wi < para->Words().size(); ++wi) {
            CPicsWord* w = para->Words().at(wi);
            for (int ri = 0; ri < w->Runs().size(); ++ri) {
                const CTextPos here = [&] {
                    CTextPos t;
                    t.m_nPara = pi;
                    t.m_nWord = wi;
                    t.m_nRun = ri;
                    return t;
                }();
                if (here.IsBefore(CTextPos(start)) && !(here.IsSameRun(start)))
                    continue;
                CTextPos endRun = end;
                endRun.m_nChar = 0;
                // A range ends before the run its end starts, unless that
                // run is empty: the word that ends a paragraph, where text
                // typed at the end goes, takes the format too.
                if (here.IsAfter(endRun) || (here.IsSameRun(end) && end.m_nChar == 0 && !w->Runs().at(ri)->m_strText.isEmpty()))
                    continue;
                CText* t = w->Runs().at(ri);
                // A bullet marker follows colour, height and size step, but keeps its own face,
                // weight, italic, underline and shadow.
                if (para->IsBulletMarker(w)) {
                    t->SetFormat(font, r.colour, r.shadow, r.colourChanged, false, false, false, r.heightChanged, false,
                                 false, r.sizeStep);
                } else if (flags || r.sizeStep) {
                    t->SetFormat(font, r.colour, r.shadow, r.colourChanged, r.boldChanged, r.italicChanged,
                                 r.underlineChanged, r.heightChanged, r.faceChanged, r.shadowChanged, r.sizeStep);
                } else {
                    t->SetFormat(font, r.colour, r.shadow, false, false, false, false, false, false, false, 0);
                }
            }
        }
    }
    markChanged(this);
}

void CSubDocument::ApplyTextFormat(const CTextFormatRequest& r)
{
    if (CSymCoreDoc* doc = Document())
        doc->SetModifiedFlag(true);
    if (m_pOwnerFrame && m_pOwnerFrame->ContentKind() == 2)
        SelectAll();
    const bool flags = r.colourChanged || r.boldChanged || r.italicChanged || r.underlineChanged || r.heightChanged
                       || r.faceChanged || r.shadowChanged;
    // With both set, the current and the default format change, otherwise the default alone. A
    // request without any changed flag is read as a whole font and replaces everything.
    const auto updateDefaults = [&](bool both) {
        for (CLogFont* f : {&m_currentFont, &m_defaultFont}) {
            if (!both && f == &m_currentFont)
                continue;
            if (!flags) {
                *f = r.font;
                continue;
            }
            if (r.boldChanged)
                f->lfWeight = r.bold ? 700 : 400;
            if (r.italicChanged)
                f->lfItalic = r.italic;
            if (r.underlineChanged)
                f->lfUnderline = r.underline;
            if (r.heightChanged)
                f->lfHeight = r.height;
            if (r.faceChanged)
                f->lfFaceName = r.faceName;
        }
        if (!flags || r.colourChanged) {
            m_crDefaultText = r.colour;
            if (both)
                m_crCurrentText = r.colour;
        }
        if (both && (!flags || r.shadowChanged))
            m_bCurrentShadow = r.shadow;
    };
    if (IsSelectionEmpty()) {
        updateDefaults(true);
        CParagraph* para = GetParagraph(m_cursor.m_nPara);
        CPicsWord* w = para ? para->GetWord(m_cursor.m_nWord) : nullptr;
        if (w && !para->IsBulletMarker(w)) {
            // Text typed next takes the format: a run of its own at the
            // cursor, or the whole word while it has no text.
            const CLogFont font = requestFont(r);
            if (w->GetText().isEmpty()) {
                w->SetTextFormat(font, r.colour, r.shadow, r.colourChanged, r.boldChanged, r.italicChanged,
                                 r.underlineChanged, r.heightChanged, r.faceChanged, r.shadowChanged, r.sizeStep);
                w->Measure();
            } else {
                // The new run is put in by run and character index, so the cursor must first be
                // inside the word.
                ClampPosition(m_cursor);
                w->InsertFormattedRun(m_cursor.m_nRun, m_cursor.m_nChar, font, r.colour, r.shadow, r.colourChanged,
                                      r.boldChanged, r.italicChanged, r.underlineChanged, r.heightChanged,
                                      r.faceChanged, r.shadowChanged, r.sizeStep);
            }
        }
        FormatWords(m_nWidth);
    } else {
        // A change of font, size or colour is also the one of the text
        // typed next; a whole font given goes to the defaults only.
        updateDefaults(flags);
        CTextPos start = m_selStart, end = m_selEnd;
        // A selection can run backwards, and FormatRange does nothing then. The copies are
        // swapped, so the selection itself keeps its direction.
        if (end.IsBefore(start))
            std::swap(start, end);
        FormatRange(r, start, end);
        m_cursor = m_selEnd;
        FormatWords(m_nWidth);
    }
    markChanged(this);
    if (CSymCoreDoc* doc = Document())
        doc->SaveUndoState();
}

// Works on whole words: the runs and characters of start and end are ignored, and the end's word
// is included. From paragraph 1, word 3 to paragraph 3, word 2 it takes the rest of paragraph 1,
// all of paragraph 2 and words 0 to 2 of paragraph 3. Words without pictures take the value alone.
// Layout and marking the change are left to the caller.
void CSubDocument::SetGraphicSizeInRange(int size, const CTextPos& start, const CTextPos& end)
{
    for (int pi = start.m_nPara; pi <= end.m_nPara && pi < m_paragraphs.size(); ++pi) {
        CParagraph* para = m_paragraphs.at(pi);
        const int from = pi == start.m_nPara ? start.m_nWord : 0;
        const int to = pi == end.m_nPara ? end.m_nWord : int(para->Words().size()) - 1;
        for (int wi = qMax(0, from); wi <= to && wi < para->Words().size(); ++wi) {
            CPicsWord* w = para->Words().at(wi);
            w->SetGraphicSizeValue(size);
            if (!w->Graphics().isEmpty()) {
                w->SetGraphicSize(size);
                w->Measure();
            }
        }
    }
}

// Covers the same words as SetGraphicSizeInRange, but measures none of them again here.
void CSubDocument::SetGraphicColourInRange(int colour, const CTextPos& start, const CTextPos& end)
{
    for (int pi = start.m_nPara; pi <= end.m_nPara && pi < m_paragraphs.size(); ++pi) {
        CParagraph* para = m_paragraphs.at(pi);
        const int from = pi == start.m_nPara ? start.m_nWord : 0;
        const int to = pi == end.m_nPara ? end.m_nWord : int(para->Words().size()) - 1;
        for (int wi = qMax(0, from); wi <= to && wi < para->Words().size(); ++wi)
            para->Words().at(wi)->SetGraphicColour(colour);
    }
}

namespace {

// Gives the cursor's paragraph, or those the selection touches in either direction. Indexes
// outside the text are cut off, so the list can be empty.
QList<CParagraph*> concerned(CSubDocument* s)
{
    QList<CParagraph*> list;
    int from = s->Cursor().m_nPara, to = s->Cursor().m_nPara;
    if (!s->IsSelectionEmpty()) {
        from = qMin(s->SelectionStart().m_nPara, s->SelectionEnd().m_nPara);
        to = qMax(s->SelectionStart().m_nPara, s->SelectionEnd().m_nPara);
    }
    for (int i = qMax(0, from); i <= to && i < s->Paragraphs().size(); ++i)
        list << s->Paragraphs().at(i);
    return list;
}

} // namespace

// Each paragraph is toggled for itself; no common state is worked out for the selection first.
void CSubDocument::ToggleBullets()
{
    for (CParagraph* p : concerned(this))
        p->ToggleBullets();
    FormatWords(m_nWidth);
    markChanged(this);
}

// The undo state is saved both before and after the change, so that both are on record. This
// method sets no upper limit on the level.
void CSubDocument::IndentRight()
{
    CSymCoreDoc* doc = Document();
    if (doc)
        doc->SaveUndoState();
    for (CParagraph* p : concerned(this))
        p->SetIndentLevel(p->IndentLevel() + 1);
    FormatWords(m_nWidth);
    markChanged(this);
    if (doc)
        doc->SaveUndoState();
}

// A paragraph at level 0 stays there while the others move, so levels 0 and 2 become 0 and 1.
void CSubDocument::IndentLeft()
{
    CSymCoreDoc* doc = Document();
    if (doc)
        doc->SaveUndoState();
    for (CParagraph* p : concerned(this))
        if (p->IndentLevel() > 0)
            p->SetIndentLevel(p->IndentLevel() - 1);
    FormatWords(m_nWidth);
    markChanged(this);
    if (doc)
        doc->SaveUndoState();
}

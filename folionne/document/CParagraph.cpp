/*
 * Keeps a paragraph's words, edits them and arranges them in lines. The paragraph owns the words
 * in m_words, and the split and join methods move text runs between words while keeping a text
 * position on its character. Layout merges, cuts, wraps and aligns the words, with placeLine,
 * TabAdvance and splitOverWideWord as its helpers. It works from the boxes that Measure leaves on
 * the words, so a changed word is measured before its box is used. The sub-document supplies the
 * cursor and current format; where it is null, defaults stand in and no cursor is moved.
 */
#include "CParagraph.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextPos.h"

namespace {

// A word carries its own closing blank or tab, so this tells whether the word is finished: "casa "
// is, while "ca" may still be joined with what follows.
bool endsWithSeparator(const QString& s)
{
    return s.endsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char('\t'));
}

bool beginsWithSeparator(const QString& s)
{
    return s.startsWith(QLatin1Char(' ')) || s.startsWith(QLatin1Char('\t'));
}

// Two neighbouring runs may be fused into one when these three agree, since the fused run can hold
// just one font, colour and shadow flag.
bool sameFormat(const CText* a, const CText* b)
{
    return a->m_logFont == b->m_logFont && a->m_crColour == b->m_crColour && a->m_bShadow == b->m_bShadow;
}

// Multiplying first keeps the precision, and the division drops the fraction: 5 percent of 907 is
// 45.
int percent(int value, int p)
{
    return value * p / 100;
}

} // namespace

CParagraph::CParagraph() = default;

CParagraph::~CParagraph()
{
    qDeleteAll(m_words);
}

CArchiveObject* CParagraph::Clone() const
{
    CParagraph* p = new CParagraph;
    p->CopyFrom(*this, -1);
    return p;
}

// The new word is tied to this paragraph but not put into m_words; the caller must insert it or
// delete it. The font matters only when a run is asked for.
CPicsWord* CParagraph::NewWord(bool withRun, const CLogFont& font)
{
    CPicsWord* w = new CPicsWord;
    w->SetParagraph(this);
    w->SetCurrentChoice(m_nPictureMode ? 0 : -1);
    if (withRun) {
        const int colour = m_pSubDoc ? m_pSubDoc->CurrentTextColour() : 0;
        const int shadow = m_pSubDoc ? m_pSubDoc->CurrentShadow() : 0;
        w->AppendRun(w->AddTextRun(font, colour, shadow));
    }
    return w;
}

CPicsWord* CParagraph::GetWord(int index) const
{
    if (m_words.isEmpty())
        return nullptr;
    // An index out of range gives the nearest word, so -3 gives the first one. Null comes back
    // only when there are no words.
    return m_words.at(qBound(0, index, int(m_words.size()) - 1));
}

void CParagraph::AppendWord(CPicsWord* word)
{
    word->SetParagraph(this);
    m_words.append(word);
}

void CParagraph::InsertWord(int index, CPicsWord* word)
{
    word->SetParagraph(this);
    m_words.insert(index, word);
}

CPicsWord* CParagraph::TakeWord(int index)
{
    // Ownership passes to the caller, and the index must be valid because takeAt does not check it
    // for the caller.
    return m_words.takeAt(index);
}

void CParagraph::RemoveWord(CPicsWord* word)
{
    // The word is detached but not deleted, so the caller still has to free it or place it
    // elsewhere.
    m_words.removeOne(word);
}

bool CParagraph::IsEmpty() const
{
    // An empty paragraph is one that holds a single word without text; a paragraph with no words
    // at all does not count as empty here.
    return m_words.size() == 1 && m_words.first()->GetText().isEmpty();
}

bool CParagraph::IsBulletMarker(const CPicsWord* word) const
{
    return word && (word->IsBulletWord() || word->GetText() == QLatin1String("W*W*W*"));
}

int CParagraph::TabAdvance(int x) const
{
    // An entry of -1 ends the list of stops, which must rise for the first match to be the
    // nearest. With stops 1000 and 2500, x 1200 gives 1300, and x 2600 gives -1, which Layout
    // answers with a new line.
    if (m_nTabStops[0] == -1)
        return x;
    // With all ten stops set the next stop is found the same way as with
    // fewer: the distance to the first stop past x.
    for (int i = 0; i < 10 && m_nTabStops[i] != -1; ++i)
        if (m_nTabStops[i] > x)
            return m_nTabStops[i] - x;
    return -1;
}

void CParagraph::CopyTabStops(const CParagraph& source)
{
    for (int i = 0; i < 10; ++i)
        m_nTabStops[i] = source.m_nTabStops[i];
}

void CParagraph::CopyFrom(const CParagraph& s, int pageIndex)
{
    m_nWidth = s.m_nWidth;
    m_nLeft = s.m_nLeft;
    m_nTop = s.m_nTop;
    m_nBottom = s.m_nBottom;
    m_nPictureMode = s.m_nPictureMode;
    m_pSubDoc = s.m_pSubDoc;
    m_nWidthBeforeFit = s.m_nWidthBeforeFit;
    m_nGapAboveLastLine = s.m_nGapAboveLastLine;
    m_nScratch[0] = s.m_nScratch[0];
    m_nScratch[1] = s.m_nScratch[1];
    m_bBullets = s.m_bBullets;
    m_nAlign = s.m_nAlign;
    CopyTabStops(s);
    // Every field goes with the copy, the indent level and the style index
    // too: undo snapshots and linked copies are made this way.
    m_nIndent = s.m_nIndent;
    m_nMainFont = s.m_nMainFont;
    m_nTabStep = s.m_nTabStep;
    m_nBulletWidth = s.m_nBulletWidth;
    for (int i = 0; i < 28; ++i)
        m_nReserved[i] = s.m_nReserved[i];
    for (int i = 0; i < 20; ++i)
        m_strParaText[i] = s.m_strParaText[i];
    for (int i = 0; i < 4; ++i)
        m_rcPara[i] = s.m_rcPara[i];
    // Deep copies of the words are added after the words already held, so the target should be
    // empty, as it is in Clone. The sub-document pointer above is shared with the source.
    for (const CPicsWord* w : s.m_words) {
        CPicsWord* c = new CPicsWord;
        c->CopyFrom(*w, pageIndex);
        c->SetParagraph(this);
        m_words.append(c);
    }
}

void CParagraph::AppendWords(const CParagraph& source, bool beforeLast)
{
    InsertWordsAt(source, beforeLast && !m_words.isEmpty() ? int(m_words.size()) - 1 : int(m_words.size()));
}

void CParagraph::PrependWords(const CParagraph& source)
{
    InsertWordsAt(source, 0);
}

void CParagraph::InsertWordsAt(const CParagraph& source, int index)
{
    // The source must be another paragraph, because inserting into the list being walked would
    // invalidate the loop. Advancing the index after each insertion keeps the copies in the
    // source's order.
    int at = qBound(0, index, int(m_words.size()));
    for (const CPicsWord* w : source.m_words) {
        CPicsWord* c = new CPicsWord;
        c->CopyFrom(*w, -1);
        c->SetParagraph(this);
        // A copy that comes from plain text has no picture size, so in picture mode it takes the
        // size in use now.
        if (c->GraphicSize() == 0 && m_nPictureMode && m_pSubDoc)
            c->SetGraphicSizeValue(m_pSubDoc->CurrentGraphicSize());
        m_words.insert(at++, c);
    }
}

void CParagraph::DeleteWords()
{
    qDeleteAll(m_words);
    m_words.clear();
}

// Moves the next word's runs into the word at index and deletes the emptied word. On success
// charOffset gives the old length of the last run if the two runs at the seam were fused,
// otherwise -1. Joining "ca" and "sa " gives "casa " with an offset of 2. Layout uses that number
// to correct the cursor.
bool CParagraph::JoinWithNextWord(int index, int* charOffset)
{
    if (charOffset)
        *charOffset = -1;
    if (index < 0 || index + 1 >= m_words.size())
        return false;
    CPicsWord* a = m_words.at(index);
    CPicsWord* b = m_words.at(index + 1);
    if (a->KeepsPictures() || b->KeepsPictures())
        return false;
    CText* lastA = a->Runs().isEmpty() ? nullptr : a->Runs().last();
    CText* firstB = b->Runs().isEmpty() ? nullptr : b->Runs().first();
    if (lastA && endsWithSeparator(lastA->m_strText))
        return false;
    // An empty word after text stays a word of its own. The reverse case, text after an empty
    // word, can go on to the join.
    if (firstB && firstB->m_strText.isEmpty() && lastA && !lastA->m_strText.isEmpty())
        return false;
    // A run that is exactly one blank or tab may join, so "casa" followed by " " becomes "casa ",
    // while a run such as " x" keeps the words apart.
    if (firstB && firstB->m_strText != QLatin1String(" ") && firstB->m_strText != QLatin1String("\t")
        && beginsWithSeparator(firstB->m_strText))
        return false;
    const bool lastWasEmpty = lastA && lastA->m_strText.isEmpty();
    // The runs leave b before b is deleted, which keeps firstB usable below.
    for (CText* t : b->TakeRuns())
        a->AppendRun(t);
    m_words.removeAt(index + 1);
    delete b;
    if (lastA && firstB) {
        // Text that joins an empty run takes over that run's font. Colour and shadow are not
        // adjusted, so they still decide whether the runs can be fused.
        if (lastWasEmpty)
            firstB->m_logFont = lastA->m_logFont;
        if (sameFormat(lastA, firstB)) {
            const int oldLength = int(lastA->m_strText.size());
            lastA->m_strText += firstB->m_strText;
            lastA->m_rect.right = qMax(lastA->m_rect.right, lastA->m_rect.left + lastA->m_rect.Width() + firstB->m_rect.Width());
            a->RemoveRun(firstB);
            delete firstB;
            if (charOffset)
                *charOffset = oldLength;
        }
    }
    return true;
}

// Cuts the word at pos and leaves pos at the start of the new second word. A cut at either end is
// refused, since one half would have no text. Unlike SplitWordAtRun, this drops the pictures and
// gives the tail the word's own picture size and choice.
bool CParagraph::SplitWordAt(CTextPos& pos)
{
    CPicsWord* w = GetWord(pos.m_nWord);
    if (!w || w->Runs().isEmpty())
        return false;
    const bool atStart = pos.m_nRun == 0 && pos.m_nChar == 0;
    if (atStart || w->IsAtEnd(pos.m_nRun, pos.m_nChar) || pos.m_nRun >= w->Runs().size())
        return false;
    CPicsWord* tail = new CPicsWord;
    tail->SetParagraph(this);
    tail->SetGraphicSizeValue(w->GraphicSize());
    tail->SetCurrentChoice(w->CurrentChoice());
    CText* cut = w->Runs().at(pos.m_nRun);
    const QString rest = cut->m_strText.mid(pos.m_nChar);
    // When the cut lies at the end of a run there is no rest to clone, and the tail starts with
    // the next whole run.
    if (!rest.isEmpty()) {
        CText* c = static_cast<CText*>(cut->Clone());
        c->m_strText = rest;
        tail->AppendRun(c);
    }
    cut->m_strText.truncate(pos.m_nChar);
    // The index stays the same because each run taken out brings the next one down to it.
    while (w->Runs().size() > pos.m_nRun + 1) {
        CText* t = w->TakeRun(pos.m_nRun + 1);
        tail->AppendRun(t);
    }
    // An empty remainder is removed only if another run is left, so that the word keeps at least
    // one run to carry its format.
    if (cut->m_strText.isEmpty() && w->Runs().size() > 1) {
        w->RemoveRun(cut);
        delete cut;
    }
    // Both halves are new words: neither keeps the pictures.
    w->DeleteGraphics();
    m_words.insert(pos.m_nWord + 1, tail);
    pos.m_nWord += 1;
    pos.m_nRun = 0;
    pos.m_nChar = 0;
    return true;
}

// Also cuts the word at pos, but leaves the first half's pictures alone and gives the tail the
// sub-document's current picture size. The tail always gets a clone of the cut run, even when its
// text is empty.
bool CParagraph::SplitWordAtRun(CTextPos& pos)
{
    CPicsWord* w = GetWord(pos.m_nWord);
    if (!w || w->Runs().isEmpty() || pos.m_nRun >= w->Runs().size())
        return false;
    if ((pos.m_nRun == 0 && pos.m_nChar == 0) || w->IsAtEnd(pos.m_nRun, pos.m_nChar))
        return false;
    const CLogFont font = m_pSubDoc ? m_pSubDoc->CurrentFont() : CLogFont();
    CPicsWord* tail = NewWord(false, font);
    tail->SetGraphicSizeValue(m_pSubDoc ? m_pSubDoc->CurrentGraphicSize() : w->GraphicSize());
    CText* cut = w->Runs().at(pos.m_nRun);
    const QString rest = cut->m_strText.mid(pos.m_nChar);
    cut->m_strText.truncate(pos.m_nChar);
    CText* moved = static_cast<CText*>(cut->Clone());
    moved->m_strText = rest;
    tail->AppendRun(moved);
    while (w->Runs().size() > pos.m_nRun + 1) {
        CText* t = w->TakeRun(pos.m_nRun + 1);
        tail->AppendRun(t);
    }
    m_words.insert(pos.m_nWord + 1, tail);
    pos.m_nWord += 1;
    pos.m_nRun = 0;
    pos.m_nChar = 0;
    return true;
}

bool CParagraph::WordsTouch(const CTextPos& pos, bool backwards) const
{
    const int i = pos.m_nWord;
    const int j = backwards ? i - 1 : i + 1;
    if (i < 0 || i >= m_words.size() || j < 0 || j >= m_words.size())
        return false;
    const CPicsWord* left = m_words.at(qMin(i, j));
    const CPicsWord* right = m_words.at(qMax(i, j));
    if (left->KeepsPictures() || right->KeepsPictures() || left->Runs().isEmpty() || right->Runs().isEmpty())
        return false;
    // An empty first run on the right gives false: there is no character there for the left word
    // to touch.
    const QString& first = right->Runs().first()->m_strText;
    return !endsWithSeparator(left->GetText()) && !first.isEmpty() && !beginsWithSeparator(first);
}

// Merges the word at pos with the one before or after it and keeps pos at the seam. With separator
// set, one blank or tab at the end of the left-hand text is removed. A bullet marker is not
// merged, and nothing happens when the neighbour is missing.
void CParagraph::JoinAtPosition(CTextPos& pos, bool backwards, bool separator)
{
    const int i = pos.m_nWord;
    if (i < 0 || i >= m_words.size() || IsBulletMarker(m_words.at(i)))
        return;
    if (backwards ? (i == 0 || IsBulletMarker(m_words.at(i - 1))) : i + 1 >= m_words.size())
        return;
    CPicsWord* word = m_words.takeAt(i);
    // The runs are cloned because the word is deleted below; empty runs are left behind, and
    // hadEmpty remembers that there were some.
    QList<CText*> runs;
    for (CText* t : std::as_const(word->Runs()))
        if (!t->m_strText.isEmpty())
            runs.append(static_cast<CText*>(t->Clone()));
    const bool hadEmpty = runs.size() != word->Runs().size();
    // The sub-document must let go of the word before it is deleted, or its typing word would
    // point at freed memory.
    if (m_pSubDoc && m_pSubDoc->TypingWord() == word)
        m_pSubDoc->SetTypingWord(nullptr);
    delete word;
    CPicsWord* into = nullptr;
    if (backwards) {
        into = m_words.at(i - 1);
        pos.m_nWord = i - 1;
        // The position goes to the end of the previous word's last run, which is where the moved
        // text will begin.
        pos.m_nRun = qMax(0, int(into->Runs().size()) - 1);
        CText* last = into->Runs().value(pos.m_nRun);
        pos.m_nChar = last ? int(last->m_strText.size()) : 0;
        if (last && separator && endsWithSeparator(last->m_strText)) {
            last->m_strText.chop(1);
            pos.m_nChar -= 1;
        }
        for (CText* t : std::as_const(runs))
            into->AppendRun(t);
    } else {
        // The word has already been taken out, so index i now names the word that followed it.
        into = m_words.at(i);
        if (separator && !runs.isEmpty() && endsWithSeparator(runs.last()->m_strText))
            runs.last()->m_strText.chop(1);
        // Inserting at the front from the last run to the first keeps their order.
        for (int k = int(runs.size()) - 1; k >= 0; --k)
            into->InsertRun(0, runs.at(k));
        pos.m_nWord = i;
        pos.m_nRun = hadEmpty ? 0 : 1;
        pos.m_nChar = 0;
        // Without empty runs the seam lies just after the moved ones: two moved runs put the
        // position at run 2, character 0.
        if (runs.isEmpty())
            pos.m_nRun = 0;
        else if (!hadEmpty)
            pos.m_nRun = int(runs.size());
    }
    // The runs that now meet are one run when they look the same; the
    // position stays on its character.
    for (int r = 0; r + 1 < into->Runs().size();) {
        CText* a = into->Runs().at(r);
        CText* b = into->Runs().at(r + 1);
        if (a->m_strText.isEmpty())
            a->m_logFont = b->m_logFont;
        if (a->m_strText.isEmpty() || sameFormat(a, b)) {
            const int oldLength = int(a->m_strText.size());
            a->m_strText += b->m_strText;
            a->m_rect.right = a->m_rect.left + a->m_rect.Width() + b->m_rect.Width();
            into->TakeRun(r + 1);
            delete b;
            // A position beyond the fused run moves down by one run. If it was in the fused run
            // itself, the text in front is added: run 1, character 1 after "ca" becomes run 0,
            // character 3. The index r is not advanced, so the longer run is compared with its
            // next neighbour too.
            if (r + 1 <= pos.m_nRun) {
                pos.m_nRun -= 1;
                if (pos.m_nRun == r)
                    pos.m_nChar += oldLength;
            }
            continue;
        }
        ++r;
    }
    into->ClearGraphics();
    into->Measure();
}

// Cuts a word at the character that reaches the width and gives the rest a word of its own right
// after it. False means that the cut fell at an end of the word, and Layout then widens the frame.
bool CParagraph::splitOverWideWord(int index, int width)
{
    CPicsWord* w = m_words.at(index);
    CTextPos at;
    at.m_nWord = index;
    w->HitTestX(width, &at.m_nRun, &at.m_nChar);
    // The cut is remembered here because SplitWordAtRun resets the position to the start of the
    // tail.
    const int run = at.m_nRun, cut = at.m_nChar;
    // SplitWordAtRun reads the tail's picture size from the sub-document, so the word's own size
    // is set there first.
    if (m_pSubDoc)
        m_pSubDoc->SetCurrentGraphicSize(w->GraphicSize());
    if (!SplitWordAtRun(at))
        return false;
    CPicsWord* tail = m_words.at(index + 1);
    w->Measure();
    tail->Measure();
    // The word's marks were for its whole text: both pieces are checked
    // again as the one word they are (a word still being typed stays
    // unmarked).
    if (w->IsSpellChecked()) {
        w->ClearSpelling();
        w->CheckSpelling();
        tail->CheckSpelling();
    }
    // The cursor stays on its character.
    CTextPos* cursor = m_pSubDoc ? &m_pSubDoc->Cursor() : nullptr;
    const int self = m_pSubDoc ? int(m_pSubDoc->Paragraphs().indexOf(this)) : -1;
    if (cursor && cursor->m_nPara == self) {
        if (cursor->m_nWord > index) {
            cursor->m_nWord += 1;
        } else if (cursor->m_nWord == index) {
            // After a cut at character 5 of the cursor's run, a cursor at character 7 goes to
            // character 2 of the tail.
            if (cursor->m_nRun == run && cursor->m_nChar >= cut) {
                cursor->m_nWord += 1;
                cursor->m_nRun = 0;
                cursor->m_nChar -= cut;
            } else if (cursor->m_nRun > run) {
                // The rest of the cut run is the tail's run 0, so with the cut in run 1 a cursor
                // in run 2 goes to run 1 of the tail.
                cursor->m_nWord += 1;
                cursor->m_nRun -= run;
            }
        }
    }
    return true;
}

void CParagraph::ToggleBullets()
{
    m_bBullets = m_bBullets ? 0 : 1;
    if (m_bBullets) {
        CLogFont font = m_pSubDoc ? m_pSubDoc->CurrentFont() : CLogFont();
        font.lfFaceName = QStringLiteral("Wingdings");
        CPicsWord* marker = NewWord(false, font);
        CText* t = marker->AddTextRun(font, m_pSubDoc ? m_pSubDoc->CurrentTextColour() : 0, 0);
        // Wingdings draws the letter l as a round bullet. The blank after it closes the marker
        // like any other word.
        t->m_strText = QStringLiteral("l ");
        marker->AppendRun(t);
        marker->MarkAsBullet();
        marker->SetGraphicSizeValue(m_pSubDoc ? m_pSubDoc->CurrentGraphicSize() : 0);
        marker->Measure();
        m_words.prepend(marker);
    } else if (m_words.size() > 1) {
        delete m_words.takeFirst();
    }
    Layout(m_nWidth);
    if (m_pSubDoc) {
        const int index = int(m_pSubDoc->Paragraphs().indexOf(this));
        m_pSubDoc->Cursor().m_nPara = index;
        m_pSubDoc->MoveToParagraphEnd(m_pSubDoc->Cursor());
    }
}

int CParagraph::PictureModeSize() const
{
    const CFrame* frame = m_pSubDoc ? m_pSubDoc->OwnerFrame() : nullptr;
    // A paragraph without a frame falls through to the second setting, with 907 as its default.
    if (frame && frame->DefaultSizeChoice())
        return CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame"), 1360);
    return CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame(T)"), 907);
}

void CParagraph::SetTextMode(int mode)
{
    // Only the change between zero and nonzero counts, so going from one nonzero mode to another
    // does nothing, not even a new layout.
    if ((mode != 0) == (m_nPictureMode != 0))
        return;
    m_nPictureMode = mode;
    const int frameSize = PictureModeSize();
    for (CPicsWord* w : m_words) {
        if (!mode) {
            // On the way back to text, words that show pictures keep their size and choice; only
            // words without pictures lose theirs.
            if (w->Graphics().isEmpty()) {
                w->SetGraphicSizeValue(0);
                w->SetCurrentChoice(-1);
            }
        } else {
            w->SetCurrentChoice(w->GetText().isEmpty() ? 0 : -1);
            if (w->GraphicSize() == 0)
                w->SetGraphicSizeValue(frameSize);
        }
        w->Measure();
    }
    Layout(m_nWidth);
}

// Adds each run's format to the shared table if it is not there yet and notes its index in the
// run. Because the list belongs to the caller, several paragraphs can share one table. The main
// font is the entry with the most runs here, whatever their length.
void CParagraph::CollectStyles(QList<CFontEntry>& styles)
{
    int counts[100] = {};
    bool any = false;
    for (CPicsWord* w : m_words) {
        for (CText* t : w->Runs()) {
            int index = -1;
            for (int i = 0; i < styles.size(); ++i) {
                const CFontEntry& e = styles.at(i);
                if (e.m_logFont == t->m_logFont && e.m_crColour == t->m_crColour && e.m_bShadow == t->m_bShadow) {
                    index = i;
                    break;
                }
            }
            if (index < 0) {
                CFontEntry e;
                e.m_logFont = t->m_logFont;
                e.m_crColour = t->m_crColour;
                e.m_bShadow = t->m_bShadow;
                styles.append(e);
                index = int(styles.size()) - 1;
            }
            t->m_nFontIndex = index;
            // The counters cover the first 100 entries. Runs with a higher index keep it but have
            // no part in the choice of the main font.
            if (index < 100) {
                ++counts[index];
                any = true;
            }
        }
    }
    int best = 0;
    if (any) {
        // The strict comparison gives a tie to the lower index, and with no counted runs the main
        // font is entry 0.
        for (int i = 1; i < 100; ++i)
            if (counts[i] > counts[best])
                best = i;
    }
    m_nMainFont = best;
}

// Moves the words from first to last out of the single row into a line at y and returns the line's
// height. The height is the tallest text plus the largest picture size plus 5 percent of that
// size: 300 and 900 give 1245.
int CParagraph::placeLine(int first, int last, int y, int shift)
{
    if (first > last)
        return 0;
    int c = 0, d = 0, f = 0, maxBottom = 0;
    for (int k = first; k <= last; ++k) {
        CPicsWord* w = m_words.at(k);
        c = qMax(c, w->GraphicSize());
        maxBottom = qMax(maxBottom, w->Box().bottom);
        for (const CText* t : w->Runs()) {
            // The ascent belongs to the run with the tallest box, so that the whole line shares
            // one baseline.
            if (t->m_rect.Height() > d) {
                d = t->m_rect.Height();
                f = t->GetAscent();
            }
        }
    }
    const CSymCoreDoc* doc = m_pSubDoc ? m_pSubDoc->Document() : nullptr;
    const bool textOnTop = doc && doc->m_bTextOnTop;
    for (int k = first; k <= last; ++k) {
        CPicsWord* w = m_words.at(k);
        w->OffsetBox(-shift, y);
        w->SetFirstOnLine(k == first ? 1 : 0);
        CRect box = w->Box();
        // maxBottom was measured before the words were moved down, so y is added to compare it
        // with the moved box.
        box.bottom = qMax(box.bottom, y + maxBottom);
        w->SetBox(box);
        // Smaller pictures are centred against the largest: sizes 700 and 900 leave 100 above the
        // smaller one. The 5 percent gap lies between pictures and text in both arrangements.
        if (textOnTop) {
            w->AlignGraphics((c - w->GraphicSize()) / 2 + percent(c, 5) + d);
            w->AlignTextBaseline(f);
        } else {
            w->AlignGraphics((c - w->GraphicSize()) / 2);
            w->AlignTextBaseline(f + percent(c, 5) + c);
        }
    }
    return d + c + percent(c, 5);
}

// Arranges the words for a width in six passes whose order matters. Merging and cutting settle the
// list of words, the row pass sets them side by side, the line passes fold that row, and alignment
// needs the finished lines. Words must have been measured before the call. The cursor is corrected
// wherever a word's index changes.
void CParagraph::Layout(int width)
{
    m_nWidth = width;
    if (m_words.isEmpty())
        return;
    CTextPos* cursor = m_pSubDoc ? &m_pSubDoc->Cursor() : nullptr;
    const int self = m_pSubDoc ? int(m_pSubDoc->Paragraphs().indexOf(this)) : -1;
    const int wordGap = CAppContext::app().wordGapPercent;
    const int lineGap = CAppContext::app().lineGapPercent;

    // 1. Merge pass: words typed without a blank between them become one.
    for (int i = 0; i + 1 < m_words.size();) {
        CPicsWord* w = m_words.at(i);
        // The run count and last length are read before the join, which changes both.
        const int oldRuns = int(w->Runs().size());
        int charOffset = -1;
        const int oldLastLength = w->Runs().isEmpty() ? 0 : int(w->Runs().last()->m_strText.size());
        if (!endsWithSeparator(w->GetText()) && !IsBulletMarker(w) && JoinWithNextWord(i, &charOffset)) {
            if (cursor && cursor->m_nPara == self) {
                if (cursor->m_nWord > i + 1) {
                    cursor->m_nWord -= 1;
                } else if (cursor->m_nWord == i + 1) {
                    // A cursor in run 0, character 1 of the joined word, after one run of length
                    // 2, ends in run 0, character 3 if the runs were fused. Otherwise it ends in
                    // run 1 with its character unchanged.
                    const bool inFirstRun = cursor->m_nRun == 0;
                    cursor->m_nWord = i;
                    cursor->m_nRun += oldRuns;
                    if (charOffset >= 0) {
                        cursor->m_nRun -= 1;
                        if (inFirstRun)
                            cursor->m_nChar += oldLastLength;
                    }
                }
            }
            w->Measure();
            // The index stays, so the longer word can take in the next one as well.
            continue;
        }
        ++i;
    }

    // 2. Split pass, for frame text only: a word wider than the paragraph
    // widens a growing frame, or shrinks the text of a fixed one.
    CFrame* frame = m_pSubDoc ? m_pSubDoc->OwnerFrame() : nullptr;
    if (frame) {
        for (int i = 0; i < m_words.size(); ++i) {
            CPicsWord* w = m_words.at(i);
            const int ww = w->MoveToX(0);
            if (ww <= width || width <= 0)
                continue;
            // A fixed frame cannot grow, so the whole content is scaled by the room available and
            // the width needed, and the boxes are then measured again.
            if (frame->IsFixedSize()) {
                m_pSubDoc->ScaleContent(width, ww);
                for (CPicsWord* x : m_words)
                    x->Measure();
                break;
            }
            // A word of text alone is cut where its text passes the width;
            // the piece after it is visited in turn. A single character (or
            // a word showing pictures) widens the frame instead.
            if (!m_nPictureMode && w->Graphics().isEmpty() && splitOverWideWord(i, width))
                continue;
            // The frame needs the word's width plus the origin's margin on both sides. The local
            // width grows with it, so later words and the line pass use the new value.
            frame->SetWidth(ww + 2 * m_pSubDoc->Origin().x);
            m_pSubDoc->SetWidth(ww);
            m_nWidth = width = ww;
        }
    }

    // 3. Row pass.
    int x = 0;
    // All words first stand in one endless row starting at 0. The extra gap after a word is added
    // in picture mode or when the word shows pictures; plain text is spaced by its own blanks.
    for (CPicsWord* w : m_words) {
        const int h = w->Box().Height();
        x += w->MoveToX(x);
        if (m_nPictureMode || !w->Graphics().isEmpty())
            x += percent(h, wordGap);
    }

    // 4. Line pass.
    const int indent = m_nIndent * 1000;
    int lineStartX = indent;
    // A word's place in its line is its place in the row minus shift. With an indent of 1, shift
    // is -1000 and the first word moves from 0 to 1000.
    int shift = -indent;
    int y = 0;
    int lineStart = 0;
    int lineCount = 0;
    // forced holds the index of a word that must start a new line, or -1. reapply asks for the tab
    // of such a word to be worked out again once it has moved there.
    int forced = -1;
    bool reapply = false;
    const bool firstParagraph = self == 0 || !m_pSubDoc;
    const auto moveLater = [&](int from, int d) {
        for (int j = from; j < m_words.size(); ++j)
            m_words.at(j)->OffsetBox(d, 0);
    };
    const int last = int(m_words.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        CPicsWord* w = m_words.at(k);
        const QString text = w->GetText();
        if (k == 0) {
            // With bullets, lines after the first start behind the marker, so the text hangs clear
            // of it.
            if (m_bBullets)
                lineStartX += w->Box().right + percent(w->Box().Height(), wordGap);
            m_nBulletWidth = percent(w->Box().Height(), wordGap) + w->Box().Width();
        }
        const bool tabWord = text.endsWith(QLatin1Char('\t'));
        if (tabWord) {
            // Tab stops are counted from the line's start, so both the shift and the start are
            // taken off the word's right edge.
            const int d = TabAdvance(w->Box().right - lineStartX - shift);
            // No stop is left on this line. The next word is then forced down, unless this word is
            // itself about to start a line, where the stops may serve again.
            if (d == -1) {
                if (k == forced)
                    reapply = true;
                else
                    forced = k + 1;
            } else {
                moveLater(k + 1, d);
            }
        }
        // An empty word in the middle does not start a line merely for being too far right.
        // Requiring k beyond lineStart gives a line at least one word, even one wider than the
        // paragraph.
        const bool mayEnd = !text.isEmpty() || k == last || k == forced;
        if (mayEnd && k > lineStart && (w->Box().right - shift > width || k == forced)) {
            const int h = placeLine(lineStart, k - 1, y, shift);
            // The gap goes above the line and is left out for the first line of the first
            // paragraph.
            if (lineCount > 0 || !firstParagraph) {
                const int gap = percent(h, lineGap);
                for (int j = lineStart; j < k; ++j)
                    m_words.at(j)->OffsetBox(0, gap);
                y += gap;
            }
            y += h;
            // The new shift puts this word at the line's start: a row position of 8000 and a start
            // of 1000 give 7000.
            shift = w->Box().left - lineStartX;
            lineStart = k;
            ++lineCount;
            // The tab distance found above was for the old line, so it is worked out again from
            // the word's new place and applied to the words after it.
            if ((tabWord && forced == k + 1) || reapply) {
                const int d = TabAdvance(w->Box().right - lineStartX - shift);
                if (d != -1)
                    moveLater(k + 1, d);
                forced = -1;
                reapply = false;
            }
        }
        w->SetLineNumber(lineCount);
    }

    // 5. Last line.
    CPicsWord* lastWord = m_words.at(last);
    if (lastWord->IsPictureOnly()) {
        m_nGapAboveLastLine = 0;
        m_nBottom = m_nTop + lastWord->Box().Height();
    } else {
        // The loop places a line only when a later word starts the next one, so the final line is
        // still waiting here.
        const int h = placeLine(lineStart, last, y, shift);
        int gap = 0;
        if (lineCount > 0 || !firstParagraph) {
            gap = percent(h, lineGap);
            for (int j = lineStart; j <= last; ++j)
                m_words.at(j)->OffsetBox(0, gap);
        }
        m_nGapAboveLastLine = gap;
        m_nBottom = m_nTop + y + h + gap;
    }

    // 6. Alignment.
    if (m_nAlign != 0 && !lastWord->IsPictureOnly()) {
        int from = 0;
        while (from <= last) {
            const int line = m_words.at(from)->LineNumber();
            int to = from;
            while (to + 1 <= last && m_words.at(to + 1)->LineNumber() == line)
                ++to;
            const CPicsWord* end = m_words.at(to);
            int right = end->Box().right;
            // A closing empty word does not count the gap in front of it as part of the line's
            // width.
            if (end->GetText().isEmpty())
                right -= percent(end->Box().Height(), wordGap);
            const int free = width - right;
            const int d = m_nAlign == 1 ? free / 2 : free;
            for (int j = from; j <= to; ++j)
                m_words.at(j)->OffsetBox(d, 0);
            from = to + 1;
        }
    }
}

void CParagraph::Serialize(CArchive& ar)
{
    // The order of these calls is the record's layout in both directions, so a change would make
    // stored paragraphs read into the wrong fields.
    ar.Int(m_nWidth);
    ar.Int(m_nLeft);
    ar.Int(m_nTop);
    ar.Int(m_nBottom);
    ar.Int(m_nPictureMode);
    ar.Int(m_nWidthBeforeFit);
    ar.Int(m_nGapAboveLastLine);
    ar.Int(m_nMainFont);
    ar.Int(m_nAlign);
    ar.Int(m_bBullets);
    ar.Int(m_nIndent);
    ar.Int(m_nTabStep);
    ar.Int(m_nBulletWidth);
    ar.Int(m_nTabStops, 10);
    ar.Int(m_nReserved, 28);
    ar.Strings(m_strParaText, 20);
    ar.Rects(m_rcPara, 4);
    ar.List(m_words);
    // The words' link back to the paragraph is set here after loading, since words read from the
    // archive must point at this object.
    if (ar.IsLoading())
        for (CPicsWord* w : m_words)
            w->SetParagraph(this);
}

// Replaces a word by one word for each piece ending in a blank, and reports how many words the
// list gained. "uno dos tres" becomes "uno ", "dos " and "tres", so added is 2. The old word is
// deleted, and the caller's pointer must not be used afterwards. With fewer than two pieces
// nothing changes and added stays 0.
void CParagraph::SplitWordAtBlanks(CPicsWord* word, CTextPos& position, int* added)
{
    if (added)
        *added = 0;
    const int index = int(m_words.indexOf(word));
    if (index < 0 || word->Runs().isEmpty())
        return;
    const QString text = word->GetText();
    // The pieces, each with the blank after it.
    QStringList pieces;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A second blank in a row forms a piece of its own: "a  b" gives "a ", " " and "b".
        if (text.at(i) == QLatin1Char(' ')) {
            pieces << text.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    if (start < text.size())
        pieces << text.mid(start);
    if (pieces.size() < 2)
        return;
    // All pieces take the format of the first run, so other formats inside the word are lost. The
    // run belongs to the old word, which therefore has to live until the clones are made.
    const CText* format = word->Runs().first();
    QList<CPicsWord*> made;
    for (const QString& piece : pieces) {
        auto* w = new CPicsWord;
        w->SetParagraph(this);
        w->SetGraphicSizeValue(word->GraphicSize());
        w->SetCurrentChoice(-1);
        auto* run = static_cast<CText*>(format->Clone());
        run->m_pWord = w;
        run->m_strText = piece;
        w->AppendRun(run);
        w->Measure();
        made.append(w);
    }
    m_words.removeAt(index);
    delete word;
    for (int i = 0; i < made.size(); ++i)
        m_words.insert(index + i, made.at(i));
    // The word index is left alone, so a position on the old word now stands at the start of its
    // first piece.
    position.m_nRun = 0;
    position.m_nChar = 0;
    if (added)
        *added = int(made.size()) - 1;
}

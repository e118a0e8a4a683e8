/*
 * Keeps one flow of paragraphs and inner frames, either the document's own text or the text inside
 * a frame, and handles its ownership, caret movement, layout, scaling and archive form. A position
 * is four indexes (paragraph, word, run, character); the movement methods change the one they are
 * given and leave the content alone. Layout runs from FormatWords, which measures words and lays
 * out each paragraph, to the stacking of the paragraphs and the resulting height. Fitting text to
 * a frame builds on this: it lays out, compares the last paragraph's bottom with the limit, scales
 * and lays out again. Fitting may replace the paragraph and frame objects by copies, so pointers
 * to them must not be held across it.
 */
#include "CSubDocument.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGuide.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSymCoreDoc.h"
#include "CText.h"

#include <cmath>
#include <memory>

namespace {

// Read from the profile at each call, so a changed setting applies to the next paragraph or
// sub-document made, while existing paragraphs keep the mode they were given.
bool symbolMode()
{
    return CAppEnvironment::GetProfileInt(QStringLiteral("Graphic/Text"), QStringLiteral("Symbol or Text"), 0) != 0;
}

} // namespace

CSubDocument::CSubDocument()
{
    const bool symbols = symbolMode();
    // Symbol mode and text mode keep separate profile entries: the same key is read plain in the
    // first and with "(T)" added in the second.
    const QString suffix = symbols ? QString() : QStringLiteral("(T)");
    const QString font = QStringLiteral("Font");
    const QString graphic = QStringLiteral("Graphic");
    // The profile holds points and the layout works in 1440 units to the inch, 20 to the point, so
    // the fallback size 20 becomes 400.
    m_defaultFont.lfHeight = CAppEnvironment::GetProfileInt(font, QStringLiteral("Font Size Frame") + suffix, 20) * 20;
    m_defaultFont.lfFaceName =
        CAppEnvironment::GetProfileString(font, QStringLiteral("Font Name Frame") + suffix, QStringLiteral("Comic Sans MS"));
    m_defaultFont.lfWeight = 400;
    m_defaultFont.lfCharSet = 1;
    m_defaultFont.lfOutPrecision = 7;
    m_defaultFont.lfClipPrecision = 32;
    m_currentFont = m_defaultFont;
    m_crDefaultText = m_crCurrentText =
        CAppEnvironment::GetProfileInt(font, QStringLiteral("Font Color Frame") + suffix, 0);
    m_crDefaultGraphic = m_crCurrentGraphic =
        CAppEnvironment::GetProfileInt(graphic, QStringLiteral("Graphic Color Frame") + suffix, 0);
    // The fallbacks are two of the steps StepGraphicSize uses: 24 mm gives 1360 units and 16 mm
    // gives 907.
    m_nDefaultGraphicSize = m_nCurrentGraphicSize =
        CAppEnvironment::GetProfileInt(graphic, QStringLiteral("Graphic Size Frame") + suffix, symbols ? 1360 : 907);
    m_repeatReturn.m_nPara = -1;
    // Each position carries a link to its sub-document, and these members get theirs here.
    // CopyFrom does not touch them, so a clone's positions keep pointing at the clone.
    CTextPos* positions[] = {&m_selEnd, &m_selStart, &m_spare, &m_cursor, &m_spellStart,
                             &m_spellEnd, &m_speechStart, &m_sentenceEnd, &m_repeatReturn};
    for (CTextPos* p : positions)
        p->m_pSubDoc = this;
}

CSubDocument::~CSubDocument()
{
    DeleteContent();
    qDeleteAll(m_snapshotGuides);
}

// The page index -1 is passed on to the copying of the frames and paragraphs. The caller owns the
// result.
CArchiveObject* CSubDocument::Clone() const
{
    CSubDocument* s = new CSubDocument;
    s->CopyFrom(*this, -1);
    return s;
}

// The sub-document owns the paragraph from here on and deletes it with the rest of its content.
void CSubDocument::AppendParagraph(CParagraph* paragraph)
{
    paragraph->SetOwner(this);
    m_paragraphs.append(paragraph);
}

void CSubDocument::InsertParagraph(int index, CParagraph* paragraph)
{
    paragraph->SetOwner(this);
    m_paragraphs.insert(index, paragraph);
}

// Ownership passes to the caller. The index must be valid, and the paragraph's owner link still
// points here until it is set anew.
CParagraph* CSubDocument::TakeParagraph(int index)
{
    return m_paragraphs.takeAt(index);
}

void CSubDocument::DeleteParagraphs()
{
    qDeleteAll(m_paragraphs);
    m_paragraphs.clear();
}

void CSubDocument::AppendFrame(CFrame* frame)
{
    frame->SetParent(this);
    m_frames.append(frame);
}

void CSubDocument::InsertFrame(int index, CFrame* frame)
{
    frame->SetParent(this);
    m_frames.insert(index, frame);
}

void CSubDocument::DeleteFrames()
{
    qDeleteAll(m_frames);
    m_frames.clear();
}

CFrame* CSubDocument::TakeFrame(int index)
{
    return m_frames.takeAt(index);
}

// Only some sub-documents hold the document pointer themselves; the others find it by climbing
// through their owner frames to the first one that does. The result is null when the chain ends
// without one.
CSymCoreDoc* CSubDocument::Document() const
{
    const CSubDocument* s = this;
    // The limit of 256 steps ends the climb even if the frame links should form a loop.
    int guard = 0;
    while (s && !s->m_pDoc && s->m_pOwnerFrame && guard++ < 256)
        s = s->m_pOwnerFrame->Parent();
    return s ? s->m_pDoc : nullptr;
}

// Gives the document's own flow its place between the margins and one paragraph with one word, so
// that a caret position exists from the start.
void CSubDocument::InitForDocument(CSymCoreDoc* doc)
{
    m_pDoc = doc;
    m_nWidth = doc->m_nPaperWidth - doc->m_nLeftMargin - doc->m_nRightMargin;
    m_ptOrigin.x = doc->m_nLeftMargin;
    m_ptOrigin.y = doc->m_nTopMargin;
    m_nHeight = doc->m_nDocHeight;
    CParagraph* p = NewParagraph(m_nWidth);
    CPicsWord* w = p->NewWord(true, m_defaultFont);
    // Size 0 marks the word as having no picture size yet; in picture mode FormatWords then gives
    // it the default size.
    w->SetGraphicSizeValue(0);
    w->SetCurrentChoice(p->PictureMode() ? 0 : -1);
    p->AppendWord(w);
    m_paragraphs.append(p);
    // Replaces the default for frames that the constructor read, since this flow is the document's
    // own text.
    m_nDefaultGraphicSize = CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size"), 1440);
}

CParagraph* CSubDocument::NewParagraph(int width)
{
    CParagraph* p = new CParagraph;
    p->SetWidth(width);
    p->SetOwner(this);
    p->SetPictureMode(symbolMode() ? 1 : 0);
    return p;
}

// An index out of range is brought to the nearest paragraph instead of failing, so null comes back
// only when there are no paragraphs. A caller that must tell a wrong index from a right one has to
// check it first.
CParagraph* CSubDocument::GetParagraph(int index) const
{
    if (m_paragraphs.isEmpty())
        return nullptr;
    return m_paragraphs.at(qBound(0, index, int(m_paragraphs.size()) - 1));
}

// Takes x and y in page coordinates and makes them relative to this sub-document. The new frame
// has its parent set but is not put in the frame list: the caller adds it or deletes it.
CFrame* CSubDocument::AddFrame(int alignment, int width, int height, int kind, int x, int y)
{
    if (CSymCoreDoc* doc = Document())
        doc->SetModifiedFlag(true);
    const CPoint origin = GetPageOrigin();
    y -= origin.y;
    if (y + height > m_nHeight) {
        // A fixed sub-document cuts the frame at its bottom, and one that would keep less than 500
        // takes the full height from the top instead. With height 3000, a frame of 1000 at y 2800
        // would keep 200, so it becomes 3000 high at 0. Without a fixed size the sub-document
        // grows to hold the frame.
        if (m_bFixedSize) {
            height = m_nHeight - y;
            if (height < 500) {
                height = m_nHeight;
                y = 0;
            }
        } else {
            m_nHeight = y + height;
        }
    }
    // Alignments 1, 2 and 3 put the frame left, right and centred and ignore the x passed in;
    // otherwise x is used.
    if (alignment == 1)
        x = 0;
    else if (alignment == 2)
        x = m_nWidth - width;
    else if (alignment == 3)
        x = (m_nWidth - width) / 2;
    else
        x -= origin.x;
    CFrame* f = new CFrame;
    f->SetContentKind(kind);
    f->SetWidth(width);
    f->SetHeight(height);
    f->SetReferenceWidth(width);
    f->SetReferenceHeight(height);
    f->SetLeft(x);
    f->SetTop(y);
    f->SetParent(this);
    f->SetDefaultSizeChoice(1);
    return f;
}

void CSubDocument::DeleteContent()
{
    qDeleteAll(m_paragraphs);
    m_paragraphs.clear();
    qDeleteAll(m_frames);
    m_frames.clear();
    // The typing word belongs to one of the paragraphs just deleted, so the pointer must not
    // outlive them.
    m_pTypingWord = nullptr;
}

// Adds copies of the source's frames and paragraphs to what is already here, so a sub-document
// with content must be emptied with DeleteContent first. The document and owner frame links are
// taken over as they are, which lets a clone find its document and frame during layout.
void CSubDocument::CopyFrom(const CSubDocument& s, int pageIndex)
{
    m_nCurrentGraphicSize = s.m_nCurrentGraphicSize;
    m_crCurrentGraphic = s.m_crCurrentGraphic;
    m_currentFont = s.m_currentFont;
    m_crCurrentText = s.m_crCurrentText;
    m_bCurrentShadow = s.m_bCurrentShadow;
    m_crDefaultGraphic = s.m_crDefaultGraphic;
    m_nDefaultGraphicSize = s.m_nDefaultGraphicSize;
    m_defaultFont = s.m_defaultFont;
    m_crDefaultText = s.m_crDefaultText;
    m_nFitPictures = s.m_nFitPictures;
    m_bFixedSize = s.m_bFixedSize;
    m_pDoc = s.m_pDoc;
    m_pOwnerFrame = s.m_pOwnerFrame;
    m_nHeight = s.m_nHeight;
    m_nWidth = s.m_nWidth;
    m_ptOrigin = s.m_ptOrigin;
    // What the archive keeps goes with the copy too.
    m_nVAlignOffset = s.m_nVAlignOffset;
    for (int i = 0; i < 12; ++i)
        m_nReserved[i] = s.m_nReserved[i];
    for (int i = 0; i < 8; ++i)
        m_strReserved[i] = s.m_strReserved[i];
    m_rcReserved[0] = s.m_rcReserved[0];
    m_rcReserved[1] = s.m_rcReserved[1];
    // The source's typing word is not a word of this copy.
    m_pTypingWord = nullptr;
    for (const CFrame* f : s.m_frames) {
        CFrame* c = new CFrame;
        c->CopyFrom(*f, pageIndex);
        c->SetParent(this);
        m_frames.append(c);
    }
    for (const CParagraph* p : s.m_paragraphs) {
        CParagraph* c = new CParagraph;
        c->CopyFrom(*p, pageIndex);
        c->SetOwner(this);
        m_paragraphs.append(c);
    }
}

// Sums the origins and frame positions from here up to the outermost sub-document. With an outer
// origin of (1000, 800), a frame at (500, 300) and an inner origin of (50, 40), the result is
// (1550, 1140).
CPoint CSubDocument::GetPageOrigin() const
{
    CPoint p;
    const CSubDocument* s = this;
    int guard = 0;
    while (s && guard++ < 256) {
        p.x += s->m_ptOrigin.x;
        p.y += s->m_ptOrigin.y;
        if (!s->m_pOwnerFrame)
            break;
        p.x += s->m_pOwnerFrame->Left();
        p.y += s->m_pOwnerFrame->Top();
        s = s->m_pOwnerFrame->Parent();
    }
    return p;
}

void CSubDocument::CollectStyles(QList<CFontEntry>& styles)
{
    for (CFrame* f : m_frames)
        f->CollectFonts(styles);
    for (CParagraph* p : m_paragraphs)
        p->CollectStyles(styles);
}

void CSubDocument::SelectAll()
{
    GetStartPos(m_selStart);
    GetEndPos(m_selEnd);
}

// Looks at paragraphs only, not at frames. A single word without text or pictures still counts as
// empty, which is the state InitForDocument leaves.
bool CSubDocument::IsEmpty() const
{
    if (m_paragraphs.size() > 1)
        return false;
    if (m_paragraphs.isEmpty())
        return true;
    const CParagraph* p = m_paragraphs.first();
    if (p->Words().size() > 1)
        return false;
    if (p->Words().isEmpty())
        return true;
    const CPicsWord* w = p->Words().first();
    return w->GetText().isEmpty() && w->Graphics().isEmpty();
}

// ---- positions

bool CSubDocument::IsAtStart(const CTextPos& p) const
{
    return p.m_nPara == 0 && p.m_nWord == 0 && p.m_nRun == 0 && p.m_nChar == 0;
}

bool CSubDocument::IsAtParagraphStart(const CTextPos& p) const
{
    return p.m_nWord == 0 && p.m_nRun == 0 && p.m_nChar == 0;
}

bool CSubDocument::IsAtParagraphEnd(const CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    // A paragraph without words, or a last word without runs, has no later place to go to, so any
    // position in it counts as the end.
    if (!para || para->Words().isEmpty())
        return true;
    if (p.m_nWord != para->Words().size() - 1)
        return false;
    const CPicsWord* w = para->Words().last();
    if (w->Runs().isEmpty())
        return true;
    if (p.m_nRun != w->Runs().size() - 1)
        return false;
    return p.m_nChar >= w->Runs().last()->m_strText.size();
}

bool CSubDocument::IsAtEnd(const CTextPos& p) const
{
    return p.m_nPara == m_paragraphs.size() - 1 && IsAtParagraphEnd(p);
}

void CSubDocument::GetStartPos(CTextPos& p) const
{
    p.Reset();
}

void CSubDocument::GetEndPos(CTextPos& p) const
{
    if (m_paragraphs.isEmpty()) {
        p.Reset();
        return;
    }
    p.m_nPara = int(m_paragraphs.size()) - 1;
    MoveToParagraphEnd(p);
}

// Works on the paragraph the position names. Where there are no words or runs, the indexes below
// that level stay as they were.
void CSubDocument::MoveToParagraphEnd(CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    if (!para || para->Words().isEmpty())
        return;
    p.m_nWord = int(para->Words().size()) - 1;
    const CPicsWord* w = para->Words().last();
    if (w->Runs().isEmpty())
        return;
    p.m_nRun = int(w->Runs().size()) - 1;
    p.m_nChar = int(w->Runs().last()->m_strText.size());
}

// Goes one position forward. The end of a word and the start of the next are two positions, so a
// step between them passes no character; CursorRight takes care of that for the caret.
bool CSubDocument::MoveNext(CTextPos& p) const
{
    if (IsAtEnd(p))
        return false;
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    const CText* run = w ? w->GetTextRun(p.m_nRun) : nullptr;
    if (run && p.m_nChar < run->m_strText.size()) {
        ++p.m_nChar;
        return true;
    }
    if (w && p.m_nRun + 1 < w->Runs().size()) {
        ++p.m_nRun;
        // The end of a run and the start of the next one in the same word are the same place, so
        // the step goes past the next run's first character at once.
        p.m_nChar = 1;
        return true;
    }
    if (para && p.m_nWord + 1 < para->Words().size()) {
        ++p.m_nWord;
        p.m_nRun = 0;
        p.m_nChar = 0;
        return true;
    }
    if (p.m_nPara + 1 < m_paragraphs.size()) {
        ++p.m_nPara;
        p.m_nWord = p.m_nRun = p.m_nChar = 0;
        return true;
    }
    return false;
}

bool CSubDocument::MovePrev(CTextPos& p) const
{
    if (IsAtStart(p))
        return false;
    if (IsAtParagraphStart(p)) {
        // The position is at a paragraph start but not at the very start, so there is an earlier
        // paragraph to go to.
        --p.m_nPara;
        MoveToParagraphEnd(p);
        return true;
    }
    if (p.m_nChar > 0) {
        --p.m_nChar;
        return true;
    }
    const CParagraph* para = GetParagraph(p.m_nPara);
    if (p.m_nRun > 0) {
        const CPicsWord* w = para->GetWord(p.m_nWord);
        --p.m_nRun;
        const CText* run = w->GetTextRun(p.m_nRun);
        // Mirrors MoveNext: character 0 here equals the end of the run before, so one step back
        // lands before that run's last character. From the start of a run that follows "abc" the
        // position becomes character 2.
        p.m_nChar = run ? qMax(0, int(run->m_strText.size()) - 1) : 0;
        return true;
    }
    // Run and character are both 0 and this is not the paragraph's start, so the word index is
    // above 0.
    --p.m_nWord;
    const CPicsWord* w = para->GetWord(p.m_nWord);
    p.m_nRun = qMax(0, int(w->Runs().size()) - 1);
    p.m_nChar = w->Runs().isEmpty() ? 0 : int(w->Runs().last()->m_strText.size());
    return true;
}

namespace {

// True at the end of a word that has text in its last run. An empty last run gives false, so the
// caret can still rest in an empty word.
bool atEndOfNonEmptyLastRun(const CSubDocument& s, const CTextPos& p)
{
    const CParagraph* para = s.GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    if (!w || w->Runs().isEmpty() || p.m_nRun != w->Runs().size() - 1)
        return false;
    const CText* run = w->Runs().last();
    return !run->m_strText.isEmpty() && p.m_nChar >= run->m_strText.size();
}

} // namespace

bool CSubDocument::CursorRight(CTextPos& p) const
{
    if (!MoveNext(p))
        return false;
    // Avoids stopping twice at one place on the screen. From character 3 of "cat " the first step
    // reaches 4, the word's end, and the second goes on to character 0 of the next word.
    if (atEndOfNonEmptyLastRun(*this, p) && !IsAtEnd(p))
        MoveNext(p);
    return true;
}

bool CSubDocument::CursorLeft(CTextPos& p) const
{
    if (!MovePrev(p))
        return false;
    // The reverse of the skip in CursorRight: from the start of the word after "cat " the first
    // step gives character 4 and the second 3, so one character is passed. At a paragraph's end
    // the caret stays.
    if (atEndOfNonEmptyLastRun(*this, p) && !IsAtParagraphEnd(p))
        MovePrev(p);
    return true;
}

// From inside a paragraph it goes to that paragraph's start; only a position already there moves
// on to the paragraph before. False means the position is at the start of the first one.
bool CSubDocument::MoveToPrevParagraphStart(CTextPos& p) const
{
    if (!IsAtParagraphStart(p)) {
        p.m_nWord = p.m_nRun = p.m_nChar = 0;
        return true;
    }
    if (p.m_nPara == 0)
        return false;
    --p.m_nPara;
    p.m_nWord = p.m_nRun = p.m_nChar = 0;
    return true;
}

bool CSubDocument::MoveToNextParagraphEnd(CTextPos& p) const
{
    if (IsAtParagraphEnd(p)) {
        if (p.m_nPara + 1 >= m_paragraphs.size())
            return false;
        ++p.m_nPara;
    }
    MoveToParagraphEnd(p);
    return true;
}

// Goes by the line numbers the paragraph's layout stored in its words, so the paragraph must have
// been laid out since its last change.
void CSubDocument::MoveToLineStart(CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    if (!w)
        return;
    for (int i = 0; i < para->Words().size(); ++i) {
        if (para->Words().at(i)->LineNumber() == w->LineNumber()) {
            p.m_nWord = i;
            p.m_nRun = p.m_nChar = 0;
            return;
        }
    }
}

void CSubDocument::MoveToLineEnd(CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    if (!w)
        return;
    for (int i = int(para->Words().size()) - 1; i >= 0; --i) {
        const CPicsWord* x = para->Words().at(i);
        if (x->LineNumber() == w->LineNumber()) {
            p.m_nWord = i;
            p.m_nRun = qMax(0, int(x->Runs().size()) - 1);
            p.m_nChar = x->Runs().isEmpty() ? 0 : int(x->Runs().last()->m_strText.size());
            return;
        }
    }
}

// Moves only a position at the very end of a word, and only when the word ends in a blank or tab
// or is a marker in the Wingdings face: it then goes to the start of the next word in the
// paragraph. After a word without such an ending the position stays.
void CSubDocument::MoveToWordEnd(CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    if (!w || w->Runs().isEmpty() || p.m_nRun != w->Runs().size() - 1)
        return;
    if (p.m_nChar < w->Runs().last()->m_strText.size())
        return;
    const QString text = w->GetText();
    const bool separated = text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'))
                           || text == QLatin1String("W*W*W*");
    if (separated && p.m_nWord + 1 < para->Words().size()) {
        ++p.m_nWord;
        p.m_nRun = p.m_nChar = 0;
    }
}

// Steps until the word or paragraph changes. It also returns false when the place reached is
// already the end of the text, as when the last word is empty.
bool CSubDocument::AdvanceToNextWord(CTextPos& p) const
{
    const int word = p.m_nWord, para = p.m_nPara;
    while (p.m_nWord == word && p.m_nPara == para) {
        if (!MoveNext(p))
            return false;
    }
    return !IsAtEnd(p);
}

// Goes from paragraph down to character, because each range depends on the element chosen before
// it. The character may equal the run's length, which is the place after its last character.
void CSubDocument::ClampPosition(CTextPos& p) const
{
    if (m_paragraphs.isEmpty())
        return;
    p.m_nPara = qBound(0, p.m_nPara, int(m_paragraphs.size()) - 1);
    const CParagraph* para = m_paragraphs.at(p.m_nPara);
    if (para->Words().isEmpty())
        return;
    p.m_nWord = qBound(0, p.m_nWord, int(para->Words().size()) - 1);
    const CPicsWord* w = para->Words().at(p.m_nWord);
    if (w->Runs().isEmpty())
        return;
    p.m_nRun = qBound(0, p.m_nRun, int(w->Runs().size()) - 1);
    p.m_nChar = qBound(0, p.m_nChar, int(w->Runs().at(p.m_nRun)->m_strText.size()));
}

QString CSubDocument::GetCharAt(const CTextPos& p) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    return w ? w->GetCharAt(p.m_nRun, p.m_nChar) : QString();
}

// Keeps the caret and both selection ends on the same characters after run + 1 was joined to run;
// oldLength is the length run had before. If run 0 held 5 characters, a position at run 1,
// character 3 becomes run 0, character 8, and one in run 2 moves to run 1 with its character
// unchanged.
void CSubDocument::RunsMerged(const CPicsWord* word, int run, int oldLength)
{
    int para = -1, index = -1;
    for (int i = 0; i < m_paragraphs.size() && para < 0; ++i) {
        const int w = int(m_paragraphs.at(i)->Words().indexOf(const_cast<CPicsWord*>(word)));
        if (w >= 0) {
            para = i;
            index = w;
        }
    }
    // A word that is in none of the paragraphs has no position pointing into it.
    if (para < 0)
        return;
    CTextPos* positions[] = {&m_cursor, &m_selStart, &m_selEnd};
    for (CTextPos* p : positions) {
        if (p->m_nPara != para || p->m_nWord != index || p->m_nRun <= run)
            continue;
        if (p->m_nRun == run + 1)
            p->m_nChar += oldLength;
        p->m_nRun -= 1;
    }
}

// ---- layout

void CSubDocument::FormatWords(int width)
{
    // The text of a frame that has child frames is not laid out here.
    if (m_pOwnerFrame && m_pOwnerFrame->HasChildren())
        return;
    for (CParagraph* p : m_paragraphs) {
        for (CPicsWord* w : p->Words()) {
            if (m_pOwnerFrame && m_pOwnerFrame->PictureMode() && !w->IsPictureOnly()) {
                w->SetPictureOnly(1);
                w->SetBox(CRect(0, 0, m_pOwnerFrame->Width(), m_pOwnerFrame->Height()));
                if (!w->Graphics().isEmpty())
                    w->Graphics().first()->m_rect.SetRect(0, 0, m_pOwnerFrame->Width(), m_pOwnerFrame->Height());
            }
            if (p->PictureMode()) {
                // Only a word with neither pictures nor a size gets the default, so a size chosen
                // earlier survives each new layout.
                if (w->Graphics().isEmpty() && w->GraphicSize() == 0)
                    w->SetGraphicSizeValue(m_nDefaultGraphicSize);
            } else if (w->Graphics().isEmpty()) {
                w->SetGraphicSizeValue(0);
            }
            w->Measure();
        }
        p->Layout(width);
    }
    LayoutParagraphs(0, 0);
}

namespace {

// Puts the paragraphs from an index on directly below one another, the first at y, each keeping
// its height. Heights of 300 and 200 from y 100 give tops of 100 and 400 and a last bottom of 600.
void stack(QList<CParagraph*>& paragraphs, int from, int y)
{
    for (int i = qMax(0, from); i < paragraphs.size(); ++i) {
        CParagraph* p = paragraphs.at(i);
        const int h = p->Bottom() - p->Top();
        p->SetTop(y);
        p->SetBottom(y + h);
        y = p->Bottom();
    }
}

// Shares out the free height: 1 centres the text, 2 puts it at the bottom, and other values leave
// it at the top. With 400 free the offsets are 200, 400 and 0.
int alignmentOffset(int align, int free)
{
    return align == 1 ? free / 2 : align == 2 ? free : 0;
}

// Only ever raises the document's height; text that becomes shorter does not lower it here.
void raiseDocumentHeight(CSubDocument* s, int bottom)
{
    if (CSymCoreDoc* doc = s->Document()) {
        const int h = bottom + doc->m_nTopMargin;
        if (doc->m_nDocHeight < h)
            doc->m_nDocHeight = h;
    }
}

} // namespace

void CSubDocument::LayoutParagraphs(int fromIndex, int y)
{
    if (m_paragraphs.isEmpty())
        return;
    // The first stacking finds out how tall the text is; the free height, and from it the offset
    // for the second stacking, can only be worked out afterwards.
    stack(m_paragraphs, fromIndex, y);
    if (m_pOwnerFrame && m_pOwnerFrame->IsFixedSize()) {
        int offset[2] = {}, size[2] = {};
        m_pOwnerFrame->GetTextArea(offset, size);
        const int free = size[1] - m_paragraphs.last()->Bottom();
        m_nVAlignOffset = alignmentOffset(m_pOwnerFrame->VerticalAlignment(), free);
        stack(m_paragraphs, fromIndex, y + m_nVAlignOffset);
    }
    // The last bottom includes the vertical alignment offset, so this is where the text ends and
    // not only how tall it is.
    m_nHeight = m_paragraphs.last()->Bottom();
    raiseDocumentHeight(this, m_nHeight);
}

// Stacks the paragraphs and then lets the result act on the surroundings: new page breaks for the
// document's own text, text shrunk to fit in a fixed frame without a scroll bar, or a new height
// for a frame that is not fixed. The paragraphs must have been laid out before.
void CSubDocument::LayoutAndGrowFrame(int fromIndex, int y)
{
    // Laying text out changes nothing of the document: the edits that
    // lay it out mark it changed themselves (a document only opened,
    // shown and printed asks nothing when it closes).
    if (m_paragraphs.isEmpty())
        return;
    if (!m_pOwnerFrame) {
        // The document's own text flow has no frame to grow.
        LayoutParagraphs(fromIndex, y);
        if (m_pDoc)
            m_pDoc->ComputePageBreaks();
        return;
    }
    stack(m_paragraphs, fromIndex, y);
    CFrame* f = m_pOwnerFrame;
    int offset[2] = {}, size[2] = {};
    f->GetTextArea(offset, size);
    if (f->IsFixedSize()) {
        const int free = qMax(0, size[1] - m_paragraphs.last()->Bottom());
        m_nVAlignOffset = alignmentOffset(f->VerticalAlignment(), free);
        stack(m_paragraphs, fromIndex, y + m_nVAlignOffset);
        if (f->HasScrollBar() == 0) {
            // RefitFrame replaces the paragraphs, so nothing taken from them earlier may be used
            // after it. It lays out through LayoutParagraphs, not through this method, and so does
            // not come back here.
            if (m_paragraphs.last()->Bottom() > size[1])
                RefitFrame(size[0], size[1]);
            else
                m_nHeight = m_paragraphs.last()->Bottom();
            return;
        }
        // A frame with its own scroll bar keeps its size: text longer than
        // it is scrolled into sight, neither shrunk nor grown into.
        m_nHeight = m_paragraphs.last()->Bottom();
        return;
    }
    const int last = m_paragraphs.last()->Bottom();
    // The frame has to hold the text and all that lies above it. The corner part is cut to a whole
    // number: a radius of 200 adds 58.
    const int h = f->BorderWidth() + int(std::trunc(0.293 * f->CornerRadius())) + f->LineThickness()
                  + f->InnerSpacing() + m_ptOrigin.y + last;
    if (f->Height() != h)
        f->SetHeight(h);
    m_nHeight = last;
    raiseDocumentHeight(this, last);
}

int CSubDocument::ScaleRounded(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return value;
    // The product is formed in 64 bits, since two int values multiplied can pass the int range.
    const qint64 product = qint64(value) * numerator;
    qint64 q = product / denominator;
    const qint64 r = product % denominator;
    // Truncated toward zero, plus one when the dropped part exceeds a half.
    if (std::llabs(r) * 2 > std::llabs(qint64(denominator)))
        q += (product < 0) != (denominator < 0) ? -1 : 1;
    return int(q);
}

// Finds the next larger or smaller step in millimetres and returns it in layout units. A size of
// 1440 counts as 26, so larger gives 34 mm (1927) and smaller gives 24 mm (1360). Beyond the last
// step on either side the size comes back unchanged.
int CSubDocument::StepGraphicSize(int size, bool larger)
{
    static const int steps[] = {8, 12, 16, 24, 34, 46, 60, 76};
    // The added 1 makes up for the cut when a step was turned into units: 34 mm is stored as 1927,
    // which converts back to 33.99. Without it the next larger step from 1927 would be 34 again.
    const int m = int(size * 25.4 / 1440) + 1;
    int mm = -1;
    if (larger) {
        if (m >= 76)
            return size;
        for (int h : steps) {
            if (h > m) {
                mm = h;
                break;
            }
        }
    } else {
        if (m <= 8)
            return size;
        // The steps rise, so the last one below m wins.
        for (int h : steps)
            if (h < m)
                mm = h;
    }
    return mm < 0 ? size : int(mm * 1440 / 25.4);
}

// Multiplies the text heights and picture sizes by n / d but lays nothing out: boxes and line
// breaks are stale until FormatWords runs. Inner frames keep their size. Font heights are rounded,
// picture measures cut toward zero.
void CSubDocument::ScaleContent(int n, int d)
{
    if (d == 0)
        return;
    if (m_pOwnerFrame)
        m_pOwnerFrame->SetScaled(1);
    // The typing font and sizes are scaled along with the content, so text added later matches
    // what stands there.
    m_currentFont.lfHeight = ScaleRounded(m_currentFont.lfHeight, n, d);
    m_nDefaultGraphicSize = int(qint64(m_nDefaultGraphicSize) * n / d);
    m_nCurrentGraphicSize = int(qint64(m_nCurrentGraphicSize) * n / d);
    m_nTextModeGraphicSize = int(qint64(m_nTextModeGraphicSize) * n / d);
    for (CParagraph* p : m_paragraphs) {
        for (CPicsWord* w : p->Words()) {
            w->SetGraphicSizeValue(int(qint64(w->GraphicSize()) * n / d));
            for (CGraphic* g : w->Graphics()) {
                g->m_rect.left = int(qint64(g->m_rect.left) * n / d);
                g->m_rect.top = int(qint64(g->m_rect.top) * n / d);
                g->m_rect.right = int(qint64(g->m_rect.right) * n / d);
                g->m_rect.bottom = int(qint64(g->m_rect.bottom) * n / d);
            }
            for (CText* t : w->Runs())
                t->m_logFont.lfHeight = ScaleRounded(t->m_logFont.lfHeight, n, d);
        }
    }
}

void CSubDocument::ScaleAndReformat(int n, int d)
{
    ScaleContent(n, d);
    FormatWords(m_nWidth);
    // FormatWords stacks the paragraphs itself, except when it stops early at an owner frame with
    // children; this call covers that case.
    LayoutParagraphs(0, 0);
}

// Finds how much to shrink by making the space larger: paragraph widths and the height limit grow
// by 5% a round until the text fits. Then the original content is put back and scaled once by W /
// c, which avoids adding up rounding errors. After one round with W 4000, c is 4200 and a font
// height of 400 becomes 381.
void CSubDocument::ShrinkToFit(int W, int H)
{
    if (m_paragraphs.isEmpty())
        return;
    m_nWidth = W;
    FormatWords(W);
    LayoutParagraphs(0, 0);
    // Taken after the layout at width W, so when no scaling is needed the restored copy is already
    // laid out.
    std::unique_ptr<CSubDocument> backup(static_cast<CSubDocument*>(Clone()));
    for (CParagraph* p : m_paragraphs)
        p->KeepWidthBeforeFit();
    // Stacked again from 0 because LayoutParagraphs may have added a vertical alignment offset,
    // which would count as text height in the comparison with H. The same holds after each
    // FormatWords in the loop.
    stack(m_paragraphs, 0, 0);
    int c = W;
    int guard = 0;
    // The round limit also ends the loop when whole-number growth stands still: 19 x 21 / 20 is 19
    // again.
    while (m_paragraphs.last()->Bottom() > H && guard++ < 200) {
        c = c * 21 / 20;
        for (CParagraph* p : m_paragraphs)
            p->SetWidth(p->Width() * 21 / 20);
        FormatWords(c);
        stack(m_paragraphs, 0, 0);
        H = H * 21 / 20;
    }
    DeleteContent();
    CFrame* owner = m_pOwnerFrame;
    CopyFrom(*backup, -1);
    m_pOwnerFrame = owner;
    m_nWidth = W;
    if (c != W)
        ScaleAndReformat(W, c);
}

// Gives the right edge of the word with text that reaches furthest, and in gap a fifth of that
// word's box height. Words with pictures but no text do not count. Boxes must be current.
int CSubDocument::GetTextExtent(int* gap) const
{
    int extent = 0, g = 0;
    for (const CParagraph* p : m_paragraphs) {
        for (const CPicsWord* w : p->Words()) {
            if (!w->GetText().isEmpty() && w->Box().right > extent) {
                extent = w->Box().right;
                g = w->Box().Height() * 20 / 100;
            }
        }
    }
    if (gap)
        *gap = g;
    return extent;
}

// Enlarges the content in steps of 5% while it stays more than 10 units inside both limits, and
// returns whether at least one step was kept.
bool CSubDocument::GrowToFit(int W, int H)
{
    if (m_paragraphs.isEmpty())
        return false;
    CParagraph* last = m_paragraphs.last();
    const int align = last->Alignment();
    // Centred or right-aligned words would reach toward the right edge whatever their size, so the
    // last paragraph is measured at alignment 0 and gets its own alignment back at the end.
    if (align != 0) {
        last->SetAlignment(0);
        last->Layout(last->Width());
    }
    bool grown = false;
    int x = GetTextExtent();
    if (last->Bottom() < H - 10 && x < W - 10) {
        int guard = 0;
        while (guard++ < 100) {
            // Each step starts with a copy, because scaling back by 20 / 21 would not give the
            // exact old sizes. The step that goes too far is undone by restoring it.
            std::unique_ptr<CSubDocument> backup(static_cast<CSubDocument*>(Clone()));
            ScaleAndReformat(21, 20);
            x = GetTextExtent();
            if (x >= W - 10 || m_paragraphs.last()->Bottom() >= H - 10) {
                CFrame* owner = m_pOwnerFrame;
                DeleteContent();
                CopyFrom(*backup, -1);
                m_pOwnerFrame = owner;
                break;
            }
            grown = true;
        }
        m_nWidth = W;
        FormatWords(W);
    }
    // Fetched again because undoing a step deletes the paragraphs, including the one last pointed
    // to.
    last = m_paragraphs.last();
    last->SetAlignment(align);
    last->Layout(last->Width());
    if (m_pOwnerFrame && m_pOwnerFrame->IsFixedSize() && !m_pOwnerFrame->IsCallout())
        m_pOwnerFrame->UpdateContentBounds();
    return grown;
}

void CSubDocument::GrowToFitTwice(int W, int H)
{
    // A second run is worth its cost only when the first one enlarged something.
    if (GrowToFit(W, H))
        GrowToFit(W, H);
}

void CSubDocument::RefitFrame(int W, int H)
{
    ShrinkToFit(W, H);
    if (m_pOwnerFrame)
        m_pOwnerFrame->SetFitToggle(!m_pOwnerFrame->FitToggle());
    ShrinkToFit(W, H);
}

// One sequence of calls serves both saving and loading, so their order and the array lengths are
// the stored format and must stay as they are.
void CSubDocument::Serialize(CArchive& ar)
{
    ar.Int(m_bFixedSize);
    ar.Int(m_nWidth);
    ar.Int(m_nHeight);
    ar.Point(m_ptOrigin);
    ar.Int(m_bCurrentShadow);
    ar.Int(m_nDefaultGraphicSize);
    ar.Int(m_crDefaultGraphic);
    ar.Int(m_nFitPictures);
    ar.Int(m_nVAlignOffset);
    ar.Int(m_nReserved, 12);
    ar.Strings(m_strReserved, 8);
    ar.Rects(m_rcReserved, 2);
    ar.List(m_paragraphs);
    ar.List(m_frames);
    // The links back to this sub-document are not among the stored values, so they are set again
    // after loading.
    if (ar.IsLoading()) {
        for (CParagraph* p : m_paragraphs)
            p->SetOwner(this);
        for (CFrame* f : m_frames)
            f->SetParent(this);
    }
}

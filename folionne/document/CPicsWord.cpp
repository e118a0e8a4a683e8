/*
 * Builds, measures, cuts and stores one word of a paragraph: its text runs and the pictures above
 * or below them, both owned by the word. Measure turns run sizes and picture slots into rectangles
 * relative to the word, and the align methods then shift these to fit a line. Editing works on a
 * run index plus a character index, and the cutting methods drop the pictures, since these belong
 * to the old text, unless the word is marked as fixed. The spelling check caches its last input
 * and stores its marks as such positions too. Document settings are reached through the paragraph
 * and its text flow, so a loose word falls back to defaults.
 */
#include "CPicsWord.h"
#include "CSpeller.h"
#include "CWordlist.h"
#include "CWordlists.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPictureLibrary.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextMeasure.h"

#include <algorithm>

namespace {

// The aspect is scaled so that 50 means square: widths are worked out as height * aspect / 50, so
// an aspect of 100 gives a picture twice as wide as high. The stored path may start with a folder
// digit (see AddGraphic) and must be resolved before the library can read it.
int aspectOf(const CGraphic* g)
{
    return CPictureLibrary::GetPictureAspect(CAppEnvironment::ResolvePicturePath(g->m_strPath, g->m_nColourMode));
}

// Slots repeat in groups of nine, so slot 11 is sized like slot 2. With size 100, the side slots
// 2, 3, 5 and 6 get 50, the strip in slot 7 gets 20, and the main picture in slot 0 gets 80 below
// a strip and 100 without one.
int heightForSlot(int slot, int size, bool topStrip)
{
    const int p = slot % 9;
    if (p == 2 || p == 3 || p == 5 || p == 6)
        return size / 2;
    if (p == 7)
        return size / 5;
    if (p == 0 && topStrip)
        return 4 * size / 5;
    return size;
}

} // namespace

CPicsWord::CPicsWord() = default;

// The word deletes whatever its lists still hold, so a run passed on to another word must leave
// m_runs first, through TakeRun, TakeRuns or RemoveRun.
CPicsWord::~CPicsWord()
{
    qDeleteAll(m_runs);
    qDeleteAll(m_graphics);
    qDeleteAll(m_wordObjects);
}

// Null as long as the word is in no paragraph or the paragraph is in no text flow; callers have to
// handle that.
CSymCoreDoc* CPicsWord::Document() const
{
    if (!m_pParagraph || !m_pParagraph->Owner())
        return nullptr;
    return m_pParagraph->Owner()->Document();
}

// The caller owns the copy. The -1 keeps the page index of this word.
CArchiveObject* CPicsWord::Clone() const
{
    CPicsWord* w = new CPicsWord;
    w->CopyFrom(*this, -1);
    return w;
}

// Pictures go even when m_bFixedPicture is set, unlike in ClearGraphics. The word objects and the
// picture choices stay.
void CPicsWord::DeleteContent()
{
    qDeleteAll(m_runs);
    m_runs.clear();
    qDeleteAll(m_graphics);
    m_graphics.clear();
    m_misspellings.clear();
}

// An index out of range gives null, which the position methods below rely on to detect a position
// that is not in the word.
CText* CPicsWord::GetTextRun(int index) const
{
    if (index < 0 || index >= m_runs.size())
        return nullptr;
    return m_runs.at(index);
}

// The new run links back to this word but is not in its list yet: the caller must hand it to
// AppendRun or InsertRun, or delete it. Both precision values are fixed here and not taken from
// the font.
CText* CPicsWord::AddTextRun(const CLogFont& font, int colour, int shadow)
{
    CText* t = new CText;
    t->m_logFont.lfHeight = font.lfHeight;
    t->m_logFont.lfWeight = font.lfWeight;
    t->m_logFont.lfItalic = font.lfItalic;
    t->m_logFont.lfUnderline = font.lfUnderline;
    t->m_logFont.lfStrikeOut = font.lfStrikeOut;
    t->m_logFont.lfCharSet = font.lfCharSet;
    t->m_logFont.lfFaceName = font.lfFaceName;
    t->m_logFont.lfOutPrecision = 7;
    t->m_logFont.lfClipPrecision = 32;
    t->m_crColour = colour;
    t->m_bShadow = shadow;
    t->m_pWord = this;
    return t;
}

// As with AddTextRun, the graphic is returned without being listed, so it is the caller's until
// AppendGraphic takes it. The size is the word's full picture height, from which the slot takes
// its share.
CGraphic* CPicsWord::AddGraphic(int size, int slot, const QString& path, bool hasTopStrip, int colour)
{
    QString p = path;
    const int folders[] = {7, 2};
    // A path inside one of these resource folders is stored as the folder's number followed by the
    // rest, so that it does not depend on where the folder lies. The first match ends the search,
    // so folder 7 wins over folder 2 if both fit. The length test leaves a path alone that is just
    // the folder itself.
    for (int n : folders) {
        const QString f = CAppEnvironment::ResourceRoot(n);
        if (!f.isEmpty() && f.size() < p.size() && p.startsWith(f, Qt::CaseInsensitive)) {
            p = QString::number(n) + p.mid(f.size());
            break;
        }
    }
    CGraphic* g = new CGraphic;
    g->m_strPath = p;
    const int h = heightForSlot(slot, size, hasTopStrip);
    const int a = aspectOf(g);
    const int w = h * a / 50;
    // A computed width of 0 would make the picture vanish, so it becomes a square instead.
    g->m_rect.SetRect(0, 0, w == 0 ? h : w, h);
    g->m_nPosition = slot;
    g->m_pWord = this;
    g->m_crColour = colour;
    return g;
}

// Position 7 in any group of nine counts, so slot 16 is a strip as well.
bool CPicsWord::HasTopStrip() const
{
    for (const CGraphic* g : m_graphics)
        if (g->m_nPosition % 9 == 7)
            return true;
    return false;
}

// Sets the heights and widths of the listed pictures but leaves their positions to the next
// Measure. m_nGraphicSize is not changed here, and Measure uses it for the main picture and the
// text offset, so both must be given the same size.
void CPicsWord::SetGraphicSize(int size)
{
    const bool topStrip = HasTopStrip();
    for (CGraphic* g : m_graphics) {
        const int h = heightForSlot(g->m_nPosition, size, topStrip);
        g->m_rect.SetRect(0, 0, h * aspectOf(g) / 50, h);
    }
}

// The colour is also kept in the word itself, so it is known even when there are no pictures at
// the moment.
void CPicsWord::SetGraphicColour(int colour)
{
    for (CGraphic* g : m_graphics)
        g->m_crColour = colour;
    m_crPicture = colour;
}

// One run in the Wingdings font replaces the result for the whole word by a fixed mark, whatever
// the other runs hold. The result is therefore not fit for counting characters; CheckSpelling
// gathers its positions from the runs themselves.
QString CPicsWord::GetText() const
{
    QString s;
    for (const CText* t : m_runs) {
        if (t->m_logFont.lfFaceName.compare(QLatin1String("wingdings"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("W*W*W*");
        s += t->m_strText;
    }
    return s;
}

// Lays out pictures and text from the word's origin, centres the narrower on the wider, then
// stacks them. With measureRuns false, the runs are neither joined nor measured, and their
// rectangles must already have the right sizes. Either output pointer may be null. Run pointers
// held by a caller may be dangling afterwards, as runs can be joined or deleted here.
void CPicsWord::Measure(int* textWidth, int* pictureWidth, bool measureRuns)
{
    m_rect.bottom = m_rect.top;
    const int S = m_nGraphicSize;
    // A frame picture has no text: its runs are deleted, and the word takes the size of its first
    // picture, or no size if it has none.
    if (m_bFramePicture) {
        qDeleteAll(m_runs);
        m_runs.clear();
        int w = 0;
        if (!m_graphics.isEmpty()) {
            CGraphic* g = m_graphics.first();
            m_rect.right = m_rect.left + g->m_rect.Width();
            m_rect.bottom = m_rect.top + g->m_rect.Height();
            w = g->m_rect.Width();
        }
        if (textWidth)
            *textWidth = 0;
        if (pictureWidth)
            *pictureWidth = w;
        return;
    }
    if (measureRuns) {
        // Neighbouring runs with the same look become one. The index stays put after a join, so
        // three equal runs in a row all end up in the first.
        for (int i = 0; i + 1 < m_runs.size();) {
            CText* a = m_runs.at(i);
            CText* b = m_runs.at(i + 1);
            const CLogFont& fa = a->m_logFont;
            const CLogFont& fb = b->m_logFont;
            if (fa.lfHeight == fb.lfHeight && fa.lfWeight == fb.lfWeight && fa.lfItalic == fb.lfItalic
                && fa.lfUnderline == fb.lfUnderline && fa.lfStrikeOut == fb.lfStrikeOut
                && fa.lfFaceName == fb.lfFaceName && a->m_crColour == b->m_crColour && a->m_bShadow == b->m_bShadow) {
                const int oldLength = int(a->m_strText.size());
                a->m_strText += b->m_strText;
                delete b;
                m_runs.removeAt(i + 1);
                // The flow gets the run index and the old length, which is what it takes to
                // convert a position in the deleted run: character 2 there becomes oldLength + 2
                // in the joined run.
                if (m_pParagraph && m_pParagraph->Owner())
                    m_pParagraph->Owner()->RunsMerged(this, i, oldLength);
                continue;
            }
            ++i;
        }
        for (CText* t : m_runs)
            t->Measure();
    }
    // Without a document, the text goes below the pictures, and plural marks and the top strip are
    // shown.
    const CSymCoreDoc* doc = Document();
    const bool textOnTop = doc && doc->m_bTextOnTop;
    const bool showPlurals = doc ? doc->m_bShowPlurals : true;
    const bool topStripOption = doc ? doc->m_bShowTense : true;

    // Pictures.
    int P = 0;
    if (m_graphics.size() == 1) {
        CGraphic* g = m_graphics.first();
        // Back to the origin first: the shifts further down are added to the rectangle and would
        // otherwise pile up over repeated calls.
        g->m_rect.OffsetRect(-g->m_rect.left, -g->m_rect.top);
        P = g->m_rect.right;
    } else if (m_graphics.size() > 1) {
        int largest = 0;
        for (const CGraphic* g : m_graphics)
            largest = qMax(largest, g->m_nPosition);
        // Slots 0 to 8 form the first group, 9 to 17 the second, so a largest slot of 11 gives 11
        // / 9 + 1 = 2 groups. They are placed from left to right, x being where the next one
        // starts.
        const int groups = largest / 9 + 1;
        int x = 0;
        for (int group = 0; group < groups; ++group) {
            // One place per slot: if two pictures share a slot, the later one in the list is
            // placed and the earlier one is not.
            CGraphic* at[9] = {};
            for (CGraphic* g : m_graphics)
                if (g->m_nPosition / 9 == group)
                    at[g->m_nPosition % 9] = g;
            const auto place = [](CGraphic* g, int px, int py) {
                const int w = g->m_rect.Width(), h = g->m_rect.Height();
                g->m_rect.SetRect(px, py, px + w, py + h);
            };
            int c = x;
            if (at[2]) {
                place(at[2], x, 0);
                c = qMax(c, at[2]->m_rect.right + PictureGap);
            }
            if (at[3]) {
                // Slot 3 stands below slot 2 in the same column. Both are half the full height, so
                // its own height is also its top. The wider of the two decides where the next
                // column starts.
                const int h2 = at[3]->m_rect.Height();
                place(at[3], x, h2);
                if (at[3]->m_rect.right + PictureGap > c)
                    c = at[3]->m_rect.right + PictureGap;
            }
            if (at[1]) {
                c += PictureGap;
                place(at[1], c, 0);
                c += at[1]->m_rect.Width();
            }
            int mainWidth = 0;
            if (at[0]) {
                // No gap is put in when nothing stands left of the main picture, so that it starts
                // flush with its group.
                if (c > x)
                    c += PictureGap;
                CGraphic* m = at[0];
                const int a = aspectOf(m);
                if (at[7] && topStripOption) {
                    // The main picture makes room for the strip above it. With S = 100 its height
                    // from heightForSlot is 80, so it starts at 80 / 4 = 20, just where the strip
                    // of height 20 ends, and is 75 high. This only fits while the height still
                    // comes from heightForSlot; SetRect replaces it, so a second pass starts from
                    // 75.
                    const int h0 = m->m_rect.Height();
                    const int h = 3 * S / 4;
                    m->m_rect.SetRect(c, h0 / 4, c + h * a / 50, h0 / 4 + h);
                } else {
                    m->m_rect.SetRect(c, 0, c + S * a / 50, S);
                }
                mainWidth = m->m_rect.Width();
                c += mainWidth;
            }
            if (at[7] && topStripOption) {
                // The strip is stretched to the width of the main picture, which is why it has to
                // be placed after it.
                const int h = at[7]->m_rect.Height();
                at[7]->m_rect.SetRect(c - mainWidth, 0, c, h);
            }
            if (at[4]) {
                c += PictureGap;
                place(at[4], c, 0);
                c += at[4]->m_rect.Width();
            }
            int w5 = 0;
            if (at[5]) {
                const QString lower = at[5]->m_strPath.toLower();
                const bool plural = lower.endsWith(QLatin1String("plural.emf")) || lower.endsWith(QLatin1String("plural.wmf"))
                                    || lower.endsWith(QLatin1String("plural.svg"));
                // Display value 2 shows the plural mark, 0 leaves it to the document, and other
                // values hide it. Other pictures in slot 5 are shown regardless. A hidden mark
                // adds no width.
                const bool shown = !plural || m_nPluralDisplay == 2 || (m_nPluralDisplay == 0 && showPlurals);
                if (shown) {
                    c += PictureGap;
                    place(at[5], c, 0);
                    w5 = at[5]->m_rect.Width();
                }
            }
            int w6 = 0;
            if (at[6]) {
                // Slots 5 and 6 share a column, 6 below 5. The gap before it was already added if
                // slot 5 was placed, and must not be added twice.
                if (w5 == 0)
                    c += PictureGap;
                place(at[6], c, at[6]->m_rect.Height());
                w6 = at[6]->m_rect.Width();
            }
            x = c + qMax(w5, w6);
        }
        P = x;
    }

    // Text.
    int A = 0, H = 0;
    for (const CText* t : m_runs) {
        // The runs share one baseline, set by the largest ascent. The text height is that of the
        // run with this ascent, not the largest height among the runs.
        const int asc = t->GetAscent();
        if (asc > A) {
            A = asc;
            H = t->m_rect.Height();
        }
    }
    int x = 0;
    for (CText* t : m_runs) {
        const int w = t->m_rect.Width(), h = t->m_rect.Height();
        const int y = A - t->GetAscent();
        t->m_rect.SetRect(x, y, x + w, y + h);
        x += w;
    }
    const int T = m_runs.isEmpty() ? 0 : m_runs.last()->m_rect.right;
    // T is the full text width, T2 the width without the blanks that end the last run. Centring on
    // T2 keeps trailing blanks from pushing the visible text to the left. A run that is just one
    // blank keeps its width, or the blank would count as nothing.
    int T2 = T;
    if (!m_runs.isEmpty()) {
        const CText* last = m_runs.last();
        if (last->m_strText.endsWith(QLatin1Char(' ')) && last->m_strText != QLatin1String(" ")) {
            int n = 0;
            while (n < last->m_strText.size() && last->m_strText.at(last->m_strText.size() - 1 - n) == QLatin1Char(' '))
                ++n;
            CText blanks;
            blanks.m_logFont = last->m_logFont;
            blanks.m_strText = QString(n, QLatin1Char(' '));
            T2 = T - blanks.GetTextWidth();
        }
    }
    m_nTextHeight = H;
    m_nBaseline = A;

    // Centring.
    int width = 0;
    // With T = 1000, T2 = 900 and P = 500 the word is 1000 wide and its pictures move right by
    // 250. With P = 1200 the word is 1200 wide and its text moves right by (1200 - 900) / 2 = 150.
    if (T2 > P) {
        width = T;
        const int shift = (T - P) / 2;
        for (CGraphic* g : m_graphics)
            g->m_rect.OffsetRect(shift, 0);
    } else {
        width = P;
        const int shift = (P - T2) / 2;
        for (CText* t : m_runs)
            t->m_rect.OffsetRect(shift, 0);
    }
    m_rect.right = m_rect.left + width;

    // Vertical arrangement.
    int bottom = 0;
    if (textOnTop) {
        for (CGraphic* g : m_graphics) {
            g->m_rect.OffsetRect(0, H);
            bottom = qMax(bottom, g->m_rect.bottom + H);
        }
        if (m_graphics.isEmpty() && !m_runs.isEmpty())
            bottom = m_runs.last()->m_rect.bottom;
    } else {
        // Text starts 5 percent of the picture size below the picture area, at 1050 for a size of
        // 1000. The offset is the same for a word without pictures, so its text stands level with
        // that of its neighbours.
        const int down = S + S * 5 / 100;
        for (CText* t : m_runs) {
            t->m_rect.OffsetRect(0, down);
            bottom = qMax(bottom, t->m_rect.bottom);
        }
    }
    m_rect.bottom = m_rect.top + qMax(bottom, m_rect.bottom - m_rect.top);
    m_bDirty = 0;
    if (textWidth)
        *textWidth = T;
    if (pictureWidth)
        *pictureWidth = P;
}

// Moves the pictures as one block, so their places relative to each other hold. The top of the
// anchor lands on y: a strip if there is one, else a main picture, else the last in the list. A y
// of 0 means leave them where they are.
void CPicsWord::AlignGraphics(int y)
{
    if (y == 0 || m_graphics.isEmpty())
        return;
    const CGraphic* anchor = nullptr;
    for (const CGraphic* g : m_graphics)
        if (g->m_nPosition % 9 == 7)
            anchor = g;
    if (!anchor) {
        for (const CGraphic* g : m_graphics)
            if (g->m_nPosition % 9 == 0)
                anchor = g;
    }
    if (!anchor)
        anchor = m_graphics.last();
    const int dy = y - anchor->m_rect.top;
    for (CGraphic* g : m_graphics)
        g->m_rect.OffsetRect(0, dy);
}

// Each run gets its top from its own ascent, so runs of different sizes all stand on the baseline
// y.
void CPicsWord::AlignTextBaseline(int y)
{
    for (CText* t : m_runs) {
        const int h = t->m_rect.Height();
        t->m_rect.top = y - t->GetAscent();
        t->m_rect.bottom = t->m_rect.top + h;
    }
}

// The top goes back to 0 with the height kept. The returned width lets the caller advance to the
// next word.
int CPicsWord::MoveToX(int x)
{
    const int w = m_rect.Width(), h = m_rect.Height();
    m_rect.SetRect(x, 0, x + w, h);
    return w;
}

// Adds the clones to the lists already here, so the target should be a fresh word. The copy points
// to the source's paragraph without being in its word list. Spelling marks and the spelling cache
// are not copied, so the copy needs a check of its own.
void CPicsWord::CopyFrom(const CPicsWord& s, int pageIndex)
{
    m_nGraphicSize = s.m_nGraphicSize;
    m_bFixedPicture = s.m_bFixedPicture;
    m_nBaseline = s.m_nBaseline;
    m_nTextHeight = s.m_nTextHeight;
    m_bFirstOnLine = s.m_bFirstOnLine;
    m_rect = s.m_rect;
    m_pParagraph = s.m_pParagraph;
    m_bMarkerWord = s.m_bMarkerWord;
    m_nStoredA = s.m_nStoredA;
    m_nChoice = s.m_nChoice;
    m_nLowestChoice = s.m_nLowestChoice;
    m_nStoredD = s.m_nStoredD;
    m_nPluralDisplay = s.m_nPluralDisplay;
    m_bBulletWord = s.m_bBulletWord;
    m_nPageIndex = pageIndex == -1 ? s.m_nPageIndex : pageIndex;
    // What the archive keeps goes with the copy too.
    m_bFramePicture = s.m_bFramePicture;
    m_nLineNumber = s.m_nLineNumber;
    for (int i = 0; i < 26; ++i)
        m_nReserved[i] = s.m_nReserved[i];
    for (int i = 0; i < 20; ++i)
        m_strReserved[i] = s.m_strReserved[i];
    for (int i = 0; i < 4; ++i)
        m_rcReserved[i] = s.m_rcReserved[i];
    for (const CGraphic* g : s.m_graphics) {
        // Clones must point to their new word, or they would go on referring to the source.
        CGraphic* c = static_cast<CGraphic*>(g->Clone());
        c->m_pWord = this;
        m_graphics.append(c);
    }
    for (const CText* t : s.m_runs) {
        CText* c = static_cast<CText*>(t->Clone());
        c->m_pWord = this;
        m_runs.append(c);
    }
    for (const CArchiveObject* o : s.m_wordObjects)
        m_wordObjects.append(o->Clone());
    m_altTexts = s.m_altTexts;
}

// The end character is exclusive: from 1 to 3 in the single run hello gives el. An r2 past the
// last run copies up to the end. Pictures are not copied, but the picture size is.
CPicsWord* CPicsWord::CopyRange(int r1, int k1, int r2, int k2) const
{
    CPicsWord* w = new CPicsWord;
    w->m_nGraphicSize = m_nGraphicSize;
    w->m_pParagraph = m_pParagraph;
    for (int r = r1; r <= r2 && r < m_runs.size(); ++r) {
        if (r < 0)
            continue;
        CText* c = static_cast<CText*>(m_runs.at(r)->Clone());
        c->m_pWord = w;
        const int from = r == r1 ? k1 : 0;
        const int to = r == r2 ? k2 : int(c->m_strText.size());
        c->m_strText = c->m_strText.mid(from, qMax(0, to - from));
        w->m_runs.append(c);
    }
    return w;
}

// Keeps the text before the position: the first count characters of the run, and the runs before
// it. Later runs are deleted.
void CPicsWord::TruncateRun(int run, int count)
{
    if (run < 0 || run >= m_runs.size())
        return;
    m_runs.at(run)->m_strText.truncate(count);
    while (m_runs.size() > run + 1)
        delete m_runs.takeLast();
    ClearGraphics();
}

// The counterpart of TruncateRun: whole runs in front go first, which makes the run with the
// position the first one, and its leading characters follow.
void CPicsWord::RemoveHead(int run, int character)
{
    for (int i = 0; i < run && !m_runs.isEmpty(); ++i)
        delete m_runs.takeFirst();
    if (!m_runs.isEmpty())
        m_runs.first()->m_strText.remove(0, character);
    ClearGraphics();
}

// For a range over several runs, the first keeps its head, those between are deleted and the last
// keeps its tail: with runs ab, cd, ef, the range from (0, 1) to (2, 1) leaves a and f. A range
// from the very start has no head to keep, so run 0 is then deleted whole instead of being left
// empty.
void CPicsWord::DeleteRange(int r1, int k1, int r2, int k2)
{
    int next = r1;
    if ((r1 != 0 || k1 != 0) && r1 < m_runs.size()) {
        m_runs.at(r1)->m_strText.truncate(k1);
        next = r1 + 1;
    }
    int removed = 0;
    // Deleting at next moves the later runs up, so that index stays fixed while r merely counts;
    // afterwards it points to the run where the range ends.
    for (int r = next; r < r2 && next < m_runs.size(); ++r) {
        delete m_runs.takeAt(next);
        ++removed;
    }
    if (!(r2 == 0 && k2 == 0) && next < m_runs.size())
        m_runs.at(next)->m_strText.remove(0, k2);
    ClearGraphics();
}

// x counts from the left edge of the text, not of the word. The result is the character that x
// falls in, not the nearest boundary: with characters 10 wide, x = 15 gives 1. Beyond the text it
// is the end of the last run, and 0, 0 for a word without runs.
void CPicsWord::HitTestX(int x, int* run, int* character) const
{
    int left = 0;
    for (int r = 0; r < m_runs.size(); ++r) {
        const CText* t = m_runs.at(r);
        const int width = CTextMeasure::TextWidth(t->m_logFont, t->m_strText);
        if (x < left + width) {
            int k = 0;
            // Measures the growing start of the run instead of adding up single characters, so the
            // result matches the width of the text as a whole.
            while (k < t->m_strText.size() && left + CTextMeasure::TextWidth(t->m_logFont, t->m_strText.left(k + 1)) <= x)
                ++k;
            *run = r;
            *character = k;
            return;
        }
        left += width;
    }
    *run = qMax(0, int(m_runs.size()) - 1);
    *character = m_runs.isEmpty() ? 0 : int(m_runs.last()->m_strText.size());
}

// Puts an empty run with the format of the run at the position there, and moves run and character
// to its start. In the middle of a run this splits it: hello at 2 becomes he, the empty run and
// llo, with run raised by 1. The existing object then holds the tail. Null, with nothing changed,
// if there is no such run.
CText* CPicsWord::InsertRunAt(int& run, int& character)
{
    CText* at = GetTextRun(run);
    if (!at)
        return nullptr;
    auto* fresh = static_cast<CText*>(at->Clone());
    fresh->m_pWord = this;
    fresh->m_strText.clear();
    m_bDirty = 1;
    if (character >= at->m_strText.size()) {
        m_runs.insert(run + 1, fresh);
        run += 1;
    } else if (character > 0) {
        // The head stays in a run of its own before the new one, the tail
        // after it.
        auto* head = static_cast<CText*>(at->Clone());
        head->m_pWord = this;
        head->m_strText = at->m_strText.left(character);
        at->m_strText.remove(0, character);
        m_runs.insert(run, head);
        m_runs.insert(run + 1, fresh);
        run += 1;
    } else {
        m_runs.insert(run, fresh);
    }
    character = 0;
    return fresh;
}

void CPicsWord::InsertFormattedRun(int& run, int& character, const CLogFont& font, int colour, int shadow,
                                   bool setColour, bool setWeight, bool setItalic, bool setUnderline, bool setHeight,
                                   bool setFace, bool setShadow, int sizeStep)
{
    CText* at = GetTextRun(run);
    if (!at)
        return;
    // An empty run at the position is reused, so that several format changes before typing do not
    // leave a row of empty runs.
    CText* target = at->m_strText.isEmpty() ? at : InsertRunAt(run, character);
    target->SetFormat(font, colour, shadow, setColour, setWeight, setItalic, setUnderline, setHeight, setFace,
                      setShadow, sizeStep);
    character = 0;
    // Measured without joining the runs again: the empty run waits for
    // the text typed into it.
    for (CText* t : std::as_const(m_runs))
        t->Measure();
    Measure(nullptr, nullptr, false);
}

// Runs that come to look alike are not joined here; that happens at the next Measure with
// measureRuns set.
void CPicsWord::SetTextFormat(const CLogFont& font, int colour, int shadow, bool setColour, bool setWeight,
                              bool setItalic, bool setUnderline, bool setHeight, bool setFace, bool setShadow,
                              int sizeStep)
{
    for (CText* t : std::as_const(m_runs))
        t->SetFormat(font, colour, shadow, setColour, setWeight, setItalic, setUnderline, setHeight, setFace,
                     setShadow, sizeStep);
}

// Called after text has been cut, as the pictures no longer fit what is left. A fixed picture is
// kept. m_rcRemoved receives the box around what had been drawn, so that area is still known once
// the pictures are gone.
void CPicsWord::ClearGraphics()
{
    if (m_bFixedPicture)
        return;
    m_rcRemoved = CRect();
    for (CGraphic* g : m_graphics) {
        const CRect& r = g->m_rcRendered;
        if (!r.IsRectEmpty()) {
            // The first drawn rectangle is taken as it is; joined with the empty one it would
            // stretch to the origin.
            if (m_rcRemoved.IsRectEmpty()) {
                m_rcRemoved = r;
            } else {
                m_rcRemoved.left = qMin(m_rcRemoved.left, r.left);
                m_rcRemoved.top = qMin(m_rcRemoved.top, r.top);
                m_rcRemoved.right = qMax(m_rcRemoved.right, r.right);
                m_rcRemoved.bottom = qMax(m_rcRemoved.bottom, r.bottom);
            }
        }
        delete g;
    }
    m_graphics.clear();
}

// The word owns the run from here on and links it to itself. The run must not be in another word's
// list any more, or both would delete it.
void CPicsWord::AppendRun(CText* run)
{
    run->m_pWord = this;
    m_runs.append(run);
}

void CPicsWord::InsertRun(int index, CText* run)
{
    run->m_pWord = this;
    m_runs.insert(index, run);
}

// The caller owns the run from now on. Its link still names this word until another word takes it.
// The index must be valid.
CText* CPicsWord::TakeRun(int index)
{
    return m_runs.takeAt(index);
}

// Takes the run out of the list without deleting it.
void CPicsWord::RemoveRun(CText* run)
{
    m_runs.removeOne(run);
}

// Empties the word without deleting any run; the caller owns them all. This is the way to release
// runs that CopyHead or CopyTail have handed to other words.
QList<CText*> CPicsWord::TakeRuns()
{
    QList<CText*> runs;
    runs.swap(m_runs);
    return runs;
}

void CPicsWord::AppendGraphic(CGraphic* graphic)
{
    graphic->m_pWord = this;
    m_graphics.append(graphic);
}

// Deletes the pictures even if they are fixed, and leaves m_rcRemoved as it was, unlike
// ClearGraphics.
void CPicsWord::DeleteGraphics()
{
    qDeleteAll(m_graphics);
    m_graphics.clear();
}

void CPicsWord::AddMisspelling(const CMisspelling& misspelling)
{
    m_misspellings.append(misspelling);
}

// The index must be that of an existing mark; it is not checked.
void CPicsWord::SetMisspellingShown(int index, bool shown)
{
    m_misspellings[index].m_bShown = shown;
}

// Replaces the list but not the chosen index, which the caller must keep in step.
void CPicsWord::SetPictureChoices(const QList<CWordText>& list)
{
    m_altTexts = list;
}

// An empty string stands for no character at this position; the loops over the text use it as
// their end.
QString CPicsWord::GetCharAt(int run, int character) const
{
    const CText* t = GetTextRun(run);
    if (!t || character < 0 || character >= t->m_strText.size())
        return QString();
    return QString(t->m_strText.at(character));
}

bool CPicsWord::IsPunctuationAt(int run, int character) const
{
    const QString c = GetCharAt(run, character);
    if (c.isEmpty())
        return false;
    return QStringLiteral(".?\u00a1\u00bf;:,'!()[]{}\"").contains(c.at(0));
}

// True behind the last character of the last run, and for a run index past the list, which
// includes a word without runs.
bool CPicsWord::IsAtEnd(int run, int character) const
{
    if (run >= m_runs.size())
        return true;
    return run == m_runs.size() - 1 && character >= m_runs.at(run)->m_strText.size();
}

// Stricter than IsAtEnd for the last word of a paragraph: there the end counts only when the
// flow's cursor is in this same word and run, one character before the position. For cat that is
// position 3 with the cursor at 2.
bool CPicsWord::IsAtWordEnd(int run, int character) const
{
    if (run >= m_runs.size())
        return true;
    if (run < m_runs.size() - 1)
        return false;
    if (character < m_runs.at(run)->m_strText.size())
        return false;
    const CParagraph* para = m_pParagraph;
    const CSubDocument* sub = para ? para->Owner() : nullptr;
    if (!para || !sub || para->Words().isEmpty() || para->Words().last() != this)
        return true;
    const CTextPos& caret = sub->Cursor();
    return caret.m_nPara == sub->Paragraphs().indexOf(const_cast<CParagraph*>(para))
           && caret.m_nWord == para->Words().indexOf(const_cast<CPicsWord*>(this)) && caret.m_nRun == run
           && character == caret.m_nChar + 1;
}

// Reads from the position up to a blank, a tab or the end, and leaves the position behind the text
// returned. Punctuation in front is skipped: from the start of ¿cat?! dog, reading stops at the
// blank at 6, and dropping the two marks steps back to 4, right behind cat.
QString CPicsWord::GetTextFromPos(int& run, int& character) const
{
    while (!IsAtEnd(run, character) && IsPunctuationAt(run, character))
        if (!MoveNextChar(run, character))
            break;
    QString text;
    if (IsAtWordEnd(run, character))
        return text;
    for (;;) {
        const QString c = GetCharAt(run, character);
        if (c.isEmpty() || c == QLatin1String(" ") || c == QLatin1String("\t"))
            break;
        text += c;
        if (!MoveNextChar(run, character))
            break;
    }
    // Marks after the letters are left off, the position stepping back
    // over them.
    static const QString trailing = QStringLiteral(".!?,';:\"");
    while (!text.isEmpty() && trailing.contains(text.back())) {
        text.chop(1);
        MovePrevChar(run, character);
    }
    return text;
}

// Whole runs before the position are handed to the new word by pointer, not cloned, although they
// stay in this word's list. The caller must release them here before this word is deleted, or they
// would be deleted twice. The run at the position is cloned up to it, and this word keeps the
// original. Pictures are not carried over.
CPicsWord* CPicsWord::CopyHead(int run, int character) const
{
    CPicsWord* w = m_pParagraph ? m_pParagraph->NewWord(false, CLogFont()) : new CPicsWord;
    w->m_nGraphicSize = m_nGraphicSize;
    for (int r = 0; r < run && r < m_runs.size(); ++r) {
        m_runs.at(r)->m_pWord = w;
        w->m_runs.append(m_runs.at(r));
    }
    if (const CText* at = GetTextRun(run)) {
        if (character > 0) {
            auto* head = static_cast<CText*>(at->Clone());
            head->m_strText = at->m_strText.left(character);
            head->m_pWord = w;
            w->m_runs.append(head);
        }
    }
    return w;
}

// Takes what CopyHead leaves: a clone of the rest of the run at the position, and the later runs
// by pointer, with the same rule of ownership. As neither method changes m_runs, both can be
// called for the same position: hello at 2 gives he and llo.
CPicsWord* CPicsWord::CopyTail(int run, int character) const
{
    CPicsWord* w = m_pParagraph ? m_pParagraph->NewWord(false, CLogFont()) : new CPicsWord;
    w->m_nGraphicSize = m_nGraphicSize;
    if (const CText* at = GetTextRun(run)) {
        if (character < at->m_strText.size()) {
            auto* tail = static_cast<CText*>(at->Clone());
            tail->m_strText = at->m_strText.mid(character);
            tail->m_pWord = w;
            w->m_runs.append(tail);
        }
    }
    for (int r = run + 1; r < m_runs.size(); ++r) {
        m_runs.at(r)->m_pWord = w;
        w->m_runs.append(m_runs.at(r));
    }
    return w;
}

// From the last character of a run it goes straight to the start of the next run. Only in the last
// run does the position come to stand behind the text, and the result is then false.
bool CPicsWord::MoveNextChar(int& run, int& character) const
{
    const CText* t = GetTextRun(run);
    if (!t)
        return false;
    if (character + 1 < t->m_strText.size()) {
        ++character;
        return true;
    }
    if (run + 1 < m_runs.size()) {
        ++run;
        character = 0;
        return true;
    }
    character = int(t->m_strText.size());
    return false;
}

// From the start of a run it goes behind the last character of the run before, a place where
// MoveNextChar does not stop.
bool CPicsWord::MovePrevChar(int& run, int& character) const
{
    if (character > 0) {
        --character;
        return true;
    }
    if (run > 0 && run - 1 < m_runs.size()) {
        --run;
        character = int(m_runs.at(run)->m_strText.size());
        return true;
    }
    return false;
}

// The order of the calls is the file format, shared by loading and storing, so fields must not be
// moved or inserted. Spelling marks and the link to the paragraph are not stored.
void CPicsWord::Serialize(CArchive& ar)
{
    ar.Rect(m_rect);
    ar.Int(m_nTextHeight);
    ar.Int(m_nBaseline);
    ar.Int(m_nStoredA);
    ar.Int(m_nGraphicSize);
    ar.Int(m_bMarkerWord);
    ar.Int(m_bFixedPicture);
    ar.Int(m_bFirstOnLine);
    ar.Int(m_nPageIndex);
    ar.Int(m_bFramePicture);
    ar.Int(m_nLineNumber);
    if (ar.IsStoring()) {
        ar.WriteInt(qint32(m_altTexts.size()));
        for (const CWordText& t : m_altTexts) {
            // Every choice is written, an empty one as an empty string, so
            // that the choices after it keep their places when read back.
            QString s = CAppEnvironment::ToSharedFolderForm(t.m_strText);
            // The part of a choice from a question mark on is not stored.
            const int q = s.indexOf(QLatin1Char('?'));
            if (q >= 0)
                s = s.left(q);
            if (!s.isEmpty() && ar.Document())
                s = ar.Document()->MakeStoredPicturePath(s, this);
            ar.WriteString(s);
        }
    } else {
        const qint32 count = ar.ReadInt();
        // A damaged count is refused before the loop can run on it.
        if (count < 0 || count > 100000)
            throw CArchiveException(QStringLiteral("Una palabra cuenta un número imposible de opciones de gráfico."));
        m_altTexts.clear();
        for (qint32 i = 0; i < count; ++i)
            m_altTexts.append(CWordText(ar.PeekByte() == 0xFF ? ar.ReadString() : QString()));
    }
    ar.Int(m_bBulletWord);
    ar.Int(m_nChoice);
    ar.Int(m_nPluralDisplay);
    ar.Int(m_nReserved, 26);
    ar.Strings(m_strReserved, 20);
    ar.Rects(m_rcReserved, 4);
    ar.List(m_graphics);
    ar.List(m_runs);
    ar.AnyList(m_wordObjects);
    if (ar.IsLoading()) {
        // The back links are not in the archive and are set again once the lists are loaded.
        for (CGraphic* g : m_graphics)
            g->m_pWord = this;
        for (CText* t : m_runs)
            t->m_pWord = this;
    }
}

// Joins this word with the neighbours that read as one with it: for ele and phant side by side,
// either piece gives elephant. The walk back stops at a bullet marker, and the walk forward relies
// on WordsTouch being false for the last word. A word not in a paragraph's list gives its own
// text.
QString CPicsWord::WholeOfCutWord() const
{
    const CParagraph* para = m_pParagraph;
    const int i = para ? int(para->Words().indexOf(const_cast<CPicsWord*>(this))) : -1;
    if (i < 0)
        return GetText();
    CTextPos pos;
    int from = i, to = i;
    for (pos.m_nWord = i; pos.m_nWord > 0 && para->WordsTouch(pos, true)
                          && !para->IsBulletMarker(para->Words().at(pos.m_nWord - 1));
         --pos.m_nWord)
        from = pos.m_nWord - 1;
    for (pos.m_nWord = i; para->WordsTouch(pos, false); ++pos.m_nWord)
        to = pos.m_nWord + 1;
    QString whole;
    for (int j = from; j <= to; ++j)
        whole += para->Words().at(j)->GetText();
    return whole;
}

// Leaves at most one mark, running from the first to the last letter or digit of the word. The
// steps go from cheap to costly, and the dictionary and wordlists are asked only if there is
// something to judge.
void CPicsWord::CheckSpelling()
{
    // The text, the pieces it was cut from, and whether the word shows
    // pictures: a picture given to the word changes what the check says.
    const QString whole = WholeOfCutWord();
    // The separator keeps different divisions apart: ab + c and a + bc have the same text, but
    // marks are positions in runs and would differ.
    QString seen = QString::number(m_graphics.size()) + QChar(0x1F) + whole + QChar(0x1F);
    for (const CText* run : std::as_const(m_runs))
        seen += run->m_strText + QChar(0x1F);
    CSpeller* speller = CSpeller::Current();
    const int generation = CSpeller::Generation();
    // With the same input and the same speller generation the old marks still hold, together with
    // their shown state.
    if (generation == m_nSpellGeneration && seen == m_strSpellChecked)
        return;
    m_nSpellGeneration = generation;
    m_strSpellChecked = seen;
    m_misspellings.clear();
    if (m_bMarkerWord || m_bBulletWord)
        return;
    struct Place {
        int run;
        int character;
    };
    // places gives the run and character of each index in text, so that the range found in the
    // joined text can be turned back into run positions.
    QList<Place> places;
    QString text;
    for (int r = 0; r < m_runs.size(); ++r) {
        const QString& t = m_runs.at(r)->m_strText;
        for (int k = 0; k < t.size(); ++k) {
            places.append({r, k});
            text.append(t.at(k));
        }
    }
    int first = 0;
    int last = int(text.size()) - 1;
    while (first <= last && !text.at(first).isLetterOrNumber())
        ++first;
    while (last >= first && !text.at(last).isLetterOrNumber())
        --last;
    if (first > last)
        return;
    // A piece of a word its frame cut is judged as the whole word.
    QString core = whole == text ? text.mid(first, last - first + 1) : whole;
    while (!core.isEmpty() && !core.front().isLetterOrNumber())
        core.remove(0, 1);
    while (!core.isEmpty() && !core.back().isLetterOrNumber())
        core.chop(1);
    bool letters = false;
    // A core of digits alone, such as 2024, is not looked up.
    for (const QChar c : core)
        letters = letters || c.isLetter();
    if (!letters)
        return;
    if (!speller->IsOpen() || speller->CheckWord(core))
        return;
    // A word the dictionary lacks is no mistake when it shows a picture or
    // the wordlists give it one (a name, a word of the teacher's list).
    if (!m_graphics.isEmpty())
        return;
    if (const CSymCoreDoc* doc = Document()) {
        int highest = -1, lowest = 0;
        const CWordlists service;
        // Without a wordlist the entry is -1, the same as for a word not found, and the mark is
        // set.
        const int entry = doc->m_pWordlist ? service.FindWord(core, 0, *doc->m_pWordlist, &highest, &lowest) : -1;
        if (entry >= 0 && !CWordlists::GetEntryPicture(entry, *doc->m_pWordlist).isEmpty())
            return;
    }
    CMisspelling m;
    m.m_nStartRun = places.at(first).run;
    m.m_nStartChar = places.at(first).character;
    m.m_nEndRun = places.at(last).run;
    // The end is exclusive. With runs (he and lo), the letters run from index 1 to 4 of the joined
    // text, so the mark goes from run 0, character 1 to run 1, character 2.
    m.m_nEndChar = places.at(last).character + 1;
    m_misspellings.append(m);
}

// Forces the next CheckSpelling to do its work: the text it compares holds at least its
// separators, so it never equals the emptied string.
void CPicsWord::ClearSpelling()
{
    m_misspellings.clear();
    m_strSpellChecked.clear();
    m_nSpellGeneration = -1;
}

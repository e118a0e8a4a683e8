/*
 * Copies, stores, formats and measures one run of text. Heights in m_logFont are twenty times the
 * sizes in the size list, so the stepping functions divide by 20, search the list and multiply
 * back. SetFormat changes only the format and leaves m_rect as it was, so Measure has to run
 * afterwards before the rectangle fits the text again.
 */
#include "CText.h"
#include "CArchive.h"
#include "CPicsWord.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CTextMeasure.h"

namespace {
const int SizeList[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
}

CText::CText() = default;
CText::~CText() = default;

CArchiveObject* CText::Clone() const
{
    // The copy has no word yet: m_pWord stays null, as do the drawn rectangles and spelling
    // position at their defaults. CopyFrom leaves out the font index and the two arrays, so they
    // are copied here.
    CText* t = new CText;
    t->CopyFrom(*this);
    t->m_nFontIndex = m_nFontIndex;
    for (int i = 0; i < 12; ++i)
        t->m_nRunValues[i] = m_nRunValues[i];
    for (int i = 0; i < 8; ++i)
        t->m_strRunExtra[i] = m_strRunExtra[i];
    return t;
}

void CText::CopyFrom(const CText& o)
{
    m_rect = o.m_rect;
    m_strText = o.m_strText;
    m_strText2 = o.m_strText2;
    m_logFont = o.m_logFont;
    m_nRunValue1 = o.m_nRunValue1;
    m_nRunValue2 = o.m_nRunValue2;
    m_nRunValue3 = o.m_nRunValue3;
    m_nRunValue4 = o.m_nRunValue4;
    m_crColour = o.m_crColour;
    m_strRunText = o.m_strRunText;
    m_nRunValue5 = o.m_nRunValue5;
    m_bShadow = o.m_bShadow;
}

void CText::Serialize(CArchive& ar)
{
    // The order of these calls is the stored layout, for loading and saving alike; moving one
    // makes existing data load into the wrong members.
    ar.Rect(m_rect);
    ar.String(m_strText);
    ar.String(m_strText2);
    ar.Int(m_nRunValue1);
    ar.Int(m_nRunValue2);
    ar.Int(m_crColour);
    ar.Int(m_nRunValue3);
    ar.Int(m_nRunValue4);
    ar.String(m_strRunText);
    ar.Int(m_nRunValue5);
    ar.Int(m_nFontIndex);
    ar.Int(m_bShadow);
    ar.Int(m_nRunValues, 12);
    ar.Strings(m_strRunExtra, 8);
    if (ar.IsLoading() && ar.Document()) {
        // The font table is read before the text, so the entry is there in
        // files the program writes; a run naming no entry keeps its font.
        const QList<CFontEntry>& table = ar.Document()->m_fontTable;
        if (m_nFontIndex >= 0 && m_nFontIndex < table.size()) {
            const CLogFont& f = table.at(m_nFontIndex).m_logFont;
            m_logFont.lfHeight = f.lfHeight;
            m_logFont.lfWeight = f.lfWeight;
            m_logFont.lfItalic = f.lfItalic;
            m_logFont.lfUnderline = f.lfUnderline;
            m_logFont.lfCharSet = f.lfCharSet;
            m_logFont.lfFaceName = f.lfFaceName;
        }
    }
}

int CText::NextLargerSize(int height)
{
    // The division drops any remainder: 250 gives 12, and the next size, 14, returns 280. Sizes
    // from 72 up stay unchanged.
    const int p = height / 20;
    if (p == -1 || p > 71)
        return height;
    if (p < 8)
        return 160;
    for (int s : SizeList)
        if (s > p)
            return s * 20;
    return height;
}

int CText::NextSmallerSize(int height)
{
    const int p = height / 20;
    if (p <= 8)
        return height;
    // Anything above the list drops to its top entry first, 72 * 20; from 72 itself the loop below
    // goes on to 48.
    if (p > 72)
        return 1440;
    int result = height;
    for (int s : SizeList) {
        if (s < p)
            result = s * 20;
        else
            break;
    }
    return result;
}

void CText::SetFormat(const CLogFont& font, int colour, int shadow, bool setColour, bool setWeight, bool setItalic,
                      bool setUnderline, bool setHeight, bool setFace, bool setShadow, int sizeStep)
{
    // A size step works from the run's own height and returns early, so the flags and the font
    // passed in are ignored.
    if (sizeStep != 0) {
        m_logFont.lfHeight = sizeStep == 1 ? NextLargerSize(m_logFont.lfHeight) : NextSmallerSize(m_logFont.lfHeight);
        if (m_pWord && m_pWord->Paragraph() && m_pWord->Paragraph()->Owner())
            m_pWord->Paragraph()->Owner()->SetCurrentFontHeight(m_logFont.lfHeight);
        return;
    }
    if (setColour)
        m_crColour = colour;
    if (setWeight)
        m_logFont.lfWeight = font.lfWeight;
    if (setItalic)
        m_logFont.lfItalic = font.lfItalic;
    if (setUnderline)
        m_logFont.lfUnderline = font.lfUnderline;
    if (setHeight)
        m_logFont.lfHeight = font.lfHeight;
    if (setFace)
        m_logFont.lfFaceName = font.lfFaceName;
    if (setShadow)
        m_bShadow = shadow;
    // Without flags the whole font is replaced, including members that have no flag, such as
    // lfCharSet.
    if (!setColour && !setWeight && !setItalic && !setUnderline && !setHeight && !setFace && !setShadow) {
        m_logFont = font;
        m_crColour = colour;
        m_bShadow = shadow;
    }
}

int CText::GetTextWidth() const
{
    return CTextMeasure::TextWidth(m_logFont, m_strText);
}

int CText::GetTextHeight() const
{
    return CTextMeasure::TextHeight(m_logFont, m_strText);
}

int CText::GetFontAscent(const CLogFont& font)
{
    return CTextMeasure::Ascent(font);
}

void CText::Measure()
{
    // The measuring functions read m_strText, so an empty run borrows sample letters to get a line
    // height, then gets its empty text back and zero width.
    const bool empty = m_strText.isEmpty();
    if (empty)
        m_strText = QStringLiteral("Hg");
    m_rect.left = 0;
    m_rect.top = 0;
    m_rect.right = GetTextWidth();
    m_rect.bottom = GetTextHeight();
    if (empty) {
        m_strText.clear();
        m_rect.right = m_rect.left;
    }
}

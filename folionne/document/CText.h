#pragma once
#include "CArchiveObject.h"
#include "CLogFont.h"
#include "CRect.h"
#include "CTextPos.h"

#include <QString>

class CPicsWord;

// One run of a word's text in one font, colour and shadow flag.
class CText : public CArchiveObject
{
public:
    CText();
    ~CText() override;

    const char* ClassName() const override { return "CText"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;

    void CopyFrom(const CText& other);
    // sizeStep 0 applies the flagged members (all of the font, the colour and
    // the shadow when no flag is set); 1 one size larger, any other value
    // one size smaller.
    void SetFormat(const CLogFont& font, int colour, int shadow, bool setColour, bool setWeight, bool setItalic,
                   bool setUnderline, bool setHeight, bool setFace, bool setShadow, int sizeStep);
    void Measure();
    int GetTextWidth() const;
    int GetTextHeight() const;
    static int GetFontAscent(const CLogFont& font);
    int GetAscent() const { return GetFontAscent(m_logFont); }

    static int NextLargerSize(int height);
    static int NextSmallerSize(int height);

    CRect m_rect;
    QString m_strText;
    QString m_strText2;
    CLogFont m_logFont;
    int m_nRunValue1 = 0;
    int m_nRunValue2 = 0;
    int m_nRunValue3 = 0;
    int m_nRunValue4 = 0;
    int m_crColour = 0;
    QString m_strRunText;
    int m_nRunValue5 = 0;
    CPicsWord* m_pWord = nullptr;
    int m_nFontIndex = 0;
    int m_bShadow = 0;
    CRect m_rcDrawn;
    CRect m_rcRun2;
    CTextPos m_spellPos;
    int m_nRunValues[12] = {};
    QString m_strRunExtra[8];
};

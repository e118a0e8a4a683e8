/*
 * Holds a place in a text as four indexes and compares two such places. The comparisons go from
 * the coarsest index to the finest, and the first one that differs decides. They make sense only
 * for positions of the same subdocument.
 */
#pragma once

class CSubDocument;

// A place in the text of one subdocument: paragraph, word, text run and
// character. Positions order by paragraph, word, run, then character; the
// comparisons do not look at the subdocument.
class CTextPos
{
public:
    CTextPos() = default;
    virtual ~CTextPos() = default;

    void Reset() { m_nPara = m_nWord = m_nRun = m_nChar = 0; }
    // Copies the four indexes only; m_pSubDoc keeps its value, as it does in Reset. Plain
    // assignment with = copies the pointer too.
    void Assign(const CTextPos& other)
    {
        m_nPara = other.m_nPara;
        m_nWord = other.m_nWord;
        m_nRun = other.m_nRun;
        m_nChar = other.m_nChar;
    }
    bool IsEqual(const CTextPos& o) const
    {
        return m_nPara == o.m_nPara && m_nWord == o.m_nWord && m_nRun == o.m_nRun && m_nChar == o.m_nChar;
    }
    bool IsSameRun(const CTextPos& o) const { return m_nPara == o.m_nPara && m_nWord == o.m_nWord && m_nRun == o.m_nRun; }
    // Word 2, character 0 is after word 1, character 9 of the same paragraph, because the word
    // index settles it first.
    bool IsAfter(const CTextPos& o) const
    {
        if (m_nPara != o.m_nPara)
            return m_nPara > o.m_nPara;
        if (m_nWord != o.m_nWord)
            return m_nWord > o.m_nWord;
        if (m_nRun != o.m_nRun)
            return m_nRun > o.m_nRun;
        return m_nChar > o.m_nChar;
    }
    bool IsBefore(const CTextPos& o) const
    {
        if (m_nPara != o.m_nPara)
            return m_nPara < o.m_nPara;
        if (m_nWord != o.m_nWord)
            return m_nWord < o.m_nWord;
        if (m_nRun != o.m_nRun)
            return m_nRun < o.m_nRun;
        return m_nChar < o.m_nChar;
    }
    // With ends at characters 2 and 5 of one run, 3 and 4 are always between; 2 counts only with
    // includeFirst and 5 only with includeLast.
    bool IsBetween(const CTextPos& first, const CTextPos& last, bool includeFirst, bool includeLast) const
    {
        if (includeFirst && IsEqual(first))
            return true;
        if (includeLast && IsEqual(last))
            return true;
        return IsAfter(first) && IsBefore(last);
    }

    int m_nPara = 0;
    int m_nWord = 0;
    int m_nRun = 0;
    int m_nChar = 0;
    CSubDocument* m_pSubDoc = nullptr;
};

#pragma once
#include "CArchiveObject.h"
#include "CLogFont.h"
#include "CRect.h"

#include <QList>
#include <QString>

class CPicsWord;
class CSubDocument;
class CTextPos;
struct CFontEntry;

// A paragraph of a text flow: its picture-words broken into lines for the
// paragraph width, with alignment, indent level, bullets, text or picture
// mode and tab stops.
class CParagraph : public CArchiveObject
{
public:
    CParagraph();
    ~CParagraph() override;

    const char* ClassName() const override { return "CParagraph"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;

    CPicsWord* NewWord(bool withRun, const CLogFont& font);
    CPicsWord* GetWord(int index) const;
    void Layout(int width);
    void SetTextMode(int mode);
    // The picture size words take when the paragraph turns to pictures:
    // the program's size for the kind of frame that holds it.
    int PictureModeSize() const;
    // Copies every setting and every word; pageIndex -1 keeps the words'
    // pages.
    void CopyFrom(const CParagraph& source, int pageIndex);
    void CopyTabStops(const CParagraph& source);
    void AppendWords(const CParagraph& source, bool beforeLast);
    void PrependWords(const CParagraph& source);
    void InsertWordsAt(const CParagraph& source, int index);
    bool JoinWithNextWord(int index, int* charOffset);
    bool SplitWordAt(CTextPos& position);
    bool SplitWordAtRun(CTextPos& position);
    // Takes away the boundary between the word at the position and the
    // one before it (backwards) or after it: the word's text goes into its
    // neighbour (a separator blank between them removed when separator is
    // set), the word itself goes, and the position stands at the join.
    // Nothing happens at a bullet.
    void JoinAtPosition(CTextPos& position, bool backwards, bool separator);
    // Whether the word at the position and its neighbour (the one before
    // when backwards) read as one word on the page and must be joined:
    // neither keeps its pictures and no blank or tab stands between them.
    bool WordsTouch(const CTextPos& position, bool backwards) const;
    void DeleteWords();
    // Splits a word holding several blank-separated words into one word per
    // part, in place; added receives the number of words added.
    void SplitWordAtBlanks(CPicsWord* word, CTextPos& position, int* added);
    void ToggleBullets();
    // The distance from x to the next tab stop; -1 when x is at or beyond
    // the last stop.
    int TabAdvance(int x) const;
    bool IsEmpty() const;
    void CollectStyles(QList<CFontEntry>& styles);
    bool IsBulletMarker(const CPicsWord* word) const;

    // The words, in order; the paragraph owns them.
    const QList<CPicsWord*>& Words() const { return m_words; }
    int WordCount() const { return int(m_words.size()); }
    // A word joins the paragraph (owned by it from then on, its paragraph
    // link set): at the end, or before the word at an index.
    void AppendWord(CPicsWord* word);
    void InsertWord(int index, CPicsWord* word);
    // Takes a word out of the list without deleting it: the caller deletes
    // it or hands it to another paragraph.
    CPicsWord* TakeWord(int index);
    void RemoveWord(CPicsWord* word);

    // The text flow holding the paragraph (set when it is added and after
    // loading).
    CSubDocument* Owner() const { return m_pSubDoc; }
    void SetOwner(CSubDocument* owner) { m_pSubDoc = owner; }
    int Width() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    // Kept, copied and stored; no behaviour.
    int ReservedA() const { return m_nLeft; }
    int Top() const { return m_nTop; }
    int Bottom() const { return m_nBottom; }
    // Where the paragraph stands in its text: its top, and its bottom (the
    // layout's, moved with it).
    void SetTop(int top) { m_nTop = top; }
    void SetBottom(int bottom) { m_nBottom = bottom; }
    // 1: the words show their pictures; 0: text (only words that have
    // pictures show them).
    int PictureMode() const { return m_nPictureMode; }
    // Stores the mode as it is, the words left alone; SetTextMode switches
    // a paragraph's words over.
    void SetPictureMode(int mode) { m_nPictureMode = mode; }
    int WidthBeforeFit() const { return m_nWidthBeforeFit; }
    // The width kept before a shrink to fit makes it narrower.
    void KeepWidthBeforeFit() { m_nWidthBeforeFit = m_nWidth; }
    // The index of the paragraph's most frequent text style in the style
    // list built before saving.
    int StyleIndex() const { return m_nMainFont; }
    void SetStyleIndex(int index) { m_nMainFont = index; }
    // 0 left, 1 centre, 2 right.
    int Alignment() const { return m_nAlign; }
    void SetAlignment(int alignment) { m_nAlign = alignment; }
    // 1 when the paragraph starts with a bullet marker word.
    int Bullets() const { return m_bBullets; }
    void SetBullets(int bullets) { m_bBullets = bullets; }
    int IndentLevel() const { return m_nIndent; }
    void SetIndentLevel(int level) { m_nIndent = level; }
    int TabStep() const { return m_nTabStep; }
    int BulletWidth() const { return m_nBulletWidth; }
    int GapAboveLastLine() const { return m_nGapAboveLastLine; }
    // The tab stops, in increasing order, ended by the first -1.
    int TabStop(int index) const { return m_nTabStops[index]; }
    void SetTabStop(int index, int x) { m_nTabStops[index] = x; }
    // Values the record keeps for other versions: stored and copied, no
    // behaviour here.
    int Reserved(int index) const { return m_nReserved[index]; }
    void SetReserved(int index, int value) { m_nReserved[index] = value; }
    QString ReservedText(int index) const { return m_strParaText[index]; }
    void SetReservedText(int index, const QString& text) { m_strParaText[index] = text; }

private:
    QList<CPicsWord*> m_words;
    int m_nWidth = 0;
    int m_nLeft = 0;  // kept, copied and stored; no behaviour
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nPictureMode = 0;
    CSubDocument* m_pSubDoc = nullptr;
    int m_nWidthBeforeFit = 0;
    int m_nGapAboveLastLine = 0;
    int m_nScratch[2] = {};
    int m_nMainFont = 0;
    int m_nAlign = 0;
    int m_bBullets = 0;
    int m_nIndent = 0;
    int m_nTabStep = 3000;
    int m_nBulletWidth = 0;
    int m_nTabStops[10] = {3000, 6000, 9000, -1, -1, -1, -1, -1, -1, -1};
    int m_nReserved[28] = {};
    QString m_strParaText[20];
    CRect m_rcPara[4];

    int placeLine(int first, int last, int y, int shift);
    // Cuts the word at index where its text passes the width; false when
    // it cannot be cut (a single character).
    bool splitOverWideWord(int index, int width);
};

#pragma once
#include "CArchiveObject.h"
#include "CLogFont.h"
#include "CRect.h"
#include "CTextPos.h"

#include <QList>
#include <QString>
#include <QStringList>

class CFrame;
class CGuide;
class CParagraph;
class CPicsWord;
class CSymCoreDoc;
class CWordlist;
class CWordlistEntry;
class CWordText;
struct CFontEntry;

// A font change asked of a text: the values and which of them change.
struct CTextFormatRequest {
    CLogFont font;
    int colour = 0;
    bool colourChanged = false;
    bool bold = false;
    bool boldChanged = false;
    bool italic = false;
    bool italicChanged = false;
    bool underline = false;
    bool underlineChanged = false;
    int height = 0;
    bool heightChanged = false;
    QString faceName;
    bool faceChanged = false;
    int shadow = 0;
    bool shadowChanged = false;
    int sizeStep = 0; // 0 none, 1 larger, 2 smaller
};

// A text flow: the document's main one (whose frames are the top-level
// frames of every page) or a frame's own (its text and, for a group, its
// member frames). It keeps the fonts and sizes new text gets, and the
// cursor, selection and the other positions inside its text.
class CSubDocument : public CArchiveObject
{
public:
    CSubDocument();
    ~CSubDocument() override;

    const char* ClassName() const override { return "CSubDocument"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;

    void InitForDocument(CSymCoreDoc* doc);
    CParagraph* NewParagraph(int width);
    CParagraph* GetParagraph(int index) const;
    CFrame* GetFrame(int index) const { return m_frames.at(index); }
    CFrame* AddFrame(int alignment, int width, int height, int kind, int x, int y);
    void RemoveFrame(CFrame* frame) { m_frames.removeOne(frame); }
    void DeleteContent();
    void CopyFrom(const CSubDocument& source, int pageIndex);
    CPoint GetPageOrigin() const;
    void CollectStyles(QList<CFontEntry>& styles);
    bool IsSelectionEmpty() const { return m_selStart.IsEqual(m_selEnd); }
    void SelectAll();
    bool IsEmpty() const;
    CSymCoreDoc* Document() const;

    // Positions.
    bool IsAtStart(const CTextPos& p) const;
    bool IsAtParagraphStart(const CTextPos& p) const;
    bool IsAtParagraphEnd(const CTextPos& p) const;
    bool IsAtEnd(const CTextPos& p) const;
    void GetStartPos(CTextPos& p) const;
    void GetEndPos(CTextPos& p) const;
    bool MoveNext(CTextPos& p) const;
    bool MovePrev(CTextPos& p) const;
    bool CursorLeft(CTextPos& p) const;
    bool CursorRight(CTextPos& p) const;
    void MoveToParagraphEnd(CTextPos& p) const;
    bool MoveToPrevParagraphStart(CTextPos& p) const;
    bool MoveToNextParagraphEnd(CTextPos& p) const;
    void MoveToLineStart(CTextPos& p) const;
    void MoveToLineEnd(CTextPos& p) const;
    void MoveToWordEnd(CTextPos& p) const;
    bool AdvanceToNextWord(CTextPos& p) const;
    void ClampPosition(CTextPos& p) const;
    QString GetCharAt(const CTextPos& p) const;
    // Keeps the positions in a word on their characters after its runs
    // merged (the run after index `run` joined it, which held `oldLength`
    // characters).
    void RunsMerged(const CPicsWord* word, int run, int oldLength);

    // Typed-word symbolising, speech and spelling positions.
    bool SymboliseWord(CPicsWord* word, CTextPos& position, int* wordsBefore, int* wordsAfter, bool advanceChoice,
                       bool replacePictures, bool singleWord);
    int FindPhraseEntry(const CTextPos& position, int choice, const CWordlist& list, int* highest, int* firstWord,
                        int* lastWord, QString* phrase, int* lowest, bool singleWord) const;
    void NextPictureChoice(bool saveUndo, bool singleWord);
    void FillEntryFromWord(CWordlistEntry& entry, const CPicsWord* word) const;
    QString GetWordTextAt(const CTextPos& position, CTextPos* start, CTextPos* end) const;
    QString GetSentenceAt(const CTextPos& position, CTextPos* start, CTextPos* end) const;
    int GetAbbreviationLength(const CTextPos& position) const;
    // From the word at the spelling start, the next misspelt stretch not
    // yet visited becomes the spelling stretch; false at the end of the
    // text. recheck checks every word's spelling first.
    bool FindNextMisspelling(bool recheck);
    // Checks the spelling of every word here and in the frames inside.
    void CheckAllSpelling();
    // The picture-choice items of a phrase: one per choice of its entries.
    QList<CWordText> PictureChoices(const QString& phrase, int highest, const CWordlist& list, int colour) const;
    // The abbreviations that do not end a sentence ("Abbrev.txt").
    static void SetAbbreviations(const QStringList& abbreviations);

    // Editing.
    void InsertEmptyParagraph(int afterIndex, int mode);
    void SplitParagraphAt(CTextPos& position);
    void BreakParagraph(CTextPos& position, bool symbolise);
    void JoinWithPreviousParagraph(CTextPos& position);
    void KeepPictureChangeText(CTextPos& position);
    void ResymboliseLastWord();
    // The format new text gets follows the text at a position (the caret
    // put there by a click or a caret key): the font, colour and shadow of
    // the run before it (an empty run waiting there for text, or, in an
    // empty word, the word before's last run), and the word's picture
    // size.
    void FollowFormatAt(const CTextPos& position);
    void ChangeGraphicSize(bool larger, bool includeLast);
    void ChangeFontSize(bool larger);
    void SetGraphicSizeInRange(int size, const CTextPos& start, const CTextPos& end);
    void SetGraphicColourInRange(int colour, const CTextPos& start, const CTextPos& end);
    void ApplyTextFormat(const CTextFormatRequest& request);
    void FormatRange(const CTextFormatRequest& request, CTextPos& start, CTextPos& end);
    void ToggleBullets();
    void IndentRight();
    void IndentLeft();

    // Layout and fitting.
    void FormatWords(int width);
    void LayoutParagraphs(int fromIndex, int y);
    void LayoutAndGrowFrame(int fromIndex, int y);
    void ScaleContent(int numerator, int denominator);
    void ScaleAndReformat(int numerator, int denominator);
    void ShrinkToFit(int frameWidth, int frameHeight);
    bool GrowToFit(int frameWidth, int frameHeight);
    void GrowToFitTwice(int frameWidth, int frameHeight);
    void RefitFrame(int frameWidth, int frameHeight);
    int GetTextExtent(int* gap = nullptr) const;
    static int ScaleRounded(int value, int numerator, int denominator);
    // One step of the picture-size buttons (8, 12, 16, 24, 34, 46, 60 and
    // 76 mm) from a size in twips.
    static int StepGraphicSize(int size, bool larger);

    int m_bFixedSize = 0;
    QList<CParagraph*> m_paragraphs;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QList<CFrame*> m_frames;
    CFrame* m_pOwnerFrame = nullptr;
    CSymCoreDoc* m_pDoc = nullptr;
    CPoint m_ptOrigin;
    CTextPos m_selEnd;
    CTextPos m_selStart;
    CTextPos m_spare;
    CTextPos m_cursor;
    CTextPos m_spellStart;
    CTextPos m_spellEnd;
    CTextPos m_speechStart;
    CTextPos m_sentenceEnd;
    CTextPos m_repeatReturn;
    int m_nLastSpoken = 0;
    QString m_strNote;
    CLogFont m_defaultFont;
    CLogFont m_currentFont;
    int m_crDefaultText = 0;
    int m_crCurrentText = 0;
    int m_bCurrentShadow = 0;
    int m_nDefaultGraphicSize = 0;
    int m_nCurrentGraphicSize = 0;
    int m_nTextModeGraphicSize = 0;
    int m_crDefaultGraphic = 0;
    int m_crCurrentGraphic = 0;
    int m_nFitPictures = -1;
    CPicsWord* m_pTypingWord = nullptr;
    int m_nVAlignOffset = 0;
    QStringList m_spokenQueue;
    int m_nReserved[12] = {};
    QString m_strReserved[8];
    CRect m_rcReserved[2];

    // Only in undo snapshots.
    QList<CGuide*> m_snapshotGuides;
    int m_nSnapshotPage = 0;
    int m_nSnapshotPageCount = 0;
    int m_nSnapshotPageNumberOffset = 0;
};

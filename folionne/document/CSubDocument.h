#pragma once
#include "CArchiveObject.h"
#include "CLogFont.h"
#include "CRect.h"
#include "CTextPos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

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

    // The paragraphs, in order; the text owns them.
    const QList<CParagraph*>& Paragraphs() const { return m_paragraphs; }
    // A paragraph joins the text (owned by it, its owner link set): at the
    // end or before the paragraph at an index.
    void AppendParagraph(CParagraph* paragraph);
    void InsertParagraph(int index, CParagraph* paragraph);
    // Takes a paragraph out without deleting it.
    CParagraph* TakeParagraph(int index);
    // Deletes every paragraph (a text filled anew).
    void DeleteParagraphs();

    // The child frames, in drawing order; the text owns them.
    const QList<CFrame*>& Frames() const { return m_frames; }
    // A frame joins the child frames (owned by this text from then on, its
    // parent link set): at the end or before the frame at an index.
    void AppendFrame(CFrame* frame);
    void InsertFrame(int index, CFrame* frame);
    CFrame* TakeFrame(int index);
    // Moves a child frame to another place in the drawing order.
    void MoveFrame(int from, int to) { m_frames.move(from, to); }
    // Forgets every child frame without deleting it (the frames have been
    // handed elsewhere).
    void ReleaseFrames() { m_frames.clear(); }
    // Deletes every child frame with its content.
    void DeleteFrames();
    // Puts the child frames in an order (the same frames).
    template <class Less> void SortFrames(Less less) { std::stable_sort(m_frames.begin(), m_frames.end(), less); }

    // 1: the height does not grow with the text.
    int IsFixedSize() const { return m_bFixedSize; }
    void SetFixedSize(int fixed) { m_bFixedSize = fixed; }
    int Width() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    int Height() const { return m_nHeight; }
    void SetHeight(int height) { m_nHeight = height; }
    // The frame whose content this is; none for the main text.
    CFrame* OwnerFrame() const { return m_pOwnerFrame; }
    void SetOwnerFrame(CFrame* frame) { m_pOwnerFrame = frame; }
    // The document, set on the main text only (Document() finds it from
    // any text).
    void SetDocument(CSymCoreDoc* doc) { m_pDoc = doc; }
    // The text area's top-left corner inside its owner.
    const CPoint& Origin() const { return m_ptOrigin; }
    void SetOrigin(const CPoint& origin) { m_ptOrigin = origin; }
    void SetOrigin(int x, int y)
    {
        m_ptOrigin.x = x;
        m_ptOrigin.y = y;
    }

    // The positions editing keeps in the text: the caret, the selection
    // and the misspelt stretch being shown. The view moves them with the
    // text's own movements.
    CTextPos& Cursor() { return m_cursor; }
    const CTextPos& Cursor() const { return m_cursor; }
    void SetCursor(const CTextPos& position) { m_cursor = position; }
    CTextPos& SelectionStart() { return m_selStart; }
    const CTextPos& SelectionStart() const { return m_selStart; }
    void SetSelectionStart(const CTextPos& position) { m_selStart = position; }
    CTextPos& SelectionEnd() { return m_selEnd; }
    const CTextPos& SelectionEnd() const { return m_selEnd; }
    void SetSelectionEnd(const CTextPos& position) { m_selEnd = position; }
    // Nothing selected: both ends of the selection at the caret.
    void CollapseSelectionToCursor() { m_selStart = m_selEnd = m_cursor; }
    CTextPos& SpellStart() { return m_spellStart; }
    const CTextPos& SpellStart() const { return m_spellStart; }
    void SetSpellStart(const CTextPos& position) { m_spellStart = position; }
    CTextPos& SpellEnd() { return m_spellEnd; }
    const CTextPos& SpellEnd() const { return m_spellEnd; }
    void SetSpellEnd(const CTextPos& position) { m_spellEnd = position; }
    // 0 nothing, 1 a word, 2 a sentence was spoken last.
    int LastSpoken() const { return m_nLastSpoken; }
    void SetLastSpoken(int spoken) { m_nLastSpoken = spoken; }

    // What new text gets: the fonts, colours, shadow and picture sizes.
    const CLogFont& DefaultFont() const { return m_defaultFont; }
    void SetDefaultFont(const CLogFont& font) { m_defaultFont = font; }
    const CLogFont& CurrentFont() const { return m_currentFont; }
    void SetCurrentFont(const CLogFont& font) { m_currentFont = font; }
    void SetCurrentFontHeight(int height) { m_currentFont.lfHeight = height; }
    int CurrentTextColour() const { return m_crCurrentText; }
    void SetCurrentTextColour(int colour) { m_crCurrentText = colour; }
    int CurrentShadow() const { return m_bCurrentShadow; }
    void SetCurrentShadow(int shadow) { m_bCurrentShadow = shadow; }
    int DefaultGraphicSize() const { return m_nDefaultGraphicSize; }
    void SetDefaultGraphicSize(int size) { m_nDefaultGraphicSize = size; }
    int CurrentGraphicSize() const { return m_nCurrentGraphicSize; }
    void SetCurrentGraphicSize(int size) { m_nCurrentGraphicSize = size; }
    int TextModeGraphicSize() const { return m_nTextModeGraphicSize; }
    void SetTextModeGraphicSize(int size) { m_nTextModeGraphicSize = size; }
    int DefaultGraphicColour() const { return m_crDefaultGraphic; }
    void SetDefaultGraphicColour(int colour) { m_crDefaultGraphic = colour; }
    int CurrentGraphicColour() const { return m_crCurrentGraphic; }
    void SetCurrentGraphicColour(int colour) { m_crCurrentGraphic = colour; }
    // Set by the owner frame when it makes its content; -1 until then.
    int FitPictures() const { return m_nFitPictures; }
    void SetFitPictures(int fit) { m_nFitPictures = fit; }
    // The word whose pictures stay while a new text is typed under them.
    CPicsWord* TypingWord() const { return m_pTypingWord; }
    void SetTypingWord(CPicsWord* word) { m_pTypingWord = word; }
    // What vertical alignment adds above the first paragraph.
    int VerticalOffset() const { return m_nVAlignOffset; }

    // Only in undo snapshots: the guides and the page state put back with
    // the text.
    const QList<CGuide*>& SnapshotGuides() const { return m_snapshotGuides; }
    void AddSnapshotGuide(CGuide* guide) { m_snapshotGuides.append(guide); }
    int SnapshotPage() const { return m_nSnapshotPage; }
    int SnapshotPageCount() const { return m_nSnapshotPageCount; }
    int SnapshotPageNumberOffset() const { return m_nSnapshotPageNumberOffset; }
    void SetSnapshotPages(int page, int pageCount, int pageNumberOffset)
    {
        m_nSnapshotPage = page;
        m_nSnapshotPageCount = pageCount;
        m_nSnapshotPageNumberOffset = pageNumberOffset;
    }

private:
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

#pragma once
#include "CArchiveObject.h"
#include "CLogFont.h"
#include "CMisspelling.h"
#include "CRect.h"
#include "CWordText.h"

#include <QList>
#include <QString>

class CGraphic;
class CParagraph;
class CSymCoreDoc;
class CText;

// A word of a paragraph: its text runs and, above or below them, its
// pictures (main pictures with up to eight qualifier pictures each, in
// slots group x 9 + position), its picture choices and misspelt stretches.
class CPicsWord : public CArchiveObject
{
public:
    CPicsWord();
    ~CPicsWord() override;

    const char* ClassName() const override { return "CPicsWord"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;

    void DeleteContent();
    CText* GetTextRun(int index) const;
    CGraphic* GetGraphic(int index) const { return m_graphics.at(index); }
    CText* AddTextRun(const CLogFont& font, int colour, int shadow);
    CGraphic* AddGraphic(int size, int slot, const QString& path, bool hasTopStrip, int colour);
    void SetGraphicSize(int size);
    void SetGraphicColour(int colour);
    // Lays the runs and pictures out; textWidth and pictureWidth receive
    // the width of the text and of the picture row.
    void Measure(int* textWidth = nullptr, int* pictureWidth = nullptr, bool measureRuns = true);
    void AlignGraphics(int y);
    void AlignTextBaseline(int y);
    int MoveToX(int x);
    // The runs' texts joined; "W*W*W*" for a word in the Wingdings face.
    QString GetText() const;
    void CopyFrom(const CPicsWord& source, int pageIndex);
    CPicsWord* CopyRange(int r1, int k1, int r2, int k2) const;
    // A new word of the paragraph (same picture size) holding what comes
    // before (run, character): runs 0 to run - 1 themselves, and a copy
    // of the head of run; or what comes from there on: a copy of the rest
    // of run, and the later runs themselves. The runs handed over still
    // stand in this word's list: the caller takes them out.
    CPicsWord* CopyHead(int run, int character) const;
    CPicsWord* CopyTail(int run, int character) const;
    void TruncateRun(int run, int count);
    void RemoveHead(int run, int character);
    void DeleteRange(int r1, int k1, int r2, int k2);
    void ClearGraphics();
    // A new empty run at a position, in the format of the run there: at
    // the run's end after it, inside it between its two halves, at its
    // start before it. The position moves into the new run (run, 0), which
    // is returned.
    CText* InsertRunAt(int& run, int& character);
    // Typing with a new format at a position: the run there is split at
    // the position, and an empty run in the run's format (or the run
    // itself when it is empty) takes the format, after the characters
    // before the position; the position moves into it.
    void InsertFormattedRun(int& run, int& character, const CLogFont& font, int colour, int shadow, bool setColour,
                            bool setWeight, bool setItalic, bool setUnderline, bool setHeight, bool setFace,
                            bool setShadow, int sizeStep);
    // Every run takes a format.
    void SetTextFormat(const CLogFont& font, int colour, int shadow, bool setColour, bool setWeight, bool setItalic,
                       bool setUnderline, bool setHeight, bool setFace, bool setShadow, int sizeStep);
    void SetPictureChoices(const QList<CWordText>& list);
    bool HasTopStrip() const;

    // The run and character at a horizontal offset into the word's text:
    // the first character that ends past it (the end of the last run when
    // the text ends before it).
    void HitTestX(int x, int* run, int* character) const;
    // Character stepping over (run, character) positions.
    QString GetCharAt(int run, int character) const;
    bool IsPunctuationAt(int run, int character) const;
    bool IsAtEnd(int run, int character) const;
    // The end of the word's text as the spelling and speech walks see it:
    // past the last run; at the end of the last run, except in the
    // paragraph's last word, where only the place just after the caret
    // (the caret's run, one character on) counts.
    bool IsAtWordEnd(int run, int character) const;
    // The word's letters from a position (punctuation before them passed
    // over, after them left off): the text, and the position after it.
    QString GetTextFromPos(int& run, int& character) const;
    bool MoveNextChar(int& run, int& character) const;
    bool MovePrevChar(int& run, int& character) const;

    // Checks the word's text, without the punctuation and blanks around
    // it, with the program's spelling session and keeps the misspelt
    // stretch (from the first letter to after the last). A closed session,
    // a marker or bullet word and a word without letters have none.
    void CheckSpelling();
    // The text of the word with the pieces it touches on either side in
    // its paragraph (no blank or mark between): the whole of a word that
    // the layout cut where it passed its frame's width; its own text when
    // it is whole.
    QString WholeOfCutWord() const;
    // No marks while the word is being typed.
    void ClearSpelling();

    CSymCoreDoc* Document() const;

    // The text runs, in order; the word owns them and each knows its word.
    const QList<CText*>& Runs() const { return m_runs; }
    int RunCount() const { return int(m_runs.size()); }
    // A run joins the word (its word link set): at the end or before the
    // run at an index.
    void AppendRun(CText* run);
    void InsertRun(int index, CText* run);
    // Takes runs out without deleting them: the caller deletes them or
    // hands them to another word.
    CText* TakeRun(int index);
    void RemoveRun(CText* run);
    QList<CText*> TakeRuns();

    // The main and qualifier pictures; the word owns them and each knows
    // its word.
    const QList<CGraphic*>& Graphics() const { return m_graphics; }
    void AppendGraphic(CGraphic* graphic);
    // Deletes every picture, whatever the keep-pictures flag says
    // (ClearGraphics heeds it and notes where they were drawn).
    void DeleteGraphics();

    // The word's box in its paragraph.
    const CRect& Box() const { return m_rect; }
    void SetBox(const CRect& box) { m_rect = box; }
    void OffsetBox(int dx, int dy) { m_rect.OffsetRect(dx, dy); }
    // Height of the run with the largest ascent and that ascent, as the
    // last measuring left them (and a stored word keeps them).
    int TextHeight() const { return m_nTextHeight; }
    int Baseline() const { return m_nBaseline; }
    void SetTextMetrics(int height, int baseline)
    {
        m_nTextHeight = height;
        m_nBaseline = baseline;
    }
    // The height of a main picture; pictures already there keep theirs
    // (SetGraphicSize resizes them).
    int GraphicSize() const { return m_nGraphicSize; }
    void SetGraphicSizeValue(int size) { m_nGraphicSize = size; }
    // Set on bullet words: the typing font is not taken from them.
    int IsMarkerWord() const { return m_bMarkerWord; }
    // A paragraph's bullet: a marker word formatting commands skip.
    int IsBulletWord() const { return m_bBulletWord; }
    void MarkAsBullet()
    {
        m_bMarkerWord = 1;
        m_bBulletWord = 1;
    }
    // While set, ClearGraphics leaves the pictures alone.
    int KeepsPictures() const { return m_bFixedPicture; }
    void SetKeepPictures(int keep) { m_bFixedPicture = keep; }
    CParagraph* Paragraph() const { return m_pParagraph; }
    void SetParagraph(CParagraph* paragraph) { m_pParagraph = paragraph; }
    // Set by the paragraph's layout: whether the word starts its line, and
    // the line it was laid on.
    int IsFirstOnLine() const { return m_bFirstOnLine; }
    void SetFirstOnLine(int first) { m_bFirstOnLine = first; }
    int LineNumber() const { return m_nLineNumber; }
    void SetLineNumber(int line) { m_nLineNumber = line; }
    // The page the word is shown on (page-number fields use it).
    int PageIndex() const { return m_nPageIndex; }
    void SetPageIndex(int page) { m_nPageIndex = page; }
    // The word is shown as its first picture alone (a picture frame's).
    int IsPictureOnly() const { return m_bFramePicture; }
    void SetPictureOnly(int only) { m_bFramePicture = only; }
    // The picture paths the user may switch between, and the current one.
    const QList<CWordText>& PictureChoices() const { return m_altTexts; }
    int CurrentChoice() const { return m_nChoice; }
    void SetCurrentChoice(int choice) { m_nChoice = choice; }
    // The lowest choice number among the wordlist entries of the word's
    // text, set when it is symbolised.
    int LowestChoice() const { return m_nLowestChoice; }
    void SetLowestChoice(int choice) { m_nLowestChoice = choice; }
    // The colour last given to all the word's pictures; -1 none.
    int PictureColour() const { return m_crPicture; }
    // 0 follows the document, 1 hides plural qualifiers, 2 shows them.
    int PluralDisplay() const { return m_nPluralDisplay; }
    void SetPluralDisplay(int display) { m_nPluralDisplay = display; }
    // The stretches the spelling check rejected.
    const QList<CMisspelling>& Misspellings() const { return m_misspellings; }
    void AddMisspelling(const CMisspelling& misspelling);
    // Whether the spelling walk has shown the stretch at an index.
    void SetMisspellingShown(int index, bool shown);
    // Whether the word has been checked since it was last typed in.
    bool IsSpellChecked() const { return !m_strSpellChecked.isEmpty(); }

    static constexpr int PictureGap = 50;

private:
    QList<CArchiveObject*> m_wordObjects;
    QList<CText*> m_runs;
    QList<CGraphic*> m_graphics;
    CRect m_rect;
    int m_nTextHeight = 0;
    int m_nBaseline = 0;
    int m_nStoredA = 0;
    int m_nGraphicSize = 0;
    int m_bMarkerWord = 0;
    int m_bFixedPicture = 0;
    CParagraph* m_pParagraph = nullptr;
    int m_bFirstOnLine = 1;
    int m_nPageIndex = 1;
    int m_bFramePicture = 0;
    int m_nLineNumber = 0;
    QList<CWordText> m_altTexts;
    int m_bBulletWord = 0;
    int m_bDirty = 0;
    QList<CMisspelling> m_misspellings;
    // What the last spelling check saw: the runs' texts and the session's
    // generation.
    QString m_strSpellChecked;
    int m_nSpellGeneration = -1;
    int m_nSpare = 0;
    CRect m_rcRemoved;
    int m_nLowestChoice = 0;
    int m_crPicture = -1;
    int m_nPluralDisplay = 0;
    int m_nReserved[26] = {};
    QString m_strReserved[20];
    CRect m_rcReserved[4];
    int m_nChoice = 0;
    int m_nStoredD = 0;
};

#pragma once
#include "CTextPos.h"

#include <QChar>
#include <QString>

class CParagraph;
class CPicsWord;
class CSubDocument;
class CText;

// What one edit of a text changed, for the page view to follow: its kind,
// the paragraphs it touched (indexes after the edit) and the word holding
// the caret afterwards. The edit has laid its text out already.
struct CTextChange {
    enum class Kind {
        None,       // nothing was changed
        Typing,     // a character typed into a word
        Completion, // a blank or tab ended (or split) a word
        Deletion,   // one character taken out (Backspace, Delete)
        Split,      // a paragraph broken in two (Enter)
        Join,       // a paragraph joined to the one before
        Range,      // a stretch of text taken out in one step
        Replace,    // a word's letters replaced by others
    };
    Kind kind = Kind::None;
    int firstParagraph = -1;
    int lastParagraph = -1;
    CPicsWord* caretWord = nullptr;

    bool changed() const { return kind != Kind::None; }
};

// The edits of one text (a subdocument) at its cursor, as the page view's
// keys and commands ask for them: typing a character, completing a word,
// deleting backwards, breaking a paragraph, taking out a stretch and
// replacing a word's letters. Each is one change of the text: it looks up
// the words it finished, checks their spelling, lays the text out once and
// marks the document changed; the caller takes the undo snapshots and
// shows the result.
class CTextCursor
{
public:
    explicit CTextCursor(CSubDocument* text);

    // The word at the cursor (the cursor first kept inside the text).
    CPicsWord* WordAtCursor() const;

    CTextChange TypeCharacter(QChar ch, CPicsWord* word);
    CTextChange CompleteWord(QChar ch, CPicsWord* word);
    CTextChange DeleteBackward(CPicsWord* word);
    CTextChange BreakParagraph(CPicsWord* word);
    // Takes out everything from one position to the other (in either
    // order) in one step: the words wholly inside go, the paragraphs they
    // span become one, and what is left of the words at the two ends joins
    // into one word, looked up again once (not while the cursor ends a word
    // still being written). A word the stretch only touches at its start
    // keeps its pictures; a paragraph's bullet stays. The cursor and the
    // selection end where the stretch began.
    CTextChange RemoveRange(CTextPos from, CTextPos to);
    CTextChange RemoveSelection();
    // The letters from start to end, inside one word, become text: the
    // rest of the word (a full stop after it, its blank) stays where it
    // was, and the word is looked up again, so that it shows the new
    // word's pictures. start moves with the word when the look-up joins it
    // to its neighbours into a phrase.
    CTextChange ReplaceLetters(CTextPos& start, const CTextPos& end, const QString& text);

    // Looks a word up (its pictures, or measured as text when none).
    void LookUp(CPicsWord* word, CTextPos& at) const;
    // Checks the spelling of a paragraph's finished words; the word being
    // typed at the cursor waits until a blank ends it.
    void CheckParagraphSpelling(CParagraph* paragraph) const;
    // The paragraph and then the text laid out, the frame grown.
    void LayOut(CParagraph* paragraph) const;

private:
    CTextChange change(CTextChange::Kind kind, int first, int last) const;
    void markChanged() const;
    // Whether a run looks as the text typed now should (the typing font,
    // colour and shadow).
    bool isTypingFormat(const CText* run) const;
    CParagraph* newParagraphLike(const CParagraph* model, const CPicsWord* word) const;
    void forgetWord(const CPicsWord* word) const;
    // The pieces of RemoveRange: a stretch inside one word, or across
    // words (the words between dropped, the ends joined); each answers the
    // word left where the stretch was. The joined word looked up again.
    CPicsWord* removeInsideWord(CParagraph* para, const CTextPos& from, const CTextPos& to, CTextPos& caret);
    CPicsWord* removeAcrossWords(CParagraph* first, CParagraph* last, const CTextPos& from, const CTextPos& to,
                                 CTextPos& caret);
    void dropWordsBetween(CParagraph* first, CParagraph* last, const CTextPos& from, const CTextPos& to);
    void lookUpSeam(CParagraph* para, CPicsWord* seam);
    // CompleteWord typed inside a word.
    void splitWordAtCaret(CParagraph* para, QChar separator);
    // The pieces of DeleteBackward: a paragraph of one empty word taken
    // out; a word joined to the one before it (false at a bullet).
    CTextChange removeEmptyParagraph(CParagraph* para, CPicsWord* word);
    bool joinWithWordBefore(CParagraph* para, CPicsWord* word);
    CSubDocument* m_text;
};

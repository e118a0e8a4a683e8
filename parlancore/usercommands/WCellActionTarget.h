#pragma once
#include <QColor>
#include <QString>
#include <QUuid>
#include <QVariantList>

class QObject;
class WFrame;

namespace nsUserCommand {
class WDrawableUserCommand;
}

// What cell actions ask of the program around them: the document that holds
// the text cursor (typing, cursor keys, formatting, speech of what was
// written), the environment of the cell (links between grids, files) and
// the user (confirmation of an action that leaves the program's folders).
//
// The actions hold no knowledge of the text engine or the environment
// model: the program provides one target through WServiceRegistry
// (WServiceRegistry::provide<WCellActionTarget>), which turns each request
// into the undoable edits of the document (one undo step per request, or one
// macro between beginMacro and endMacro). Without a target, the actions do
// nothing and finish at once, as they do without a text cursor.
class WCellActionTarget
{
public:
    // The requests an action makes; the arguments of each are listed.
    enum Operation {
        // Cursor keys; argument: the modifier bits (1 Shift, 2 Alt, 4 Control).
        CursorLeft, CursorRight, CursorUp, CursorDown, CursorHome, CursorEnd,
        // Sizes step by step; argument: true for larger. ChangeGraphicSizeRelative
        // has a second argument (always false); ChangeWrapableGraphicSize has the
        // size first (-1: one step) and the direction second.
        ChangeAllSizeRelative, ChangeFontSizeRelative, ChangeGraphicSizeRelative, ChangeWrapableGraphicSize,
        // Alignment: the paragraph 0 left, 1 centre, 2 right; AlignGraphics
        // with the same numbers for the graphics of the paragraph.
        AlignParagraph, AlignGraphics,
        // Styles, no argument.
        SetBold, SetUnderline, SetItalic, SetShadow, SetNormal,
        // Argument: the colour; the family name; the point size; the symbol
        // size as text; ten times the floating graphic size.
        SetTextColour, SetFontFacename, SetFontSize, SetGraphicSize, SetWrapableGraphicSize,
        // Arguments: the part-of-speech name, the colour.
        MarkPartOfSpeech,
        // Function keys, printing and caps lock; no argument.
        ProcessF9, ToggleTextSymbolMode, ProcessF11, PrintDirect, ToggleCapsLock,
        // Selections; no argument.
        SelectWord, SelectSentence, SelectParagraph, SelectAll, SelectNone,
        // Paragraphs: CapitaliseNextLetter, indents; SetBullet with true/false.
        CapitaliseNextLetter, IncreaseParaIndent, DecreaseParaIndent, SetBullet,
        // Pages; no argument.
        PreviousPage, NextPage, FirstPage, LastPage,
        // History and deletion at the cursor; no argument.
        Undo, Redo, Backspace, Delete, DeleteLastWord,
        // Typing: InsertText with the text; InsertReturn; PasteCellContents
        // with the holding cell (a QObject*) as typed-in content with its
        // symbols; AddToWordList with the word and the picture file.
        InsertText, InsertReturn, PasteCellContents, AddToWordList,
        // The cell's graphic, inserted into the cursor's paragraph as one
        // undoable step; arguments: the cell (QObject*), the alignment 0-2.
        InsertCellGraphic,
        // Ends the word before the cursor with a terminator (".", "?", "!"
        // or empty); NewParagraph also has the only-for-non-blank flag.
        EndSentence, NewParagraph,
        // Asks the user for a file name and saves the document.
        SaveDocumentAs,
    };

    virtual ~WCellActionTarget();

    // The target the program provides, or null.
    static WCellActionTarget* current();

    // Carries out one request. True when something was done.
    virtual bool perform(Operation operation, const QVariantList& arguments = QVariantList()) = 0;
    virtual void beginMacro(const QString& text) = 0;
    virtual void endMacro() = 0;

    // The text cursor.
    virtual bool hasCursor() const = 0;
    // The cursor stands in a paragraph without text.
    virtual bool cursorInEmptyParagraph() const = 0;
    // The text of the cell that holds the command (empty without one).
    virtual QString cellText(const QObject* cell) const = 0;

    // Speech settings of the user.
    virtual bool speechOn() const = 0;
    virtual bool speakAfterWord() const = 0;
    virtual bool speakAfterSentence() const = 0;
    // Each starts speech and returns true only when speech really started
    // (its end then comes as the speech manager's isSpeaking(false)).
    virtual bool speakAddition() = 0;
    virtual bool speakSentenceAtCursor() = 0;
    virtual bool speakParagraphAtCursor() = 0;
    virtual bool repeatSpeech() = 0;
    // The speech that a command waited for has ended.
    virtual void speakingEnded() = 0;

    // Links between grids and trays of the environment that holds the
    // command (the current one when it is in none).
    virtual bool showStackable(const QUuid& stackable, const nsUserCommand::WDrawableUserCommand* from) = 0;
    virtual bool showPreviousStackable(const nsUserCommand::WDrawableUserCommand* from) = 0;
    virtual QString stackableName(const QUuid& stackable) const = 0;
    virtual QUuid stackableByName(const QString& name) const = 0;
    virtual void registerLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) = 0;
    virtual void unregisterLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) = 0;

    // Files of the environment's window and the main window manager.
    virtual QString windowFileName(const nsUserCommand::WDrawableUserCommand* from) const = 0;
    virtual bool saveDocument(const QString& path, const nsUserCommand::WDrawableUserCommand* from) = 0;
    virtual bool loadDocument(const QString& path) = 0;
    virtual bool saveEnvironment(const QString& path, const nsUserCommand::WDrawableUserCommand* from) = 0;
    virtual bool loadEnvironment(const QString& path) = 0;

    // Asks the local user to allow something; false when refused or when
    // nobody can be asked.
    virtual bool confirm(const QString& question) = 0;
};

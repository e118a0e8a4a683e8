#pragma once
#include "WCellActionTarget.h"
#include "WCursorPosition.h"

#include <QList>
#include <QPointer>

class QMimeData;
class QUndoStack;
class WSubdocument;

// The cell actions' way into the document that holds the text cursor.
// Typing and deletion become the text engine's undoable commands, emitted
// through the drawable services as the keyboard's would be (so they land on
// the active undo stack, and a press that sends several pieces is one macro
// there); undo and redo step that stack.
//
// Cursor keys move the cursor of that region as the keyboard's do, with the
// modifiers the action gives. Selections, paragraph and graphic alignment,
// bullets and indents, capitalising the next letter, styles, colours,
// fonts, sizes, part-of-speech marks, pages, the F9 and F10 keys and
// printing are the user event manager's own actions, as the menus and the
// toolbar run them. Caps lock is this program's own: while it is on, the
// text the cells send goes in in capitals (the keyboard's lock is the
// system's, which a program may not press).
//
// Links show a grid or tray of the environment that holds the action (the
// current one when it is in none); files are saved and loaded by the main
// window manager (the actions check first that the file lies in the
// user's folders or ask).
//
// A cell's contents are copied with their symbols and pasted at the cursor
// as one undoable paste; a word sent with the cell's picture first gets a
// word-list entry for that picture (undoable with it). A cell's graphic goes
// into the cursor's paragraph as a floating graphic through the drop
// command, so undo takes it out; floating graphics step along a fixed
// ladder of sizes, and the size set by a cell is the one new graphics get.
//
// Speech goes through the region that holds the cursor and the speech
// manager; each request answers true only when speech really started, so
// that a cell (and the scanner behind it) waits only for an end that will
// be reported.
class WDocumentCellActionTarget : public WCellActionTarget
{
public:
    WDocumentCellActionTarget();
    ~WDocumentCellActionTarget() override;

    // The history Undo and Redo step; without one, the undo manager's
    // active stack.
    void setUndoStack(QUndoStack* stack);

    // The region that holds the text cursor, or null.
    static WSubdocument* cursorSubdocument();

    bool perform(Operation operation, const QVariantList& arguments = QVariantList()) override;
    void beginMacro(const QString& text) override;
    void endMacro() override;

    bool hasCursor() const override;
    bool cursorInEmptyParagraph() const override;
    QString cellText(const QObject* cell) const override;

    bool speechOn() const override;
    bool speakAfterWord() const override;
    bool speakAfterSentence() const override;
    bool speakAddition() override;
    bool speakSentenceAtCursor() override;
    bool speakParagraphAtCursor() override;
    bool repeatSpeech() override;
    void speakingEnded() override;

    // The sizes, in pixels, floating graphics step along.
    static const QList<int>& floatingGraphicSizes();

    bool showStackable(const QUuid& stackable, const nsUserCommand::WDrawableUserCommand* from) override;
    bool showPreviousStackable(const nsUserCommand::WDrawableUserCommand* from) override;
    QString stackableName(const QUuid& stackable) const override;
    QUuid stackableByName(const QString& name) const override;
    void registerLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) override;
    void unregisterLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link) override;

    QString windowFileName(const nsUserCommand::WDrawableUserCommand* from) const override;
    bool saveDocument(const QString& path, const nsUserCommand::WDrawableUserCommand* from) override;
    bool loadDocument(const QString& path) override;
    bool saveEnvironment(const QString& path, const nsUserCommand::WDrawableUserCommand* from) override;
    bool loadEnvironment(const QString& path) override;

    // The program's caps lock of the cells' typing.
    bool capsLock() const { return m_capsLock; }

    // A cell's action that leaves the program's folders (a file elsewhere,
    // a program not allowed yet) asks the user, No being the default. A
    // program without anyone to answer (a test) puts its own answer in;
    // null puts the question box back.
    using Question = bool (*)(const QString& question);
    static void setQuestion(Question question);
    bool confirm(const QString& question) override;

private:
    bool insertText(const QString& text);
    bool insertReturn();
    // Ends the word before the cursor with the terminator (in place of the
    // punctuation after it), makes sure a space follows and makes the next
    // letter a capital; one undo step.
    bool endSentence(const QString& terminator);
    // The same ending, then the paragraph breaks after the word; in an
    // empty paragraph only the break (nothing with nonBlank).
    bool newParagraph(const QString& terminator, bool nonBlank);
    // Asks the user for a file name and saves the document there.
    bool saveDocumentAs();
    bool deleteAtCursor(int key);
    bool deleteLastWord();
    bool undo();
    bool redo();
    // F11: a retext of the word at the cursor in its environment.
    bool processF11();
    bool throughUserEvents(Operation operation, const QVariantList& arguments);
    bool moveCursor(Operation operation, const QVariantList& arguments);
    bool throughDesktop(Operation operation);
    bool pasteCellContents(const QObject* cell);
    // A copy of a cell's text, in the document's own clipboard form, made
    // to keep the readings the cell shows as the user's choices, in
    // capitals when asked; false when the copy does not read. chosen
    // tells, element by element of the copy, whether the cell chose the
    // word's reading among several (empty when the cell cannot tell).
    static bool keepChoicesOfCell(QMimeData& data, bool capitalise, const QList<bool>& chosen = {});
    // For each word element of the cell's text, in order: whether it has
    // several readings.
    static QList<bool> wordsWithReadings(const WSubdocument& cellText);
    bool addToWordList(const QString& word, const QString& picture);
    bool insertCellGraphic(QObject* cell, int alignment);
    bool stepFloatingGraphics(bool larger);
    bool setFloatingGraphicSize(int tenths);
    // Where the text the cells send starts: noted before the first piece of
    // an addition, spoken from there by speakAddition.
    void noteAdditionStart();
    // True when the speech manager is speaking now.
    static bool speaking();

    QPointer<QUndoStack> m_undoStack;
    bool m_ownStackSet = false;
    bool m_capsLock = false;
    int m_macroDepth = 0;
    bool m_additionNoted = false;
    WCursorPosition m_additionStart;
};

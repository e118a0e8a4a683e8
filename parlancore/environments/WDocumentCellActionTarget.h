#pragma once
#include "WCellActionTarget.h"

#include <QPointer>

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
// What is not built yet (pasting a cell's symbols, word-list entries,
// floating graphic sizes, speech) is answered "not done": perform returns
// false, the yes/no questions answer no, and the actions finish at once.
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

    bool speechOn() const override { return false; }
    bool speakAfterWord() const override { return false; }
    bool speakAfterSentence() const override { return false; }
    bool speakAddition() override { return false; }
    bool speakSentenceAtCursor() override { return false; }
    bool speakParagraphAtCursor() override { return false; }
    bool repeatSpeech() override { return false; }
    void speakingEnded() override {}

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

    bool confirm(const QString&) override { return false; }

private:
    bool insertText(const QString& text);
    bool insertReturn();
    bool deleteAtCursor(int key);
    bool deleteLastWord();
    bool undo();
    bool redo();
    // F11: a retext of the word at the cursor in its environment.
    bool processF11();
    bool throughUserEvents(Operation operation, const QVariantList& arguments);
    bool moveCursor(Operation operation, const QVariantList& arguments);
    bool throughDesktop(Operation operation);

    QPointer<QUndoStack> m_undoStack;
    bool m_ownStackSet = false;
    bool m_capsLock = false;
};

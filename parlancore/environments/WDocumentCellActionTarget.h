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
// Selections, paragraph alignment and indents and capitalising the next
// letter are the user event manager's own actions, as the menus run them.
//
// What the text engine cannot do yet (formatting, sizes, pages, pasting a
// cell's symbols, word-list entries, speech, links and files) is answered
// "not done": perform returns false, the yes/no questions answer no, and
// the actions finish at once.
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

    bool showStackable(const QUuid&, const nsUserCommand::WDrawableUserCommand*) override { return false; }
    bool showPreviousStackable(const nsUserCommand::WDrawableUserCommand*) override { return false; }
    QString stackableName(const QUuid&) const override { return QString(); }
    QUuid stackableByName(const QString&) const override { return QUuid(); }
    void registerLink(const QUuid&, nsUserCommand::WDrawableUserCommand*) override {}
    void unregisterLink(const QUuid&, nsUserCommand::WDrawableUserCommand*) override {}

    QString windowFileName(const nsUserCommand::WDrawableUserCommand*) const override { return QString(); }
    bool saveDocument(const QString&, const nsUserCommand::WDrawableUserCommand*) override { return false; }
    bool loadDocument(const QString&) override { return false; }
    bool saveEnvironment(const QString&, const nsUserCommand::WDrawableUserCommand*) override { return false; }
    bool loadEnvironment(const QString&) override { return false; }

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

    QPointer<QUndoStack> m_undoStack;
    bool m_ownStackSet = false;
};

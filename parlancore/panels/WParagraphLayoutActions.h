#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QObject;
class WCursorPosition;

// How the paragraph, leading and tab dialogs change the document: the
// paragraph layout actions of the user event manager, which find the
// cursor's paragraph and subdocument themselves and emit undoable commands,
// plus the undo manager's macros and undo.
//
// current() is the object provided in the service registry, or the built-in
// one. The built-in one calls the user event manager's slot of each name
// where the manager has it; where it has not, it builds the paragraph
// command of the text engine on the cursor's paragraph itself (alignment,
// indent, tab columns, word and line spacing, text wrap, picture alignment,
// bullet), and leaves the rest (the space between paragraphs) undone with a
// warning.
//
// Each change answers whether it was carried out (one undoable step added,
// or handed to the manager, which adds one), so that a dialog undoes only
// the steps it really added.
class WParagraphLayoutActions
{
public:
    virtual ~WParagraphLayoutActions();
    static WParagraphLayoutActions& current();

    virtual bool setParagraphAlign(int align);
    virtual bool setNumberOfTabs(int numberTabs, bool wholeDocument);
    virtual bool setWrap(int wrap);
    virtual bool setAlignGr(int align);
    virtual bool setParaIndent(int indent);
    virtual bool toggleBullet();
    virtual bool setHleading(int level, bool wholeDocument);
    virtual bool setVleading(int level, bool wholeDocument);
    virtual bool setIPleading(int level);
    // The highest indent level of the cursor's paragraph (1 without one).
    virtual int getMaxIndent() const;

    virtual void macroBegin(const QString& text);
    virtual void macroEnd();
    virtual void undo();
    // Puts the text cursor back where a dialog found it.
    virtual void moveCursor(const WCursorPosition& position);

    // Calls the user event manager's slot of that name with the arguments
    // (int and bool only), trying the signature with the paragraph enum
    // types first; false when the manager or the slot is missing.
    static bool callUserEvents(const char* name, const QList<QVariant>& arguments, int* result = nullptr);
};

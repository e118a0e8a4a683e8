#pragma once

class QString;
class WCursorPosition;

// How the paragraph, leading and tab dialogs change the document: the
// paragraph layout actions of the user event manager, which find the
// cursor's paragraph and subdocument themselves and emit undoable commands,
// plus the undo manager's macros and undo.
//
// current() is the object provided in the service registry, or the built-in
// one. The built-in one calls the user event manager where the manager has
// the action (alignment, indent, tab columns, word and line spacing); for the
// rest, and when there is no manager, it builds the text engine's command on
// the cursor's paragraph or text region itself (text wrap, picture
// alignment, bullet, space between paragraphs).
//
// Each change answers whether it was handed on (to the manager, or as a
// command); whether a step was really added is for the undo stack to say, so
// the dialogs group their changes in one macro instead of counting.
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
};

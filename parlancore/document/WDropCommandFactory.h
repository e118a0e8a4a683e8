#pragma once

class QRect;
class QString;
class QUndoCommand;
class WCursorPosition;
class WGridCell;
class WParagraph;
class WPicword;

// Makes the undoable commands that pictures dropped into a paragraph's text
// or onto a grid cell need. The commands sit above the document model,
// which knows them only through this interface; their layer provides the
// implementation through the service registry. Without one the paragraph
// and the cell apply a drop directly, not undoably.
class WDropCommandFactory
{
public:
    virtual ~WDropCommandFactory();
    static WDropCommandFactory* current();

    // A picture put into a paragraph's text at a rectangle; hadGraphics:
    // the paragraph held pictures already, so the row is aligned again.
    virtual QUndoCommand* insertParagraphGraphic(WParagraph* paragraph, const QString& xml, const QRect& rect,
                                                 bool hadGraphics) = 0;
    virtual QUndoCommand* setWrap(WParagraph* paragraph, int wrap) = 0;
    virtual QUndoCommand* setGraphicAlign(WParagraph* paragraph, int align) = 0;
    virtual QUndoCommand* showSymbols(WPicword* picword, bool show) = 0;
    // The picture becomes the symbol of the word at the position (the start
    // of its picword). Null when the program has no such command: the drop
    // is then refused.
    virtual QUndoCommand* replaceSymbol(const WCursorPosition& position, const QString& xml);
    // Whether replaceSymbol makes commands; while it does not, a symbol
    // picture dropped on text goes in as a picture.
    virtual bool canReplaceSymbols() const;
    // After a word's symbol was replaced: every paragraph of the document
    // that holds the word (compared without case) is symbolised again.
    virtual void resymboliseWord(WParagraph* paragraph, const QString& word);

    virtual QUndoCommand* addCellGraphic(WGridCell* cell, const QString& xml) = 0;
    virtual QUndoCommand* replaceCellGraphic(WGridCell* cell, const QString& xml) = 0;
};

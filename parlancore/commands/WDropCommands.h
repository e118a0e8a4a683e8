#pragma once
#include "WDropCommandFactory.h"

// The commands pictures dropped into text or onto grid cells emit;
// provided to the paragraphs and cells through the service registry when
// the library is loaded.
class WDropCommands : public WDropCommandFactory
{
public:
    QUndoCommand* insertParagraphGraphic(WParagraph* paragraph, const QString& xml, const QRect& rect,
                                         bool hadGraphics) override;
    QUndoCommand* setWrap(WParagraph* paragraph, int wrap) override;
    QUndoCommand* setGraphicAlign(WParagraph* paragraph, int align) override;
    QUndoCommand* showSymbols(WPicword* picword, bool show) override;
    // Null when the drop holds no picture or the position no word.
    QUndoCommand* replaceSymbol(const WCursorPosition& position, const QString& xml) override;
    bool canReplaceSymbols() const override { return true; }
    void resymboliseWord(WParagraph* paragraph, const QString& word) override;
    QUndoCommand* addCellGraphic(WGridCell* cell, const QString& xml) override;
    QUndoCommand* replaceCellGraphic(WGridCell* cell, const QString& xml) override;
};

#pragma once
#include "WTextCommandFactory.h"

// The commands the text regions emit while they handle keys; provided to
// them through the service registry when the library is loaded.
class WTextCommands : public WTextCommandFactory
{
public:
    QUndoCommand* insertText(WSubdocument* subdocument, const QString& text) override;
    QUndoCommand* insertReturn() override;
    QUndoCommand* deleteText(int direction, const QString& text) override;
    QUndoCommand* deleteReturn(int direction) override;
    QUndoCommand* deleteHighlight(const WDocumentRange& range) override;
    QUndoCommand* changeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                   const WDocumentRange& range) override;
    QUndoCommand* paste(const WCursorPosition& position, const QMimeData* data, bool keepFormatting) override;
    QUndoCommand* removeParagraphGraphic(WGraphic* graphic) override;
};

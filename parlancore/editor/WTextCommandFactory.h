#pragma once
#include "WSubdocument.h"

#include <QString>

class QMimeData;
class QUndoCommand;
class WGraphic;

// Makes the undoable commands a text region emits while it handles keys.
// The commands sit above the text engine, which knows them only through
// this interface; their layer provides the implementation through the
// service registry. Without one a key that would need a command does
// nothing.
class WTextCommandFactory
{
public:
    virtual ~WTextCommandFactory() = default;
    static WTextCommandFactory* current();

    virtual QUndoCommand* insertText(WSubdocument* subdocument, const QString& text) = 0;
    virtual QUndoCommand* insertReturn() = 0;
    // direction 1 backwards (the character before the cursor), 0 forwards.
    virtual QUndoCommand* deleteText(int direction, const QString& text) = 0;
    virtual QUndoCommand* deleteReturn(int direction) = 0;
    virtual QUndoCommand* deleteHighlight(const WDocumentRange& range) = 0;
    // A formatting change over a range, or at the cursor's picword when the
    // range is not valid. Without a command the region applies the change
    // directly, not undoably.
    virtual QUndoCommand* changeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                           const WDocumentRange& range);
    // Pasting copied text at a place (null: the region cannot paste).
    virtual QUndoCommand* paste(const WCursorPosition& position, const QMimeData* data, bool keepFormatting);
    // Taking a picture out of a paragraph's text (null: the key does
    // nothing).
    virtual QUndoCommand* removeParagraphGraphic(WGraphic* graphic);
};

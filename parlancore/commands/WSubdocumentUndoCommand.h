#pragma once
#include "WCreateDetails.h"
#include "WUndoCommand.h"

class WSubdocument;
class WCursorPosition;

// The base of the text commands: it keeps the formatting new text had when
// the command was built and gives it back to the cursor in undo and redo,
// so the next typed text looks as it did then.
class WSubdocumentUndoCommand : public WUndoCommand
{
public:
    explicit WSubdocumentUndoCommand(QUndoCommand* parent = nullptr);
    ~WSubdocumentUndoCommand() override;

    const WCreateDetails& createDetails() const { return m_details; }
    void restoreCreateDetails() const;

protected:
    // The text region a stored position names, when it still exists.
    static WSubdocument* subdocumentOf(const WCursorPosition& position);
    // Puts the cursor there (within its paragraph), keeping the details.
    static void moveCursor(const WCursorPosition& position);
    // The identifier commands keep for a text region: that of the master
    // region of its document, which lives as long as the document does.
    static QUuid masterIdOf(WSubdocument* subdocument);
    static WSubdocument* subdocumentById(const QUuid& id);

private:
    WCreateDetails m_details;
};

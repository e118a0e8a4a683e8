#pragma once
#include "WCursorPosition.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// A paragraph break removed, backwards (1) or forwards (0): the paragraphs
// are joined; undo puts back the two paragraphs as they were.
class WCmdDeleteReturn : public WSubdocumentUndoCommand
{
public:
    explicit WCmdDeleteReturn(int direction);
    ~WCmdDeleteReturn() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdDeleteReturn"); }

private:
    WCursorPosition m_start;
    WCursorPosition m_end;
    int m_direction;
    // The region's paragraphs before the first redo.
    int m_paragraphsBefore = 0;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
};

} // namespace nsCmdSubdocument

#pragma once
#include "WCursorPosition.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// A paragraph break at the cursor. Undo puts back the paragraph it split
// as it was, with its formatting.
class WCmdInsertReturn : public WSubdocumentUndoCommand
{
public:
    WCmdInsertReturn();
    ~WCmdInsertReturn() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdInsertReturn"); }

    bool insideWord() const { return m_insideWord; }

private:
    WCursorPosition m_start;
    WCursorPosition m_end;
    bool m_insideWord = false;
    // Words the break added; more than the one joining takes back means
    // the break closed a word as well. Worked out, from the words the split
    // paragraph had, only by an undo that needs it.
    int m_addedWords = -1;
    int m_wordsBefore = -1;
    // The region's paragraphs before the first redo.
    int m_paragraphsBefore = 0;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
};

} // namespace nsCmdSubdocument

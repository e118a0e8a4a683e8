#pragma once
#include "WCursorPosition.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// A paragraph break at the cursor. Undone by joining the paragraphs again,
// and, when the break also closed a word (it came right behind a letter),
// by joining that word again too.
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
    // the break closed a word as well.
    int m_addedWords = -1;
};

} // namespace nsCmdSubdocument

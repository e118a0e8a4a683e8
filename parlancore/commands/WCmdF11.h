#pragma once
#include "WParagraphSnapshot.h"
#include "WCursorPosition.h"
#include "WSubdocumentUndoCommand.h"

#include <QString>
#include <memory>

class QMimeData;
class WDocumentRange;

namespace nsCmdSubdocument {

// Prepares a range of words for a retext: the words become one empty word
// that keeps their symbols (WSubdocument::processF11). The command keeps a
// copy of the words as they were. Undo gives the document back exactly as
// it was and leaves the cursor at the end of the range; a later redo gives
// exactly the document the first redo made.
class WCmdF11 : public WSubdocumentUndoCommand
{
public:
    explicit WCmdF11(const WDocumentRange& range, QUndoCommand* parent = nullptr);
    ~WCmdF11() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdF11"); }

    const WCursorPosition& start() const { return m_start; }
    const WCursorPosition& end() const { return m_end; }
    // The words the range held when the command was made.
    const QMimeData* contents() const { return m_contents.get(); }

private:
    WCursorPosition m_start;
    WCursorPosition m_end;
    std::unique_ptr<QMimeData> m_contents;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
};

} // namespace nsCmdSubdocument

#pragma once
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

#include <QString>
#include <memory>

class QMimeData;

namespace nsCmdSubdocument {

// Pastes copied text at a place. The command keeps its own copy of the
// data, so a later change of the clipboard does not change what it pastes.
// Undo gives the document back exactly as it was before the paste, and a
// later redo exactly as the first redo left it.
class WCmdPaste : public WSubdocumentUndoCommand
{
public:
    WCmdPaste(const WCursorPosition& position, const QMimeData* source, bool keepFormatting,
              QUndoCommand* parent = nullptr);
    ~WCmdPaste() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdPaste"); }

    // What the last redo pasted (invalid when nothing).
    const WDocumentRange& range() const { return m_range; }

private:
    WCursorPosition m_position;
    std::unique_ptr<QMimeData> m_contents;
    bool m_keepFormatting;
    WDocumentRange m_range;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
    // The paragraphs the document had before the first redo.
    int m_paragraphsBefore = 0;
};

} // namespace nsCmdSubdocument

#include "WCmdPaste.h"

#include "WSubdocument.h"

#include <QMimeData>

namespace nsCmdSubdocument {

WCmdPaste::WCmdPaste(const WCursorPosition& position, const QMimeData* source, bool keepFormatting,
                     QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_position(position), m_contents(std::make_unique<QMimeData>()),
      m_keepFormatting(keepFormatting)
{
    setCanMerge(false);
    if (source)
        for (const QString& format : source->formats())
            m_contents->setData(format, source->data(format));
}

WCmdPaste::~WCmdPaste() = default;

void WCmdPaste::redo()
{
    m_position.clearCache();
    WSubdocument* subdocument = subdocumentOf(m_position);
    if (!subdocument)
        return;
    restoreCreateDetails();
    // Every redo after the first puts back the paragraphs the first one
    // made, so that redo, too, gives exactly the same document.
    if (m_after.isValid()) {
        if (m_after.restore(*subdocument, m_before.count(), true))
            moveCursor(m_range.end());
        return;
    }
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    // The sentences around the place pasted at, which is where the paste
    // takes it to be.
    const WCursorPosition at(subdocument, m_position.paraIndex(), m_position.cursorParaIndex());
    WParagraphSnapshot before;
    before.takeSentencesAt(*subdocument, at.paraIndex(), at.picwordIndex());
    m_range = subdocument->pasteData(m_position, m_contents.get(), m_keepFormatting);
    if (!m_range.isValid())
        return;
    m_before = before;
    // What the paste left is kept at the first undo, not here: until then
    // the document can only have changed by symbols coming for its words,
    // and copying a long paragraph it went into is half of what a paste
    // spends on its undo.
    m_paragraphsBefore = paragraphs;
    moveCursor(m_range.end());
}

void WCmdPaste::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_position);
    if (!subdocument || !m_before.isValid())
        return;
    // What the paste left is kept as the undo replaces it, for the redo.
    if (!m_before.restoreKeeping(*subdocument, *subdocument, m_after, m_paragraphsBefore, true))
        return;
    moveCursor(m_position);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

#include "WCmdPaste.h"

#include "WDocumentCmlStore.h"
#include "WSubdocument.h"
#include "WTextSnapshot.h"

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
    if (!subdocument || !subdocument->cmlStore())
        return;
    restoreCreateDetails();
    // Every redo after the first puts back the document the first one
    // made, so that redo, too, gives exactly the same document.
    if (!m_after.isEmpty()) {
        if (WTextSnapshot::restore(*subdocument, m_after))
            moveCursor(m_range.end());
        return;
    }
    const QString before = WTextSnapshot::take(*subdocument->cmlStore());
    m_range = subdocument->pasteData(m_position, m_contents.get(), m_keepFormatting);
    if (!m_range.isValid())
        return;
    m_before = before;
    m_after = WTextSnapshot::take(*subdocument->cmlStore());
    moveCursor(m_range.end());
}

void WCmdPaste::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_position);
    if (!subdocument || !subdocument->cmlStore() || !WTextSnapshot::restore(*subdocument, m_before))
        return;
    moveCursor(m_position);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

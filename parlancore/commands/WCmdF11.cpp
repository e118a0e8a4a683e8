#include "WCmdF11.h"

#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WSubdocument.h"
#include "WTextSnapshot.h"

#include <QMimeData>

namespace nsCmdSubdocument {

WCmdF11::WCmdF11(const WDocumentRange& range, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_start(range.normalised().start()), m_end(range.normalised().end()),
      m_contents(std::make_unique<QMimeData>())
{
    if (WSubdocument* subdocument = subdocumentOf(m_start))
        subdocument->copyRange(WDocumentRange(m_start, m_end), *m_contents);
    setCanMerge(false);
}

WCmdF11::~WCmdF11() = default;

void WCmdF11::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument || !subdocument->cmlStore())
        return;
    WCursorKeeper::current()->newCursor(m_end, true, false);
    restoreCreateDetails();
    if (!m_after.isEmpty()) {
        WTextSnapshot::restore(*subdocument, m_after);
    } else {
        m_before = WTextSnapshot::take(*subdocument->cmlStore());
        subdocument->processF11(WDocumentRange(m_start, m_end));
        m_after = WTextSnapshot::take(*subdocument->cmlStore());
    }
    WCursorKeeper::current()->newCursor(m_start, true, false);
}

void WCmdF11::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument || !WTextSnapshot::restore(*subdocument, m_before))
        return;
    WCursorKeeper::current()->newCursor(m_end, true, true);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

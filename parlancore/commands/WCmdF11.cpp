/*
 * Runs processF11 over a range, and undoes or repeats it by exchanging two paragraph snapshots.
 * The constructor copies the range's contents; the first redo takes one snapshot before the change
 * and one after it, and later redos restore the second. Undo does nothing until a redo has kept a
 * valid second snapshot.
 */
#include "WCmdF11.h"

#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WSubdocument.h"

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
    if (m_after.isValid()) {
        // The count is that of the other snapshot, whose paragraphs stand in the document now and
        // are to be replaced.
        m_after.restore(*subdocument, m_before.count(), false);
    } else {
        // Only the paragraphs of the range change.
        const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
        // A range from paragraph 2 to paragraph 4 keeps 4 - 2 + 1 = 3 paragraphs; the count never
        // falls below one.
        const int first = qMax(0, m_start.paraIndex());
        m_before.take(*subdocument, first, qMax(1, m_end.paraIndex() - first + 1));
        subdocument->processF11(WDocumentRange(m_start, m_end));
        if (m_before.isValid())
            m_after.takeAfter(*subdocument, m_before, paragraphs);
    }
    WCursorKeeper::current()->newCursor(m_start, true, false);
}

void WCmdF11::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument || !m_after.isValid() || !m_before.restore(*subdocument, m_after.count(), false))
        return;
    WCursorKeeper::current()->newCursor(m_end, true, true);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

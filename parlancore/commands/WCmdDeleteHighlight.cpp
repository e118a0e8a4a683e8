/*
 * Deletes a range and then moves between paragraph snapshots. The first redo deletes while
 * m_before takes the covered paragraphs, then fills m_after; undo restores m_before, and later
 * redos try m_after first. Words let go on redo are held in m_kept and offered back on undo.
 */
#include "WCmdDeleteHighlight.h"

#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdDeleteHighlight::WCmdDeleteHighlight(const WDocumentRange& range) : m_range(range.normalised())
{
    setCanMerge(false);
}

WCmdDeleteHighlight::~WCmdDeleteHighlight() = default;

void WCmdDeleteHighlight::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_range.start());
    if (!subdocument)
        return;
    restoreCreateDetails();
    // Valid once a deletion has run; if the restore fails, the range is deleted again below.
    if (m_after.isValid()) {
        bool restored = false;
        std::shared_ptr<WSubdocument::KeptWords> kept = subdocument->keepWordsLetGo(
            [&] { restored = m_after.restore(*subdocument, m_before.count(), true); });
        if (restored) {
            m_kept = std::move(kept);
            subdocument->setHighlightedRange(WDocumentRange());
            moveCursor(m_range.start());
            return;
        }
    }
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    const int first = m_range.start().paraIndex();
    // The paragraphs the range covers are kept as the deletion lets them
    // go, not copied first: a long range's copy cost as much as deleting it.
    const auto deletion = [this, subdocument] {
        m_kept = subdocument->keepWordsLetGo([this, subdocument] { subdocument->deleteRange(m_range); });
    };
    // The count takes in both ends: paragraphs 2 to 4 give 4 - 2 + 1 = 3. A false return is taken
    // to mean the deletion has not run yet.
    if (!m_before.takeAround(*subdocument, first, m_range.end().paraIndex() - first + 1, deletion))
        deletion();
    moveCursor(m_range.start());
    m_after.takeAfter(*subdocument, m_before, paragraphs);
}

void WCmdDeleteHighlight::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_range.start());
    if (!subdocument || !m_after.isValid())
        return;
    // Offered before the restore, so that it can use them.
    subdocument->offerKeptWords(m_kept);
    if (!m_before.restore(*subdocument, m_after.count(), true))
        return;
    // The range's end exists again only after the restore.
    moveCursor(m_range.end());
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

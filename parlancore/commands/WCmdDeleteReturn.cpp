#include "WCmdDeleteReturn.h"

#include "WCursorKeeper.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdDeleteReturn::WCmdDeleteReturn(int direction) : m_direction(direction)
{
    m_start = WCursorKeeper::current()->cursorPosition();
    setCanMerge(false);
}

WCmdDeleteReturn::~WCmdDeleteReturn() = default;

void WCmdDeleteReturn::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument)
        return;
    restoreCreateDetails();
    if (m_after.isValid() && m_after.restore(*subdocument, m_before.count(), true)) {
        moveCursor(m_end);
        return;
    }
    moveCursor(m_start);
    // Backwards the paragraph joins the one before it, forwards the one
    // after it.
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    const int first = m_direction == 1 ? m_start.paraIndex() - 1 : m_start.paraIndex();
    // The paragraphs joined are kept as the join leaves them, not copied
    // first.
    const auto join = [this, subdocument] { subdocument->processDelete(m_direction); };
    if (!m_before.takeAround(*subdocument, first, 2, join)
        && !m_before.takeAround(*subdocument, m_start.paraIndex(), 1, join))
        join();
    m_end = WCursorKeeper::current()->cursorPosition();
    // What the join left is kept at the first undo, not here (see
    // WCmdInsertReturn::redo).
    m_paragraphsBefore = paragraphs;
}

void WCmdDeleteReturn::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_end);
    if (!subdocument)
        return;
    // What the join left is kept as the undo replaces it, for the redo,
    // taken where the first redo would have taken it.
    const WSubdocument* from = subdocumentOf(m_start);
    if (m_before.isValid()
        && (m_before.restoreKeeping(*subdocument, from ? *from : *subdocument, m_after, m_paragraphsBefore, true)
            || m_after.isValid())) {
        moveCursor(m_start);
    } else {
        moveCursor(m_end);
        subdocument->processSpace(WSubdocument::ReturnWhitespace);
    }
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

#include "WCmdInsertReturn.h"

#include "WCursorKeeper.h"
#include "WPicword.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdInsertReturn::WCmdInsertReturn()
{
    m_start = WCursorKeeper::current()->cursorPosition();
    const int i = m_start.indexIntoPicword();
    if (const WPicword* p = m_start.picword(); p && i > 0 && i <= p->getAllText().size()) {
        const QChar before = p->getAllText().at(i - 1);
        m_insideWord = before != QLatin1Char(' ') && before != QLatin1Char('\t');
    }
    setCanMerge(false);
}

WCmdInsertReturn::~WCmdInsertReturn() = default;

void WCmdInsertReturn::redo()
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
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    // Only the paragraph split changes its words: counting them there keeps
    // a break's cost apart from the document's length. Those it has after
    // are counted when an undo asks (what the break added).
    const int split = m_start.paraIndex();
    if (m_wordsBefore < 0)
        m_wordsBefore = subdocument->wordCount(split, 1);
    // The paragraph split is kept as the split leaves it, not copied first.
    const auto splitIt = [subdocument] { subdocument->processSpace(WSubdocument::ReturnWhitespace); };
    if (!m_before.takeAround(*subdocument, split, 1, splitIt))
        splitIt();
    m_end = WCursorKeeper::current()->cursorPosition();
    // What the break left is kept at the first undo, not here: until then
    // the document can only have changed by symbols coming for its words
    // (which a redo then gives back too), and a long paragraph's halves
    // need not be copied while the key waits.
    m_paragraphsBefore = paragraphs;
}

void WCmdInsertReturn::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_end);
    if (!subdocument)
        return;
    if (m_before.isValid()) {
        // What the break left is kept as the undo replaces it, for the
        // redo, taken where the first redo would have taken it.
        const WSubdocument* from = subdocumentOf(m_start);
        if (m_before.restoreKeeping(*subdocument, from ? *from : *subdocument, m_after, m_paragraphsBefore, true)
            || m_after.isValid()) {
            moveCursor(m_start);
            restoreCreateDetails();
            return;
        }
    }
    // As the first redo left the document: words only change by symbols
    // coming for them, which a redo gives back too.
    if (m_addedWords < 0 && m_wordsBefore >= 0)
        m_addedWords = subdocument->wordCount(m_start.paraIndex(),
                                              1 + WParagraphSnapshot::paragraphCount(*subdocument) - m_paragraphsBefore)
                       - m_wordsBefore;
    moveCursor(m_end);
    subdocument->processDelete(1);
    // Where the break closed a word, the words on both sides of the cursor
    // are joined too. Counting what the break added tells it more surely
    // than the letter before the cursor: a break at the end of a word that
    // other words follow closes nothing.
    if (m_addedWords > 1 || (m_addedWords < 0 && m_insideWord))
        subdocument->processDelete(1);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

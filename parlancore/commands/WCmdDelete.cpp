#include "WCmdDelete.h"

#include "WCursorKeeper.h"
#include "WSubdocument.h"
#include "WUndoCommand.h"

namespace nsCmdSubdocument {

WCmdDelete::WCmdDelete(int direction, const QString& text, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_text(text), m_direction(direction)
{
    m_start = WCursorKeeper::current()->cursorPosition();
    m_picwordIndex = m_start.picwordIndex();
    m_textIndex = m_start.textIndex();
    const auto* subdocument = qobject_cast<const WSubdocument*>(m_start.subdocument());
    m_retext = subdocument && subdocument->retextInProgress();
    m_typingBefore = subdocument && subdocument->typingInParagraph(m_start.paraIndex());
    setCanMerge(true);
}

WCmdDelete::~WCmdDelete() = default;

void WCmdDelete::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument)
        return;
    restoreCreateDetails();
    if (m_after.isValid() && m_after.restore(*subdocument, m_before.count(), !m_retext)) {
        moveCursor(m_end);
        subdocument->setTypingInParagraph(m_end.paraIndex(), m_typingAfter);
        return;
    }
    moveCursor(m_start);
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    // Backspacing on where the step before left off is merged into that
    // step, which keeps the paragraph as it was before it: a copy of its
    // own would go unused with it.
    const auto* last = dynamic_cast<const WCmdDelete*>(WUndoCommand::mergeCandidate(this));
    m_beforeLeftToStep = last && last->backspacedOnBy(*this);
    if (!m_beforeLeftToStep)
        m_before.takeSentencesAt(*subdocument, m_start.paraIndex(), m_start.picwordIndex());
    subdocument->runWithRetext(m_retext, [&] {
        for (int i = 0; i < m_text.size(); ++i)
            subdocument->processDelete(m_direction);
    });
    m_end = WCursorKeeper::current()->cursorPosition();
    m_addedParagraphs = WParagraphSnapshot::paragraphCount(*subdocument) - paragraphs;
    m_typingAfter = subdocument->typingInParagraph(m_end.paraIndex());
}

void WCmdDelete::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_end);
    if (!subdocument)
        return;
    if (m_before.isValid() && !m_after.isValid())
        m_after.takeAfter(*subdocument, m_before, WParagraphSnapshot::paragraphCount(*subdocument) - m_addedParagraphs);
    if (m_before.isValid() && m_after.isValid()) {
        m_before.restore(*subdocument, m_after.count(), !m_retext);
    } else {
        moveCursor(m_end);
        subdocument->runWithRetext(m_retext, [&] { subdocument->processStringInput(m_text); });
    }
    moveCursor(m_start);
    subdocument->setTypingInParagraph(m_start.paraIndex(), m_typingBefore);
    restoreCreateDetails();
}

bool WCmdDelete::backspacedOnBy(const WCmdDelete& next) const
{
    // A Backspace at a paragraph's start joins it to the one before: a step
    // of its own.
    return m_direction == 1 && next.m_direction == 1 && next.m_retext == m_retext && m_start.subdocument()
           && m_start.subdocument() == next.m_start.subdocument() && m_start.paraIndex() == next.m_start.paraIndex()
           && m_picwordIndex == next.m_picwordIndex && m_textIndex == next.m_textIndex && m_before.count() == 1
           && m_addedParagraphs == 0 && m_end.paraIndex() == next.m_start.paraIndex()
           && m_end.cursorParaIndex() == next.m_start.cursorParaIndex() && next.m_start.cursorParaIndex() > 0;
}

bool WCmdDelete::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const WCmdDelete*>(other);
    if (!next || next->m_direction != m_direction || next->m_retext != m_retext || !m_start.subdocument()
        || m_start.subdocument() != next->m_start.subdocument() || m_start.paraIndex() != next->m_start.paraIndex()
        || m_picwordIndex != next->m_picwordIndex || m_textIndex != next->m_textIndex)
        return false;
    // Both must have kept the one paragraph they deleted in (the next one
    // may have left its copy to this step).
    if (m_before.count() != 1 || m_addedParagraphs != 0
        || !(next->m_before.count() == 1 || next->m_beforeLeftToStep) || next->m_addedParagraphs != 0)
        return false;
    if (m_direction == 1) {
        // Backwards: the next deletion starts where this one left the cursor.
        if (m_end.paraIndex() != next->m_start.paraIndex()
            || m_end.cursorParaIndex() != next->m_start.cursorParaIndex())
            return false;
        m_end = next->m_end;
        m_typingAfter = next->m_typingAfter;
        m_text.prepend(next->m_text);
        // A paragraph kept at an earlier undo lacks this key: kept again
        // at the next undo.
        m_after = WParagraphSnapshot();
        return true;
    }
    if (next->m_end != m_start || next->m_text == QLatin1String(" "))
        return false;
    m_typingAfter = next->m_typingAfter;
    m_text.append(next->m_text);
    m_after = WParagraphSnapshot();
    return true;
}

} // namespace nsCmdSubdocument

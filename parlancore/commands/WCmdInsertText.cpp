#include "WCmdInsertText.h"

#include "WCursorKeeper.h"
#include "WSubdocument.h"
#include "WUndoCommand.h"

namespace nsCmdSubdocument {

WCmdInsertText::WCmdInsertText(WSubdocument* subdocument, const QString& text) : m_text(text)
{
    m_caseModifier = subdocument ? subdocument->inputCaseModifier() : 0;
    if (m_caseModifier != 0 && !m_text.isEmpty()) {
        subdocument->setInputCaseModifier(WSubdocument::NoCaseModifier);
        m_text[0] = m_caseModifier == WSubdocument::UpperCaseModifier ? m_text.at(0).toUpper() : m_text.at(0).toLower();
    }
    m_start = WCursorKeeper::current()->cursorPosition();
    m_retext = subdocument && subdocument->retextInProgress();
    m_typingBefore = subdocument && subdocument->typingInParagraph(m_start.paraIndex());
    setCanMerge(true);
}

WCmdInsertText::~WCmdInsertText() = default;

void WCmdInsertText::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument)
        return;
    restoreCreateDetails();
    if (m_after.isValid() && m_after.restore(*subdocument, m_before.count(), !m_retext)) {
        moveCursor(m_end);
        subdocument->setTypingInParagraph(m_end.paraIndex(), m_typingAfter);
        subdocument->setInputCaseModifier(WSubdocument::NoCaseModifier);
        return;
    }
    moveCursor(m_start);
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    // Typing on where the step before left off is merged into that step,
    // which keeps the paragraph as it was before it: a copy of its own (of
    // the whole paragraph, at every key) would go unused with it. Text
    // holding a line break may add paragraphs, and is kept as a step.
    const auto* last = dynamic_cast<const WCmdInsertText*>(WUndoCommand::mergeCandidate(this));
    m_beforeLeftToStep = last && last->continuedBy(*this) && !m_text.contains(QLatin1Char('\n'))
                         && !m_text.contains(QLatin1Char('\r'));
    if (!m_beforeLeftToStep)
        m_before.takeSentencesAt(*subdocument, m_start.paraIndex(), m_start.picwordIndex());
    subdocument->runWithRetext(m_retext, [&] { subdocument->processStringInput(m_text); });
    subdocument->setInputCaseModifier(WSubdocument::NoCaseModifier);
    m_end = WCursorKeeper::current()->cursorPosition();
    m_addedParagraphs = WParagraphSnapshot::paragraphCount(*subdocument) - paragraphs;
    m_typingAfter = subdocument->typingInParagraph(m_end.paraIndex());
}

void WCmdInsertText::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument)
        return;
    if (m_before.isValid() && !m_after.isValid())
        m_after.takeAfter(*subdocument, m_before, WParagraphSnapshot::paragraphCount(*subdocument) - m_addedParagraphs);
    if (m_before.isValid() && m_after.isValid()) {
        m_before.restore(*subdocument, m_after.count(), !m_retext);
        moveCursor(m_start);
        subdocument->setTypingInParagraph(m_start.paraIndex(), m_typingBefore);
    } else {
        moveCursor(m_end);
        subdocument->runWithRetext(m_retext, [&] {
            for (int i = 0; i < m_text.size(); ++i)
                subdocument->processDelete(1);
        });
    }
    subdocument->setInputCaseModifier(m_caseModifier);
    restoreCreateDetails();
}

bool WCmdInsertText::continuedBy(const WCmdInsertText& next) const
{
    return m_start.subdocument() && m_start.subdocument() == next.m_start.subdocument() && m_retext == next.m_retext
           && next.m_start.paraIndex() == m_start.paraIndex()
           && next.m_start.picwordIndex() == m_start.picwordIndex() && m_end.paraIndex() == next.m_start.paraIndex()
           && m_end.cursorParaIndex() == next.m_start.cursorParaIndex() && m_before.count() == 1
           && m_addedParagraphs == 0;
}

bool WCmdInsertText::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const WCmdInsertText*>(other);
    // The next keys must have kept the one paragraph they typed into too,
    // or left its copy to this step.
    if (!next || !continuedBy(*next) || next->m_addedParagraphs != 0
        || !(next->m_before.count() == 1 || next->m_beforeLeftToStep))
        return false;
    m_caseModifier = next->m_caseModifier;
    m_end = next->m_end;
    m_typingAfter = next->m_typingAfter;
    m_text += next->m_text;
    // Undone and redone before: the paragraph kept then lacks these keys;
    // the next undo keeps it again.
    m_after = WParagraphSnapshot();
    return true;
}

} // namespace nsCmdSubdocument

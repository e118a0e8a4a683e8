#include "WCmdChangeFormatting.h"

#include "WCmlElementFormattingInfo.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"

namespace nsCmdSubdocument {

WCmdChangeFormatting::WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                           const WDocumentRange& range)
    : m_subdocument(subdocument), m_change(change), m_range(range)
{
    setCanMerge(false);
    if (!m_range.isValid()) {
        const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
        if (cursor.isValid() && cursor.subdocument() == subdocument) {
            m_paragraph = cursor.paraIndex();
            m_picword = cursor.picwordIndex();
        }
    }
}

WCmdChangeFormatting::~WCmdChangeFormatting() = default;

WPicword* WCmdChangeFormatting::picword() const
{
    const WParagraph* paragraph = m_subdocument ? m_subdocument->listParagraphs().value(m_paragraph) : nullptr;
    return paragraph ? paragraph->listPicwords().value(m_picword).data() : nullptr;
}

void WCmdChangeFormatting::redo()
{
    if (!m_subdocument || !m_subdocument->cmlStore())
        return;
    restoreCreateDetails();
    if (!m_recorded) {
        QList<int> all;
        for (int i = 0; i < m_subdocument->cmlStore()->formattingLayer().size(); ++i)
            all.append(i);
        m_before = m_subdocument->formattingState(all);
        m_recorded = true;
    }
    if (m_range.isValid())
        m_subdocument->applyFontChange(m_change, m_range);
    else if (WPicword* target = picword())
        m_subdocument->applyFontChangeAtPoint(m_change, target);
}

void WCmdChangeFormatting::undo()
{
    if (!m_subdocument || !m_recorded)
        return;
    m_subdocument->restoreFormattingState(m_before);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

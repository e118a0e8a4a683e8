#include "WCmdChangeFormatting.h"

#include "WCmlElementFormattingInfo.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

namespace nsCmdSubdocument {

WCmdChangeFormatting::WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                           const WDocumentRange& range, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_subdocument(subdocument), m_change(change), m_range(range)
{
    setCanMerge(false);
    if (!m_range.isValid())
        locate(nullptr);
}

WCmdChangeFormatting::WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                           WPicword* picword, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_subdocument(subdocument), m_change(change)
{
    setCanMerge(false);
    locate(picword);
}

void WCmdChangeFormatting::locate(WPicword* target)
{
    if (!m_subdocument)
        return;
    if (!target) {
        const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
        if (cursor.isValid() && cursor.subdocument() == m_subdocument) {
            m_paragraph = cursor.paraIndex();
            m_picword = cursor.picwordIndex();
        }
        return;
    }
    const QList<WParagraph*> paragraphs = m_subdocument->listParagraphs();
    for (int p = 0; p < paragraphs.size(); ++p) {
        const int k = paragraphs.at(p) ? int(paragraphs.at(p)->listPicwords().indexOf(target)) : -1;
        if (k >= 0) {
            m_paragraph = p;
            m_picword = k;
            return;
        }
    }
}

void WCmdChangeFormatting::setTarget(WPicword* target)
{
    m_paragraph = -1;
    m_picword = -1;
    if (target)
        locate(target);
}

WSubdocument* WCmdChangeFormatting::subdocumentOfPicword(const WPicword* picword)
{
    if (!picword || picword->listTexts().isEmpty() || !picword->listTexts().first())
        return nullptr;
    return qobject_cast<WSubdocument*>(WCursorPosition(picword->listTexts().first(), 0).subdocument());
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
    if (m_clearsHighlight)
        m_subdocument->setHighlightedRange(WDocumentRange());
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

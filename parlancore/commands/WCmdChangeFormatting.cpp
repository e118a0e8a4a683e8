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
    const WParagraph* paragraph = m_subdocument ? m_subdocument->paragraphAt(m_paragraph) : nullptr;
    return paragraph ? paragraph->listPicwords().value(m_picword).data() : nullptr;
}

namespace {
// Whether a record was written since the copy was taken: an untouched
// record still shares its segments with the copy.
bool formattingRewritten(const WCmlElementFormattingInfo& before, const WCmlElementFormattingInfo& after)
{
    return !before.segments().isSharedWith(after.segments()) || before.alternativeHashes() != after.alternativeHashes()
        || before.isOverridden() != after.isOverridden();
}
} // namespace

void WCmdChangeFormatting::redo()
{
    if (!m_subdocument || !m_subdocument->cmlStore())
        return;
    if (m_recorded) {
        m_subdocument->restoreFormattingState(m_after);
        WCursorKeeper::current()->setCreateDetails(m_detailsAfter);
        return;
    }
    restoreCreateDetails();
    // The first redo keeps the former records of the elements it changed
    // (the range's, and text that took the font of new text for good),
    // not those of the whole document. The layer is shared, not copied,
    // until the change writes to it.
    const QVector<WCmlElementFormattingInfo> before =
        m_recorded ? QVector<WCmlElementFormattingInfo>() : m_subdocument->cmlStore()->formattingLayer();
    if (m_range.isValid())
        m_subdocument->applyFontChange(m_change, m_range);
    else if (WPicword* target = picword())
        m_subdocument->applyFontChangeAtPoint(m_change, target);
    if (!m_recorded) {
        const QVector<WCmlElementFormattingInfo>& after = m_subdocument->cmlStore()->formattingLayer();
        for (int i = 0; i < before.size() && i < after.size(); ++i)
            if (formattingRewritten(before.at(i), after.at(i))) {
                m_before.append(qMakePair(i, before.at(i)));
                m_after.append(qMakePair(i, after.at(i)));
            }
        m_detailsAfter = WCursorKeeper::current()->createDetails();
        m_recorded = true;
    }
}

void WCmdChangeFormatting::undo()
{
    if (!m_subdocument || !m_recorded)
        return;
    // Text without a font of its own is drawn in the font of new text: that
    // font goes back first, so the words are drawn as they were at once.
    restoreCreateDetails();
    m_subdocument->restoreFormattingState(m_before);
    if (m_clearsHighlight)
        m_subdocument->setHighlightedRange(WDocumentRange());
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

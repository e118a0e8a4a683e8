#include "WCmdDeleteHighlight.h"

#include "WCml.h"
#include "WDocumentCmlStore.h"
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
    if (!subdocument || !subdocument->cmlStore())
        return;
    restoreCreateDetails();
    if (!m_copied) {
        m_contents = std::make_unique<WCml>(subdocument->cmlStore()->cml());
        m_copied = true;
    }
    subdocument->deleteRange(m_range);
    moveCursor(m_range.start());
}

void WCmdDeleteHighlight::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_range.start());
    if (!subdocument || !subdocument->cmlStore() || !m_contents)
        return;
    subdocument->cmlStore()->setCml(*m_contents, false, -1, -1);
    subdocument->syncWithStore();
    moveCursor(m_range.end());
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument

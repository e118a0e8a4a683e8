/*
 * Sets a region's paragraph spacing by level, finding the region by id at each call. The old
 * spacing is read afresh at every redo.
 */
#include "WCmdSetIPleading.h"

#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdSetIPleading::WCmdSetIPleading(WSubdocument* subdocument, int level, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_subdocument(masterIdOf(subdocument)), m_level(level)
{
    setCanMerge(false);
}

WCmdSetIPleading::~WCmdSetIPleading() = default;

void WCmdSetIPleading::redo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    if (!subdocument)
        return;
    m_old = subdocument->ipLeading();
    subdocument->setIPLeading(m_level);
}

void WCmdSetIPleading::undo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    // m_old is -1 until a redo has found the region. It holds a space, not a level, hence the
    // direct setter.
    if (subdocument && m_old >= 0)
        subdocument->setIPLeadingDirect(m_old);
}

} // namespace nsCmdSubdocument

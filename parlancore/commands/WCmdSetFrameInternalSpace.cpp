/*
 * Sets the new internal space on redo and the earlier one on undo; the earlier one is read at
 * construction, so the frame must not be changed before that.
 */
#include "WCmdSetFrameInternalSpace.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameInternalSpace::WCmdSetFrameInternalSpace(WFrame* frame, int value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->internalSpace();
}

WCmdSetFrameInternalSpace::~WCmdSetFrameInternalSpace() = default;

void WCmdSetFrameInternalSpace::redo()
{
    if (WFrame* f = frame())
        f->setInternalSpace(m_new);
}

void WCmdSetFrameInternalSpace::undo()
{
    if (WFrame* f = frame())
        f->setInternalSpace(m_old);
}

} // namespace nsCmdContainer

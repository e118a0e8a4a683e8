/*
 * Swaps a frame's border width between the value read at construction and the new one; the old
 * width is not read again on a later redo.
 */
#include "WCmdSetFrameBorderWidth.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameBorderWidth::WCmdSetFrameBorderWidth(WFrame* frame, int value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->borderWidth();
}

WCmdSetFrameBorderWidth::~WCmdSetFrameBorderWidth() = default;

void WCmdSetFrameBorderWidth::redo()
{
    if (WFrame* f = frame())
        f->setBorderWidth(m_new);
}

void WCmdSetFrameBorderWidth::undo()
{
    if (WFrame* f = frame())
        f->setBorderWidth(m_old);
}

} // namespace nsCmdContainer

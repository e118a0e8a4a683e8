/*
 * Sets a frame's line thickness to the new value on redo and back on undo; built with a null
 * frame, the command holds 0 as its old value.
 */
#include "WCmdSetFrameLineThickness.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameLineThickness::WCmdSetFrameLineThickness(WFrame* frame, int value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->lineThickness();
}

WCmdSetFrameLineThickness::~WCmdSetFrameLineThickness() = default;

void WCmdSetFrameLineThickness::redo()
{
    if (WFrame* f = frame())
        f->setLineThickness(m_new);
}

void WCmdSetFrameLineThickness::undo()
{
    if (WFrame* f = frame())
        f->setLineThickness(m_old);
}

} // namespace nsCmdContainer

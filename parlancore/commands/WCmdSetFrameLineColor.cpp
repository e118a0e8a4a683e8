/*
 * Sets a frame's line colour to the new value on redo and to the value read at construction on
 * undo, with no effect when frame() gives null.
 */
#include "WCmdSetFrameLineColor.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameLineColor::WCmdSetFrameLineColor(WFrame* frame, const QColor& value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->lineColor();
}

WCmdSetFrameLineColor::~WCmdSetFrameLineColor() = default;

void WCmdSetFrameLineColor::redo()
{
    if (WFrame* f = frame())
        f->setLineColor(m_new);
}

void WCmdSetFrameLineColor::undo()
{
    if (WFrame* f = frame())
        f->setLineColor(m_old);
}

} // namespace nsCmdContainer

/*
 * Reads the old background colour once, when built, so build the command before changing the
 * frame; redo and undo do nothing when frame() gives null.
 */
#include "WCmdSetFrameBgColor.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameBgColor::WCmdSetFrameBgColor(WFrame* frame, const QColor& value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->bgColor();
}

WCmdSetFrameBgColor::~WCmdSetFrameBgColor() = default;

void WCmdSetFrameBgColor::redo()
{
    if (WFrame* f = frame())
        f->setBgColor(m_new);
}

void WCmdSetFrameBgColor::undo()
{
    if (WFrame* f = frame())
        f->setBgColor(m_old);
}

} // namespace nsCmdContainer

/*
 * Swaps a frame's border colour between the value read at construction and the new one, looking
 * the frame up through frame() each time and skipping a null.
 */
#include "WCmdSetFrameBorderColor.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameBorderColor::WCmdSetFrameBorderColor(WFrame* frame, const QColor& value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->borderColor();
}

WCmdSetFrameBorderColor::~WCmdSetFrameBorderColor() = default;

void WCmdSetFrameBorderColor::redo()
{
    if (WFrame* f = frame())
        f->setBorderColor(m_new);
}

void WCmdSetFrameBorderColor::undo()
{
    if (WFrame* f = frame())
        f->setBorderColor(m_old);
}

} // namespace nsCmdContainer

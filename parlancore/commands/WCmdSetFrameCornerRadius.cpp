/*
 * Sets the new corner radius on redo and the one read at construction on undo, asking frame() for
 * the frame each time and skipping a null result.
 */
#include "WCmdSetFrameCornerRadius.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdSetFrameCornerRadius::WCmdSetFrameCornerRadius(WFrame* frame, int value) : WCmdAbstractFrameCommand(frame), m_new(value)
{
    if (frame)
        m_old = frame->cornerRadius();
}

WCmdSetFrameCornerRadius::~WCmdSetFrameCornerRadius() = default;

void WCmdSetFrameCornerRadius::redo()
{
    if (WFrame* f = frame())
        f->setCornerRadius(m_new);
}

void WCmdSetFrameCornerRadius::undo()
{
    if (WFrame* f = frame())
        f->setCornerRadius(m_old);
}

} // namespace nsCmdContainer

/*
 * Keeps only the frame's guid and looks the frame up again on each call. Built from null, it keeps
 * a null id and frame() answers null without a lookup.
 */
#include "WCmdAbstractFrameCommand.h"

#include "WFrame.h"

namespace nsCmdContainer {

WCmdAbstractFrameCommand::WCmdAbstractFrameCommand(WFrame* frame, QUndoCommand* parent) : WUndoCommand(parent)
{
    if (frame)
        m_frame = frame->guid();
}

WCmdAbstractFrameCommand::~WCmdAbstractFrameCommand() = default;

WFrame* WCmdAbstractFrameCommand::frame() const
{
    if (m_frame.isNull())
        return nullptr;
    return qobject_cast<WFrame*>(drawableById(m_frame));
}

} // namespace nsCmdContainer

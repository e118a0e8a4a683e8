#include "WCmdAbstractFrameCommand.h"

#include "WDrawableFactory.h"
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
    return qobject_cast<WFrame*>(WDrawableFactory::instance().getDrawableByGUID(m_frame).data());
}

} // namespace nsCmdContainer

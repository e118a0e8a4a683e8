#pragma once
#include "WUndoCommand.h"

#include <QUuid>

class WFrame;

namespace nsCmdContainer {

// The base of the commands that change how a frame looks. It keeps the
// frame by identifier and finds it again at every step, so the command
// outlives the frame being rebuilt from a copy, and does nothing once the
// frame is gone.
class WCmdAbstractFrameCommand : public WUndoCommand
{
public:
    explicit WCmdAbstractFrameCommand(WFrame* frame, QUndoCommand* parent = nullptr);
    ~WCmdAbstractFrameCommand() override;

    // The frame, or null when it is gone or no longer a frame.
    WFrame* frame() const;
    QUuid frameId() const { return m_frame; }

private:
    QUuid m_frame;
};

} // namespace nsCmdContainer

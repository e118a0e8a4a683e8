#pragma once
#include "WCmdAbstractFrameCommand.h"

namespace nsCmdContainer {

// The space a frame keeps inside its border. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameInternalSpace : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameInternalSpace(WFrame* frame, int value);
    ~WCmdSetFrameInternalSpace() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameInternalSpace"); }

private:
    int m_old{};
    int m_new;
};

} // namespace nsCmdContainer

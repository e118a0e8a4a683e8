#pragma once
#include "WCmdAbstractFrameCommand.h"

namespace nsCmdContainer {

// The radius of a frame's rounded corners. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameCornerRadius : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameCornerRadius(WFrame* frame, int value);
    ~WCmdSetFrameCornerRadius() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameCornerRadius"); }

private:
    int m_old{};
    int m_new;
};

} // namespace nsCmdContainer

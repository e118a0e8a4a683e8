#pragma once
#include "WCmdAbstractFrameCommand.h"

namespace nsCmdContainer {

// The width of a frame's border. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameBorderWidth : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameBorderWidth(WFrame* frame, int value);
    ~WCmdSetFrameBorderWidth() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameBorderWidth"); }

private:
    int m_old{};
    int m_new;
};

} // namespace nsCmdContainer

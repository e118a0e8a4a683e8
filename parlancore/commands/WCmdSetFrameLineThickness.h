#pragma once
#include "WCmdAbstractFrameCommand.h"

namespace nsCmdContainer {

// The thickness of a frame's outline. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameLineThickness : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameLineThickness(WFrame* frame, int value);
    ~WCmdSetFrameLineThickness() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameLineThickness"); }

private:
    int m_old{};
    int m_new;
};

} // namespace nsCmdContainer

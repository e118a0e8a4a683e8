#pragma once
#include "WCmdAbstractFrameCommand.h"
#include <QColor>

namespace nsCmdContainer {

// The colour of a frame's border. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameBorderColor : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameBorderColor(WFrame* frame, const QColor& value);
    ~WCmdSetFrameBorderColor() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameBorderColor"); }

private:
    QColor m_old{};
    QColor m_new;
};

} // namespace nsCmdContainer

#pragma once
#include "WCmdAbstractFrameCommand.h"
#include <QColor>

namespace nsCmdContainer {

// The colour of a frame's outline. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameLineColor : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameLineColor(WFrame* frame, const QColor& value);
    ~WCmdSetFrameLineColor() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameLineColor"); }

private:
    QColor m_old{};
    QColor m_new;
};

} // namespace nsCmdContainer

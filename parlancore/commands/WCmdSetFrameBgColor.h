#pragma once
#include "WCmdAbstractFrameCommand.h"
#include <QColor>

namespace nsCmdContainer {

// The background colour of a frame. Undo gives back the value the frame had when the command was
// built.
class WCmdSetFrameBgColor : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameBgColor(WFrame* frame, const QColor& value);
    ~WCmdSetFrameBgColor() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameBgColor"); }

private:
    QColor m_old{};
    QColor m_new;
};

} // namespace nsCmdContainer

#pragma once
#include "WCmdAbstractFrameCommand.h"

#include <QColor>

class WGridCell;

namespace nsCmdContainer {

// The background a grid cell shows while it links to a grid or tray; undo
// gives back the colour it had when the command was built.
class WCmdSetGridCellLinkColor : public WCmdAbstractFrameCommand
{
public:
    WCmdSetGridCellLinkColor(WGridCell* cell, const QColor& colour);
    ~WCmdSetGridCellLinkColor() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetGridCellLinkColor"); }

private:
    QColor m_old;
    QColor m_new;
};

} // namespace nsCmdContainer

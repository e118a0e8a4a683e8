#pragma once
#include "WCmdAbstractFrameCommand.h"

namespace nsCmdContainer {

// A tray loses its background picture; undo puts the same picture back.
// Frames that are not trays are left alone.
class WCmdClearFrameGraphic : public WCmdAbstractFrameCommand
{
public:
    explicit WCmdClearFrameGraphic(WFrame* frame);
    ~WCmdClearFrameGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdClearFrameGraphic"); }

private:
    QString m_old;
};

} // namespace nsCmdContainer

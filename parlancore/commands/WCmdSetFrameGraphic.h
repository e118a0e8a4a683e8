#pragma once
#include "WCmdAbstractFrameCommand.h"

class WGraphic;

namespace nsCmdContainer {

// A picture becomes a tray's background; undo gives back the background the
// tray had before (none when it had none). Frames that are not trays are
// left alone.
class WCmdSetFrameGraphic : public WCmdAbstractFrameCommand
{
public:
    WCmdSetFrameGraphic(WGraphic* graphic, WFrame* frame);
    ~WCmdSetFrameGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdSetFrameGraphic"); }

private:
    QString m_old;
    QString m_new;
};

} // namespace nsCmdContainer

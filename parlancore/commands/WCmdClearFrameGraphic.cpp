/*
 * Notes a tray's background graphic at construction, clears it on redo and sets it again on undo.
 */
#include "WCmdClearFrameGraphic.h"

#include "WTray.h"

namespace nsCmdContainer {

WCmdClearFrameGraphic::WCmdClearFrameGraphic(WFrame* frame) : WCmdAbstractFrameCommand(frame)
{
    if (auto* tray = qobject_cast<WTray*>(frame))
        m_old = tray->backgroundGraphic();
}

WCmdClearFrameGraphic::~WCmdClearFrameGraphic() = default;

void WCmdClearFrameGraphic::redo()
{
    if (auto* tray = qobject_cast<WTray*>(frame()))
        tray->clearBackgroundGraphic();
}

void WCmdClearFrameGraphic::undo()
{
    auto* tray = qobject_cast<WTray*>(frame());
    if (!tray)
        return;
    // Empty means the tray had no graphic at construction, so undo clears any there is.
    if (m_old.isEmpty())
        tray->clearBackgroundGraphic();
    else
        tray->setBackgroundGraphic(m_old);
}

} // namespace nsCmdContainer

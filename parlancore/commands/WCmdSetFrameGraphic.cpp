/*
 * Redo and undo both pass a picture path to putFrameBackground, which casts the frame to a tray
 * and does nothing if that fails.
 */
#include "WCmdSetFrameGraphic.h"

#include "WGraphic.h"
#include "WTray.h"

namespace nsCmdContainer {

WCmdSetFrameGraphic::WCmdSetFrameGraphic(WGraphic* graphic, WFrame* frame) : WCmdAbstractFrameCommand(frame)
{
    if (auto* tray = qobject_cast<WTray*>(frame))
        m_old = tray->backgroundGraphic();
    // A null graphic leaves m_new empty, so redo clears the background.
    if (graphic)
        m_new = graphic->filename();
}

WCmdSetFrameGraphic::~WCmdSetFrameGraphic() = default;

namespace {
void putFrameBackground(WFrame* frame, const QString& path)
{
    auto* tray = qobject_cast<WTray*>(frame);
    if (!tray)
        return;
    // An empty path stands for no background, for old and new alike.
    if (path.isEmpty())
        tray->clearBackgroundGraphic();
    else
        tray->setBackgroundGraphic(path);
}
} // namespace

void WCmdSetFrameGraphic::redo() { putFrameBackground(frame(), m_new); }

void WCmdSetFrameGraphic::undo() { putFrameBackground(frame(), m_old); }

} // namespace nsCmdContainer

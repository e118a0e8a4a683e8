/*
 * Connects the zoom actions to the user event manager and brings them up to date when it reports a
 * new zoom. The reported value picks the checked level, while the stored setting decides whether
 * zooming in and out is enabled. The two parts are independent, so a missing level action does not
 * stop the second.
 */
#include "WZoomConnector.h"

#include "WAction.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

#include <QDebug>

namespace nsConnectors {

namespace {
struct ZoomLevelAction
{
    int level;
    const char* name;
};
// The order matters: updateActionsZoomChange() pairs its list of actions with these rows by index.
// The level -1 belongs to zoomPage.
const ZoomLevelAction zoomLevelActions[] = {{200, "zoom200"}, {150, "zoom150"}, {100, "zoom100"},
                                            {75, "zoom75"},   {50, "zoom50"},   {-1, "zoomPage"}};
} // namespace

WZoomConnector::WZoomConnector() = default;
WZoomConnector::~WZoomConnector() = default;

void WZoomConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    for (const ZoomLevelAction& entry : zoomLevelActions) {
        const QString name = QString::fromLatin1(entry.name);
        // The slot's signature is the action's name with brackets, such as "zoom200()". The
        // temporary byte array lives until the call returns.
        bindAction(name, events, (name + QStringLiteral("()")).toLatin1().constData());
    }
    bindAction(QStringLiteral("zoomIn"), events, "zoomIn()");
    bindAction(QStringLiteral("zoomOut"), events, "zoomOut()");
    listen(events, "zoomChanged(int)", "updateActionsZoomChange(int)");
}

void WZoomConnector::updateActionsZoomChange(int zoom)
{
    QList<WAction*> levels;
    for (const ZoomLevelAction& entry : zoomLevelActions)
        if (WAction* action = findAction(QString::fromLatin1(entry.name)))
            levels.append(action);
    // With an action missing, the later ones would move up and no longer match their rows, so no
    // check mark is touched then.
    if (levels.size() == int(std::size(zoomLevelActions))) {
        for (WAction* action : std::as_const(levels))
            action->setChecked(false);
        // A zoom of 125, for instance, leaves all levels unchecked and logs a warning.
        bool known = false;
        for (int i = 0; i < levels.size(); ++i)
            if (zoomLevelActions[i].level == zoom) {
                levels.at(i)->setChecked(true);
                known = true;
            }
        if (!known)
            qWarning("Unknown zoom reported");
    }

    WAction* in = findAction(QStringLiteral("zoomIn"));
    WAction* out = findAction(QStringLiteral("zoomOut"));
    const WUserEventManager* events = WUserEventManager::mgr();
    if (!in || !out || !events)
        return;
    // The stored level decides, not the reported one.
    const int level = events->settings().zoomLevel();
    if (level == -1) {
        out->setEnabled(false);
        in->setEnabled(true);
    } else {
        // At 50 only zooming in is left, at 200 only zooming out; at 75 both are enabled.
        out->setEnabled(level > 50);
        in->setEnabled(level < 200);
    }
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WZoomConnector.cpp"

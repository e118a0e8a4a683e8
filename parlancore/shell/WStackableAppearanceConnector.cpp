/*
 * Enables at most one of three appearance actions, chosen by the type of the first selected
 * drawable. Activating an environment and changing the selection both lead to updateActions(),
 * which lets appearanceFor() turn the drawable into an action name, then enables the action of
 * that name and disables the others. An empty name matches none of them and so means that nothing
 * is offered.
 */
#include "WStackableAppearanceConnector.h"

#include "WAbstractStackable.h"
#include "WAction.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WMainWindowManager.h"
#include "WSelectionManager.h"
#include "WTray.h"
#include "WTrayGraphic.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WStackableAppearanceConnector::WStackableAppearanceConnector() = default;
WStackableAppearanceConnector::~WStackableAppearanceConnector() = default;

void WStackableAppearanceConnector::connectInterface()
{
    bindToUserEvents({
        {"gridappearance", "editGrid()"},
        {"trayappearance", "editTray()"},
        {"traycontentappearance", "editTrayCell()"},
    });
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions()");
    listen(WSelectionManager::mgr(), "selectionChanged()", "updateActions()");
    updateActions();
}

QString WStackableAppearanceConnector::appearanceFor(const WDrawable* first)
{
    // A stack is judged by its current drawable alone; if that is neither a grid nor a tray, the
    // empty name is returned without trying the cell test below.
    if (const auto* stack = qobject_cast<const WDrawableStack*>(first)) {
        const QObject* current = stack->currentDrawable();
        if (qobject_cast<const WGrid*>(current))
            return QStringLiteral("gridappearance");
        if (qobject_cast<const WTray*>(current))
            return QStringLiteral("trayappearance");
        return QString();
    }
    // A WTrayGraphic gets no appearance action, even where it passes as a WGridCell. A null
    // pointer fails every cast here and ends with the empty name too.
    if (qobject_cast<const WGridCell*>(first) && !qobject_cast<const WTrayGraphic*>(first))
        return QStringLiteral("traycontentappearance");
    return QString();
}

void WStackableAppearanceConnector::updateActions()
{
    // Only what is selected first has its appearance offered; with nothing
    // selected, or no environment, none is.
    QString offered;
    const WSelectionManager* selection = WSelectionManager::mgr();
    if (WEnvironment::current() && selection) {
        const QList<QPointer<WDrawable>> selected = selection->selection();
        if (!selected.isEmpty())
            offered = appearanceFor(selected.first());
    }
    // For a stack whose current drawable is a tray, offered is "trayappearance": that action is
    // enabled and the other two are disabled.
    for (const char* name : {"gridappearance", "trayappearance", "traycontentappearance"})
        if (WAction* action = findAction(QString::fromLatin1(name)))
            action->setEnabled(offered == QLatin1String(name));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WStackableAppearanceConnector.cpp"

/*
 * Connects the newStage and deleteStage actions and keeps two kinds of state apart: the activated
 * environment feeds the rule that enables them, while the main window manager's edit mode decides
 * which one is checked.
 */
#include "WStagesConnector.h"

#include "WAction.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WStagesConnector::WStagesConnector() = default;
WStagesConnector::~WStagesConnector() = default;

void WStagesConnector::connectInterface()
{
    bindToUserEvents({
        {"newStage", "stageCreate()"},
        {"deleteStage", "stageDelete()"},
    });
    followDesignRule({QStringLiteral("newStage"), QStringLiteral("deleteStage")});
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    listen(WMainWindowManager::mgr(), "editModeChanged(WMainWindowManager::EditMode)", "environmentEditModeChanged()");
}

void WStagesConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("newStage"), QStringLiteral("deleteStage")}, documentRule(activated));
}

void WStagesConnector::environmentEditModeChanged()
{
    WAction* add = findAction(QStringLiteral("newStage"));
    WAction* remove = findAction(QStringLiteral("deleteStage"));
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!add || !remove || !windows)
        return;
    // The edit mode is a single value, so at most one action is checked. Any mode other than these
    // two unchecks both, which is how a check mark disappears once the mode has ended.
    add->setChecked(windows->editMode() == WMainWindowManager::AddStage);
    remove->setChecked(windows->editMode() == WMainWindowManager::RemoveStage);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WStagesConnector.cpp"

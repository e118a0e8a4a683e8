/*
 * Connects the help actions to their receivers. These differ from action to action, so each is
 * bound singly; a missing receiver makes bindAction() log a warning and leave just that action
 * unbound.
 */
#include "WHelpConnector.h"

#include "WHelpModule.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include <QMainWindow>

namespace nsConnectors {

WHelpConnector::WHelpConnector() = default;
WHelpConnector::~WHelpConnector() = default;

void WHelpConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("onLineHelp"), events, "producePdfDoc()");
    bindAction(QStringLiteral("resetOneTimeHelp"), events ? events->helpModule() : nullptr,
               "resetHelpSuppressions()");
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    // The window known to the manager comes first; the window handed to this connector serves only
    // when there is no manager.
    bindAction(QStringLiteral("about"), windows ? windows->mainWindow() : application(), "showAboutBox()");
    bindAction(QStringLiteral("helpSheets"), events, "helpSheets()");
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WHelpConnector.cpp"

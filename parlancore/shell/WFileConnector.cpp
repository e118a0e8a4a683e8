/*
 * Hands the document commands to the user event manager and keeps the file buttons in step with
 * the program. Each environment activation reaches two slots, one for close and one for the two
 * save actions, while new and open are not switched by either. A change of the design interface
 * reaches a third slot, which swaps icons.
 */
#include "WFileConnector.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WFileConnector::WFileConnector() = default;
WFileConnector::~WFileConnector() = default;

void WFileConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("saveDocument"), events, "saveDocument()");
    bindAction(QStringLiteral("saveDocumentAs"), events, "saveDocumentAs()");
    bindAction(QStringLiteral("newDocument"), events, "newDocument()");
    bindAction(QStringLiteral("openDocument"), events, "loadDocument()");
    bindAction(QStringLiteral("close"), events, "closeCurrentWindow()");

    WMainWindowManager* windows = WMainWindowManager::mgr();
    listen(windows, "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
    listen(windows, "environmentActivated(WEnvironment*)", "checkSaveActions(WEnvironment*)");
    listen(WInterfaceManager::mgr(), "enableDesignInterface(bool)", "setIconsForEnvironmentType(bool)");
}

void WFileConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("close")}, documentRule(activated));
}

void WFileConnector::checkSaveActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("saveDocument"), QStringLiteral("saveDocumentAs")}, documentRule(activated));
}

// Both conditions must hold for the design icons: a true signal outside design mode still gives
// "save" and "open". The exists() test stands before app() so that the application is asked only
// when there is one. Either action may be missing without affecting the other.
void WFileConnector::setIconsForEnvironmentType(bool designInterface)
{
    const bool design = designInterface && PellixGuiApp::exists() && PellixGuiApp::app().designMode();
    if (WAction* save = findAction(QStringLiteral("saveDocument")))
        save->setIconFile(design ? QStringLiteral("savedoc") : QStringLiteral("save"));
    if (WAction* open = findAction(QStringLiteral("openDocument")))
        open->setIconFile(design ? QStringLiteral("openDoc") : QStringLiteral("open"));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WFileConnector.cpp"

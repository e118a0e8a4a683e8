#include "FunctionPod.h"

#include "WAccessibilityConnector.h"
#include "WCallStackGuard.h"
#include "WClipboardConnector.h"
#include "WDesignConnector.h"
#include "WFileConnector.h"
#include "WFunctionalGroup.h"
#include "WHelpConnector.h"
#include "WInteractModeConnector.h"
#include "WMainWindowManager.h"
#include "WPageLayoutConnector.h"
#include "WPrintConnector.h"
#include "WQuitConnector.h"
#include "WRestoreInterfaceConnector.h"
#include "WScreenLayoutConnector.h"
#include "WSpeechOnOffConnector.h"
#include "WZoomConnector.h"

FunctionPod::FunctionPod() = default;
FunctionPod::~FunctionPod() = default;

QHash<QString, QPointer<WFunctionalGroup>>& FunctionPod::groups()
{
    static QHash<QString, QPointer<WFunctionalGroup>> all;
    return all;
}

WFunctionalGroup* FunctionPod::loadFunctionalGroup(const QString& name, WInterfaceConnector* connector)
{
    W_CALLSTACK("FunctionPod::loadFunctionalGroup");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    auto* group = new WFunctionalGroup(name, connector, windows ? windows->mainWindow() : nullptr);
    groups().insert(name, group);
    return group;
}

WFunctionalGroup* FunctionPod::registeredGroup(const QString& name)
{
    return groups().value(name);
}

QStringList FunctionPod::registeredNames()
{
    QStringList names;
    for (auto it = groups().cbegin(); it != groups().cend(); ++it) {
        if (it.value())
            names << it.key();
    }
    names.sort();
    return names;
}

void FunctionPod::createFunctionalGroups()
{
    W_CALLSTACK("FunctionPod::createFunctionalGroups");
    using namespace nsConnectors;
    // In the order the menus and interface files expect them. Groups whose
    // connector the library does not have yet are left out: asking for one
    // gives an empty placeholder group.
    loadFunctionalGroup(QStringLiteral("file"), new WFileConnector);
    loadFunctionalGroup(QStringLiteral("print"), new WPrintConnector);
    loadFunctionalGroup(QStringLiteral("quit"), new WQuitConnector);
    loadFunctionalGroup(QStringLiteral("clipboard"), new WClipboardConnector);
    loadFunctionalGroup(QStringLiteral("pageLayout"), new WPageLayoutConnector);
    loadFunctionalGroup(QStringLiteral("zoom"), new WZoomConnector);
    loadFunctionalGroup(QStringLiteral("screenLayout"), new WScreenLayoutConnector);
    loadFunctionalGroup(QStringLiteral("interactMode"), new WInteractModeConnector);
    loadFunctionalGroup(QStringLiteral("design"), new WDesignConnector);
    loadFunctionalGroup(QStringLiteral("speechonoff"), new WSpeechOnOffConnector);
    loadFunctionalGroup(QStringLiteral("help"), new WHelpConnector);
    loadFunctionalGroup(QStringLiteral("accessibility"), new WAccessibilityConnector);
    loadFunctionalGroup(QStringLiteral("restoreexpert"), new WRestoreInterfaceConnector);
}

#include "moc_FunctionPod.cpp"

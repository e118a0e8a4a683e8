/*
 * Keeps one program-wide table of functional groups, keyed by name. createFunctionalGroups fills
 * it through loadFunctionalGroup, which ties a new connector to a window, and other code may add
 * groups the same way, as the snippets window does. Lookups go through registeredGroup. The table
 * holds guarded pointers, so a group that is deleted along with its window reads as null instead
 * of dangling. Nothing locks the table, so calls belong on the GUI thread.
 */
#include "FunctionPod.h"

#include "WAccessibilityConnector.h"
#include "WAlignGrConnector.h"
#include "WBulletsConnector.h"
#include "WCallStackGuard.h"
#include "WClipboardConnector.h"
#include "WDesignConnector.h"
#include "WEnvTransferConnector.h"
#include "WEnvironmentConnector.h"
#include "WFileConnector.h"
#include "WFontConnector.h"
#include "WFramesConnector.h"
#include "WFunctionalGroup.h"
#include "WGridCellsConnector.h"
#include "WGridColumnsConnector.h"
#include "WGridRowsConnector.h"
#include "WGridsConnector.h"
#include "WHelpConnector.h"
#include "WInteractModeConnector.h"
#include "WLanguagesConnector.h"
#include "WLeadingConnector.h"
#include "WMainWindowManager.h"
#include "WNumberOfTabsConnector.h"
#include "WPOSConnector.h"
#include "WPageLayoutConnector.h"
#include "WPageNavConnector.h"
#include "WPanelsConnector.h"
#include "WParaIndentConnector.h"
#include "WParagraphConnector.h"
#include "WPrintConnector.h"
#include "WQuitConnector.h"
#include "WRestoreInterfaceConnector.h"
#include "WScreenLayoutConnector.h"
#include "WSelectionConnector.h"
#include "WSampledSpeechConnector.h"
#include "WSpeechConnector.h"
#include "WSpeechOnOffConnector.h"
#include "WSpellCheckConnector.h"
#include "WStackConnector.h"
#include "WStackableAppearanceConnector.h"
#include "WStagesConnector.h"
#include "WSymbolSetConnector.h"
#include "WSymbolSizeConnector.h"
#include "WSymbolisationConnector.h"
#include "WSymbolisationSourceConnector.h"
#include "WTextAlignConnector.h"
#include "WTextPositionConnector.h"
#include "WTextWrapConnector.h"
#include "WWidgetsConnector.h"
#include "WWordlistsConnector.h"
#include "WZoomConnector.h"

FunctionPod::FunctionPod() = default;
FunctionPod::~FunctionPod() = default;

// The table is a local static, built on first use, so it is ready however early a group is
// registered. It is returned by reference because callers insert into it directly.
QHash<QString, QPointer<WFunctionalGroup>>& FunctionPod::groups()
{
    static QHash<QString, QPointer<WFunctionalGroup>> all;
    return all;
}

WFunctionalGroup* FunctionPod::loadFunctionalGroup(const QString& name, WInterfaceConnector* connector,
                                                 QMainWindow* window)
{
    W_CALLSTACK("FunctionPod::loadFunctionalGroup");
    // Without a window argument the main window is used. If there is no manager or no main window
    // yet, the group is still made and registered, but with a null window, so callers that rely on
    // the window for cleanup should create it first.
    if (!window)
        if (WMainWindowManager* windows = WMainWindowManager::mgr())
            window = windows->mainWindow();
    auto* group = new WFunctionalGroup(name, connector, window);
    // A QHash holds one value per key, so a second "file" group takes over the name. The earlier
    // one lives on but can no longer be found here.
    groups().insert(name, group);
    return group;
}

// value() gives a null pointer for a name never registered and does not add an entry for it. A
// group that has since been deleted also gives null, so callers can't tell the two apart and must
// test the result, as rebuildMenuBar does.
WFunctionalGroup* FunctionPod::registeredGroup(const QString& name)
{
    return groups().value(name);
}

QStringList FunctionPod::registeredNames()
{
    QStringList names;
    for (auto it = groups().cbegin(); it != groups().cend(); ++it) {
        // Deleting a group clears its pointer but leaves its key in the table, so dead entries
        // have to be skipped here.
        if (it.value())
            names << it.key();
    }
    // QHash iterates in no fixed order; sorting makes the list the same on each call. The
    // comparison is case-sensitive, so "gridRows" comes before "gridcells" would.
    names.sort();
    return names;
}

// The window is handed on as it is, and loadFunctionalGroup resolves a null one separately for
// each group. Calling this again builds a complete second set that takes over all these names.
void FunctionPod::createFunctionalGroups(QMainWindow* window)
{
    W_CALLSTACK("FunctionPod::createFunctionalGroups");
    using namespace nsConnectors;
    // In the order the menus and interface files expect them. The speech
    // group, and the sampled speech group that goes with it, have no
    // connector in the library yet: asking for either gives an empty
    // placeholder group.
    loadFunctionalGroup(QStringLiteral("file"), new WFileConnector, window);
    // The strings are the lookup keys and are matched exactly, including case: "pageLayout" is
    // found but "pagelayout" is not. Renaming one here means renaming it wherever the group is
    // asked for.
    loadFunctionalGroup(QStringLiteral("environment"), new WEnvironmentConnector, window);
    loadFunctionalGroup(QStringLiteral("print"), new WPrintConnector, window);
    loadFunctionalGroup(QStringLiteral("quit"), new WQuitConnector, window);
    loadFunctionalGroup(QStringLiteral("clipboard"), new WClipboardConnector, window);
    loadFunctionalGroup(QStringLiteral("selection"), new WSelectionConnector, window);
    loadFunctionalGroup(QStringLiteral("pageLayout"), new WPageLayoutConnector, window);
    loadFunctionalGroup(QStringLiteral("pageNavigation"), new WPageNavConnector, window);
    loadFunctionalGroup(QStringLiteral("zoom"), new WZoomConnector, window);
    loadFunctionalGroup(QStringLiteral("screenLayout"), new WScreenLayoutConnector, window);
    loadFunctionalGroup(QStringLiteral("font"), new WFontConnector, window);
    loadFunctionalGroup(QStringLiteral("paragraph"), new WParagraphConnector, window);
    loadFunctionalGroup(QStringLiteral("textAlign"), new WTextAlignConnector, window);
    loadFunctionalGroup(QStringLiteral("textWrap"), new WTextWrapConnector, window);
    // Names do not always follow the connector's class: this one is served by WAlignGrConnector,
    // and "graphicsize" below by WSymbolSizeConnector. Search for the string as well as the class
    // when tracing a group.
    loadFunctionalGroup(QStringLiteral("graphicalign"), new WAlignGrConnector, window);
    loadFunctionalGroup(QStringLiteral("spellCheck"), new WSpellCheckConnector, window);
    loadFunctionalGroup(QStringLiteral("textPosition"), new WTextPositionConnector, window);
    loadFunctionalGroup(QStringLiteral("graphicsize"), new WSymbolSizeConnector, window);
    loadFunctionalGroup(QStringLiteral("grid"), new WGridsConnector, window);
    loadFunctionalGroup(QStringLiteral("frame"), new WFramesConnector, window);
    loadFunctionalGroup(QStringLiteral("stage"), new WStagesConnector, window);
    loadFunctionalGroup(QStringLiteral("gridRows"), new WGridRowsConnector, window);
    loadFunctionalGroup(QStringLiteral("gridColumns"), new WGridColumnsConnector, window);
    loadFunctionalGroup(QStringLiteral("cells"), new WGridCellsConnector, window);
    loadFunctionalGroup(QStringLiteral("interactMode"), new WInteractModeConnector, window);
    loadFunctionalGroup(QStringLiteral("design"), new WDesignConnector, window);
    loadFunctionalGroup(QStringLiteral("bullets"), new WBulletsConnector, window);
    loadFunctionalGroup(QStringLiteral("widgets"), new WWidgetsConnector, window);
    loadFunctionalGroup(QStringLiteral("stack"), new WStackConnector, window);
    loadFunctionalGroup(QStringLiteral("stackableappearance"), new WStackableAppearanceConnector, window);
    loadFunctionalGroup(QStringLiteral("symbolisation"), new WSymbolisationConnector, window);
    loadFunctionalGroup(QStringLiteral("wordlists"), new WWordlistsConnector, window);
    // Some names are all lower case, such as "paraindent" and "numbertabs", while others are
    // mixed, such as "textAlign". The spelling has to be copied as it stands.
    loadFunctionalGroup(QStringLiteral("paraindent"), new WParaIndentConnector, window);
    loadFunctionalGroup(QStringLiteral("leading"), new WLeadingConnector, window);
    loadFunctionalGroup(QStringLiteral("numbertabs"), new WNumberOfTabsConnector, window);
    loadFunctionalGroup(QStringLiteral("speechonoff"), new WSpeechOnOffConnector, window);
    loadFunctionalGroup(QStringLiteral("speech"), new WSpeechConnector, window);
    loadFunctionalGroup(QStringLiteral("sampledspeech"), new WSampledSpeechConnector, window);
    loadFunctionalGroup(QStringLiteral("help"), new WHelpConnector, window);
    loadFunctionalGroup(QStringLiteral("languages"), new WLanguagesConnector, window);
    loadFunctionalGroup(QStringLiteral("symbolset"), new WSymbolSetConnector, window);
    loadFunctionalGroup(QStringLiteral("symbolisationsource"), new WSymbolisationSourceConnector, window);
    loadFunctionalGroup(QStringLiteral("accessibility"), new WAccessibilityConnector, window);
    // Another name that differs from its class: "restoreexpert" is bound to
    // WRestoreInterfaceConnector, as "partsofspeech" is to WPOSConnector.
    loadFunctionalGroup(QStringLiteral("restoreexpert"), new WRestoreInterfaceConnector, window);
    loadFunctionalGroup(QStringLiteral("partsofspeech"), new WPOSConnector, window);
    loadFunctionalGroup(QStringLiteral("panels"), new WPanelsConnector, window);
    // The "snippets" group is not in this list. ExtendedQuillpage registers it itself, so in a
    // plain window looking it up gives null.
    loadFunctionalGroup(QStringLiteral("envtransfer"), new WEnvTransferConnector, window);
}

#include "moc_FunctionPod.cpp"

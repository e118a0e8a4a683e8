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
    // In the order the menus and interface files expect them. The speech
    // group, and the sampled speech group that goes with it, have no
    // connector in the library yet: asking for either gives an empty
    // placeholder group.
    loadFunctionalGroup(QStringLiteral("file"), new WFileConnector);
    loadFunctionalGroup(QStringLiteral("environment"), new WEnvironmentConnector);
    loadFunctionalGroup(QStringLiteral("print"), new WPrintConnector);
    loadFunctionalGroup(QStringLiteral("quit"), new WQuitConnector);
    loadFunctionalGroup(QStringLiteral("clipboard"), new WClipboardConnector);
    loadFunctionalGroup(QStringLiteral("selection"), new WSelectionConnector);
    loadFunctionalGroup(QStringLiteral("pageLayout"), new WPageLayoutConnector);
    loadFunctionalGroup(QStringLiteral("pageNavigation"), new WPageNavConnector);
    loadFunctionalGroup(QStringLiteral("zoom"), new WZoomConnector);
    loadFunctionalGroup(QStringLiteral("screenLayout"), new WScreenLayoutConnector);
    loadFunctionalGroup(QStringLiteral("font"), new WFontConnector);
    loadFunctionalGroup(QStringLiteral("paragraph"), new WParagraphConnector);
    loadFunctionalGroup(QStringLiteral("textAlign"), new WTextAlignConnector);
    loadFunctionalGroup(QStringLiteral("textWrap"), new WTextWrapConnector);
    loadFunctionalGroup(QStringLiteral("graphicalign"), new WAlignGrConnector);
    loadFunctionalGroup(QStringLiteral("spellCheck"), new WSpellCheckConnector);
    loadFunctionalGroup(QStringLiteral("textPosition"), new WTextPositionConnector);
    loadFunctionalGroup(QStringLiteral("graphicsize"), new WSymbolSizeConnector);
    loadFunctionalGroup(QStringLiteral("grid"), new WGridsConnector);
    loadFunctionalGroup(QStringLiteral("frame"), new WFramesConnector);
    loadFunctionalGroup(QStringLiteral("stage"), new WStagesConnector);
    loadFunctionalGroup(QStringLiteral("gridRows"), new WGridRowsConnector);
    loadFunctionalGroup(QStringLiteral("gridColumns"), new WGridColumnsConnector);
    loadFunctionalGroup(QStringLiteral("cells"), new WGridCellsConnector);
    loadFunctionalGroup(QStringLiteral("interactMode"), new WInteractModeConnector);
    loadFunctionalGroup(QStringLiteral("design"), new WDesignConnector);
    loadFunctionalGroup(QStringLiteral("bullets"), new WBulletsConnector);
    loadFunctionalGroup(QStringLiteral("widgets"), new WWidgetsConnector);
    loadFunctionalGroup(QStringLiteral("stack"), new WStackConnector);
    loadFunctionalGroup(QStringLiteral("stackableappearance"), new WStackableAppearanceConnector);
    loadFunctionalGroup(QStringLiteral("symbolisation"), new WSymbolisationConnector);
    loadFunctionalGroup(QStringLiteral("wordlists"), new WWordlistsConnector);
    loadFunctionalGroup(QStringLiteral("paraindent"), new WParaIndentConnector);
    loadFunctionalGroup(QStringLiteral("leading"), new WLeadingConnector);
    loadFunctionalGroup(QStringLiteral("numbertabs"), new WNumberOfTabsConnector);
    loadFunctionalGroup(QStringLiteral("speechonoff"), new WSpeechOnOffConnector);
    loadFunctionalGroup(QStringLiteral("speech"), new WSpeechConnector);
    loadFunctionalGroup(QStringLiteral("sampledspeech"), new WSampledSpeechConnector);
    loadFunctionalGroup(QStringLiteral("help"), new WHelpConnector);
    loadFunctionalGroup(QStringLiteral("languages"), new WLanguagesConnector);
    loadFunctionalGroup(QStringLiteral("symbolset"), new WSymbolSetConnector);
    loadFunctionalGroup(QStringLiteral("symbolisationsource"), new WSymbolisationSourceConnector);
    loadFunctionalGroup(QStringLiteral("accessibility"), new WAccessibilityConnector);
    loadFunctionalGroup(QStringLiteral("restoreexpert"), new WRestoreInterfaceConnector);
    loadFunctionalGroup(QStringLiteral("partsofspeech"), new WPOSConnector);
    loadFunctionalGroup(QStringLiteral("panels"), new WPanelsConnector);
    loadFunctionalGroup(QStringLiteral("envtransfer"), new WEnvTransferConnector);
}

#include "moc_FunctionPod.cpp"

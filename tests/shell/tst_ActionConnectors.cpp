/*
 * Builds action groups from their definition files, each with its real connector, and checks them
 * against a recording event manager. In most tests, init() registers the managers, group() creates
 * a functional group around the connector from connectorFor(), and action() finds an action by
 * name. The tests then trigger that action, emit a manager's signal or call the connector
 * directly, and read the recorded calls or the action's checked, enabled and visible states. The
 * managers have to be registered before a group is built and withdrawn only after it is deleted.
 * Cursor and environment count as absent unless a test supplies them.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WAlignGrConnector.h"
#include "WBulletsConnector.h"
#include "WCreateDetails.h"
#include "WEnvTransferConnector.h"
#include "WEnvironmentConnector.h"
#include "WFontConnector.h"
#include "WFramesConnector.h"
#include "WFunctionalGroup.h"
#include "WGridCellsConnector.h"
#include "WGridRowsConnector.h"
#include "WGridsConnector.h"
#include "WLanguagesConnector.h"
#include "WNumberOfTabsConnector.h"
#include "WPOSConnector.h"
#include "WPageNavConnector.h"
#include "WParaIndentConnector.h"
#include "WParagraphConnector.h"
#include "WSelectionConnector.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WShellTestFixture.h"
#include "WSpellCheckConnector.h"
#include "WStackConnector.h"
#include "WStagesConnector.h"
#include "WSymbolSizeConnector.h"
#include "WCursorManager.h"
#include "WSubdocument.h"
#include "WSymbolisationConnector.h"
#include "WSymbolisationSourceConnector.h"
#include "WDrawableStack.h"
#include "WGridCell.h"
#include "WTrayGraphic.h"
#include "WStackableAppearanceConnector.h"
#include "WTextAlignConnector.h"
#include "WTextPositionConnector.h"
#include "WTextWrapConnector.h"
#include "WMenuBar.h"
#include "WToolBar.h"
#include "WWordlistsConnector.h"

#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <functional>
#include <map>

namespace {
// Adjacent literals are joined at compile time, so PARLANCE_TEST_SOURCE_DIR has to be defined by
// the build as a quoted string. Both group() and the format bar test pass this folder to the
// groups they make.
const QString actionUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// Yields a non-null environment pointer without building an environment. It is the address of a
// static int, so it serves only to be compared with null or with itself; a slot that reads through
// it would read memory that is no WEnvironment.
WEnvironment* openEnvironment()
{
    // Static, so the address stays valid after the return and is the same on every call.
    static int token = 0;
    return reinterpret_cast<WEnvironment*>(&token);
}

// The user event manager with the action slots the connectors bind; each
// records its name (and its argument) when it runs.
class WActionRecorder : public WUserEventManager
{
    Q_OBJECT
public:
    // The fixture keeps ownership: init() creates the recorder and cleanup() deletes it after
    // withdrawing it from the registry.
    WActionRecorder() : WUserEventManager(nullptr) {}
    // Calls in the order they ran. Nothing here empties the list between steps of a test, so a
    // test that wants only the effect of one trigger clears it first.
    QStringList calls;
    void record(const QString& call) { calls << call; }
public slots:
    // An argument is written into the recorded text, so a wrong value fails the comparison as
    // surely as a wrong slot: the value 1 becomes "setParagraphAlign(1)", which is what the
    // "centre" row expects.
    void setParagraphAlign(int value) { record(QStringLiteral("setParagraphAlign(%1)").arg(value)); }
    void setWrap(int value) { record(QStringLiteral("setWrap(%1)").arg(value)); }
    void toggleBullet() { record(QStringLiteral("toggleBullet")); }
    void showBasicParagraphSettingsDialog() { record(QStringLiteral("showBasicParagraphSettingsDialog")); }
    void toggleTextOnTop() { record(QStringLiteral("toggleTextOnTop")); }
    void showNouns() { record(QStringLiteral("showNouns")); }
    void clearPOSMarks() { record(QStringLiteral("clearPOSMarks")); }
    void setBold() { record(QStringLiteral("setBold")); }
    void fontDialog() { record(QStringLiteral("fontDialog")); }
    void changeFontSizeUp() { record(QStringLiteral("changeFontSizeUp")); }
    void changeAllSizeDown() { record(QStringLiteral("changeAllSizeDown")); }
    void showTextColourPalette() { record(QStringLiteral("showTextColourPalette")); }
    void spellCheck() { record(QStringLiteral("spellCheck")); }
    void editDictionary() { record(QStringLiteral("editDictionary")); }
    // QString::arg takes the bool as a number, so true is recorded as "setShowSpellErrors(1)" and
    // false as "setShowSpellErrors(0)".
    void setShowSpellErrors(bool show) { record(QStringLiteral("setShowSpellErrors(%1)").arg(show)); }
    void saveEnvironment() { record(QStringLiteral("saveEnvironment")); }
    void newEnvironmentFromTemplate() { record(QStringLiteral("newEnvironmentFromTemplate")); }
    void createGrid() { record(QStringLiteral("createGrid")); }
    void createTrayButton() { record(QStringLiteral("createTrayButton")); }
    void stageCreate() { record(QStringLiteral("stageCreate")); }
    void stageDelete() { record(QStringLiteral("stageDelete")); }
    void newFrameInContainer() { record(QStringLiteral("newFrameInContainer")); }
    void exportEnvironment() { record(QStringLiteral("exportEnvironment")); }
    void importEnvironment() { record(QStringLiteral("importEnvironment")); }
    void addGridRowBelow() { record(QStringLiteral("addGridRowBelow")); }
    void mergeGridCells() { record(QStringLiteral("mergeGridCells")); }
    void togglePlural() { record(QStringLiteral("togglePlural")); }
    void processF11() { record(QStringLiteral("processF11")); }
    void cycleSkinTone() { record(QStringLiteral("cycleSkinTone")); }
    void symbolSizeDialog() { record(QStringLiteral("symbolSizeDialog")); }
    void changeGraphicSizeUp() { record(QStringLiteral("changeGraphicSizeUp")); }
    void showWordlistsDialog() { record(QStringLiteral("showWordlistsDialog")); }
    void newWordList() { record(QStringLiteral("newWordList")); }
    void decreaseParaIndent() { record(QStringLiteral("decreaseParaIndent")); }
    void selectParagraph() { record(QStringLiteral("selectParagraph")); }
    void lastPage() { record(QStringLiteral("lastPage")); }
    void gotoPage() { record(QStringLiteral("gotoPage")); }
    void numberOfTabsDialog() { record(QStringLiteral("numberOfTabsDialog")); }
};

// Maps a group's name to a newly made connector of the matching class. The caller hands the result
// straight to a WFunctionalGroup; the tests later find it again with findChild() on that group. A
// new group needs an entry here before a test can use its connector.
WInterfaceConnector* connectorFor(const QString& group)
{
    // The table is built once, on the first call, but holds functions rather than connectors, so
    // each call gets a connector of its own and none is shared between groups or tests.
    static const std::map<QString, std::function<WInterfaceConnector*()>> makers = {
        {QStringLiteral("textAlign"), [] { return new nsConnectors::WTextAlignConnector; }},
        {QStringLiteral("textWrap"), [] { return new nsConnectors::WTextWrapConnector; }},
        {QStringLiteral("bullets"), [] { return new nsConnectors::WBulletsConnector; }},
        {QStringLiteral("paragraph"), [] { return new nsConnectors::WParagraphConnector; }},
        {QStringLiteral("textPosition"), [] { return new nsConnectors::WTextPositionConnector; }},
        {QStringLiteral("partsofspeech"), [] { return new nsConnectors::WPOSConnector; }},
        {QStringLiteral("font"), [] { return new nsConnectors::WFontConnector; }},
        {QStringLiteral("spellCheck"), [] { return new nsConnectors::WSpellCheckConnector; }},
        {QStringLiteral("environment"), [] { return new nsConnectors::WEnvironmentConnector; }},
        {QStringLiteral("grid"), [] { return new nsConnectors::WGridsConnector; }},
        {QStringLiteral("frame"), [] { return new nsConnectors::WFramesConnector; }},
        {QStringLiteral("stage"), [] { return new nsConnectors::WStagesConnector; }},
        {QStringLiteral("stack"), [] { return new nsConnectors::WStackConnector; }},
        {QStringLiteral("envtransfer"), [] { return new nsConnectors::WEnvTransferConnector; }},
        {QStringLiteral("gridRows"), [] { return new nsConnectors::WGridRowsConnector; }},
        {QStringLiteral("cells"), [] { return new nsConnectors::WGridCellsConnector; }},
        {QStringLiteral("symbolisation"), [] { return new nsConnectors::WSymbolisationConnector; }},
        {QStringLiteral("graphicsize"), [] { return new nsConnectors::WSymbolSizeConnector; }},
        {QStringLiteral("languages"), [] { return new nsConnectors::WLanguagesConnector; }},
        {QStringLiteral("symbolisationsource"), [] { return new nsConnectors::WSymbolisationSourceConnector; }},
        {QStringLiteral("wordlists"), [] { return new nsConnectors::WWordlistsConnector; }},
        {QStringLiteral("paraindent"), [] { return new nsConnectors::WParaIndentConnector; }},
        {QStringLiteral("selection"), [] { return new nsConnectors::WSelectionConnector; }},
        {QStringLiteral("pageNavigation"), [] { return new nsConnectors::WPageNavConnector; }},
        {QStringLiteral("numbertabs"), [] { return new nsConnectors::WNumberOfTabsConnector; }},
        {QStringLiteral("stackableappearance"), [] { return new nsConnectors::WStackableAppearanceConnector; }},
    };
    const auto found = makers.find(group);
    // An unlisted name gives null, and the group is then built with no connector at all.
    return found == makers.end() ? nullptr : found->second();
}
} // namespace

// The connectors of text layout, fonts, spelling, environment building,
// grids, symbolisation, languages and page navigation: their named actions
// reach the user event manager's slots, and their check marks and enabled
// states follow what the managers report.
class tst_ActionConnectors : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row, so no test sees the managers or window of another. A slot whose name ends in _data is
    // not a test itself; it fills the table for the function it is named after.
    void init();
    void cleanup();
    void triggeringReachesTheManager_data();
    void triggeringReachesTheManager();
    void documentRuleFollowsTheActiveEnvironment_data();
    void documentRuleFollowsTheActiveEnvironment();
    void alignmentMarksMoveAtOnce();
    void wrapIgnoresUnknownValues();
    void textPositionNamesTheNextClick();
    void paragraphDialogOnlyInTextMode();
    void fontSizeLimits_data();
    void fontSizeLimits();
    void symbolSizeLimits_data();
    void symbolSizeLimits();
    void indentLimits();
    void gotoPageNotInContinuousLayout();
    void spellingMarksFollowTheSetting();
    void qualifierMarksFollowTheManager();
    void languagesFollowTheDatabasesAndTheChoice();
    void gridActionsWithoutTarget();
    void newTopicWordlistNeedsAccess();
    void appearanceFollowsTheFirstSelected();
    void formatBarFromDefinitions();

private:
    // The returned group is also kept in m_group and lives until the next call of group() or until
    // cleanup(), so pointers to its actions must not be kept across either.
    WFunctionalGroup* group(const QString& name);
    // Looks in the current group only. The result is null before group() has been called, and many
    // tests use it unchecked, so the names they pass have to exist in the group's definition.
    QAction* action(const QString& name) const
    {
        return m_group ? m_group->findAction(name) : nullptr;
    }

    // These are owned through plain pointers: init() fills the first three, group() fills m_group,
    // and cleanup() deletes them and sets them back to null.
    WActionRecorder* m_events = nullptr;
    WTestMainWindow* m_window = nullptr;
    WMainWindowManager* m_windows = nullptr;
    WFunctionalGroup* m_group = nullptr;
};

// Replaces the current group, so a test may look at several groups in turn, as
// gridActionsWithoutTarget() does. The old one is deleted first, so that its connector no longer
// reacts to the managers' signals while the new group is tested. Deleting null on the first call
// does nothing.
WFunctionalGroup* tst_ActionConnectors::group(const QString& name)
{
    delete m_group;
    m_group = new WFunctionalGroup(name, connectorFor(name), m_window, actionUiFolder);
    return m_group;
}

// Sets up the surroundings a connector looks for: the registered managers and a main window. No
// group is made here, because each test picks its own.
void tst_ActionConnectors::init()
{
    // A skip here leaves the member pointers null and the test body is not run. The check comes
    // before the window is made, since widgets cannot be created without a GUI application object.
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = new WActionRecorder;
    // The recorder is registered under its base type, so code that asks the registry for the
    // WUserEventManager gets the recorder.
    WServiceRegistry::provide<WUserEventManager>(m_events);
    m_window = new WTestMainWindow;
    // The manager is given the window, so the window has to be created first.
    m_windows = new WMainWindowManager(m_window, nullptr);
    WServiceRegistry::provide<WMainWindowManager>(m_windows);
}

// Takes everything down from the users to the used. It also runs after a failed or skipped test,
// so it has to cope with a group that was never made.
void tst_ActionConnectors::cleanup()
{
    // The group goes first, while the window and managers its connector works with still exist.
    delete m_group;
    m_group = nullptr;
    // Both managers leave the registry before anything else is deleted, so that a lookup made
    // while the window is being destroyed cannot return a manager that is about to go.
    WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
    WServiceRegistry::withdraw<WUserEventManager>(m_events);
    delete m_window;
    delete m_windows;
    delete m_events;
    // Without this reset, a following init() that skips would leave old addresses here and the
    // next cleanup() would delete them a second time.
    m_window = nullptr;
    m_windows = nullptr;
    m_events = nullptr;
}

// Each row names a group, an action in it and the exact text the recorder should hold after a
// trigger. Action and slot names often differ, so the pairs are spelled out: "newButton" leads to
// createTrayButton, and "changeSymbolText" to processF11.
void tst_ActionConnectors::triggeringReachesTheManager_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("call");
    // The number is part of what is tested: alignCentre has to send 1 and alignRight 2, the same
    // values the connector accepts back in alignmentMarksMoveAtOnce().
    QTest::newRow("centre") << "textAlign" << "alignCentre" << "setParagraphAlign(1)";
    QTest::newRow("right") << "textAlign" << "alignRight" << "setParagraphAlign(2)";
    QTest::newRow("wrap right") << "textWrap" << "wrapRight" << "setWrap(1)";
    QTest::newRow("bullets") << "bullets" << "showBullets" << "toggleBullet";
    QTest::newRow("paragraph") << "paragraph" << "paragraph" << "showBasicParagraphSettingsDialog";
    QTest::newRow("text on top") << "textPosition" << "textOnTop" << "toggleTextOnTop";
    QTest::newRow("nouns") << "partsofspeech" << "nouns" << "showNouns";
    QTest::newRow("remove marks") << "partsofspeech" << "removemarks" << "clearPOSMarks";
    QTest::newRow("bold") << "font" << "bold" << "setBold";
    QTest::newRow("font dialog") << "font" << "chooseFont" << "fontDialog";
    QTest::newRow("font larger") << "font" << "increaseFontSize" << "changeFontSizeUp";
    QTest::newRow("all smaller") << "font" << "decreaseAllSize" << "changeAllSizeDown";
    QTest::newRow("text colour") << "font" << "colourText" << "showTextColourPalette";
    QTest::newRow("check spelling") << "spellCheck" << "checkSpelling" << "spellCheck";
    QTest::newRow("dictionary") << "spellCheck" << "editDictionary" << "editDictionary";
    QTest::newRow("save environment") << "environment" << "saveEnvironment" << "saveEnvironment";
    QTest::newRow("from template") << "environment" << "newTemplateEnvironment" << "newEnvironmentFromTemplate";
    QTest::newRow("new grid") << "grid" << "newGrid" << "createGrid";
    QTest::newRow("new button") << "frame" << "newButton" << "createTrayButton";
    QTest::newRow("new stage") << "stage" << "newStage" << "stageCreate";
    QTest::newRow("delete stage") << "stage" << "deleteStage" << "stageDelete";
    QTest::newRow("tray in stack") << "stack" << "addFrame" << "newFrameInContainer";
    QTest::newRow("export") << "envtransfer" << "export" << "exportEnvironment";
    QTest::newRow("import") << "envtransfer" << "import" << "importEnvironment";
    QTest::newRow("row below") << "gridRows" << "addRowBelow" << "addGridRowBelow";
    QTest::newRow("merge") << "cells" << "mergeCells" << "mergeGridCells";
    QTest::newRow("plurals") << "symbolisation" << "showPlurals" << "togglePlural";
    QTest::newRow("symbol text") << "symbolisation" << "changeSymbolText" << "processF11";
    QTest::newRow("skin tone") << "symbolisation" << "skinTone" << "cycleSkinTone";
    QTest::newRow("symbol size") << "graphicsize" << "symbolSize" << "symbolSizeDialog";
    QTest::newRow("symbols larger") << "graphicsize" << "incSymSize" << "changeGraphicSizeUp";
    QTest::newRow("wordlists") << "wordlists" << "chooseWordlists" << "showWordlistsDialog";
    QTest::newRow("topic wordlist") << "wordlists" << "newTopicWordList" << "newWordList";
    QTest::newRow("less indent") << "paraindent" << "decreaseIndent" << "decreaseParaIndent";
    QTest::newRow("select paragraph") << "selection" << "selectParagraph" << "selectParagraph";
    QTest::newRow("last page") << "pageNavigation" << "lastPage" << "lastPage";
    QTest::newRow("go to page") << "pageNavigation" << "gotoPage" << "gotoPage";
    QTest::newRow("tabs") << "numbertabs" << "numberOfTabs" << "numberOfTabsDialog";
}

// Follows one action from its definition to the manager. For the "centre" row it builds
// "textAlign", triggers "alignCentre" and expects the list to be just "setParagraphAlign(1)".
void tst_ActionConnectors::triggeringReachesTheManager()
{
    QFETCH(QString, groupName);
    QFETCH(QString, actionName);
    QFETCH(QString, call);
    group(groupName);
    QAction* found = action(actionName);
    QVERIFY(found);
    // QAction::trigger() does nothing on a disabled action, and several connectors disable theirs
    // when there is no environment, cursor or selection, as here. Enabling it by hand keeps this
    // test to the binding; the enabling rules have tests of their own.
    found->setEnabled(true);
    // Drops whatever was recorded while the group was being built or the action enabled.
    m_events->calls.clear();
    found->trigger();
    // The whole list is compared, so a slot that runs twice, or a second slot that runs as well,
    // fails the test too.
    QCOMPARE(m_events->calls, QStringList{call});
}

// followRule lists actions that need an active environment; alwaysEnabled lists those that must
// stay usable without one, such as opening or importing an environment. An empty second list
// simply leaves its loop with nothing to check.
void tst_ActionConnectors::documentRuleFollowsTheActiveEnvironment_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QStringList>("followRule");
    QTest::addColumn<QStringList>("alwaysEnabled");
    QTest::newRow("environment") << "environment" << QStringList{"saveEnvironment", "saveEnvironmentAs"}
                                 << QStringList{"newBlankEnvironment", "openEnvironment"};
    QTest::newRow("envtransfer") << "envtransfer" << QStringList{"export"} << QStringList{"import"};
    QTest::newRow("frame") << "frame" << QStringList{"newFrame", "newButton", "newTextBox"} << QStringList{};
    QTest::newRow("stage") << "stage" << QStringList{"newStage", "deleteStage"} << QStringList{};
    QTest::newRow("font") << "font" << QStringList{"bold", "chooseFont", "increaseAllSize"} << QStringList{};
    QTest::newRow("selection") << "selection" << QStringList{"selectAll", "selectParagraph"} << QStringList{};
    QTest::newRow("symbolisation") << "symbolisation" << QStringList{"symbolDisplay", "showPlurals", "qualifierSettings"}
                                   << QStringList{};
}

// Emits the window manager's signal by hand, first with null and then with a non-null pointer, and
// reads the enabled states after each. No environment has to be opened for this.
void tst_ActionConnectors::documentRuleFollowsTheActiveEnvironment()
{
    QFETCH(QString, groupName);
    QFETCH(QStringList, followRule);
    QFETCH(QStringList, alwaysEnabled);
    group(groupName);
    // Starting with null shows that the actions are really switched off, so finding them enabled
    // later cannot be just their initial state.
    emit m_windows->environmentActivated(nullptr);
    for (const QString& name : followRule)
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
    for (const QString& name : alwaysEnabled)
        QVERIFY2(action(name)->isEnabled(), qPrintable(name));
    emit m_windows->environmentActivated(openEnvironment());
    // Both lists are joined here because an active environment must leave the second set enabled
    // as well.
    for (const QString& name : followRule + alwaysEnabled)
        QVERIFY2(action(name)->isEnabled(), qPrintable(name));
}

// Checks that the marks behave as a group of which one is set, whether the change comes from a
// click or from the text.
void tst_ActionConnectors::alignmentMarksMoveAtOnce()
{
    group(QStringLiteral("textAlign"));
    // A new group starts with left alignment marked, before any style has been reported.
    QVERIFY(action(QStringLiteral("alignLeft"))->isChecked());
    // The recorder only notes the call and reports no new style back, so the mark seen next was
    // moved by the trigger itself.
    action(QStringLiteral("alignCentre"))->trigger();
    QVERIFY(action(QStringLiteral("alignCentre"))->isChecked());
    QVERIFY(!action(QStringLiteral("alignLeft"))->isChecked());
    QVERIFY(!action(QStringLiteral("alignRight"))->isChecked());
    // The paragraph at the cursor is right-aligned.
    auto* connector = m_group->findChild<nsConnectors::WTextAlignConnector*>();
    QVERIFY(connector);
    // 2 is the value that alignRight sends, so reporting it has to move the mark from centre to
    // right.
    connector->updateActionsOnStyleChange(2);
    QVERIFY(action(QStringLiteral("alignRight"))->isChecked());
    QVERIFY(!action(QStringLiteral("alignCentre"))->isChecked());
    // 7 matches none of the alignments; the last valid mark stays instead of all marks being
    // cleared.
    connector->updateActionsOnStyleChange(7);
    QVERIFY(action(QStringLiteral("alignRight"))->isChecked());
}

// Reports wrap value 1, which is the value wrapRight sends, and then 3, which must leave the marks
// as they were. The first step matters: without it, the unchanged state could not be told from the
// initial one.
void tst_ActionConnectors::wrapIgnoresUnknownValues()
{
    group(QStringLiteral("textWrap"));
    auto* connector = m_group->findChild<nsConnectors::WTextWrapConnector*>();
    QVERIFY(connector);
    connector->updateActionsOnStyleChange(1);
    QVERIFY(action(QStringLiteral("wrapRight"))->isChecked());
    QVERIFY(!action(QStringLiteral("wrapLeft"))->isChecked());
    connector->updateActionsOnStyleChange(3);
    QVERIFY(action(QStringLiteral("wrapRight"))->isChecked());
    QVERIFY(!action(QStringLiteral("wrapLeft"))->isChecked());
}

// The check mark shows the present state while the text offers the opposite one. With text on top
// the action is checked and reads "Text below symbols"; reporting false reverses both.
void tst_ActionConnectors::textPositionNamesTheNextClick()
{
    group(QStringLiteral("textPosition"));
    auto* connector = m_group->findChild<nsConnectors::WTextPositionConnector*>();
    QVERIFY(connector);
    connector->updateActionsOnStyleChange(true);
    QVERIFY(action(QStringLiteral("textOnTop"))->isChecked());
    QCOMPARE(action(QStringLiteral("textOnTop"))->text(), QStringLiteral("Text below symbols"));
    connector->updateActionsOnStyleChange(false);
    QVERIFY(!action(QStringLiteral("textOnTop"))->isChecked());
    QCOMPARE(action(QStringLiteral("textOnTop"))->text(), QStringLiteral("Text above symbols"));
}

void tst_ActionConnectors::paragraphDialogOnlyInTextMode()
{
    group(QStringLiteral("paragraph"));
    auto* connector = m_group->findChild<nsConnectors::WParagraphConnector*>();
    QVERIFY(connector);
    // Without a current environment it is never offered.
    m_events->setInteractMode(WUserEventManager::TextMode);
    // Called directly so that the state is worked out again for certain before it is read. Text
    // mode alone does not enable the action.
    connector->updateActions();
    QVERIFY(!action(QStringLiteral("paragraph"))->isEnabled());
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    QVERIFY(!action(QStringLiteral("paragraph"))->isEnabled());
}

// The rows take both ends of the range, 8 and 72, and the sizes one point inside them, 9 and 71,
// so a limit that is off by one shows up.
void tst_ActionConnectors::fontSizeLimits_data()
{
    // Point sizes; the connector is told the size as text stores it.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("72") << 72 << false << true;
    QTest::newRow("8") << 8 << true << false;
    QTest::newRow("9") << 9 << true << true;
    QTest::newRow("71") << 71 << true << true;
    // New text's size (1000 stored, 19 points).
    QTest::newRow("the default size") << 0 << true << true;
}

void tst_ActionConnectors::fontSizeLimits()
{
    QFETCH(int, size);
    QFETCH(bool, larger);
    QFETCH(bool, smaller);
    group(QStringLiteral("font"));
    auto* connector = m_group->findChild<nsConnectors::WFontConnector*>();
    QVERIFY(connector);
    // Points are turned into stored units. Adding 0.5 before the cut to int rounds to the nearest
    // unit; cutting alone could store a limit such as 72 points one unit too low, and the test
    // would no longer sit on the limit.
    connector->updateActionsFontSizeChange(size ? int(size * WUserEventManager::pointUnits + 0.5)
                                                : WCreateDetails().size);
    QCOMPARE(action(QStringLiteral("increaseFontSize"))->isEnabled(), larger);
    QCOMPARE(action(QStringLiteral("decreaseFontSize"))->isEnabled(), smaller);
    // The overall size steps have no such limits.
    QVERIFY(action(QStringLiteral("increaseAllSize"))->isEnabled());
    QVERIFY(action(QStringLiteral("decreaseAllSize"))->isEnabled());
}

// Symbol size steps; the connector is told the height as the words store
// it (a step is 187.5 stored units): Increase symbol size was greyed at
// every size, the height being compared with the steps' limits.
void tst_ActionConnectors::symbolSizeLimits_data()
{
    // In stored units the rows are 76 x 187.5 = 14250, 8 x 187.5 = 1500, 16 x 187.5 = 3000 and 46
    // x 187.5 = 8625. Larger has to be off only at the first of these and smaller only at the
    // second.
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("76, the largest") << 76 << false << true;
    QTest::newRow("8, the smallest") << 8 << true << false;
    QTest::newRow("16, new text's") << 16 << true << true;
    QTest::newRow("46") << 46 << true << true;
}

// Places a cursor in a real subdocument and reports a symbol height to the connector, then
// compares the two step actions with the row.
void tst_ActionConnectors::symbolSizeLimits()
{
    QFETCH(int, step);
    QFETCH(bool, larger);
    QFETCH(bool, smaller);
    group(QStringLiteral("graphicsize"));
    auto* connector = m_group->findChild<nsConnectors::WSymbolSizeConnector*>();
    QVERIFY(connector);
    // The limits hold where there is text at the cursor.
    WSubdocument text(nullptr, nullptr, true);
    // Puts the cursor into the local text, which makes it the cursor manager's subdocument. The
    // next line confirms this, so a missing cursor is not mistaken for a wrong limit.
    text.placeCursor(0, 0);
    QVERIFY(WCursorManager::mgr() && WCursorManager::mgr()->cursorSubdocument());
    // The connector expects stored height and not steps. An odd step number gives a half unit,
    // which the added 0.5 rounds up; the even steps in the table convert exactly.
    connector->updateActionsSymSizeChange(int(step * WUserEventManager::symbolStepUnits + 0.5));
    QCOMPARE(action(QStringLiteral("incSymSize"))->isEnabled(), larger);
    QCOMPARE(action(QStringLiteral("decSymSize"))->isEnabled(), smaller);
    // The cursor manager is shared between tests and the text is a local about to be destroyed.
    // Clearing the cursor here keeps it from outliving the text, and later tests such as
    // indentLimits() rely on there being no cursor.
    WCursorManager::mgr()->clearCursor();
}

// With the range at 0 to 1, each reported indent lies on a limit: 0 allows only an increase and 1
// only a decrease.
void tst_ActionConnectors::indentLimits()
{
    group(QStringLiteral("paraindent"));
    auto* connector = m_group->findChild<nsConnectors::WParaIndentConnector*>();
    QVERIFY(connector);
    // No paragraph at the cursor: the largest indent is 1.
    connector->updateActionsOnStyleChange(0);
    QVERIFY(!action(QStringLiteral("decreaseIndent"))->isEnabled());
    QVERIFY(action(QStringLiteral("increaseIndent"))->isEnabled());
    connector->updateActionsOnStyleChange(1);
    QVERIFY(action(QStringLiteral("decreaseIndent"))->isEnabled());
    QVERIFY(!action(QStringLiteral("increaseIndent"))->isEnabled());
}

// View mode 2 must switch off gotoPage but leave nextPage alone, and mode 1 must bring gotoPage
// back. The signal is emitted directly, so the window's real view does not change.
void tst_ActionConnectors::gotoPageNotInContinuousLayout()
{
    group(QStringLiteral("pageNavigation"));
    emit m_events->desktopViewModeChanged(2);
    QVERIFY(!action(QStringLiteral("gotoPage"))->isEnabled());
    QVERIFY(action(QStringLiteral("nextPage"))->isEnabled());
    emit m_events->desktopViewModeChanged(1);
    QVERIFY(action(QStringLiteral("gotoPage"))->isEnabled());
}

// Covers both directions: the setting drives the check mark, and a click on the action asks the
// manager for a change.
void tst_ActionConnectors::spellingMarksFollowTheSetting()
{
    // Set before the group is built, so that the connector finds errors hidden from the start.
    m_events->settings().setShowSpellErrors(false);
    group(QStringLiteral("spellCheck"));
    QAction* show = action(QStringLiteral("showErrors"));
    // The signal carries no value, so the connector has to read the setting itself to decide on
    // the mark.
    emit m_events->spellErrorChanged();
    QVERIFY(!show->isChecked());
    m_events->calls.clear();
    // The action is unchecked at this point, so the click turns it on and the manager is asked for
    // true, recorded as 1. The test looks for that call among others and does not require it to be
    // the only one.
    show->trigger();
    QVERIFY(m_events->calls.contains(QStringLiteral("setShowSpellErrors(1)")));
}

// The show signals carry the new state, and the matching action's mark has to follow it. Tenses
// are sent off and then on, so a mark that never moves fails one of the two checks.
void tst_ActionConnectors::qualifierMarksFollowTheManager()
{
    group(QStringLiteral("symbolisation"));
    emit m_events->showPluralsChanged(true);
    QVERIFY(action(QStringLiteral("showPlurals"))->isChecked());
    emit m_events->showTenseChanged(false);
    QVERIFY(!action(QStringLiteral("showTenses"))->isChecked());
    emit m_events->showTenseChanged(true);
    QVERIFY(action(QStringLiteral("showTenses"))->isChecked());
    // Words show symbols or text only in text mode.
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    QVERIFY(!action(QStringLiteral("showSymbols"))->isEnabled());
    m_events->setInteractMode(WUserEventManager::TextMode);
    QVERIFY(action(QStringLiteral("showSymbols"))->isEnabled());
    // No valid cursor: no symbol to recolour.
    QVERIFY(!action(QStringLiteral("colourGraphic"))->isEnabled());
}

// Compares the actions with what seeIfDBase() reports instead of with a fixed list, so the test
// holds whichever language databases are installed.
void tst_ActionConnectors::languagesFollowTheDatabasesAndTheChoice()
{
    group(QStringLiteral("languages"));
    // Pairs each action's name with its database's name. They differ where there is a space:
    // "English UK" belongs to "English_UK".
    const std::pair<const char*, const char*> languages[] = {
        {"English UK", "English_UK"}, {"English US", "English_US"}, {"English NZ", "English_NZ"}, {"Greek", "Greek"}};
    for (const auto& [name, database] : languages)
        QCOMPARE(action(QString::fromLatin1(name))->isVisible(),
                 nsConnectors::WLanguagesConnector::seeIfDBase(QString::fromLatin1(database)));
    auto* connector = m_group->findChild<nsConnectors::WLanguagesConnector*>();
    QVERIFY(connector);
    // No language: every mark goes and no setting changes.
    const int before = int(m_events->settings().language());
    // -1 stands for no language. It must clear the marks without being written to the settings as
    // though it were a choice.
    connector->setLanguage(-1);
    for (const auto& entry : languages)
        QVERIFY(!action(QString::fromLatin1(entry.first))->isChecked());
    QCOMPARE(int(m_events->settings().language()), before);
    // The current language again: only the marks follow.
    connector->setLanguage(before);
    QCOMPARE(int(m_events->settings().language()), before);
}

// Looks at two groups in turn; the second group() call deletes the first group. The action's name
// is passed as the failure message, since the loop would otherwise not show which one failed.
void tst_ActionConnectors::gridActionsWithoutTarget()
{
    // No cursor and nothing selected: no grid to act on.
    group(QStringLiteral("gridRows"));
    for (const char* name : {"addRowAbove", "addRowBelow", "deleteRow"})
        QVERIFY2(!action(QString::fromLatin1(name))->isEnabled(), name);
    group(QStringLiteral("cells"));
    for (const char* name : {"mergeCells", "tidyCells", "splitCells", "expandToFit"})
        QVERIFY2(!action(QString::fromLatin1(name))->isEnabled(), name);
}

// Sends the access signal in both directions, so neither result can come from the action's initial
// state.
void tst_ActionConnectors::newTopicWordlistNeedsAccess()
{
    group(QStringLiteral("wordlists"));
    emit m_events->allowAccessChanged(false);
    QVERIFY(!action(QStringLiteral("newTopicWordList"))->isEnabled());
    emit m_events->allowAccessChanged(true);
    QVERIFY(action(QStringLiteral("newTopicWordList"))->isEnabled());
}

// First asks the static appearanceFor() about single items, which needs no group or connector, and
// then checks the group's actions. An empty string means that the item offers no appearance.
void tst_ActionConnectors::appearanceFollowsTheFirstSelected()
{
    using nsConnectors::WStackableAppearanceConnector;
    WGridCell cell;
    // The returned text is also the name of an action in the stackableappearance group, as the
    // list at the end of this test shows.
    QCOMPARE(WStackableAppearanceConnector::appearanceFor(&cell), QStringLiteral("traycontentappearance"));
    // A picture cell of a tray has no appearance of its own.
    WTrayGraphic picture;
    QVERIFY(WStackableAppearanceConnector::appearanceFor(&picture).isEmpty());
    QVERIFY(WStackableAppearanceConnector::appearanceFor(nullptr).isEmpty());
    // A stack with nothing in it gives no name, just like a null pointer.
    WDrawableStack empty;
    QVERIFY(WStackableAppearanceConnector::appearanceFor(&empty).isEmpty());
    // With nothing selected and no environment, none is offered.
    group(QStringLiteral("stackableappearance"));
    for (const char* name : {"gridappearance", "trayappearance", "traycontentappearance"})
        QVERIFY2(!action(QString::fromLatin1(name))->isEnabled(), name);
}

// Builds several groups side by side and therefore bypasses group(), which keeps only one. m_group
// stays null here, so actions are found through the local list and not with action().
void tst_ActionConnectors::formatBarFromDefinitions()
{
    // A format menu and tool bar of three groups, as the program builds
    // them. PARLANCE_ACTIONS_SCREENSHOT names a file for a picture of it.
    auto* menuBar = new WMenuBar(m_window);
    // QMainWindow takes ownership of the menu bar, as it does of the central widget set below, so
    // cleanup() removes them with the window.
    m_window->setMenuBar(menuBar);
    QMenu* format = menuBar->addMenu(QStringLiteral("F&ormat"));
    auto* toolBar = new WToolBar(QStringLiteral("Format"), m_window);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_window->addToolBar(toolBar);
    QList<WFunctionalGroup*> groups;
    // The order fixes the positions in the list: index 1, used further down, is textAlign.
    for (const QString& name : {QStringLiteral("font"), QStringLiteral("textAlign"), QStringLiteral("textPosition")}) {
        auto* functions = new WFunctionalGroup(name, connectorFor(name), m_window, actionUiFolder);
        functions->addToMenu(format);
        functions->addToToolBar(toolBar);
        groups << functions;
    }
    m_window->setCentralWidget(new QMdiArea);
    m_window->resize(900, 360);
    m_window->show();
    // Waits until the window is really on screen; the picture taken at the end depends on that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Activates an environment so that actions which need one, such as bold, are enabled as they
    // would be in use.
    emit m_windows->environmentActivated(openEnvironment());

    // Collects the tool bar's actions by object name, leaving out separators, which are actions
    // too. Only the presence of one action from each group is checked, so their order on the bar
    // may change freely.
    QStringList bar;
    for (const QAction* a : toolBar->actions())
        if (!a->isSeparator())
            bar << a->objectName();
    QVERIFY(bar.contains(QStringLiteral("bold")));
    QVERIFY(bar.contains(QStringLiteral("alignCentre")));
    QVERIFY(bar.contains(QStringLiteral("textOnTop")));
    QAction* centre = groups.at(1)->findAction(QStringLiteral("alignCentre"));
    centre->trigger();
    QVERIFY(centre->isChecked());
    QVERIFY(!groups.at(1)->findAction(QStringLiteral("alignLeft"))->isChecked());

    // With the variable unset or empty, the test ends here and writes no file.
    const QString shot = qEnvironmentVariable("PARLANCE_ACTIONS_SCREENSHOT");
    if (!shot.isEmpty()) {
        // popup() returns at once, where exec() would wait for the menu to close. The point is the
        // window's left edge just below the menu bar, in screen coordinates.
        format->popup(m_window->mapToGlobal(QPoint(0, menuBar->height())));
        // Lets the event loop run for 300 ms so that the menu is drawn before the picture is
        // taken.
        QTest::qWait(300);
        // The open menu is a window of its own, so the whole screen is grabbed (window id 0) and
        // not only the main window.
        QImage image = m_window->screen()->grabWindow(0).toImage();
        // QImage chooses the format from the file name's ending; an unknown ending or a path that
        // cannot be written makes save() return false and fails the test.
        QVERIFY(image.save(shot));
        format->hide();
    }
}

// The .moc file included below has to come after the classes, because their Q_OBJECT declarations
// are in this source file and not in a header.
PARLANCE_TEST(tst_ActionConnectors)
#include "tst_ActionConnectors.moc"

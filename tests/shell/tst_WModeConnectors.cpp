/*
 * Drives connectors that tie the actions of XML-defined groups to the user event manager, the
 * application object, the settings and the main window. A typical test builds a WFunctionalGroup
 * from a definition name, a new connector, the window and the definition folder, then looks up
 * actions by name. It triggers them and reads the managers, or emits a manager's signal and reads
 * the actions. The window and window manager are made anew for each test, and the manager is
 * registered as a service before a group is built. The event manager and application object are
 * shared between tests, so modes and settings that a test changes are put back.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WAccessibilityConnector.h"
#include "WClipboardConnector.h"
#include "WDesignConnector.h"
#include "WFunctionalGroup.h"
#include "WHelpConnector.h"
#include "WInteractModeConnector.h"
#include "WPageLayoutConnector.h"
#include "WSpeechOnOffConnector.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WStatusLine.h"
#include "WShellTestFixture.h"
#include "WZoomConnector.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QFile>
#include <QActionGroup>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The macro must expand to a string literal, because the compiler joins it with "/ui". The group
// name selects the definition inside this folder; the group "clipboard", for example, is read from
// clipboard.xml.
const QString modeUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// Gives a stable, non-null pointer that means "some environment is active" when it is sent with
// environmentActivated. An int lies behind it, not a WEnvironment, so nothing that receives it in
// these tests may dereference it.
WEnvironment* anEnvironment()
{
    static int token = 0;
    return reinterpret_cast<WEnvironment*>(&token);
}
} // namespace

// The clipboard, design and interaction-mode connectors against the
// program's own user event manager and application object.
class tst_WModeConnectors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modeActionsFollowTheManager();
    void clickingTheCheckedModeKeepsIt();
    void f2SwitchesModes();
    void deleteAndDuplicateOnlyInObjectMode_data();
    void deleteAndDuplicateOnlyInObjectMode();
    void pictureCopyShortcut_data();
    void pictureCopyShortcut();
    void designModeSwitches();
    void speechOnOffReachesTheManager();
    void speechNeedsBothActions();
    void aboutOpensTheWindowsAboutBox();
    void allowAccessToggles();
    void switchAccessFollowsModeAndEnvironment();
    void pageLayoutFollowsTheDesktops_data();
    void pageLayoutFollowsTheDesktops();
    void zoomLevels_data();
    void zoomLevels();
    void statusLineIsTheWindowsStatusBar();

private:
    // The window and the window manager are owned by the fixture from init() to cleanup(). The
    // event manager is borrowed from WUserEventManager::mgr() and is not deleted here.
    WTestMainWindow* m_window = nullptr;
    WMainWindowManager* m_windows = nullptr;
    WUserEventManager* m_events = nullptr;
};

void tst_WModeConnectors::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    // Text mode is set before a test builds its group, since several tests check the state that a
    // group has straight after construction.
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_window = new WTestMainWindow;
    m_windows = new WMainWindowManager(m_window, nullptr);
    WServiceRegistry::provide<WMainWindowManager>(m_windows);
}

void tst_WModeConnectors::cleanup()
{
    // The manager is withdrawn before it is deleted, so the registry cannot hand out a dangling
    // pointer. Groups are local to the test functions and are already gone by now. After
    // statusLineIsTheWindowsStatusBar() m_windows is null here, and deleting null does nothing.
    WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
    delete m_window;
    delete m_windows;
    m_window = nullptr;
    m_windows = nullptr;
    // These objects outlive the test, so a test that ended in object or design mode must not pass
    // that mode on to the next one.
    if (m_events)
        m_events->setInteractMode(WUserEventManager::TextMode);
    if (PellixGuiApp::exists())
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
}

// Checks both directions: a triggered action changes the manager's mode, and a mode set in the
// manager moves the check mark. In each state exactly one of the two actions is checked. The
// manager calls object mode ArrowMode.
void tst_WModeConnectors::modeActionsFollowTheManager()
{
    WFunctionalGroup group(QStringLiteral("interactMode"), new nsConnectors::WInteractModeConnector, m_window,
                           modeUiFolder);
    QAction* text = group.findAction(QStringLiteral("textMode"));
    QAction* object = group.findAction(QStringLiteral("objectMode"));
    QVERIFY(text->isChecked());
    QVERIFY(!object->isChecked());
    object->trigger();
    QCOMPARE(m_events->interactMode(), WUserEventManager::ArrowMode);
    QVERIFY(object->isChecked());
    QVERIFY(!text->isChecked());
    m_events->setInteractMode(WUserEventManager::TextMode);
    QVERIFY(text->isChecked());
    QVERIFY(!object->isChecked());
}

// The click asks for the mode that is already set, so everything must end as it began: text
// checked, object unchecked and the manager in text mode.
void tst_WModeConnectors::clickingTheCheckedModeKeepsIt()
{
    WFunctionalGroup group(QStringLiteral("interactMode"), new nsConnectors::WInteractModeConnector, m_window,
                           modeUiFolder);
    QAction* text = group.findAction(QStringLiteral("textMode"));
    text->trigger(); // a checkable action unchecks itself when triggered
    QVERIFY(text->isChecked());
    QVERIFY(!group.findAction(QStringLiteral("objectMode"))->isChecked());
    QCOMPARE(m_events->interactMode(), WUserEventManager::TextMode);
}

void tst_WModeConnectors::f2SwitchesModes()
{
    // The connector is kept in a variable because the F2 action is asked of the connector itself,
    // not looked up in the group by name. The action must also be among the window's actions, as
    // that is what makes its shortcut work there.
    auto* connector = new nsConnectors::WInteractModeConnector;
    WFunctionalGroup group(QStringLiteral("interactMode"), connector, m_window, modeUiFolder);
    QAction* f2 = connector->acceleratorAction();
    QVERIFY(f2);
    QCOMPARE(f2->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(m_window->actions().contains(f2));
    f2->trigger();
    QCOMPARE(m_events->interactMode(), WUserEventManager::ArrowMode);
    f2->trigger();
    QCOMPARE(m_events->interactMode(), WUserEventManager::TextMode);
    // Switched off with the design interface, F2 does nothing.
    f2->setEnabled(false);
    f2->trigger();
    QCOMPARE(m_events->interactMode(), WUserEventManager::TextMode);
}

// Delete and Duplicate act on selected drawables: enabled in object mode
// only, from the start (a group made while text mode is on starts
// disabled) and on every change of mode.
void tst_WModeConnectors::deleteAndDuplicateOnlyInObjectMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("delete") << "deleteDrawables";
    QTest::newRow("duplicate") << "clipboardDuplicate";
}

void tst_WModeConnectors::deleteAndDuplicateOnlyInObjectMode()
{
    QFETCH(QString, name);
    WFunctionalGroup group(QStringLiteral("clipboard"), new nsConnectors::WClipboardConnector, m_window,
                           modeUiFolder);
    QAction* action = group.findAction(name);
    QVERIFY(action);
    // The duplicate row also checks the state before any change of mode, and the shortcut. The
    // steps after this block are the same for both rows.
    if (name == QLatin1String("clipboardDuplicate")) {
        QVERIFY(!action->isEnabled());
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    }
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    QVERIFY(action->isEnabled());
    m_events->setInteractMode(WUserEventManager::TextMode);
    QVERIFY(!action->isEnabled());

    // The signal is emitted by hand in place of a real activation. Without an environment there is
    // nothing to copy from and clipboardCopy is disabled, while clipboardImageCopy stays enabled.
    // A non-null environment enables clipboardPaste.
    emit m_windows->environmentActivated(nullptr);
    QVERIFY(!group.findAction(QStringLiteral("clipboardCopy"))->isEnabled());
    QVERIFY(group.findAction(QStringLiteral("clipboardImageCopy"))->isEnabled());
    emit m_windows->environmentActivated(anEnvironment());
    QVERIFY(group.findAction(QStringLiteral("clipboardPaste"))->isEnabled());
}

void tst_WModeConnectors::pictureCopyShortcut_data()
{
    // The column "hidden" is the number of extra actions the connector must add to the window: 1
    // when the definition gives the picture copy a shortcut other than Ctrl+Shift+C, and 0 when it
    // already has that one.
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("hidden");
    QTest::newRow("another shortcut") << "Ctrl+Alt+C" << 1;
    QTest::newRow("already Ctrl+Shift+C") << "Ctrl+Shift+C" << 0;
}

void tst_WModeConnectors::pictureCopyShortcut()
{
    QFETCH(QString, given);
    QFETCH(int, hidden);
    // The definition gives Ctrl+Alt+C; a file that gives Ctrl+Shift+C is made from it.
    QString folder = modeUiFolder;
    // Declared outside the block so that the folder and the changed definition still exist when
    // the group is built from them.
    QTemporaryDir dir;
    if (given != QLatin1String("Ctrl+Alt+C")) {
        QFile source(modeUiFolder + QStringLiteral("/clipboard.xml"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        text.replace("Ctrl+Alt+C", given.toUtf8());
        // This QFile is destroyed at the end of the block, which flushes and closes it. The group
        // therefore reads the complete definition.
        QFile copy(dir.filePath(QStringLiteral("clipboard.xml")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        folder = dir.path();
    }
    // Only the difference counts, so actions the window had before do not matter. With Ctrl+Alt+C
    // the list must grow by 1, with Ctrl+Shift+C by 0.
    const int before = int(m_window->actions().size());
    WFunctionalGroup group(QStringLiteral("clipboard"), new nsConnectors::WClipboardConnector, m_window, folder);
    QCOMPARE(int(m_window->actions().size()) - before, hidden);
    QAction* image = group.findAction(QStringLiteral("clipboardImageCopy"));
    QSignalSpy copied(image, &QAction::triggered);
    if (hidden) {
        // QWidget appends new actions to its list, so the one the connector added is the last.
        // Triggering it must trigger the visible picture copy action once, which the spy records.
        QAction* extra = m_window->actions().last();
        QCOMPARE(extra->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
        extra->trigger();
        QCOMPARE(copied.count(), 1);
    }
}

// Goes from use mode to design mode and back through the two actions. The design action is enabled
// according to all-user access in both modes, while the exit action is enabled in design mode and
// disabled outside it.
void tst_WModeConnectors::designModeSwitches()
{
    PellixGuiApp& app = PellixGuiApp::app();
    const bool access = m_events->hasAllUserAccess();
    WFunctionalGroup group(QStringLiteral("design"), new nsConnectors::WDesignConnector, m_window, modeUiFolder);
    QAction* design = group.findAction(QStringLiteral("designMode"));
    QAction* exit = group.findAction(QStringLiteral("exitDesigner"));
    QCOMPARE(design->isEnabled(), access);
    QVERIFY(!exit->isEnabled());

    design->trigger();
    // The mode need not have changed when trigger() returns, so QTRY_VERIFY runs the event loop
    // until it has or the time is up.
    QTRY_VERIFY(app.designMode());
    QVERIFY(exit->isEnabled());
    QTRY_COMPARE(design->isEnabled(), access);
    // Again while in design mode: only the rule is applied again.
    design->trigger();
    // The wait lets pending events run, so a switch wrongly set off by the second trigger would
    // have happened before the mode is checked.
    QTest::qWait(20);
    QVERIFY(app.designMode());
    exit->trigger();
    QTRY_VERIFY(app.useMode());
    QTRY_VERIFY(!exit->isEnabled());
}

void tst_WModeConnectors::speechOnOffReachesTheManager()
{
    // The speech setting belongs to the shared event manager; it is remembered here and written
    // back at the end of the test.
    const int before = m_events->speechOnOff();
    WFunctionalGroup group(QStringLiteral("speechonoff"), new nsConnectors::WSpeechOnOffConnector, m_window,
                           modeUiFolder);
    QAction* on = group.findAction(QStringLiteral("speechon"));
    QAction* off = group.findAction(QStringLiteral("speechoff"));
    // The first half is needed because two actions without a group would both return null and
    // compare equal.
    QVERIFY(on->actionGroup() && on->actionGroup() == off->actionGroup());
    off->trigger();
    QCOMPARE(m_events->speechOnOff(), 0);
    QVERIFY(off->isChecked());
    on->trigger();
    QCOMPARE(m_events->speechOnOff(), 1);
    // Speech counts as on only for an active environment: none is.
    QVERIFY(off->isChecked());
    QVERIFY(!on->isChecked());
    m_events->setSpeechOnOff(before);
}

void tst_WModeConnectors::speechNeedsBothActions()
{
    // The interaction-mode definition has neither action: nothing is made.
    auto* connector = new nsConnectors::WSpeechOnOffConnector;
    WFunctionalGroup group(QStringLiteral("interactMode"), connector, m_window, modeUiFolder);
    // findChild looks among the connector's descendants, so null means that no action group was
    // made under it.
    QVERIFY(!connector->findChild<QActionGroup*>());
}

void tst_WModeConnectors::aboutOpensTheWindowsAboutBox()
{
    WFunctionalGroup group(QStringLiteral("help"), new nsConnectors::WHelpConnector, m_window, modeUiFolder);
    group.findAction(QStringLiteral("about"))->trigger();
    // The window is new for this test, so a single trigger must leave the count at exactly 1.
    QCOMPARE(m_window->aboutBoxes, 1);
    // The one-time help boxes show again.
    WXmlSettings& settings = parlancore::pcl->settings();
    // The probe value plays the part of a help box the user has dismissed. Resetting must remove
    // it, after which reading the key gives an empty string.
    QVERIFY(settings.writeLocalValue(QStringLiteral("/userhelp/suppressions/probe"), QStringLiteral("1")));
    group.findAction(QStringLiteral("resetOneTimeHelp"))->trigger();
    QCOMPARE(settings.readValue(QStringLiteral("/userhelp/suppressions/probe")), QString());
}

// The check mark is the opposite of all-user access: if the signal carries true, the action must
// be unchecked. Each trigger flips the stored value, so the second one both tests the way back and
// leaves the setting as it was found.
void tst_WModeConnectors::allowAccessToggles()
{
    WFunctionalGroup group(QStringLiteral("accessibility"), new nsConnectors::WAccessibilityConnector, m_window,
                           modeUiFolder);
    QAction* allow = group.findAction(QStringLiteral("allowaccess"));
    QCOMPARE(allow->isChecked(), !m_events->hasAllUserAccess());
    const bool stored = m_events->settings().hasAllUserAccess();
    QSignalSpy changed(m_events, &WUserEventManager::allowAccessChanged);
    allow->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_events->settings().hasAllUserAccess(), !stored);
    QCOMPARE(allow->isChecked(), !changed.last().first().toBool());
    allow->trigger();
    QCOMPARE(m_events->settings().hasAllUserAccess(), stored);
}

// The toggle needs two things at once: an active environment and use mode. The environment stays
// set while the mode changes, so the later checks depend on the mode alone. In design mode the F12
// shortcut is taken away as well, and it returns with use mode.
void tst_WModeConnectors::switchAccessFollowsModeAndEnvironment()
{
    PellixGuiApp& app = PellixGuiApp::app();
    WFunctionalGroup group(QStringLiteral("accessibility"), new nsConnectors::WAccessibilityConnector, m_window,
                           modeUiFolder);
    QAction* toggle = group.findAction(QStringLiteral("toggleSwitchAccess"));
    emit m_windows->environmentActivated(nullptr);
    QVERIFY(!toggle->isEnabled());
    emit m_windows->environmentActivated(anEnvironment());
    QVERIFY(toggle->isEnabled());
    app.setApplicationMode(PellixGuiApp::DesignMode);
    QVERIFY(!toggle->isEnabled());
    QVERIFY(toggle->shortcut().isEmpty());
    app.setApplicationMode(PellixGuiApp::UseMode);
    QVERIFY(toggle->isEnabled());
    QCOMPARE(toggle->shortcut(), QKeySequence(Qt::Key_F12));
    // Nothing can scan yet: switch access stays off and says so.
    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    QCOMPARE(toggle->text(), QStringLiteral("Switch is off"));
}

void tst_WModeConnectors::pageLayoutFollowsTheDesktops_data()
{
    // "reported" is the number sent with desktopViewModeChanged. 0, 1 and 2 each have an action of
    // their own; 3 is outside that range and must fall back to the page break layout.
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("checked");
    QTest::newRow("page break") << 0 << "pageBreakLayout";
    QTest::newRow("print") << 1 << "printLayout";
    QTest::newRow("continuous") << 2 << "continuousLayout";
    QTest::newRow("unknown") << 3 << "pageBreakLayout";
}

void tst_WModeConnectors::pageLayoutFollowsTheDesktops()
{
    QFETCH(int, reported);
    QFETCH(QString, checked);
    WFunctionalGroup group(QStringLiteral("pageLayout"), new nsConnectors::WPageLayoutConnector, m_window,
                           modeUiFolder);
    const QStringList names{QStringLiteral("pageBreakLayout"), QStringLiteral("printLayout"),
                            QStringLiteral("continuousLayout")};
    QVERIFY(group.findAction(names.first())->isChecked());
    // The expected warning has to be announced before the signal is emitted. QTest also fails the
    // test if an announced message does not appear, so this checks that the warning is really
    // given.
    if (reported > 2)
        QTest::ignoreMessage(QtWarningMsg, "Unknown view mode reported");
    emit m_events->desktopViewModeChanged(reported);
    // Going through all the names proves that the right action is checked and that the other two
    // are not. For a report of 1, printLayout is checked alone.
    for (const QString& name : names)
        QCOMPARE(group.findAction(name)->isChecked(), name == checked);
}

void tst_WModeConnectors::zoomLevels_data()
{
    // "stored" is the level in the settings and "reported" the one sent with zoomChanged. At 50
    // there is no step down, at 200 no step up, and the whole page, -1, allows only zooming in. In
    // the last row 33 matches no action, so none is checked, and the stored 75 leaves both
    // directions open.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("canZoomIn");
    QTest::addColumn<bool>("canZoomOut");
    QTest::newRow("100") << 100 << 100 << "zoom100" << true << true;
    QTest::newRow("smallest") << 50 << 50 << "zoom50" << true << false;
    QTest::newRow("largest") << 200 << 200 << "zoom200" << false << true;
    QTest::newRow("whole page") << -1 << -1 << "zoomPage" << true << false;
    QTest::newRow("unknown report, stored decides") << 75 << 33 << "" << true << true;
}

void tst_WModeConnectors::zoomLevels()
{
    QFETCH(int, stored);
    QFETCH(int, reported);
    QFETCH(QString, checked);
    QFETCH(bool, canZoomIn);
    QFETCH(bool, canZoomOut);
    WSettingsAndDefaults& settings = m_events->settings();
    const int before = settings.zoomLevel();
    WFunctionalGroup group(QStringLiteral("zoom"), new nsConnectors::WZoomConnector, m_window, modeUiFolder);
    // The level is stored before the report is sent, because the connector may consult the
    // settings while it handles the signal, as the row with the unknown report requires.
    settings.setZoom(stored);
    if (checked.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "Unknown zoom reported");
    emit m_events->zoomChanged(reported);
    // An empty "checked" equals none of these names, so for the unknown report every action must
    // be unchecked.
    for (const char* name : {"zoom200", "zoom150", "zoom100", "zoom75", "zoom50", "zoomPage"})
        QCOMPARE(group.findAction(QString::fromLatin1(name))->isChecked(), checked == QLatin1String(name));
    QCOMPARE(group.findAction(QStringLiteral("zoomIn"))->isEnabled(), canZoomIn);
    QCOMPARE(group.findAction(QStringLiteral("zoomOut"))->isEnabled(), canZoomOut);
    settings.setZoom(before);
}

PARLANCE_TEST(tst_WModeConnectors)
// What lower layers tell the user (a symbolisation nobody answers) shows in
// the main window's status bar; clearing takes only the text it names, and
// the line goes with the manager.
void tst_WModeConnectors::statusLineIsTheWindowsStatusBar()
{
    // The test registers no status line itself. The one found here comes with the window manager
    // that init() made, which is why the last check expects none.
    WStatusLine* line = WServiceRegistry::get<WStatusLine>();
    QVERIFY(line);
    line->showStatus(QStringLiteral("first"));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("first"));
    line->showStatus(QStringLiteral("second"));
    line->clearStatus(QStringLiteral("first"));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("second"));
    line->clearStatus(QStringLiteral("second"));
    QCOMPARE(m_window->statusBar()->currentMessage(), QString());
    // Does early what cleanup() would do, in the same order. Setting the pointer to null keeps
    // cleanup() from deleting the manager again, and "line" must not be used from here on.
    WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
    delete m_windows;
    m_windows = nullptr;
    QVERIFY(!WServiceRegistry::get<WStatusLine>());
}

#include "tst_WModeConnectors.moc"

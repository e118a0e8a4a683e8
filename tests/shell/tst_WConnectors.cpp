/*
 * Follows functional groups from their interface definition to the manager that does the work. A
 * group reads the definition of its name from the ui folder, puts the actions into a container in
 * the window and has its connector bind them; the tests then trigger actions and look at what
 * arrives. init() registers a recording user-event manager, whose list of calls is what the
 * trigger tests compare, and a main-window manager, whose environmentActivated signal switches the
 * document actions on and off. Both must be registered before a test makes its first group. The
 * last tests build a whole window and feed the tool-bar model.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WFileConnector.h"
#include "WFunctionContainerWidget.h"
#include "WFunctionalGroup.h"
#include "WPrintConnector.h"
#include "WQuitConnector.h"
#include "WRestoreInterfaceConnector.h"
#include "WShellTestFixture.h"
#include "WServiceRegistry.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "WToolBar.h"
#include "WMenuBar.h"
#include "WToolBarManager.h"

#include <QCloseEvent>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString connectorUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// Any non-null pointer stands for an environment: the connectors never look inside.
WEnvironment* someEnvironment()
{
    // Static, so that the address stays valid and non-null for the whole run. It points to an int,
    // so nothing may ever read through the result.
    static int token = 0;
    return reinterpret_cast<WEnvironment*>(&token);
}

class WRefusingMainWindow : public WTestMainWindow
{
    Q_OBJECT
public:
    using WTestMainWindow::WTestMainWindow;
protected:
    // An ignored close event keeps the window open. The base handler is not called, so it cannot
    // announce a closing that does not happen.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// A connector that counts its calls and binds one action to a slot it owns.
class WProbeConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    int connects = 0;
    int runs = 0;
    bool bound = false;
    void connectInterface() override
    {
        ++connects;
        // On failure QVERIFY leaves only this method, not the test that built the group. The test
        // is marked as failed, goes on, and finds bound still false.
        QVERIFY(application());
        QVERIFY(container());
        // The slot is named by text, so a misspelling shows at run time and not when compiling.
        // The result is false when the definition has no "print" action, which
        // groupWithoutDefinitionKeepsRunning() checks.
        bound = bindAction(QStringLiteral("print"), this, "run()");
    }
public slots:
    void run() { ++runs; }
};
} // namespace

// Functional groups load their interface definition and hand it to their
// connector; the file, print and quit connectors reach their managers.
class tst_WConnectors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupLoadsItsDefinitionAndConnectsOnce();
    void groupWithoutDefinitionKeepsRunning();
    void groupOffersItsActionsToToolBars();
    void groupDeletesItsConnector();
    void triggeringReachesTheManager_data();
    void triggeringReachesTheManager();
    void returnToLauncherWaitsForTheEventToEnd();
    void documentRule_data();
    void documentRule();
    void designIcons_data();
    void designIcons();
    void missingActionIsSkipped();
    void quitClosesThroughTheNormalHandling();
    void mainWindowFromDefinitions();
    void toolBarModelTakesOverTheService();

private:
    // The fixture owns these three and makes them anew for each test. A test that deletes one has
    // to put a new object in its place, as groupOffersItsActionsToToolBars() does with the window.
    WRecordingUserEvents* m_events = nullptr;
    WTestMainWindow* m_window = nullptr;
    WMainWindowManager* m_windows = nullptr;
};

void tst_WConnectors::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = new WRecordingUserEvents;
    // Registered under the base class, so code that asks for the user-event manager gets the
    // recording one without knowing it.
    WServiceRegistry::provide<WUserEventManager>(m_events);
    m_window = new WTestMainWindow;
    m_windows = new WMainWindowManager(m_window, nullptr);
    WServiceRegistry::provide<WMainWindowManager>(m_windows);
}

void tst_WConnectors::cleanup()
{
    // Services are withdrawn before they are deleted, in the reverse order of init(), so that the
    // registry at no point hands out a dead manager.
    WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
    WServiceRegistry::withdraw<WUserEventManager>(m_events);
    delete m_window;
    delete m_windows;
    delete m_events;
    m_window = nullptr;
    m_windows = nullptr;
    m_events = nullptr;
    // designIcons() changes the application mode, which outlives the test, so use mode is restored
    // for the next one.
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
}

void tst_WConnectors::groupLoadsItsDefinitionAndConnectsOnce()
{
    auto* connector = new WProbeConnector;
    WFunctionalGroup group(QStringLiteral("print"), connector, m_window, connectorUiFolder);
    // The count is already 1 here, so the group connects its connector while it is being
    // constructed.
    QCOMPARE(connector->connects, 1);
    // The group takes over the connector, so a test must not delete it. The container belongs to
    // the window instead and so can outlive the group.
    QCOMPARE(connector->parent(), &group);
    QCOMPARE(connector->application(), m_window);
    QCOMPARE(group.functionContainer()->parentWidget(), m_window);
    // The name comes from inside the definition and differs from the group's own name, "print".
    // Without a definition it stays empty.
    QCOMPARE(group.functionContainer()->containerName(), QStringLiteral("Print"));
    QVERIFY(connector->bound);
    QAction* print = group.findAction(QStringLiteral("print"));
    QVERIFY(print);
    print->trigger();
    QCOMPARE(connector->runs, 1);
}

void tst_WConnectors::groupWithoutDefinitionKeepsRunning()
{
    auto* connector = new WProbeConnector;
    // Both warnings come from the group's constructor and so must be announced before it. An
    // announced message that fails to appear makes the test fail, so these lines also check that
    // the group does warn.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not load .*/nosuchgroup\\.xml")));
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"print\"");
    WFunctionalGroup group(QStringLiteral("nosuchgroup"), connector, m_window, connectorUiFolder);
    QCOMPARE(connector->connects, 1);
    QVERIFY(!connector->bound);
    QVERIFY(group.functionContainer()->actions().isEmpty());
    QVERIFY(group.functionContainer()->containerName().isEmpty());
}

void tst_WConnectors::groupOffersItsActionsToToolBars()
{
    WToolBarManager* toolBars = WToolBarManager::mgr();
    if (!toolBars)
        QSKIP("Needs the tool-bar service.");
    {
        // The category goes by the container's name, "Quit", and not by the group's name, "quit".
        // When the inner block ends only the group goes; its container stays with the window, so
        // the category is checked for being empty after the window is deleted.
        WFunctionalGroup group(QStringLiteral("quit"), new nsConnectors::WQuitConnector, m_window, connectorUiFolder);
        const QList<QAction*> offered = toolBars->categoryActions(QStringLiteral("Quit"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered.at(0)->objectName(), QStringLiteral("returntolauncher"));
        QCOMPARE(offered.at(1)->objectName(), QStringLiteral("quit"));
    }
    // The actions go with their window; the category forgets them.
    delete m_window;
    // Replaced at once, so that cleanup() deletes a live window and not the one already gone.
    m_window = new WTestMainWindow;
    QVERIFY(toolBars->categoryActions(QStringLiteral("Quit")).isEmpty());
}

void tst_WConnectors::groupDeletesItsConnector()
{
    // The guarded pointers show who owns what: once the group has gone, the connector must be null
    // and the container must not be.
    QPointer<WInterfaceConnector> connector = new nsConnectors::WPrintConnector;
    QPointer<WFunctionContainerWidget> container;
    {
        WFunctionalGroup group(QStringLiteral("print"), connector, m_window, connectorUiFolder);
        container = group.functionContainer();
    }
    QVERIFY(connector.isNull());
    QVERIFY(!container.isNull());
}

void tst_WConnectors::triggeringReachesTheManager_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("slot");
    // The last column is the call the recording manager should note, which need not match the
    // action's name: "openDocument" arrives as "loadDocument" and "close" as "closeCurrentWindow".
    QTest::newRow("new") << "file" << "newDocument" << "newDocument";
    QTest::newRow("open") << "file" << "openDocument" << "loadDocument";
    QTest::newRow("save") << "file" << "saveDocument" << "saveDocument";
    QTest::newRow("save as") << "file" << "saveDocumentAs" << "saveDocumentAs";
    QTest::newRow("close") << "file" << "close" << "closeCurrentWindow";
    QTest::newRow("print") << "print" << "print" << "printViaDialog";
    QTest::newRow("page setup") << "print" << "pageSetup" << "pageSetup";
    QTest::newRow("restore design") << "restoreexpert" << "design" << "restoreDesignInterface";
    QTest::newRow("restore writing") << "restoreexpert" << "writing" << "restoreWriteInterface";
}

void tst_WConnectors::triggeringReachesTheManager()
{
    QFETCH(QString, group);
    QFETCH(QString, action);
    QFETCH(QString, slot);
    WInterfaceConnector* connector = nullptr;
    // Any group other than "file" and "print" gets the restore connector, so a row for a further
    // group needs a branch of its own here.
    if (group == QLatin1String("file"))
        connector = new nsConnectors::WFileConnector;
    else if (group == QLatin1String("print"))
        connector = new nsConnectors::WPrintConnector;
    else
        connector = new nsConnectors::WRestoreInterfaceConnector;
    WFunctionalGroup functions(group, connector, m_window, connectorUiFolder);
    QAction* found = functions.findAction(action);
    QVERIFY(found);
    found->trigger();
    // Comparing the whole list proves that the call came exactly once, with no other beside it,
    // and before trigger() returned.
    QCOMPARE(m_events->calls, QStringList{slot});
}

void tst_WConnectors::returnToLauncherWaitsForTheEventToEnd()
{
    WFunctionalGroup functions(QStringLiteral("quit"), new nsConnectors::WQuitConnector, m_window, connectorUiFolder);
    functions.findAction(QStringLiteral("returntolauncher"))->trigger();
    // Nothing may have arrived when trigger() returns. QTRY_COMPARE then runs the event loop until
    // the postponed call comes in, or fails after its timeout.
    QVERIFY(m_events->calls.isEmpty());
    QTRY_COMPARE(m_events->calls, QStringList{QStringLiteral("returnToLauncher")});
}

void tst_WConnectors::documentRule_data()
{
    QTest::addColumn<bool>("environment");
    QTest::newRow("no environment") << false;
    QTest::newRow("an environment") << true;
}

void tst_WConnectors::documentRule()
{
    QFETCH(bool, environment);
    WFunctionalGroup file(QStringLiteral("file"), new nsConnectors::WFileConnector, m_window, connectorUiFolder);
    WFunctionalGroup print(QStringLiteral("print"), new nsConnectors::WPrintConnector, m_window, connectorUiFolder);
    const QStringList ruled{QStringLiteral("close"), QStringLiteral("saveDocument"),
                            QStringLiteral("saveDocumentAs")};
    // Until the first activation the actions keep the definition's state.
    for (const QString& name : ruled)
        QVERIFY(file.findAction(name)->isEnabled());

    // Emitting the manager's signal stands in for a real activation, and both groups answer to it.
    // The pointer only has to be null or not null.
    emit m_windows->environmentActivated(environment ? someEnvironment() : nullptr);
    for (const QString& name : ruled)
        QCOMPARE(file.findAction(name)->isEnabled(), environment);
    QCOMPARE(print.findAction(QStringLiteral("print"))->isEnabled(), environment);
    QCOMPARE(print.findAction(QStringLiteral("pageSetup"))->isEnabled(), environment);
    // A document can be created or opened without an environment, so these two stay enabled in
    // both rows.
    QVERIFY(file.findAction(QStringLiteral("newDocument"))->isEnabled());
    QVERIFY(file.findAction(QStringLiteral("openDocument"))->isEnabled());

    // And back.
    emit m_windows->environmentActivated(environment ? nullptr : someEnvironment());
    // Each row also tests the way back: the row "an environment" first enables "close", then the
    // null environment disables it.
    QCOMPARE(file.findAction(QStringLiteral("close"))->isEnabled(), !environment);
}

void tst_WConnectors::designIcons_data()
{
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<bool>("designInterface");
    QTest::addColumn<QString>("saveIcon");
    QTest::addColumn<QString>("openIcon");
    // Only design mode and stages together give the design icons. The other three rows show that
    // neither condition is enough alone.
    QTest::newRow("design mode, stages") << true << true << "savedoc" << "openDoc";
    QTest::newRow("design mode, document only") << true << false << "save" << "open";
    QTest::newRow("use mode, stages") << false << true << "save" << "open";
    QTest::newRow("use mode, document only") << false << false << "save" << "open";
}

void tst_WConnectors::designIcons()
{
    QFETCH(bool, designMode);
    QFETCH(bool, designInterface);
    QFETCH(QString, saveIcon);
    QFETCH(QString, openIcon);
    auto* connector = new nsConnectors::WFileConnector;
    WFunctionalGroup file(QStringLiteral("file"), connector, m_window, connectorUiFolder);
    // The mode has to be set first, because the call below is told only about the interface and
    // has to take the mode from the application.
    PellixGuiApp::app().setApplicationMode(designMode ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
    connector->setIconsForEnvironmentType(designInterface);
    // findAction() gives a plain QAction, while the icon name belongs to WAction. The cast is
    // unchecked and so holds only as long as the group makes its actions as WAction.
    QCOMPARE(static_cast<WAction*>(file.findAction(QStringLiteral("saveDocument")))->iconFile(), saveIcon);
    QCOMPARE(static_cast<WAction*>(file.findAction(QStringLiteral("openDocument")))->iconFile(), openIcon);
}

void tst_WConnectors::missingActionIsSkipped()
{
    // The print definition offers neither "close" nor the save actions:
    // the file connector warns about each and still binds what is there.
    auto* connector = new nsConnectors::WFileConnector;
    // Each line covers one warning, and the five match the five actions of the file definition.
    // They stand before the group because binding happens in its constructor.
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"saveDocument\"");
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"saveDocumentAs\"");
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"newDocument\"");
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"openDocument\"");
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"close\"");
    WFunctionalGroup group(QStringLiteral("print"), connector, m_window, connectorUiFolder);
    // Every update that names a missing action warns again.
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"close\"");
    connector->updateActions(nullptr);
    // Having no environment would disable "print" under its own connector. The file connector
    // leaves an action that is not its own alone.
    QVERIFY(group.findAction(QStringLiteral("print"))->isEnabled());
}

void tst_WConnectors::quitClosesThroughTheNormalHandling()
{
    QSignalSpy closing(m_window, &WMainWindow::mainWindowClosing);
    {
        WFunctionalGroup quit(QStringLiteral("quit"), new nsConnectors::WQuitConnector, m_window,
                              connectorUiFolder);
        // Shown first, since the check for a hidden window below would otherwise pass without any
        // closing.
        m_window->show();
        quit.findAction(QStringLiteral("quit"))->trigger();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!m_window->isVisible());
    }

    // A window that refuses to close stays, and says nothing.
    WRefusingMainWindow refusing;
    // The window is declared before its group, so it is destroyed after it and the group never
    // outlives its window.
    QSignalSpy refused(&refusing, &WMainWindow::mainWindowClosing);
    WFunctionalGroup quit(QStringLiteral("quit"), new nsConnectors::WQuitConnector, &refusing, connectorUiFolder);
    refusing.show();
    quit.findAction(QStringLiteral("quit"))->trigger();
    QVERIFY(refusing.isVisible());
    QCOMPARE(refused.count(), 0);
}

void tst_WConnectors::mainWindowFromDefinitions()
{
    // Menus and a tool bar filled from three definitions, as the program
    // builds them. PARLANCE_SHELL_SCREENSHOT names a file for a picture of it.
    auto* menuBar = new WMenuBar(m_window);
    m_window->setMenuBar(menuBar);
    // The groups are made on the heap and not deleted here, so their connectors stay in place for
    // as long as the window is in use.
    auto* file = new WFunctionalGroup(QStringLiteral("file"), new nsConnectors::WFileConnector, m_window,
                                      connectorUiFolder);
    auto* print = new WFunctionalGroup(QStringLiteral("print"), new nsConnectors::WPrintConnector, m_window,
                                       connectorUiFolder);
    auto* quit = new WFunctionalGroup(QStringLiteral("quit"), new nsConnectors::WQuitConnector, m_window,
                                      connectorUiFolder);
    QMenu* fileMenu = menuBar->addMenu(QStringLiteral("&File"));
    file->addToMenu(fileMenu);
    fileMenu->addSeparator();
    print->addToMenu(fileMenu);
    fileMenu->addSeparator();
    quit->addToMenu(fileMenu);
    auto* toolBar = new WToolBar(QStringLiteral("Standard"), m_window);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_window->addToolBar(toolBar);
    file->addToToolBar(toolBar);
    print->addToToolBar(toolBar);
    quit->addToToolBar(toolBar);
    m_window->setCentralWidget(new QMdiArea);
    m_window->resize(640, 360);
    m_window->show();
    // Waits until the window is really on screen, which the picture further down needs.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    QStringList menu;
    for (const QAction* a : fileMenu->actions())
        menu << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // Four separators: those after "close" and after "pageSetup" are added above by hand, the
    // other two come in with the file and quit groups.
    QCOMPARE(menu.join(QLatin1Char(' ')),
             QStringLiteral("newDocument openDocument saveDocument saveDocumentAs | close | print pageSetup | "
                            "returntolauncher | quit"));
    QStringList bar;
    for (const QAction* a : toolBar->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // A group fills a tool bar differently from a menu: "saveDocumentAs" and "pageSetup" are
    // missing here. No separators are added by hand, so "close", "print" and "returntolauncher"
    // stand side by side.
    QCOMPARE(bar.join(QLatin1Char(' ')),
             QStringLiteral("newDocument openDocument saveDocument | close print returntolauncher | quit"));

    // With no environment the document actions are off, so the picture shows the window as it
    // looks without a document.
    emit m_windows->environmentActivated(nullptr);
    const QString shot = qEnvironmentVariable("PARLANCE_SHELL_SCREENSHOT");
    if (!shot.isEmpty()) {
        // popup() returns at once, where exec() would block. The wait gives the menu time to be
        // drawn. The menu is a window of its own, so the whole screen is grabbed and not just the
        // main window.
        fileMenu->popup(m_window->mapToGlobal(QPoint(0, menuBar->height())));
        QTest::qWait(300);
        QImage image = m_window->screen()->grabWindow(0).toImage();
        QVERIFY(image.save(shot));
        fileMenu->hide();
    }
}

void tst_WConnectors::toolBarModelTakesOverTheService()
{
    WToolBarManager* service = WToolBarManager::mgr();
    if (!service)
        QSKIP("Needs the tool-bar service.");
    WFunctionalGroup file(QStringLiteral("file"), new nsConnectors::WFileConnector, m_window, connectorUiFolder);
    auto* standard = new WToolBar(QStringLiteral("Standard"), m_window);
    m_window->addToolBar(standard);
    file.addToToolBar(standard);
    QSignalSpy changed(service, &WToolBarManager::toolBarsChanged);
    // Called twice on purpose: the second call changes nothing and so must not be announced, which
    // leaves the count at 1.
    standard->setConfigurable();
    standard->setConfigurable();
    QCOMPARE(changed.count(), 1);
    QVERIFY(service->toolBars().contains(standard));

    QtToolBarManager model;
    model.syncFrom(*service);
    QtFullToolBarManager* full = model.fullManager();
    QCOMPARE(full->mainWindow(), m_window);
    QVERIFY(full->categoryNames().contains(QStringLiteral("File")));
    // The category holds the five actions of the definition, with "saveDocumentAs" among them.
    QCOMPARE(full->categoryActions(QStringLiteral("File")).size(), 5);
    QVERIFY(full->isDefaultToolBar(standard));
    // Separators count as actions on a tool bar. The standard bar also comes to five, but with a
    // separator where the category has "saveDocumentAs", so the two equal numbers do not mean
    // equal contents.
    QCOMPARE(full->toolBarActions(standard).size(), standard->actions().size());
    // A custom tool bar takes the offered actions.
    QToolBar* mine = full->createCustomToolBar(QStringLiteral("Mine"));
    // The null entry stands for a separator, so two actions and one null make the three entries
    // counted below.
    full->setToolBarActions(mine, {file.findAction(QStringLiteral("close")), nullptr,
                                   file.findAction(QStringLiteral("saveDocumentAs"))});
    QCOMPARE(mine->actions().size(), 3);
}

PARLANCE_TEST(tst_WConnectors)
#include "tst_WConnectors.moc"

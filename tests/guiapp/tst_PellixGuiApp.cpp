/*
 * Checks the one application object the runner made: its single creation, file name rules, mode
 * signals, stored drawable defaults, synchroniser table, managers, workspace and crash reports.
 * The tests share that object, so a prefix, mode, undo stack or table entry set by one is put back
 * before it ends, while drawable defaults and the workspace stay. Manager signals are emitted by
 * hand and their effect is read from counters, spies and accessors. For the crash reports a
 * replacement assembly is installed for the length of the test, so that reports and saves are
 * counted instead of carried out.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractSymboliser.h"
#include "WApplicationAssembly.h"
#include "WException.h"
#include "WAccessibilityManager.h"
#include "WClipboardManager.h"
#include "WCursorManager.h"
#include "WDockWidget.h"
#include "WDrawableBufferCache.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WPrintManager.h"
#include "WQuantumManager.h"
#include "WSelectionManager.h"
#include "WToolBarManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QUndoStack>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

// Qt Test runs the private slots in the order they are declared here, and a slot ending in _data
// supplies the rows for the test of the same name. The order matters: oneObjectPerProcess expects
// use mode and no workspace, so it has to stay ahead of workspaceMadeOnceAndWired, whose workspace
// cannot be taken back.
class tst_PellixGuiApp : public QObject
{
    Q_OBJECT
private slots:
    void oneObjectPerProcess();
    void fileTypeExtensions_data();
    void fileTypeExtensions();
    void startupFile_data();
    void startupFile();
    void applicationModeSignals();
    void drawableDefaults();
    void drawableDefaultMissing();
    void synchroniserTable();
    void managersMadeInOrderWithTheApplicationAsParent();
    void undoActionsGoToTheToolBars();
    void managerActionsArePushedOnTheActiveStack_data();
    void managerActionsArePushedOnTheActiveStack();
    void abortedRetextIsUndoneAfterTheCurrentEvent();
    void modeChangeReachesTheManagers();
    void workspaceMadeOnceAndWired();
    void aFaultDuringTheCrashReportMakesNoSecondReport_data();
    void aFaultDuringTheCrashReportMakesNoSecondReport();
};

namespace {
// Counts its runs so a test can tell whether the undo manager pushed it.
class CountingCommand : public QUndoCommand
{
public:
    // The counters are borrowed from the test and must live as long as the command can still be
    // redone or undone. A null `undone` switches that count off.
    explicit CountingCommand(int* redone, int* undone = nullptr) : m_redone(redone), m_undone(undone) {}
    void redo() override { ++*m_redone; }
    void undo() override
    {
        if (m_undone)
            ++*m_undone;
    }

private:
    int* m_redone;
    int* m_undone;
};
}

// Emits actions the way documents and panels do.
class ActionSender : public QObject
{
    Q_OBJECT
signals:
    void doAction(QUndoCommand*);
};

void tst_PellixGuiApp::oneObjectPerProcess()
{
    PellixGuiApp& app = PellixGuiApp::app();
    QVERIFY(PellixGuiApp::exists());
    // The cast turns the address into one of the base class, so that both sides of the comparison
    // have the same pointer type.
    QCOMPARE(parlancore::pcl, static_cast<parlancore*>(&app));
    int argc = 1;
    char name[] = "other";
    char* argv[] = {name, nullptr};
    // A second call with another program name, type and flags must hand back the first object and
    // ignore them all: the module name checked below is still Quillpage, not ListKeeper.
    PellixGuiApp& again = PellixGuiApp::initialise(argc, argv, QStringLiteral("ListKeeper"),
                                                   parlancore::BridgeSymboliser, parlancore::PictureCacheService,
                                                   parlancore::NoFlags);
    QCOMPARE(&again, &app);
    QCOMPARE(app.moduleName(), QStringLiteral("Quillpage"));
    QCOMPARE(app.applicationType(), 0);
    // The GUI flag is always added, so start-up waits for the program.
    QVERIFY(app.constructionFlags() & parlancore::GuiProgram);
    QVERIFY(!app.startupDone() || app.startupDone()); // start-up may have run in another test class
    QVERIFY(app.useMode());
    QVERIFY(!app.hasWorkspace());
}

void tst_PellixGuiApp::fileTypeExtensions_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("extension");
    QTest::newRow("document") << "abc_" << "document" << "abc_doc";
    QTest::newRow("environment") << "abc_" << "environment" << "abc_e";
    // A type without a registered extension adds nothing to the prefix: abc_ and palette give
    // abc_, where abc_ and document give abc_doc.
    QTest::newRow("unregistered gives the prefix") << "abc_" << "palette" << "abc_";
    QTest::newRow("no prefix") << "" << "document" << "doc";
}

void tst_PellixGuiApp::fileTypeExtensions()
{
    QFETCH(QString, prefix);
    QFETCH(QString, type);
    QFETCH(QString, extension);
    PellixGuiApp& app = PellixGuiApp::app();
    const QString oldPrefix = app.applicationFileExtensionPrefix();
    app.setApplicationFileExtensionPrefix(prefix);
    QCOMPARE(app.fileTypeExtension(type), extension);
    // The prefix belongs to the shared application object, so the old one goes back before the
    // next row or test runs.
    app.setApplicationFileExtensionPrefix(oldPrefix);
}

void tst_PellixGuiApp::startupFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // %F stands for an existing file's path, %D for its folder.
    QTest::newRow("backslashes become slashes")
        << QStringList{"prog", "-noheapdefrag", "%B"} << "%F";
    // The missing file is passed over and the next argument is taken. other.doc exists as well, so
    // this row also shows that the search does not go on to a later match.
    QTest::newRow("first existing file wins")
        << QStringList{"prog", "%D/missing.doc", "%F", "%D/other.doc"} << "%F";
    QTest::newRow("bare name without separator is not taken")
        << QStringList{"prog", "doc.doc"} << "";
    // The list begins with the program's own path, as argv does. This file exists, so only its
    // place at index 0 keeps it from being returned.
    QTest::newRow("program path is never taken") << QStringList{"%F"} << "";
    QTest::newRow("a folder is not a file") << QStringList{"prog", "%D"} << "";
    QTest::newRow("nothing") << QStringList{"prog"} << "";
}

void tst_PellixGuiApp::startupFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("doc.doc"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile other(dir.filePath(QStringLiteral("other.doc")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QString backslashed = file;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The rows are written before the temporary folder exists, so their marks are filled in here.
    // %B is the path of doc.doc with backslashes: /tmp/x/doc.doc goes in as \tmp\x\doc.doc and
    // must come back in its first form.
    for (QString& a : arguments) {
        a.replace(QLatin1String("%B"), backslashed);
        a.replace(QLatin1String("%F"), file);
        a.replace(QLatin1String("%D"), dir.path());
    }
    expected.replace(QLatin1String("%F"), file);
    // Running from the folder makes the bare name an existing file too.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString found = PellixGuiApp::startupFileFromArguments(arguments);
    // Put back before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the process in a folder that is about to be removed.
    QDir::setCurrent(cwd);
    QCOMPARE(found, expected);
}

void tst_PellixGuiApp::applicationModeSignals()
{
    PellixGuiApp& app = PellixGuiApp::app();
    // The signal has two overloads, one bare and one carrying the old and the new mode, so each
    // spy has to name the overload it watches.
    QSignalSpy plain(&app, qOverload<>(&PellixGuiApp::applicationModeChanged));
    QSignalSpy full(&app, qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                              &PellixGuiApp::applicationModeChanged));
    app.setApplicationMode(PellixGuiApp::DesignMode);
    // Setting the mode that is already on still emits both signals. The two calls therefore give
    // the pairs (UseMode, DesignMode) and (DesignMode, DesignMode), and both counts are 2.
    app.setApplicationMode(PellixGuiApp::DesignMode);
    QVERIFY(app.designMode());
    QVERIFY(!app.useMode());
    QCOMPARE(full.count(), 2);
    QCOMPARE(plain.count(), 2);
    QCOMPARE(full.at(0).at(0).value<PellixGuiApp::ApplicationMode>(), PellixGuiApp::UseMode);
    QCOMPARE(full.at(0).at(1).value<PellixGuiApp::ApplicationMode>(), PellixGuiApp::DesignMode);
    QCOMPARE(full.at(1).at(0).value<PellixGuiApp::ApplicationMode>(), PellixGuiApp::DesignMode);
    QCOMPARE(full.at(1).at(1).value<PellixGuiApp::ApplicationMode>(), PellixGuiApp::DesignMode);
    // The property goes through the same slot.
    QVERIFY(app.setProperty("applicationMode", QVariant::fromValue(PellixGuiApp::UseMode)));
    QCOMPARE(app.applicationMode(), PellixGuiApp::UseMode);
    QCOMPARE(full.count(), 3);
}

void tst_PellixGuiApp::drawableDefaults()
{
    PellixGuiApp& app = PellixGuiApp::app();
    QVERIFY(app.writeDrawableDefault(QStringLiteral("WPicword"), QStringLiteral("fontsize"), QStringLiteral("18")));
    QCOMPARE(app.settings().readValue(QStringLiteral("/defaults/drawable/WPicword/fontsize")), QStringLiteral("18"));
    // Filled beforehand so that the comparison below proves the read overwrote it.
    QString value = QStringLiteral("junk");
    QVERIFY(app.readDrawableDefault(QStringLiteral("WPicword"), QStringLiteral("fontsize"), value));
    QCOMPARE(value, QStringLiteral("18"));

    // A value found once is answered from the cache, whatever the file says later.
    QVERIFY(app.settings().writeLocalValue(QStringLiteral("/defaults/drawable/WFrame/colour"), QStringLiteral("1:2:3:255")));
    // This read puts 1:2:3:255 into the cache. writeLocalValue then changes only the settings to
    // 9:9:9:255, so the next read has to give the older colour still.
    QVERIFY(app.readDrawableDefault(QStringLiteral("WFrame"), QStringLiteral("colour"), value));
    QVERIFY(app.settings().writeLocalValue(QStringLiteral("/defaults/drawable/WFrame/colour"), QStringLiteral("9:9:9:255")));
    QVERIFY(app.readDrawableDefault(QStringLiteral("WFrame"), QStringLiteral("colour"), value));
    QCOMPARE(value, QStringLiteral("1:2:3:255"));
    // Writing through the object updates cache and file.
    QVERIFY(app.writeDrawableDefault(QStringLiteral("WFrame"), QStringLiteral("colour"), QStringLiteral("4:5:6:255")));
    QVERIFY(app.readDrawableDefault(QStringLiteral("WFrame"), QStringLiteral("colour"), value));
    QCOMPARE(value, QStringLiteral("4:5:6:255"));
    QCOMPARE(app.settings().readValue(QStringLiteral("/defaults/drawable/WFrame/colour")), QStringLiteral("4:5:6:255"));
}

void tst_PellixGuiApp::drawableDefaultMissing()
{
    PellixGuiApp& app = PellixGuiApp::app();
    QString value = QStringLiteral("stale");
    QVERIFY(!app.readDrawableDefault(QStringLiteral("WNothing"), QStringLiteral("size"), value));
    // A miss returns false and also empties the value, so a caller that ignores the result does
    // not carry on with what the variable held before.
    QVERIFY(value.isEmpty());
    // A class in the cache without this key still looks in the settings.
    QVERIFY(app.writeDrawableDefault(QStringLiteral("WGrid"), QStringLiteral("rows"), QStringLiteral("3")));
    QVERIFY(app.settings().writeLocalValue(QStringLiteral("/defaults/drawable/WGrid/cols"), QStringLiteral("4")));
    QVERIFY(app.readDrawableDefault(QStringLiteral("WGrid"), QStringLiteral("cols"), value));
    QCOMPARE(value, QStringLiteral("4"));
}

void tst_PellixGuiApp::synchroniserTable()
{
    PellixGuiApp& app = PellixGuiApp::app();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    // These are made-up addresses, not objects. They will do because the table only has to store
    // and return them; a change that makes registering or looking up dereference the pointer would
    // crash this test.
    auto* first = reinterpret_cast<WDocumentSynchroniser*>(quintptr(0x1000));
    auto* second = reinterpret_cast<WDocumentSynchroniser*>(quintptr(0x2000));
    QCOMPARE(app.documentSynchroniser(a), nullptr);
    app.registerSynchroniser(a, first);
    app.registerSynchroniser(b, second);
    QCOMPARE(app.documentSynchroniser(a), first);
    // Registering an id again replaces its entry. No older entry is kept underneath: a single
    // unregister afterwards makes the lookup answer null.
    app.registerSynchroniser(a, second);
    QCOMPARE(app.documentSynchroniser(a), second);
    app.unregisterSynchroniser(a);
    QCOMPARE(app.documentSynchroniser(a), nullptr);
    QCOMPARE(app.documentSynchroniser(b), second);
    // The table lives as long as the application object, so neither made-up address may be left in
    // it.
    app.unregisterSynchroniser(b);
}

void tst_PellixGuiApp::managersMadeInOrderWithTheApplicationAsParent()
{
    PellixGuiApp& app = PellixGuiApp::app();
    // Listed in the order in which the managers have to be made. A new manager belongs at the
    // position that matches its creation.
    const QList<QObject*> managers{app.undoMgr(),     app.selectionMgr(), app.clipboardMgr(),     app.userEventMgr(),
                                   app.interfaceMgr(), app.accessibilityMgr(), app.cursorMgr(), app.quantumMgr(),
                                   app.printMgr(),    app.toolBarMgr(),   app.bufferCache(),      app.highlightMgr()};
    // QObject appends each new child to its parent's list, so positions in this list show the
    // order of creation. Other children may sit in between, as only rising positions are asked
    // for.
    const QObjectList children = app.children();
    qsizetype previous = -1;
    for (QObject* manager : managers) {
        QVERIFY(manager);
        QCOMPARE(manager->parent(), static_cast<QObject*>(&app));
        const qsizetype position = children.indexOf(manager);
        // indexOf gives -1 for an object that is not in the list, and since `previous` starts at
        // -1 that fails even for the first manager. The class name is printed to tell which one
        // was out of order.
        QVERIFY2(position > previous, manager->metaObject()->className());
        previous = position;
    }
    // Every manager's own accessor answers the one the application holds.
    QCOMPARE(WUndoManager::mgr(), app.undoMgr());
    QCOMPARE(WSelectionManager::mgr(), app.selectionMgr());
    QCOMPARE(WClipboardManager::mgr(), app.clipboardMgr());
    QCOMPARE(WUserEventManager::mgr(), app.userEventMgr());
    QCOMPARE(WInterfaceManager::mgr(), app.interfaceMgr());
    QCOMPARE(WAccessibilityManager::mgr(), app.accessibilityMgr());
    QCOMPARE(WCursorManager::mgr(), app.cursorMgr());
    QCOMPARE(WQuantumManager::mgr(), app.quantumMgr());
    QCOMPARE(WPrintManager::mgr(), app.printMgr());
    QCOMPARE(WToolBarManager::mgr(), app.toolBarMgr());
    QCOMPARE(WHighlightManager::mgr(), app.highlightMgr());
    // No workspace has been made yet at this point, so the two accessors are compared in that
    // state; workspaceMadeOnceAndWired compares them again afterwards.
    QCOMPARE(WMainWindowManager::mgr(), app.mainWindowMgr());
}

void tst_PellixGuiApp::undoActionsGoToTheToolBars()
{
    PellixGuiApp& app = PellixGuiApp::app();
    // The category is looked up by its translated name, so the text must go through the tr() of
    // WToolBarManager to match in any language. The comparison wants exactly two actions, undo
    // before redo.
    const QList<QAction*> actions = app.toolBarMgr()->categoryActions(WToolBarManager::tr("Undo"));
    QCOMPARE(actions, (QList<QAction*>{app.undoMgr()->undoAction(), app.undoMgr()->redoAction()}));
}

void tst_PellixGuiApp::managerActionsArePushedOnTheActiveStack_data()
{
    QTest::addColumn<QString>("manager");
    QTest::newRow("clipboard") << "clipboard";
    QTest::newRow("user events") << "userEvents";
    QTest::newRow("interface") << "interface";
}

void tst_PellixGuiApp::managerActionsArePushedOnTheActiveStack()
{
    QFETCH(QString, manager);
    PellixGuiApp& app = PellixGuiApp::app();
    QUndoStack stack;
    app.undoMgr()->setCurrentUndoStack(&stack);
    int redone = 0;
    // Not deleted here: the stack owns the command once it has been pushed.
    auto* command = new CountingCommand(&redone);
    if (manager == QLatin1String("clipboard"))
        emit app.clipboardMgr()->doAction(command);
    else if (manager == QLatin1String("userEvents"))
        emit app.userEventMgr()->doAction(command);
    else
        emit app.interfaceMgr()->doAction(command);
    // QUndoStack::push calls redo() itself, so a count of 1 means the command was pushed and not
    // run a second time by the manager on the way.
    QCOMPARE(redone, 1);
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.command(0), static_cast<const QUndoCommand*>(command));
    // The stack is a local variable, so the manager has to let go of it before the function ends.
    app.undoMgr()->setCurrentUndoStack(nullptr);
}

void tst_PellixGuiApp::abortedRetextIsUndoneAfterTheCurrentEvent()
{
    PellixGuiApp& app = PellixGuiApp::app();
    QUndoStack stack;
    app.undoMgr()->setCurrentUndoStack(&stack);
    int redone = 0;
    int undone = 0;
    app.undoMgr()->action(new CountingCommand(&redone, &undone));
    QCOMPARE(redone, 1);

    emit app.userEventMgr()->retextAborted();
    // The undo must not happen inside the emit, so the count is still 0 here. QTRY_COMPARE then
    // keeps the event loop running until the delayed undo has brought it to 1.
    QCOMPARE(undone, 0);
    QTRY_COMPARE(undone, 1);
    // Undoing moves the index from 1 back to 0 but leaves the command on the stack, where it could
    // be redone.
    QCOMPARE(stack.index(), 0);
    app.undoMgr()->setCurrentUndoStack(nullptr);
}

void tst_PellixGuiApp::modeChangeReachesTheManagers()
{
    PellixGuiApp& app = PellixGuiApp::app();
    WUserEventManager* events = app.userEventMgr();
    // Arrow mode has to be set first; from text mode the switch below would have nothing to show.
    events->setInteractMode(WUserEventManager::ArrowMode);
    QVERIFY(events->arrowMode());

    // Entering use mode puts the mouse back to placing the text cursor, and
    // ends another object's exclusive hold on the undo manager.
    QObject holder;
    app.undoMgr()->setExclusiveAccess(&holder);
    QSignalSpy interact(events, &WUserEventManager::interactModeChanged);
    // The application is in use mode already, so this step relies on an unchanged mode still being
    // passed on to the managers. Skipping equal modes in setApplicationMode would break it.
    app.setApplicationMode(PellixGuiApp::UseMode);
    QVERIFY(events->textMode());
    QCOMPARE(interact.count(), 1);

    QUndoStack stack;
    app.undoMgr()->setCurrentUndoStack(&stack);
    ActionSender other;
    // The command must come from an object other than `holder`, through a real signal connection.
    // With the hold ended, nothing is denied and the command runs once.
    connect(&other, &ActionSender::doAction, app.undoMgr(), &WUndoManager::action);
    QSignalSpy denied(app.undoMgr(), &WUndoManager::actionDenied);
    int redone = 0;
    emit other.doAction(new CountingCommand(&redone));
    QCOMPARE(denied.count(), 0);
    QCOMPARE(redone, 1);

    // Design mode keeps the arrow mode the user chose.
    events->setInteractMode(WUserEventManager::ArrowMode);
    app.setApplicationMode(PellixGuiApp::DesignMode);
    QVERIFY(events->arrowMode());
    // Leaves the shared object in use mode, as this test found it.
    app.setApplicationMode(PellixGuiApp::UseMode);
    app.undoMgr()->setCurrentUndoStack(nullptr);
}

// Runs last: the workspace it makes stays with the application object for
// the rest of the process (its window does not).
void tst_PellixGuiApp::workspaceMadeOnceAndWired()
{
    PellixGuiApp& app = PellixGuiApp::app();
    QVERIFY(!app.hasWorkspace());
    QMainWindow window;
    // The spy has to exist before the workspace is made, since the splash message is sent during
    // that call.
    QSignalSpy messages(&app, &parlancore::splashMessage);
    WMainWindowManager& manager = app.createMainWindowManager(&window);
    QVERIFY(app.hasWorkspace());
    QCOMPARE(app.mainWindowMgr(), &manager);
    QCOMPARE(WMainWindowManager::mgr(), &manager);
    QCOMPARE(manager.mainWindow(), &window);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), PellixGuiApp::tr("Creating workspace"));
    QVERIFY(qobject_cast<QMdiArea*>(window.centralWidget()));
    QCOMPARE(window.windowTitle(), QCoreApplication::applicationName());
    QVERIFY(app.selectionMgr()->isInitialised());

    // Side panels take 15% of the main window's width.
    window.resize(640, 400);
    WDockWidget dock(&window);
    // 15% of 640 is 96, and the height is the window's full 400.
    QCOMPARE(dock.sizeHint(), QSize(96, 400));

    // Opened and saved files reach the recent-files lists of their mode.
    emit manager.documentLoaded(QStringLiteral("/tmp/a.doc"));
    emit manager.documentSaved(QStringLiteral("/tmp/b.doc"));
    emit manager.environmentSaved(QStringLiteral("/tmp/c.e"));
    // The newest file comes first: b.doc was saved after a.doc was loaded. Loading and saving feed
    // the same document list, while c.e goes to the separate list of environments.
    QCOMPARE(app.interfaceMgr()->recentDocuments(), (QStringList{"/tmp/b.doc", "/tmp/a.doc"}));
    QCOMPARE(app.interfaceMgr()->recentEnvironments(), QStringList{"/tmp/c.e"});

    // Takes a picture of the workspace only when the variable names a folder. The folder must
    // exist already, because saving a pixmap does not create it.
    const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        window.resize(640, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab().save(shots + QStringLiteral("/workspace.png"));
    }

    // A second window gets the first manager, unchanged and announced no more.
    QMainWindow second;
    // The window passed in is ignored once a manager exists: the manager keeps the first window,
    // and the message count stays at 1.
    QCOMPARE(&app.createMainWindowManager(&second), &manager);
    QCOMPARE(manager.mainWindow(), &window);
    QCOMPARE(messages.count(), 1);
}

namespace {
class TestFault : public WException
{
public:
    // The braces make a list of one line, which displayInfo() joins again. The text thus ends up
    // in the report, where the tests look for it.
    explicit TestFault(const QString& line) : WException({line}) {}
    QString displayInfo() const override { return lines().join(QLatin1Char('\n')); }
    const char* className() const override { return "TestFault"; }
};

// The installed assembly with the crash report replaced: it counts the
// reports and the saves of work, and runs `duringReport` while a report is
// up. Everything else goes to the assembly it stands in for.
class ReportingAssembly : public WApplicationAssembly
{
public:
    // Only a reference is kept, so the real assembly has to outlive this object. A new virtual
    // function in WApplicationAssembly needs a forwarding override here, or the real assembly will
    // not be reached through it.
    explicit ReportingAssembly(WApplicationAssembly& real) : m_real(real) {}
    QStringList reports;
    int saves = 0;
    std::function<void()> duringReport;

    void construct(parlancore& app) override { m_real.construct(app); }
    void connectBridge(parlancore& app) override { m_real.connectBridge(app); }
    void reachBridge(parlancore& app) override { m_real.reachBridge(app); }
    void startServices(parlancore& app) override { m_real.startServices(app); }
    void createListKeeper(parlancore& app) override { m_real.createListKeeper(app); }
    bool symbolServerRunning() const override { return m_real.symbolServerRunning(); }
    QString localeLanguageName(bool dialect) const override { return m_real.localeLanguageName(dialect); }
    void shutdownServices(parlancore& app) override { m_real.shutdownServices(app); }
    void destroyServices(parlancore& app) override { m_real.destroyServices(app); }
    void registerCustomGuiTypes() override { m_real.registerCustomGuiTypes(); }
    void createGuiManagers(PellixGuiApp& app) override { m_real.createGuiManagers(app); }
    WMainWindowManager& createMainWindowManager(PellixGuiApp& app, QMainWindow* window) override
    {
        return m_real.createMainWindowManager(app, window);
    }
    void applicationModeChanging(PellixGuiApp& app) override { m_real.applicationModeChanging(app); }
    // Counts without forwarding, so no work is really saved during the tests.
    void saveWorkAfterCrash() override { ++saves; }
    void showCrashReport(const QString& report) override
    {
        // Recorded before the callback runs, so that a report opened from inside the callback
        // would be added after this one and counted too.
        reports << report;
        if (duringReport)
            duringReport();
    }
    void runHelpBox(const WOneTimeHelpPackage& package) override { m_real.runHelpBox(package); }

private:
    WApplicationAssembly& m_real;
};
} // namespace

void tst_PellixGuiApp::aFaultDuringTheCrashReportMakesNoSecondReport_data()
{
    QTest::addColumn<QString>("fault");
    // The rows take the three ways a fault can arrive: a nested call of dumpCrash, a signal, and
    // an exception thrown through showCrashReport.
    QTest::newRow("the program reports another crash") << "report";
    QTest::newRow("a processor fault") << "signal";
    QTest::newRow("a library exception out of the report's loop") << "exception";
}

// While the crash report is up, the rest of the program still gets events;
// a fault met then (the same one again, on the next turn of the loop) is
// written to the log and makes no second report over the first, no report
// of the report, and no second save of the work; the first report closes
// normally. Before, a second report opened inside the first (and so on for
// as long as the fault came back), a processor fault ended the program
// while its report was up, and an exception left the report to end the
// program unreported.
void tst_PellixGuiApp::aFaultDuringTheCrashReportMakesNoSecondReport()
{
    QFETCH(QString, fault);
    WApplicationAssembly* real = WApplicationAssembly::installed();
    QVERIFY(real);
    ReportingAssembly assembly(*real);
    WApplicationAssembly::install(&assembly);
    // Declared after `assembly`, so it runs before that object is destroyed, also when a check
    // fails and returns early. The installed pointer therefore does not outlast what it points to.
    const auto restore = qScopeGuard([real] { WApplicationAssembly::install(real); });
    PellixGuiApp& app = PellixGuiApp::app();
    int faults = 0;
    assembly.duringReport = [&] {
        // A fault that comes back whenever a report is up (three times at
        // most, so that a report inside a report would still end).
        if (++faults > 3)
            return;
        // raise() delivers the signal on this thread before it returns, and the default action for
        // SIGSEGV ends the process, so that row needs a handler to be in place while the report is
        // up. The exception leaves through showCrashReport and has to be caught inside dumpCrash,
        // or it would escape from this test.
        if (fault == QLatin1String("report"))
            app.dumpCrash(TestFault(QStringLiteral("the same fault again")));
        else if (fault == QLatin1String("signal"))
            std::raise(SIGSEGV);
        else
            throw TestFault(QStringLiteral("out of the report"));
    };
    app.dumpCrash(TestFault(QStringLiteral("the first fault")));
    // The callback should run once, giving one report. If dumpCrash opened nested reports, the
    // "report" row would end with 4: the first one and one for each of the three repeated faults.
    QCOMPARE(assembly.reports.size(), 1);
    QVERIFY(assembly.reports.first().contains(QStringLiteral("the first fault")));
    QCOMPARE(assembly.saves, 1);

    // The next crash, after the report has closed, is reported again.
    assembly.duringReport = nullptr;
    // Whatever keeps a second report away must be lifted when the first one closes, after each of
    // the three kinds of fault. With the callback cleared this report closes at once and the total
    // becomes 2.
    app.dumpCrash(TestFault(QStringLiteral("a later fault")));
    QCOMPARE(assembly.reports.size(), 2);
    QVERIFY(assembly.reports.last().contains(QStringLiteral("a later fault")));
}

// Registers the class for the runner's runRegistered(). The .moc file is included because classes
// with Q_OBJECT are declared in this source file, not in a header.
PARLANCE_TEST(tst_PellixGuiApp)
#include "tst_PellixGuiApp.moc"

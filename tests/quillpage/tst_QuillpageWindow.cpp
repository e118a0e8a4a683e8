#include "WTestRegistry.h"

#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "WAccessibilityManager.h"
#include "WConfigureInterfaceDialog.h"
#include "WCustomInterfaceInfo.h"
#include "WFunctionalGroup.h"
#include "WSymLauncher.h"
#include "WSymLauncherDialog.h"
#include "WSettingsAndDefaults.h"
#include "WToolBarManager.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {
// The main window with its menu bar builds counted.
class CountingQuillpage : public Quillpage
{
public:
    CountingQuillpage() : Quillpage(nullptr, false) {}
    int menuBarBuilds = 0;
    void rebuildMenuBar(PellixGuiApp::ApplicationMode oldMode, PellixGuiApp::ApplicationMode applicationMode) override
    {
        ++menuBarBuilds;
        Quillpage::rebuildMenuBar(oldMode, applicationMode);
    }
};

// The main window in the interface mode type the launcher would have chosen.
class ModeQuillpage : public Quillpage
{
public:
    explicit ModeQuillpage(int modeType) : Quillpage(nullptr, false) { m_interfaceModeType = modeType; }
};
} // namespace

// Each run of the main window (the first, and every one after a return to
// the launcher) sets the application mode once and builds the menu bar
// once, for the mode it runs in.
class tst_QuillpageWindow : public QObject
{
    Q_OBJECT
private slots:
    void eachRunSetsTheModeAndBuildsTheMenusOnce()
    {
        CountingQuillpage window;
        PellixGuiApp& app = PellixGuiApp::app();
        QSignalSpy modeChanges(&app, qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                                         &PellixGuiApp::applicationModeChanged));
        const QList<PellixGuiApp::ApplicationMode> runs = {PellixGuiApp::UseMode, PellixGuiApp::UseMode};
        for (int i = 0; i < runs.size(); ++i) {
            window.menuBarBuilds = 0;
            modeChanges.clear();
            window.runQuillpage(runs.at(i), QStringLiteral("user.wi"), QStringLiteral("designer.wi"), nullptr);
            QCOMPARE(modeChanges.size(), 1);
            QCOMPARE(window.menuBarBuilds, 1);
            QVERIFY(window.menuBar());
            QVERIFY(!window.menuBar()->actions().isEmpty());
        }
        window.hide();
    }

    // The configurator opened from the window gets the launcher's page and
    // the mode type the launcher chose: the page is a tab only in the
    // user's own interfaces, and opening again keeps the same page.
    void configuratorOffersTheLauncherPage_data()
    {
        QTest::addColumn<int>("modeType");
        QTest::addColumn<bool>("tab");
        QTest::newRow("fixed interface") << 1 << false;
        QTest::newRow("own document interface") << 2 << true;
        QTest::newRow("own environment interface") << 4 << true;
    }
    void configuratorOffersTheLauncherPage()
    {
        QFETCH(int, modeType);
        QFETCH(bool, tab);
        ModeQuillpage window(modeType);
        QTRY_VERIFY(window.launcherDialog() && window.launcherDialog()->launcher());
        WToolBarManager* toolBars = WToolBarManager::mgr();
        QVERIFY(toolBars);
        QVERIFY(toolBars->showConfigurator(&window));
        WConfigureInterfaceDialog* dialog = WConfigureInterfaceDialog::dialogOf(*toolBars);
        QVERIFY(dialog);
        QCOMPARE(dialog->modeType(), modeType);
        QWidget* page = dialog->launcherPage();
        QVERIFY(page);
        QCOMPARE(dialog->tabWidget()->indexOf(page) >= 0, tab);
        dialog->reject();
        QVERIFY(toolBars->showConfigurator(&window));
        QCOMPARE(WConfigureInterfaceDialog::dialogOf(*toolBars), dialog);
        QCOMPARE(dialog->launcherPage(), page);
        QCOMPARE(dialog->tabWidget()->indexOf(page) >= 0, tab);
        dialog->reject();
        window.launcherDialog()->hide();
    }

    // The groups of actions a window's menus and tool bars are made of are
    // the window's own and go with it, also for a window opened after the
    // workspace's first one has gone (they were left to nobody).
    void groupsGoWithTheirWindow()
    {
        for (int round = 0; round < 2; ++round) {
            QPointer<WFunctionalGroup> file;
            QPointer<WFunctionalGroup> zoom;
            {
                Quillpage window(nullptr, false);
                file = FunctionPod::registeredGroup(QStringLiteral("file"));
                zoom = FunctionPod::registeredGroup(QStringLiteral("zoom"));
                QVERIFY(file && zoom);
                QVERIFY(file->findAction(QStringLiteral("openDocument")));
            }
            QVERIFY2(!file && !zoom, qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY(!FunctionPod::registeredGroup(QStringLiteral("file")));
        }
    }

    // A customised interface started from the launcher brings the document
    // settings and the switch settings it was made with: new text takes
    // them for this run (the user's own settings files keep theirs), and
    // switch access is on, with its rate and one switch, and taken up
    // again by environments opened later.
    void aCustomInterfaceBringsItsSettings()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        WAccessibilityManager* access = WAccessibilityManager::mgr();
        QVERIFY(events && access && parlancore::pcl);
        WCustomInterfaceInfo info(QStringLiteral("user.wi"), QStringLiteral("Class 3"), QString());
        WCreateDetails font;
        font.size = 2400;
        font.face = QStringLiteral("Liberation Serif");
        font.symbolHeight = 4200;
        info.setFontDetails(font);
        WSymbolDetails symbols;
        symbols.showSymbols = true;
        symbols.showPlurals = true;
        symbols.textOnTop = true;
        info.setSymbolDetails(symbols);
        WSpacingDetails spacing;
        spacing.numberOfTabs = 7;
        info.setSpacingDetails(spacing);
        WSpeechDetails speech;
        speech.afterWord = true;
        info.setSpeechDetails(speech);
        info.setDocumentSettingsData(true);
        WSwitchDetails switches;
        switches.scanRate = 0.5;
        switches.singleSwitch = true;
        switches.scanMode = 4;
        switches.selectKey = Qt::Key_Space;
        switches.scanKey = Qt::Key_Return;
        info.setSwitchDetails(switches);
        info.setSwitchSettingsData(true);

        // The window writes the first run's defaults when it is made.
        Quillpage window(nullptr, false);
        WXmlSettings& stored = parlancore::pcl->settings();
        stored.setKey(QStringLiteral("/defaults/userEventManager"));
        const QString storedSize = stored.readValue(QStringLiteral("fontSize"));
        window.runQuillpage(PellixGuiApp::UseMode, QStringLiteral("user.wi"), QStringLiteral("designer.wi"), &info);
        const WSettingsAndDefaults& defaults = events->settings();
        // Drawn sizes become points and symbol-size steps.
        QCOMPARE(defaults.fontSize(), 45);
        QCOMPARE(defaults.fontName(), QStringLiteral("Liberation Serif"));
        QCOMPARE(defaults.graphicSize(), 22);
        QVERIFY(defaults.showPluralsDefault());
        QVERIFY(defaults.textOnTop());
        QCOMPARE(defaults.tabColumns(), 7);
        QVERIFY(defaults.speechAfterWord());
        stored.setKey(QStringLiteral("/defaults/userEventManager"));
        QCOMPARE(stored.readValue(QStringLiteral("fontSize")), storedSize);

        QCOMPARE(access->timerInterval(), 500);
        QVERIFY(access->singleSwitch());
        QCOMPARE(int(access->scanMode()), 4);
        QCOMPARE(access->selectKey(), int(Qt::Key_Space));
        QCOMPARE(access->scanKey(), int(Qt::Key_Return));
        QVERIFY(events->switchAccess());
        access->setAccessibilityMode(WAccessibilityManager::MouseUser);
        window.hide();
    }
};

PARLANCE_TEST(tst_QuillpageWindow)
#include "tst_QuillpageWindow.moc"

/*
 * Puts a recording widget in the picture browser's place at the interface manager and reads back
 * what environments tell it. init swaps the recorder in; cleanup puts the earlier panel back and
 * returns the application to use mode, since both belong to the whole process. The last test
 * leaves the browser aside and counts a settings signal while an environment is made, copied and
 * given a window.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WInterfaceManager.h"
#include "WFastEnvironmentCopy.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Stands for the picture browser panel: remembers what it was told.
class WPreferencePanel : public QWidget
{
    Q_OBJECT
public:
    // -1 means nothing was said, 0 told to hide, 1 told to show. The third value is what lets a
    // test tell "hidden" from "left alone".
    int shown = -1;
public slots:
    void setDisplayed(bool displayed) { shown = displayed ? 1 : 0; }
};
} // namespace

// An environment asks for the picture browser as it was saved with it, in
// use mode and only while it is the current environment.
class tst_EnvironmentPanelPreferences : public QObject
{
    Q_OBJECT

    WPreferencePanel m_browser;
    // Turns null if the earlier panel is destroyed during a test, so cleanup never hands back a
    // dangling pointer.
    QPointer<QWidget> m_previousBrowser;

private slots:
    void init()
    {
        if (!PellixGuiApp::exists() || !WInterfaceManager::mgr())
            QSKIP("Needs the GUI application object and its interface manager.");
        m_previousBrowser = WInterfaceManager::mgr()->graphicBrowser();
        WInterfaceManager::mgr()->setGraphicBrowser(&m_browser);
        m_browser.shown = -1;
    }
    void cleanup()
    {
        if (WInterfaceManager* interface = WInterfaceManager::mgr())
            interface->setGraphicBrowser(m_previousBrowser);
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    void browserFollowsTheEnvironment_data()
    {
        QTest::addColumn<bool>("useMode");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<int>("shown");
        QTest::newRow("hidden on run") << true << true << false << 0;
        QTest::newRow("shown on run") << true << true << true << 1;
        // The wish is "hidden" here too, yet -1 is expected instead of 0: the panel must not be
        // told anything.
        QTest::newRow("designing: left alone") << false << true << false << -1;
        QTest::newRow("not current: left alone") << true << false << false << -1;
    }
    void browserFollowsTheEnvironment()
    {
        QFETCH(bool, useMode);
        QFETCH(bool, current);
        QFETCH(bool, wanted);
        QFETCH(int, shown);
        PellixGuiApp::app().setApplicationMode(useMode ? PellixGuiApp::UseMode : PellixGuiApp::DesignMode);
        auto environment = std::make_unique<WEnvironment>(false);
        auto other = std::make_unique<WEnvironment>(false);
        (current ? environment : other)->setCurrent();
        environment->setDisplayGraphicBrowserOnRun(wanted);
        // Drops whatever the set-up steps may have sent, so the compared value can only come from
        // applyPanelPreferences.
        m_browser.shown = -1;
        environment->applyPanelPreferences();
        QCOMPARE(m_browser.shown, shown);
    }

    // Entering use mode applies the current environment's wish.
    void enteringUseModeApplies()
    {
        // Design mode first, so that setting use mode below is a real change of mode.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        auto environment = std::make_unique<WEnvironment>(false);
        environment->setCurrent();
        environment->setDisplayGraphicBrowserOnRun(false);
        m_browser.shown = -1;
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        QCOMPARE(m_browser.shown, 0);
    }

    // The wordlist choice is applied to an environment that gets a window,
    // not to every environment made (a loader's, a background save's copy).
    void wordlistChoiceOnlyForWindows()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        if (!events)
            QSKIP("Needs the user event manager.");
        WSettingsAndDefaults& settings = events->settings();
        const int choice = settings.symbolisationChoice();
        settings.setSymbolisationChoice(0);
        // Attached after the choice is set to 0, so a signal from that call is not counted.
        QSignalSpy applied(&settings, &WSettingsAndDefaults::symbolisationSelected);
        auto loaded = std::make_unique<WEnvironment>(false);
        WFastEnvironmentCopy copy(*loaded, false);
        QCOMPARE(applied.count(), 0);
        // The unique_ptr gives the environment up here; deleting the window is the only clean-up
        // that follows.
        auto* window = new WEnvironmentWindow(*loaded.release());
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.at(0).at(0).toInt(), 0);
        delete window;
        settings.setSymbolisationChoice(choice);
    }
};

PARLANCE_TEST(tst_EnvironmentPanelPreferences)
#include "tst_EnvironmentPanelPreferences.moc"

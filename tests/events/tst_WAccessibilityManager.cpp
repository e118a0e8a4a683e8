/*
 * Drives the application's one accessibility manager against a counting store and reads the result
 * from the store's counters, the scan timer and the manager's signals. The manager outlives each
 * test, so init brings it to a known state (store attached, two switches, interaction on, mouse
 * mode) and cleanup detaches the store again. Tests that change the interval or the scan mode put
 * them back at their end, because the next test would otherwise start with them.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WAccessibilityManager.h"
#include "WXmlSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Stands for an environment's accessibility store: counts its steps.
class CountingStore : public QObject
{
    Q_OBJECT
public:
    int steps = 0;
    int selections = 0;
    // Stands at 1 while a start is outstanding and returns to 0 once it is stopped; a second start
    // without a stop would show as 2.
    int scanning = 0; // starts minus stops
    // -1 is neither of the values the tests expect (0 for mouse, 1 for switch), so it shows that
    // no mode has been passed on yet.
    int mode = -1;
    // Invokable methods and slots are in the meta-object, which is how a manager that does not
    // know this class can reach them. Their names and parameters must therefore stay as they are.
    Q_INVOKABLE void startScanning() { ++scanning; }
    Q_INVOKABLE void stopScanning() { --scanning; }
    Q_INVOKABLE void setAccessibilityMode(int m) { mode = m; }
public slots:
    void doScanNext() { ++steps; }
    void doSelect() { ++selections; }
};
} // namespace

// Switch access: the mode, the timer of single-switch scanning, and the
// switch settings.
class tst_WAccessibilityManager : public QObject
{
    Q_OBJECT

    WAccessibilityManager* m_manager = nullptr;
    CountingStore m_store;

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The accessibility manager belongs to the GUI application object.");
        m_manager = WAccessibilityManager::mgr();
        QVERIFY(m_manager);
    }

    // The single-switch flag is set before the mode, since entering a mode decides whether the
    // timer runs.
    void init()
    {
        m_store.steps = 0;
        m_store.selections = 0;
        m_store.scanning = 0;
        m_store.mode = -1;
        m_manager->setCurrentStore(&m_store);
        m_manager->setSingleSwitch(false);
        m_manager->startInteraction();
        m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
    }

    // The mode goes back while the store is still attached, so that a scan left running can be
    // stopped on it; only then is the pointer dropped. Use mode is restored because one test
    // enters design mode.
    void cleanup()
    {
        m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
        m_manager->setCurrentStore(nullptr);
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    }

    // Before the user chooses anything, switches are the Up (select) and
    // Down (scan) arrow keys, the scan highlight is magenta and the busy
    // colour green; first-run defaults are saved with them. (First in this
    // class: later tests change them.)
    void defaultsBeforeAnyChoice()
    {
        QCOMPARE(m_manager->selectKey(), int(Qt::Key_Up));
        QCOMPARE(m_manager->scanKey(), int(Qt::Key_Down));
        QCOMPARE(m_manager->scanIndicatorColor(), QColor(255, 0, 255));
        QCOMPARE(m_manager->audioScanBusyColor(), QColor(0, 255, 0));
    }

    // Switch mode starts the store's scanning (and with a single switch the
    // timer); mouse mode stops both. Each start and stop says what the
    // timer really does.
    void switchModeStartsAndStopsTheStoresScanning()
    {
        QTimer* timer = m_manager->scanTimer();
        QVERIFY(timer);
        // init's own change to mouse mode may have reached the store, so both values are set again
        // just before the change under test.
        m_store.scanning = 0;
        m_store.mode = -1;
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        QCOMPARE(m_store.scanning, 1);
        QCOMPARE(m_store.mode, 1);
        QVERIFY(!timer->isActive());
        m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
        QCOMPARE(m_store.scanning, 0);
        QCOMPARE(m_store.mode, 0);

        m_manager->setSingleSwitch(true);
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        QVERIFY(timer->isActive());
        QVERIFY(m_manager->stopTimer());
        QVERIFY(!timer->isActive());
        QVERIFY(m_manager->startTimer());
        QVERIFY(timer->isActive());
        m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
        QVERIFY(!timer->isActive());
        QCOMPARE(m_store.scanning, 0);

        // Without a store there is nothing to start.
        m_manager->setCurrentStore(nullptr);
        QVERIFY(!m_manager->startScanning());
        QVERIFY(!m_manager->stopScanning());
    }

    void timerIntervalMustBePositive()
    {
        // The interval is shared with later tests, so the present one is kept and put back.
        // Refused values must leave it as it was: 0 and -1000 return false, 250 is taken.
        const int kept = m_manager->timerInterval();
        QVERIFY(!m_manager->setTimerInterval(0));
        QVERIFY(!m_manager->setTimerInterval(-1000));
        QCOMPARE(m_manager->timerInterval(), kept);
        QVERIFY(m_manager->setTimerInterval(250));
        QCOMPARE(m_manager->timerInterval(), 250);
        m_manager->setTimerInterval(kept);
    }

    void scanningNeedsSwitchModeAndInteraction()
    {
        m_manager->scanNext();
        QCOMPARE(m_store.steps, 0);
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        m_manager->scanNext();
        m_manager->select();
        QCOMPARE(m_store.steps, 1);
        QCOMPARE(m_store.selections, 1);
        // With interaction stopped the count stays at 1 although switch mode is still on; init
        // starts interaction again for the next test.
        m_manager->stopInteraction();
        m_manager->scanNext();
        QCOMPARE(m_store.steps, 1);
    }

    void onlyASingleSwitchRunsTheTimer()
    {
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        // At 20 ms a running timer would fire about four times in the 80 ms wait, so a count of 0
        // shows that it is idle, not just slow.
        m_manager->setTimerInterval(20);
        QTest::qWait(80);
        QCOMPARE(m_store.steps, 0);
        m_manager->setSingleSwitch(true);
        // The mode is set a second time so that the new flag takes effect; the test does not
        // expect the flag alone to start the timer.
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        // Two steps rather than one show that the timer repeats. The macro keeps the event loop
        // running while it waits, without which no timer would fire.
        QTRY_VERIFY(m_store.steps >= 2);
        m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
        const int steps = m_store.steps;
        QTest::qWait(80);
        QCOMPARE(m_store.steps, steps);
        m_manager->setTimerInterval(WAccessibilityManager::DEFAULT_TIMER);
    }

    void designModeEndsSwitchAccess()
    {
        m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        // The signal is overloaded, so the one that carries the enum is picked. The spy starts
        // after switch mode is on and so counts only the change that design mode causes.
        QSignalSpy changed(m_manager, qOverload<WAccessibilityManager::AccessibilityMode>(
                                          &WAccessibilityManager::accessibilityModeChanged));
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<WAccessibilityManager::AccessibilityMode>(),
                 WAccessibilityManager::MouseUser);
        QVERIFY(m_manager->mouseUserMode());
    }

    void theScanModeIsAnnouncedEveryTime()
    {
        QSignalSpy changed(m_manager, &WAccessibilityManager::scanModeChanged);
        m_manager->setScanMode(WAccessibilityManager::RowColScan);
        m_manager->setScanMode(WAccessibilityManager::RowColScan);
        QCOMPARE(changed.count(), 2);
        QVERIFY(m_manager->isRowCol());
        QVERIFY(!m_manager->isColRow());
        m_manager->setScanMode(WAccessibilityManager::DefaultScan);
    }

    void settingsRoundTripAndAMissingKeyChangesNothing()
    {
        m_manager->setTimerInterval(500);
        m_manager->setSingleSwitch(true);
        m_manager->setKeys(Qt::Key_F5, Qt::Key_F6);
        QVERIFY(m_manager->saveDefaults());
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(QStringLiteral("/accessibility/settings"));
        // The interval is held in milliseconds but saved in seconds: 500 becomes 0.5.
        QCOMPARE(settings.readValue(QStringLiteral("scanRate")), QStringLiteral("0.5"));

        // All four values are moved away from the saved ones, so only a real load can bring back
        // 500, the single switch, F5 and F6.
        m_manager->setTimerInterval(1000);
        m_manager->setSingleSwitch(false);
        m_manager->setKeys(Qt::Key_End, Qt::Key_Home);
        QVERIFY(m_manager->loadDefaults());
        QCOMPARE(m_manager->timerInterval(), 500);
        QVERIFY(m_manager->singleSwitch());
        QCOMPARE(m_manager->selectKey(), int(Qt::Key_F5));
        QCOMPARE(m_manager->scanKey(), int(Qt::Key_F6));

        // 700 differs from the saved rate of 0.5 s. If loading took the rate over before it
        // noticed the missing scanKey, the interval would read 500; 700 shows that a failed load
        // leaves it alone.
        m_manager->setTimerInterval(700);
        settings.setKey(QStringLiteral("/accessibility/settings"));
        settings.removeLocalKey(QStringLiteral("scanKey"));
        QVERIFY(!m_manager->loadDefaults());
        QCOMPARE(m_manager->timerInterval(), 700);
        m_manager->setSingleSwitch(false);
        m_manager->setTimerInterval(WAccessibilityManager::DEFAULT_TIMER);
    }
};

PARLANCE_TEST(tst_WAccessibilityManager)
#include "tst_WAccessibilityManager.moc"

#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WAuditoryScanInfo.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridCellScanAdapter.h"
#include "WGridCellScanner.h"
#include "WGroupScanner.h"
#include "WMainWindowManager.h"
#include "WManualScanClock.h"
#include "WScanController.h"
#include "WScannerInterface.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WSwitchScanHighlight.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <memory>

namespace {

// A scanner that counts what reaches it.
class CountingScanner : public WScannerInterface
{
public:
    bool playAuditorySound(QObject*) override { return false; }
    WSound* scanSound() override { return nullptr; }
    bool toggleBusy(QObject*) override { return false; }
    void scanBegin() override { ++begins; }
    void scanNext() override { ++steps; }
    void select() override { ++selects; }
    void highlight(bool, const QColor&) override {}
    void clearAllHighlights() override {}
    int begins = 0;
    int steps = 0;
    int selects = 0;
};

} // namespace

// The program's switch access: the accessibility manager's mode, settings
// and presses reach the scanners through the one scan controller the
// program provides; the switch keys are taken in switch mode only; the scan
// clock alone steps single-switch scanning.
class tst_SwitchAccessPath : public QObject
{
    Q_OBJECT

    WManualScanClock m_clock;
    WAccessibilityManager* m_access = nullptr;
    WScanController* m_controller = nullptr;
    CountingScanner m_scanner;
    QLineEdit* m_edit = nullptr;
    bool m_singleBefore = false;
    int m_intervalBefore = 0;
    int m_selectBefore = 0, m_scanBefore = 0;
    WAccessibilityManager::ScanMode m_modeBefore = WAccessibilityManager::DefaultScan;

    void switchMode(bool on)
    {
        m_access->setAccessibilityMode(on ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
        if (on) {
            // The test's own scanner stands for the shown grid's.
            m_controller->store()->setCurrentScanner(&m_scanner);
        }
    }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists() || !WAccessibilityManager::mgr())
            QSKIP("Needs the GUI application object with its accessibility manager.");
        m_access = WAccessibilityManager::mgr();
        m_controller = WScanController::current();
        QVERIFY(m_controller);
        WScanClock::setCurrent(&m_clock);
        m_singleBefore = m_access->singleSwitch();
        m_intervalBefore = m_access->timerInterval();
        m_selectBefore = m_access->selectKey();
        m_scanBefore = m_access->scanKey();
        m_modeBefore = m_access->scanMode();
        // Letters as switches, so that a key that got through shows.
        m_access->setKeys(Qt::Key_S, Qt::Key_N);
        m_access->setSingleSwitch(false);
        m_edit = new QLineEdit;
        m_edit->show();
        m_edit->setFocus();
        m_scanner.begins = m_scanner.steps = m_scanner.selects = 0;
    }
    void cleanup()
    {
        if (!m_access)
            return;
        switchMode(false);
        m_access->setSingleSwitch(m_singleBefore);
        m_access->setTimerInterval(m_intervalBefore);
        m_access->setKeys(m_selectBefore, m_scanBefore);
        m_access->setScanMode(m_modeBefore);
        delete m_edit;
        m_edit = nullptr;
        WScanClock::setCurrent(nullptr);
    }

    // The program's controller follows the program's manager, as its store.
    void theControllerIsTheManagersStore()
    {
        QCOMPARE(m_controller->followedManager(), m_access);
        QCOMPARE(m_access->currentStore(), static_cast<QObject*>(m_controller));
        QVERIFY(m_controller->store());
    }

    // Switch mode on and off through the manager starts and stops the scan.
    void theManagersModeStartsTheScan()
    {
        QVERIFY(!m_controller->isScanning());
        switchMode(true);
        QVERIFY(m_controller->isScanning());
        QCOMPARE(m_controller->store()->accessibilityMode(), int(WAccessibilityStore::SwitchScanMode));
        switchMode(false);
        QVERIFY(!m_controller->isScanning());
    }

    // The switch keys scan and select wherever the focus is, and do not
    // reach the focused widget; in mouse mode they are ordinary keys.
    void switchKeysInSwitchModeOnly_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("selects");
        QTest::addColumn<QString>("typed");
        QTest::newRow("switch mode") << true << "nnsxn" << 3 << 1 << "x";
        QTest::newRow("mouse mode") << false << "nns" << 0 << 0 << "nns";
    }
    void switchKeysInSwitchModeOnly()
    {
        QFETCH(bool, switchOn);
        QFETCH(QString, keys);
        QFETCH(int, steps);
        QFETCH(int, selects);
        QFETCH(QString, typed);
        switchMode(switchOn);
        for (QChar c : keys)
            QTest::keyClick(m_edit, c.toLatin1());
        QCOMPARE(m_scanner.steps, steps);
        QCOMPARE(m_scanner.selects, selects);
        QCOMPARE(m_edit->text(), typed);
    }

    // The manager's own presses (its switch input) take the same path.
    void theManagersPressesReachTheScanner()
    {
        switchMode(true);
        m_access->scanNext();
        m_access->scanNext();
        m_access->select();
        QCOMPARE(m_scanner.steps, 2);
        QCOMPARE(m_scanner.selects, 1);
    }

    // One switch: the rate chosen in the manager, on the scan clock alone;
    // the manager's timer steps nothing.
    void oneSwitchStepsAtTheManagersRate()
    {
        m_access->setSingleSwitch(true);
        QVERIFY(m_access->setTimerInterval(300));
        switchMode(true);
        QCOMPARE(m_controller->scanRate(), 300);
        m_clock.advance(299);
        QCOMPARE(m_scanner.steps, 0);
        m_clock.advance(1);
        QCOMPARE(m_scanner.steps, 1);
        m_clock.advance(300 * 3);
        QCOMPARE(m_scanner.steps, 4);
        // The manager's timer runs in real time; it must add no step.
        QTest::qWait(400);
        QCOMPARE(m_scanner.steps, 4);
        switchMode(false);
        m_clock.advance(300 * 3);
        QCOMPARE(m_scanner.steps, 4);
    }

    // A scan order chosen in the switch options (the manager's) reaches
    // the grids of the environment in use, the one shown and one behind
    // it, and a scan in progress begins again in the new order.
    void aNewOrderReachesTheGridsShown_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("steps");
        // The manager keeps the options dialog's numbers, the controller's.
        const int h = WScanController::HorizontalScan, v = WScanController::VerticalScan;
        const int rc = WScanController::RowColumnScan, cr = WScanController::ColumnRowScan;
        QTest::newRow("horizontal to vertical") << h << v << "adbecf" << "a,d,b";
        QTest::newRow("vertical to row/column") << v << rc << "abc|def" << "abc,def,abc";
        QTest::newRow("row/column to column/row") << rc << cr << "ad|be|cf" << "ad,be,cf";
        QTest::newRow("column/row to horizontal") << cr << h << "abcdef" << "a,b,c";
    }
    void aNewOrderReachesTheGridsShown()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QFETCH(QString, steps);
        m_access->setScanMode(WAccessibilityManager::ScanMode(from));
        WEnvironment environment(false);
        environment.resize(800, 600);
        WStage* stage = environment.addStageWidget(WBorderLayout::North);
        QVERIFY(stage);
        environment.show();
        environment.setCurrent();
        auto* stack = new WDrawableStack(stage->stageFrame());
        stack->setGeometry(QRect(10, 10, 300, 100));
        stage->stageFrame()->addChildContainer(stack);
        WGrid* shown = grid(stack);
        WGrid* hidden = grid(stack);
        stack->setCurrentDrawable(shown);
        QCOMPARE(scanOrder(hidden), scanOrder(shown));
        QVERIFY(scanOrder(shown) != order);

        m_access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        QVERIFY(m_controller->isScanning());
        m_access->setScanMode(WAccessibilityManager::ScanMode(to));
        QCOMPARE(scanOrder(shown), order);
        QCOMPARE(scanOrder(hidden), order);
        QStringList seen{lit(shown)};
        for (int i = 1; i < 3; ++i) {
            QTest::keyClick(m_edit, 'n'); // the scan switch
            seen << lit(shown);
        }
        QCOMPARE(seen.join(QLatin1Char(',')), steps);
        m_access->setAccessibilityMode(WAccessibilityManager::MouseUser);
    }

    // Two windows, each an environment with a grid: with switch mode on in
    // the first, the second brought to the front takes the scan (the
    // highlight leaves the first grid, the scan key steps the second), and
    // the first brought back takes it again.
    void theScanFollowsTheWindowInFront()
    {
        QMainWindow window;
        WMainWindowManager windows(&window, nullptr);
        WServiceRegistry::provide<WMainWindowManager>(&windows);
        struct Shown {
            std::unique_ptr<WEnvironment> environment = std::make_unique<WEnvironment>(false);
            WGrid* grid = nullptr;
        } first, second;
        for (Shown* shown : {&first, &second}) {
            shown->environment->resize(800, 600);
            WStage* stage = shown->environment->addStageWidget(WBorderLayout::North);
            QVERIFY(stage);
            shown->environment->show();
            auto* stack = new WDrawableStack(stage->stageFrame());
            stack->setGeometry(QRect(10, 10, 300, 100));
            stage->stageFrame()->addChildContainer(stack);
            shown->grid = grid(stack);
        }
        auto bringToFront = [&windows](Shown& shown) {
            shown.environment->setCurrent();
            emit windows.environmentActivated(shown.environment.get());
        };
        bringToFront(first);
        m_access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
        QStringList seen{lit(first.grid) + "/" + lit(second.grid)};
        bringToFront(second);
        seen << lit(first.grid) + "/" + lit(second.grid);
        QTest::keyClick(m_edit, 'n'); // the scan switch
        seen << lit(first.grid) + "/" + lit(second.grid);
        bringToFront(second); // again: the scan goes on where it was
        seen << lit(first.grid) + "/" + lit(second.grid);
        bringToFront(first);
        seen << lit(first.grid) + "/" + lit(second.grid);
        m_access->setAccessibilityMode(WAccessibilityManager::MouseUser);
        WServiceRegistry::withdraw<WMainWindowManager>(&windows);
        QCOMPARE(seen.join(QLatin1Char(',')), QStringLiteral("a/,/a,/b,/b,a/"));
    }

private:
    // A grid of three columns and two rows in the stack, cells a b c /
    // d e f, each announcing its name, which makes it scannable.
    static WGrid* grid(WDrawableStack* stack)
    {
        WGridCell model;
        auto* grid = new WGrid(nullptr, 3, 2, 100, 50, &model);
        char name = 'a';
        for (WGridCell* cell : grid->gridCells()) {
            cell->setObjectName(QString(QChar(name++)));
            WAuditoryScanInfo cue;
            cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
            cue.setCustomSpeechText(cell->objectName());
            cell->setAuditoryData(cue);
        }
        grid->createSwitchScanner();
        stack->addDrawable(grid);
        return grid;
    }
    // The cells the grid's scanner steps over, in order; "|" between the
    // groups of a row or column scan.
    static QString scanOrder(WGrid* grid)
    {
        QList<WGridCellScanner*> lists;
        if (auto* group = qobject_cast<WGroupScanner*>(grid->currentScanner())) {
            for (const auto& child : group->scannerList())
                lists << qobject_cast<WGridCellScanner*>(child.data());
        } else {
            lists << qobject_cast<WGridCellScanner*>(grid->currentScanner());
        }
        QStringList groups;
        for (WGridCellScanner* s : lists) {
            if (!s)
                return QStringLiteral("no scanner");
            QString g;
            for (WScannableCell* c : s->getScanList())
                g += static_cast<WGridCellScanAdapter*>(c)->cell()->objectName();
            groups << g;
        }
        return groups.join(QLatin1Char('|'));
    }
    // The grid's cells inside the switch highlight.
    static QString lit(WGrid* grid)
    {
        WSwitchScanHighlight* shown = WSwitchScanHighlight::current();
        QString s;
        for (WGridCell* c : grid->gridCells()) {
            if (shown && shown->targets().contains(c))
                s += c->objectName();
        }
        return s;
    }
};

PARLANCE_TEST(tst_SwitchAccessPath)
#include "tst_SwitchAccessPath.moc"

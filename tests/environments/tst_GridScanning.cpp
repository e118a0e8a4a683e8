#include "WAccessibilityStore.h"
#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WDrawableUserCommand.h"
#include "WEnvironmentTestSupport.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridCellScanAdapter.h"
#include "WGridCellScanner.h"
#include "WGroupScanner.h"
#include "WManualScanClock.h"
#include "WScanController.h"
#include "WScannableCell.h"
#include "WServiceRegistry.h"
#include "WSound.h"
#include "WSwitchScanHighlight.h"
#include "WSwitchScannerFactory.h"
#include "WTestRegistry.h"
#include "WTray.h"
#include "WTrayButton.h"

#include <QTest>

namespace {

QStringList& actionLog()
{
    static QStringList log;
    return log;
}

// A cell action that writes its name into the log. An asynchronous one
// reports its end only when told (or when it is deleted).
class WScanLogCommand : public nsUserCommand::WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WScanLogCommand(const QString& name = QString(), bool async = false, QObject* parent = nullptr)
        : WDrawableUserCommand(parent), name(name)
    {
        setAsynchronous(async);
    }
    QString shortlistDisplayName() const override { return QStringLiteral("Log"); }
    QString displayName() const override { return QStringLiteral("log"); }
    QString commandDescription() const override { return QString(); }
    WDrawable* createOneOf(QObject* parent) const override { return new WScanLogCommand(QString(), false, parent); }
    void finish() { emit executionFinished(); }

    QString name;

protected:
    void execute() override { actionLog() << name; }
};

// A cell of another kind than the grid's own, which records its highlight.
class WPlainScanCell : public WScannableCell
{
    Q_OBJECT
public:
    bool highlighted = false;
    void setSwitchHighlighted(bool on, const QColor&) override { highlighted = on; }
    void triggerActions() override { emit actionsFinished(); }
};

// Drawable services in use mode with switch access on, so that a click on
// a cell tells its scanner.
class WScanTestServices : public WStageTestServices
{
public:
    WScanTestServices() { design = false; }
    int accessibilityMode() const override { return 1; }
};

} // namespace

// Real grids in a stack, scanned through the scanners that the environments
// install for grids and trays: every scan order, one and two switches, and
// cells whose actions do nothing, vanish or cannot run.
class tst_GridScanning : public QObject
{
    Q_OBJECT

    static constexpr int rate = 800;

    WManualScanClock m_clock;
    WScanTestServices* m_services = nullptr;
    WAccessibilityStore* m_store = nullptr;
    WScanController* m_controller = nullptr;
    WDrawable* m_page = nullptr;
    WDrawableStack* m_stack = nullptr;
    WGrid* m_grid = nullptr;

    // A grid of three columns and two rows, cells a b c / d e f, each
    // announcing its name (which makes it scannable) and with one action
    // that logs its name.
    void makeGrid(WScanController::ScanMode mode)
    {
        m_controller->setScanMode(mode);
        WGridCell model;
        m_grid = new WGrid(nullptr, 3, 2, 100, 50, &model);
        char name = 'a';
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                auto* cell = qobject_cast<WGridCell*>(m_grid->cellAt(r, c));
                cell->setObjectName(QString(QChar(name++)));
                WAuditoryScanInfo cue;
                cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
                cue.setCustomSpeechText(cell->objectName());
                cell->setAuditoryData(cue);
                cell->commandBox()->addCommand(new WScanLogCommand(cell->objectName()));
            }
        }
        // Cells scannable now: the scanner follows the layout.
        m_grid->createSwitchScanner();
        m_stack->addDrawable(m_grid);
    }
    QList<WGridCell*> cells() const { return m_grid->gridCells(); }
    WScannerInterface* gridScanner() const { return qobject_cast<WScannerInterface*>(m_grid->currentScanner()); }
    // The cells inside the one shared switch highlight, in grid order.
    QString lit() const
    {
        WSwitchScanHighlight* shown = WSwitchScanHighlight::current();
        QString s;
        for (WGridCell* c : cells()) {
            if (shown && shown->targets().contains(c))
                s += c->objectName();
        }
        return s;
    }
    void begin()
    {
        m_controller->start();
        QVERIFY(gridScanner());
        gridScanner()->scanBegin();
    }
    // S: a step (the scan switch, or with one switch a full interval of the
    // timer, before which nothing moves); X: the select switch.
    void press(QChar key)
    {
        if (key == QLatin1Char('X')) {
            m_controller->keyPressed(m_controller->selectKey());
        } else if (m_controller->singleSwitch()) {
            const QString before = lit();
            m_clock.advance(rate - 1);
            QCOMPARE(lit(), before);
            m_clock.advance(1);
        } else {
            m_controller->keyPressed(m_controller->scanKey());
        }
    }

private slots:
    void init()
    {
        WScanClock::setCurrent(&m_clock);
        WSound::setOutput(WSound::NullOutput);
        WSwitchScannerFactory::install();
        m_services = new WScanTestServices;
        m_store = new WAccessibilityStore;
        m_controller = new WScanController;
        m_controller->setStore(m_store);
        m_controller->setScanRate(rate);
        WServiceRegistry::provide<WScanController>(m_controller);
        m_page = new WDrawable;
        m_stack = new WDrawableStack(m_page);
        m_stack->setGeometry(0, 0, 300, 100);
        actionLog().clear();
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        m_grid = nullptr;
        WServiceRegistry::withdraw<WScanController>(m_controller);
        delete m_controller;
        delete m_store;
        delete m_services;
        WSwitchScannerFactory::uninstall();
        WScanClock::setCurrent(nullptr);
    }

    // The grid's scanner is the one of the scan mode, over its cells in
    // that mode's order.
    void scannerFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::newRow("horizontal") << int(WScanController::HorizontalScan) << "abcdef";
        QTest::newRow("vertical") << int(WScanController::VerticalScan) << "adbecf";
        QTest::newRow("row/column") << int(WScanController::RowColumnScan) << "abc|def";
        QTest::newRow("column/row") << int(WScanController::ColumnRowScan) << "ad|be|cf";
    }
    void scannerFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        makeGrid(WScanController::ScanMode(mode));
        QList<WGridCellScanner*> lists;
        if (auto* group = qobject_cast<WGroupScanner*>(gridScanner())) {
            for (const auto& child : group->scannerList()) {
                auto* row = qobject_cast<WGridCellScanner*>(child.data());
                QVERIFY(row && row->hasParentScanner() && row->parent() == group);
                lists << row;
            }
        } else {
            auto* top = qobject_cast<WGridCellScanner*>(gridScanner());
            QVERIFY(top && !top->hasParentScanner());
            lists << top;
        }
        QStringList groups;
        for (WGridCellScanner* s : lists) {
            QString g;
            for (WScannableCell* c : s->getScanList())
                g += static_cast<WGridCellScanAdapter*>(c)->cell()->objectName();
            groups << g;
        }
        QCOMPARE(groups.join(QLatin1Char('|')), order);
        QCOMPARE(gridScanner()->parent(), m_grid);
    }

    // Stepping and selecting in every order, with one switch and with two:
    // the highlight moves one step per press (per interval of the timer),
    // a select runs the highlighted cell's actions and the scan goes on.
    void scanAndSelect_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("ran");
        const int h = WScanController::HorizontalScan, v = WScanController::VerticalScan;
        const int rc = WScanController::RowColumnScan, cr = WScanController::ColumnRowScan;
        QTest::newRow("horizontal start") << h << "" << "a" << "";
        QTest::newRow("horizontal steps") << h << "SSS" << "d" << "";
        QTest::newRow("horizontal wraps") << h << "SSSSSS" << "a" << "";
        QTest::newRow("horizontal select") << h << "SSSX" << "e" << "d";
        QTest::newRow("horizontal select last") << h << "SSSSSX" << "a" << "f";
        QTest::newRow("vertical steps") << v << "SS" << "b" << "";
        QTest::newRow("vertical select") << v << "SX" << "b" << "d";
        QTest::newRow("vertical select twice") << v << "XSX" << "e" << "a,b";
        QTest::newRow("vertical wraps") << v << "SSSSSS" << "a" << "";
        QTest::newRow("vertical select last") << v << "SSSSSX" << "a" << "f";
        QTest::newRow("row/column start") << rc << "" << "abc" << "";
        QTest::newRow("row/column next row") << rc << "S" << "def" << "";
        QTest::newRow("row/column wraps") << rc << "SS" << "abc" << "";
        QTest::newRow("row/column enter") << rc << "SX" << "d" << "";
        QTest::newRow("row/column step in row") << rc << "SXS" << "e" << "";
        QTest::newRow("row/column select in row") << rc << "SXSX" << "f" << "e";
        QTest::newRow("row/column select the first cell") << rc << "XX" << "b" << "a";
        QTest::newRow("row/column select the last cell") << rc << "SXSSX" << "" << "f";
        QTest::newRow("row/column exit position") << rc << "XSSS" << "" << "";
        QTest::newRow("row/column leave row") << rc << "XSSSX" << "def" << "";
        QTest::newRow("row/column exit then first cell") << rc << "XSSSS" << "a" << "";
        QTest::newRow("column/row") << cr << "SS" << "cf" << "";
        QTest::newRow("column/row enter and select") << cr << "SSXSX" << "" << "f";
        QTest::newRow("column/row leave last column") << cr << "SSXSSX" << "ad" << "";
        QTest::newRow("column/row wraps") << cr << "SSS" << "ad" << "";
        QTest::newRow("column/row select the first cell") << cr << "XX" << "d" << "a";
    }
    void scanAndSelect()
    {
        QFETCH(int, mode);
        QFETCH(QString, presses);
        QFETCH(QString, highlighted);
        QFETCH(QString, ran);
        for (bool single : {false, true}) {
            cleanup();
            init();
            m_controller->setSingleSwitch(single);
            makeGrid(WScanController::ScanMode(mode));
            begin();
            for (QChar k : presses)
                press(k);
            QVERIFY2(lit() == highlighted, qPrintable(QStringLiteral("%1 switch(es): %2")
                                                          .arg(single ? 1 : 2)
                                                          .arg(lit())));
            QCOMPARE(actionLog().join(QLatin1Char(',')), ran);
            QVERIFY(m_controller->interactionEnabled());
        }
    }

    // With auditory scanning the select waits before moving on; with one
    // switch the timer starts its interval again after that.
    void pauseAfterSelect()
    {
        m_controller->setAuditoryScan(true);
        m_controller->setSingleSwitch(true);
        makeGrid(WScanController::HorizontalScan);
        begin();
        QCOMPARE(lit(), QString("a"));
        m_controller->keyPressed(m_controller->selectKey());
        QCOMPARE(actionLog(), QStringList{"a"});
        QVERIFY(!m_controller->interactionEnabled());
        m_clock.advance(WGridCellScanner::DEFAULT_SHOT_TIMER_SELECT_AUDITORY - 1);
        QCOMPARE(lit(), QString("a"));
        QVERIFY(!m_controller->interactionEnabled());
        m_clock.advance(1);
        QCOMPARE(lit(), QString("b"));
        QVERIFY(m_controller->interactionEnabled());
        m_clock.advance(rate - 1);
        QCOMPARE(lit(), QString("b"));
        m_clock.advance(1);
        QCOMPARE(lit(), QString("c"));
    }

    // A cell clicked while switch access is on is busy until its actions
    // end; then the scan goes on from it.
    void clickedCellHoldsTheScan()
    {
        makeGrid(WScanController::HorizontalScan);
        WGridCell* e = cells().at(4);
        auto* slow = new WScanLogCommand(QStringLiteral("slow"), true);
        e->commandBox()->addCommand(slow);
        begin();
        e->clicked(QPoint(5, 5), Qt::LeftButton, WDrawable::ModifierState());
        QCOMPARE(actionLog(), (QStringList{"e", "slow"}));
        QVERIFY(!m_controller->interactionEnabled());
        QCOMPARE(lit(), QString("e"));
        // Released, the scanner moves on as after a switch selection.
        slow->finish();
        QVERIFY(m_controller->interactionEnabled());
        QCOMPARE(lit(), QString("f"));
        m_controller->keyPressed(m_controller->scanKey());
        QCOMPARE(lit(), QString("a"));
    }

    // Cells whose actions cannot do anything: the scan never stops.
    void failingActionsNeverHang_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("no actions") << "empty";
        QTest::newRow("action deleted while running") << "vanish";
        QTest::newRow("no command box") << "nobox";
        QTest::newRow("box does not run") << "design";
    }
    void failingActionsNeverHang()
    {
        QFETCH(QString, failure);
        for (int mode : {int(WScanController::HorizontalScan), int(WScanController::RowColumnScan)}) {
            for (bool auditory : {false, true}) {
                cleanup();
                init();
                m_controller->setAuditoryScan(auditory);
                makeGrid(WScanController::ScanMode(mode));
                QList<QPointer<WScanLogCommand>> waiting;
                for (WGridCell* c : cells()) {
                    if (failure == QLatin1String("vanish")) {
                        c->commandBox()->clearCommands();
                        auto* cmd = new WScanLogCommand(c->objectName(), true);
                        c->commandBox()->addCommand(cmd);
                        waiting << cmd;
                    } else if (failure == QLatin1String("nobox")) {
                        delete c->commandBox();
                    } else {
                        c->commandBox()->clearCommands();
                    }
                }
                m_services->design = failure == QLatin1String("design");
                begin();
                const bool groups = mode == int(WScanController::RowColumnScan);
                if (groups)
                    m_controller->keyPressed(m_controller->selectKey());
                // Select each cell of the first row in turn: each moves on.
                for (const QString& expected : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
                    QCOMPARE(lit(), expected);
                    m_controller->keyPressed(m_controller->selectKey());
                    for (const auto& cmd : std::as_const(waiting))
                        delete cmd.data();
                    m_clock.advance(WGridCellScanner::DEFAULT_SHOT_TIMER_SPEECH_AUDITORY);
                    QVERIFY(m_controller->interactionEnabled());
                }
                QCOMPARE(lit(), groups ? QString() : QString("d"));
                QCOMPARE(m_clock.pendingCount(), 0);
            }
        }
    }

    // A group of grid cells shares one highlight wherever a cell of another
    // kind stands among them; that cell shows its own.
    void groupHighlightWhateverComesFirst_data()
    {
        QTest::addColumn<int>("plainAt");
        QTest::newRow("other kind first") << 0;
        QTest::newRow("other kind between") << 1;
        QTest::newRow("other kind last") << 2;
    }
    void groupHighlightWhateverComesFirst()
    {
        QFETCH(int, plainAt);
        makeGrid(WScanController::HorizontalScan);
        WPlainScanCell plain;
        QList<WScannableCell*> group{WGridCellScanAdapter::of(cells().at(0)), WGridCellScanAdapter::of(cells().at(1))};
        group.insert(plainAt, &plain);
        WGridCellScanner scanner;
        scanner.setScanList(group);
        WSwitchScanHighlight::remove();
        scanner.highlight(true, QColor(Qt::red));
        QCOMPARE(lit(), QStringLiteral("ab"));
        QVERIFY(plain.highlighted);
        scanner.clearAllHighlights();
        QVERIFY(!plain.highlighted);
    }

    // A tray's cells are scanned in its scan list's order, by real cells.
    void trayScansItsCells()
    {
        auto* tray = new WTray;
        tray->setGeometry(0, 0, 300, 100);
        QList<WTrayButton*> trayCells;
        for (const char* name : {"p", "q"}) {
            auto* cell = new WTrayButton;
            cell->setObjectName(QString::fromLatin1(name));
            cell->setGeometry(10 + 60 * int(trayCells.size()), 10, 50, 50);
            tray->addChildContainer(cell);
            cell->commandBox()->addCommand(new WScanLogCommand(cell->objectName()));
            trayCells << cell;
        }
        tray->createDefaultSwitchScanner();
        m_stack->addDrawable(tray);
        auto* scanner = qobject_cast<WGridCellScanner*>(tray->currentScanner());
        QVERIFY(scanner);
        QCOMPARE(scanner->getScanList().size(), 2);
        m_controller->start();
        scanner->scanBegin();
        auto shows = [](WDrawable* cell) {
            return WSwitchScanHighlight::current() && WSwitchScanHighlight::current()->targets() ==
                QList<QPointer<WDrawable>>{cell};
        };
        QVERIFY(shows(trayCells.at(0)));
        m_controller->keyPressed(m_controller->scanKey());
        QVERIFY(shows(trayCells.at(1)));
        m_controller->keyPressed(m_controller->selectKey());
        QCOMPARE(actionLog(), QStringList{"q"});
        QVERIFY(shows(trayCells.at(0)));
    }
};

PARLANCE_TEST(tst_GridScanning)
#include "tst_GridScanning.moc"

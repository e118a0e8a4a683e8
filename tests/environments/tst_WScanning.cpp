/*
 * Steps through small grids of test cells with simulated switch presses and reads the highlight
 * after each move. A press goes to the WScanController as a key, which moves the current scanner
 * or triggers its cell; the cell reports actionsFinished, and the controller then releases the
 * scan, at once or after a pause. Time passes only when a test advances the manual clock, so
 * intervals can be checked to the millisecond. The store, controller and grid are made afresh for
 * each test, and the scan must be started before presses have an effect.
 */
#include "WAccessibilityStore.h"
#include "WGridCellScanner.h"
#include "WGroupScanner.h"
#include "WManualScanClock.h"
#include "WScanController.h"
#include "WScannableCell.h"
#include "WServiceRegistry.h"
#include "WSound.h"
#include "WSpeechManager.h"
#include "WTestRegistry.h"

#include <QTest>
#include <memory>

namespace {

// A cell that shows its highlight as a colour and runs no real actions: it
// finishes at once (as actions that all fail do) or when told.
class ScanCell : public WScannableCell
{
    Q_OBJECT
public:
    explicit ScanCell(const QString& name, QObject* parent = nullptr) : WScannableCell(parent) { setObjectName(name); }
    // The colour is made invalid when the highlight goes, so color.isValid() also tells whether a
    // cell is lit, and a colour left from an earlier highlight can't pass for a current one.
    void setSwitchHighlighted(bool on, const QColor& color) override
    {
        highlighted = on;
        this->color = on ? color : QColor();
    }
    // The count is raised before the signal is sent, because the slots may move the scan on before
    // emit returns. With finishAtOnce off the cell stays busy until the test calls finish(), which
    // stands for actions that take time.
    void triggerActions() override
    {
        ++triggered;
        if (finishAtOnce)
            emit actionsFinished();
    }
    SelectMode actionAfterSelect() const override { return afterSelect; }
    bool hasSpeechAfterSend() const override { return speaks; }
    WAuditoryScanInfo auditoryData() const override { return cue; }
    QString cellText() const override { return objectName(); }
    void finish() { emit actionsFinished(); }

    bool highlighted = false;
    QColor color;
    int triggered = 0;
    bool finishAtOnce = true;
    bool speaks = false;
    SelectMode afterSelect = MoveToNextCell;
    WAuditoryScanInfo cue;
};

// A speech engine that only takes notes. say() reports success and sends no signal, so a cue
// counts as still being spoken until the test calls finish(), which emits isSpeaking(false). A
// test can thus look at the scan while the speech is going on.
class ScanSpeech : public WSpeechManager
{
public:
    bool initialise() override { return true; }
    void uninitialise() override {}
    bool say(const QString& text, bool) override
    {
        said << text;
        return true;
    }
    void finish() { emit isSpeaking(false); }
    QStringList said;
};

} // namespace

// Switch scanning with one and two switches, auditory cues and the pauses
// after a selection, all on a clock the test moves.
class tst_WScanning : public QObject
{
    Q_OBJECT

    WManualScanClock m_clock;
    WAccessibilityStore* m_store = nullptr;
    WScanController* m_controller = nullptr;
    // These are plain pointers to cells that m_grid owns. A test that deletes a cell has to take
    // it out of this list as well, since lit() reads each entry that isn't null.
    QList<ScanCell*> m_cells;
    WGridCellScanner* m_scanner = nullptr;
    QObject* m_grid = nullptr;

    const QColor scanColour = WAccessibilityStore::m_defaultScanIndicatorColor;
    const QColor busyColour = WAccessibilityStore::m_defaultAuditoryIndicatorColor;

    // The names of the highlighted cells.
    QStringList lit() const
    {
        QStringList names;
        for (ScanCell* c : m_cells) {
            if (c && c->highlighted)
                names << c->objectName();
        }
        return names;
    }
    // 'S' stands for the scan switch and any other character for the select switch; the tests
    // write 'X' for it. The keys are asked from the controller, so no test depends on a particular
    // key.
    void press(QChar key)
    {
        m_controller->keyPressed(key == QLatin1Char('S') ? m_controller->scanKey() : m_controller->selectKey());
    }
    // The cells and the scanner are children of m_grid, so deleting m_grid removes them together.
    // Names count from 1 while list indexes count from 0: m_cells.at(1) is "c2". A grid made
    // earlier isn't deleted here, which is why callers delete it first.
    void makeGrid(int cells)
    {
        m_grid = new QObject;
        m_cells.clear();
        for (int i = 0; i < cells; ++i)
            m_cells << new ScanCell(QStringLiteral("c%1").arg(i + 1), m_grid);
        m_scanner = new WGridCellScanner(m_grid);
        m_scanner->setScanList(QList<WScannableCell*>(m_cells.begin(), m_cells.end()));
    }
    void begin()
    {
        m_controller->start();
        m_scanner->scanBegin();
    }

private slots:
    // The manual clock is made current before the controller exists, so nothing it times can start
    // on another clock. The controller gets its store and is put in the registry before the
    // scanner is created, ready to be found there.
    void init()
    {
        WScanClock::setCurrent(&m_clock);
        WSound::setOutput(WSound::NullOutput);
        m_store = new WAccessibilityStore;
        m_controller = new WScanController;
        m_controller->setStore(m_store);
        WServiceRegistry::provide<WScanController>(m_controller);
        makeGrid(3);
    }
    // The grid goes first, while the controller and store its scanner works with are still alive.
    // The controller is withdrawn before it is deleted, so the registry doesn't keep a dead
    // pointer, and the clock is released last, when nothing that could use it is left.
    void cleanup()
    {
        delete m_grid;
        m_grid = nullptr;
        WServiceRegistry::withdraw<WScanController>(m_controller);
        delete m_controller;
        delete m_store;
        WScanClock::setCurrent(nullptr);
    }

    // Two switches: the scan switch steps, the select switch runs the cell,
    // in any order.
    void twoSwitches_data()
    {
        // A select both runs the lit cell and moves on, since the cells default to MoveToNextCell.
        // In "XSX" the first X runs c1 and lights c2, S steps to c3, and the second X runs c3 and
        // wraps to c1.
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("triggered");
        QTest::newRow("start") << "" << "c1" << "";
        QTest::newRow("step") << "S" << "c2" << "";
        QTest::newRow("wrap") << "SSS" << "c1" << "";
        QTest::newRow("select first") << "X" << "c2" << "c1";
        QTest::newRow("step then select") << "SX" << "c3" << "c2";
        QTest::newRow("select last wraps") << "SSX" << "c1" << "c3";
        QTest::newRow("select twice") << "XX" << "c3" << "c1,c2";
        QTest::newRow("select, step, select") << "XSX" << "c1" << "c1,c3";
    }
    void twoSwitches()
    {
        QFETCH(QString, presses);
        QFETCH(QString, highlighted);
        QFETCH(QString, triggered);
        begin();
        for (QChar k : presses)
            press(k);
        QCOMPARE(lit().join(QLatin1Char(',')), highlighted);
        // The names are gathered in grid order, not in the order of the presses, and a cell that
        // ran twice would be listed once.
        QStringList ran;
        for (ScanCell* c : m_cells) {
            if (c->triggered)
                ran << c->objectName();
        }
        QCOMPARE(ran.join(QLatin1Char(',')), triggered);
        QCOMPARE(m_cells.at(0)->color.isValid() ? m_cells.at(0)->color : scanColour, scanColour);
        QVERIFY(m_controller->interactionEnabled());
    }

    // One switch: the timer steps; a press of the switch (select) or of
    // the scan key (a step by hand) starts the interval again after it.
    void singleSwitch_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("triggered");
        QTest::newRow("select") << QChar('X') << 1;
        QTest::newRow("scan key") << QChar('S') << 0;
    }
    // On the clock, c1 is lit until 999 ms and c2 from 1000 ms. The press at 1500 ms lights c3 and
    // starts a new interval, so c3 holds at 2499 ms and the wrap to c1 comes at 2500 ms. Had the
    // old interval gone on, the step would have come at 2000 ms.
    void singleSwitch()
    {
        QFETCH(QChar, key);
        QFETCH(int, triggered);
        m_controller->setSingleSwitch(true);
        m_controller->setScanRate(1000);
        begin();
        QCOMPARE(lit(), QStringList{"c1"});
        m_clock.advance(999);
        QCOMPARE(lit(), QStringList{"c1"});
        m_clock.advance(1);
        QCOMPARE(lit(), QStringList{"c2"});
        m_clock.advance(500);
        press(key);
        QCOMPARE(m_cells.at(1)->triggered, triggered);
        QCOMPARE(lit(), QStringList{"c3"});
        // A whole interval from the press, not from the step before it.
        m_clock.advance(999);
        QCOMPARE(lit(), QStringList{"c3"});
        m_clock.advance(1);
        QCOMPARE(lit(), QStringList{"c1"});
    }

    // While a cell's actions run, neither the timer nor the switches move
    // anything; when they end, scanning goes on.
    void busyCellHoldsTheScan_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("one switch") << true;
        QTest::newRow("two switches") << false;
    }
    // The first cell doesn't finish by itself, so interaction stays off after the select. Ten
    // seconds on the clock and two more presses must then be dropped, not saved up: after finish()
    // the scan moves one cell, to c2, and the first cell has run once.
    void busyCellHoldsTheScan()
    {
        QFETCH(bool, single);
        m_controller->setSingleSwitch(single);
        m_cells.at(0)->finishAtOnce = false;
        begin();
        press(QLatin1Char('X'));
        QVERIFY(!m_controller->interactionEnabled());
        QCOMPARE(m_cells.at(0)->color, busyColour);
        m_clock.advance(10000);
        press(QLatin1Char('S'));
        press(QLatin1Char('X'));
        QCOMPARE(lit(), QStringList{"c1"});
        QCOMPARE(m_cells.at(0)->triggered, 1);
        m_cells.at(0)->finish();
        QVERIFY(m_controller->interactionEnabled());
        QCOMPARE(lit(), QStringList{"c2"});
        QCOMPARE(m_cells.at(1)->color, scanColour);
    }

    // Cells whose actions all fail at once never stop the scan.
    void failingActionsNeverHang()
    {
        // With the auditory scan on, each selection is followed by a 500 ms pause, and each round
        // advances 1000 ms, enough for the release. A press that fell into a pause would be lost,
        // so a total of 12 after 12 rounds shows that the scan was free again each time.
        m_controller->setSingleSwitch(true);
        m_controller->setAuditoryScan(true);
        begin();
        for (int i = 0; i < 12; ++i) {
            press(QLatin1Char('X'));
            m_clock.advance(1000);
            QVERIFY2(m_controller->interactionEnabled(), qPrintable(QString::number(i)));
        }
        int total = 0;
        for (ScanCell* c : m_cells)
            total += c->triggered;
        QCOMPARE(total, 12);
    }

    // With the auditory scan the release waits 500 ms (1000 ms after a cell
    // that speaks and moves on); without it, it comes at once.
    void pauseAfterSelection_data()
    {
        QTest::addColumn<bool>("auditory");
        QTest::addColumn<bool>("speaks");
        QTest::addColumn<int>("pause");
        QTest::newRow("no auditory scan") << false << false << 0;
        QTest::newRow("auditory") << true << false << 500;
        QTest::newRow("auditory, speaking cell") << true << true << 1000;
    }
    // Both sides of the limit are checked: at pause - 1 the cell is still lit in the busy colour,
    // and one millisecond later the scan has moved to c2. A pause of 0 skips this part, so the
    // release must have happened within the press itself.
    void pauseAfterSelection()
    {
        QFETCH(bool, auditory);
        QFETCH(bool, speaks);
        QFETCH(int, pause);
        m_controller->setAuditoryScan(auditory);
        m_cells.at(0)->speaks = speaks;
        begin();
        press(QLatin1Char('X'));
        if (pause > 0) {
            m_clock.advance(pause - 1);
            QVERIFY(!m_controller->interactionEnabled());
            QCOMPARE(m_cells.at(0)->color, busyColour);
            m_clock.advance(1);
        }
        QVERIFY(m_controller->interactionEnabled());
        QCOMPARE(lit(), QStringList{"c2"});
    }

    // A spoken cue holds the scan until the speech ends.
    void spokenCueHoldsUntilItEnds()
    {
        ScanSpeech speech;
        WServiceRegistry::provide<WSpeechManager>(&speech);
        m_controller->setAuditoryScan(true);
        m_cells.at(1)->cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        m_cells.at(1)->cue.setCustomSpeechText(QStringLiteral("two"));
        begin();
        // The first cell keeps its default cue, so starting the scan holds nothing up even with
        // the auditory scan on. The hold comes with the step to the second cell, the one given a
        // text to speak.
        QVERIFY(m_controller->interactionEnabled());
        press(QLatin1Char('S'));
        QCOMPARE(speech.said, QStringList{"two"});
        QVERIFY(!m_controller->interactionEnabled());
        QCOMPARE(m_cells.at(1)->color, busyColour);
        speech.finish();
        QVERIFY(m_controller->interactionEnabled());
        QCOMPARE(m_cells.at(1)->color, scanColour);
        WServiceRegistry::withdraw<WSpeechManager>(&speech);
    }

    // Where the scan goes after a selection, from the first, a middle and
    // the last cell of the list.
    void onSelectionActions_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("highlighted");
        const int next = WScannableCell::MoveToNextCell, stay = WScannableCell::StayOnCell;
        const int end = WScannableCell::MoveToEndCell, start = WScannableCell::MoveToStartCell;
        QTest::newRow("next") << 1 << next << "c3";
        QTest::newRow("stay") << 1 << stay << "c2";
        QTest::newRow("end") << 1 << end << "c3";
        QTest::newRow("start") << 1 << start << "c1";
        QTest::newRow("next from the first") << 0 << next << "c2";
        QTest::newRow("next from the last wraps") << 2 << next << "c1";
        QTest::newRow("stay on the first") << 0 << stay << "c1";
        QTest::newRow("stay on the last") << 2 << stay << "c3";
        QTest::newRow("end from the first") << 0 << end << "c3";
        QTest::newRow("end from the last") << 2 << end << "c3";
        QTest::newRow("start from the first") << 0 << start << "c1";
        QTest::newRow("start from the last") << 2 << start << "c1";
    }
    void onSelectionActions()
    {
        QFETCH(int, cell);
        QFETCH(int, mode);
        QFETCH(QString, highlighted);
        m_cells.at(cell)->afterSelect = WScannableCell::SelectMode(mode);
        begin();
        for (int i = 0; i < cell; ++i)
            press(QLatin1Char('S'));
        QCOMPARE(lit(), QStringList{m_cells.at(cell)->objectName()});
        press(QLatin1Char('X'));
        QCOMPARE(lit(), QStringList{highlighted});
    }

    // A deleted first or last cell is skipped at the scan's start and at
    // its wrap.
    void deletedCellAtAnEnd_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QStringList>("highlighted");
        QTest::newRow("the first, at the start") << 0 << "" << QStringList{"c2"};
        QTest::newRow("the first, at the wrap") << 0 << "SS" << QStringList{"c2"};
        QTest::newRow("the last, at the wrap") << 2 << "SS" << QStringList{"c1"};
    }
    // Deleting the first cell starts the scan on c2; "SS" then goes to c3 and wraps past the empty
    // place to c2 again. With the last cell deleted, "SS" goes from c1 to c2 and back to c1.
    void deletedCellAtAnEnd()
    {
        QFETCH(int, deleted);
        QFETCH(QString, presses);
        QFETCH(QStringList, highlighted);
        // The cell leaves m_cells but not the scanner's list, which was set earlier. The scanner
        // has to cope with the gap by itself.
        delete m_cells.takeAt(deleted);
        begin();
        for (QChar k : presses)
            press(k);
        QCOMPARE(lit(), highlighted);
    }

    // Deleted cells are skipped; with none left nothing shows and the step
    // returns.
    void deletedCells()
    {
        begin();
        delete m_cells.takeAt(1);
        press(QLatin1Char('S'));
        QCOMPARE(lit(), QStringList{"c3"});
        // The scanner keeps a deleted cell's place as a null entry, so the positions of the other
        // cells don't shift. Code that walks getScanList() has to expect nulls.
        QCOMPARE(m_scanner->getScanList().at(1), nullptr);
        qDeleteAll(m_cells);
        m_cells.clear();
        press(QLatin1Char('S'));
        m_scanner->scanBegin();
        QVERIFY(!m_scanner->currentCell());
        QVERIFY(m_controller->interactionEnabled());
    }

    void oneCell()
    {
        delete m_grid;
        makeGrid(1);
        begin();
        press(QLatin1Char('S'));
        press(QLatin1Char('S'));
        QCOMPARE(lit(), QStringList{"c1"});
    }

    // Positions count from 1, and moving a cell swaps it with the one already there: c1 to
    // position 3 gives c3,c2,c1 and marks both cells. A cell set to its own place is marked too,
    // though the order stays. Position 0 and one beyond the end return -1 and change nothing.
    void scanOrder_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("changed");
        QTest::newRow("swap") << 0 << 3 << 3 << "c3,c2,c1" << "c3,c1";
        QTest::newRow("own place") << 1 << 2 << 2 << "c1,c2,c3" << "c2";
        QTest::newRow("beyond") << 0 << 4 << -1 << "c1,c2,c3" << "";
        QTest::newRow("zero") << 0 << 0 << -1 << "c1,c2,c3" << "";
    }
    void scanOrder()
    {
        QFETCH(int, cell);
        QFETCH(int, position);
        QFETCH(int, result);
        QFETCH(QString, order);
        QFETCH(QString, changed);
        QCOMPARE(m_scanner->setScanOrder(m_cells.at(cell), position), result);
        QStringList names, marked;
        for (WScannableCell* c : m_scanner->getScanList()) {
            names << c->objectName();
            if (m_scanner->scanOrderChanged(c))
                marked << c->objectName();
        }
        QCOMPARE(names.join(QLatin1Char(',')), order);
        QCOMPARE(marked.join(QLatin1Char(',')), changed);
    }

    // Rows of a grid: scan moves between rows, select enters one, the row's
    // exit position and select go back to the next row.
    void groupScanning()
    {
        delete m_grid;
        m_grid = new QObject;
        m_cells.clear();
        auto* group = new WGroupScanner(m_grid);
        WGroupScanner::ScannerList rows;
        for (int r = 0; r < 2; ++r) {
            auto* row = new WGridCellScanner(m_grid);
            QList<WScannableCell*> cells;
            for (int c = 0; c < 2; ++c) {
                auto* cell = new ScanCell(QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1), m_grid);
                m_cells << cell;
                cells << cell;
            }
            row->setScanList(cells);
            rows << row;
        }
        group->setScannerList(rows);
        QVERIFY(qobject_cast<WScannerInterface*>(rows.at(0).data())->hasParentScanner());
        // begin() would start m_scanner, which isn't part of this grid, so the controller and the
        // group are started here by hand.
        m_controller->start();
        group->scanBegin();
        QCOMPARE(lit(), (QStringList{"r1c1", "r1c2"}));
        press(QLatin1Char('S'));
        QCOMPARE(lit(), (QStringList{"r2c1", "r2c2"}));
        press(QLatin1Char('S'));
        QCOMPARE(lit(), (QStringList{"r1c1", "r1c2"}));
        press(QLatin1Char('X'));
        QCOMPARE(lit(), QStringList{"r1c1"});
        // Inside a row of two cells the first step lights r1c2 and the second reaches the exit
        // position, where no cell is lit. A select there hands control back to the group, which
        // lights row 2. The next select enters that row at r2c1, and the last one runs it and
        // lights r2c2.
        press(QLatin1Char('S'));
        press(QLatin1Char('S'));
        QVERIFY(lit().isEmpty());
        press(QLatin1Char('X'));
        QCOMPARE(lit(), (QStringList{"r2c1", "r2c2"}));
        QCOMPARE(m_store->currentScanner(), group);
        press(QLatin1Char('X'));
        press(QLatin1Char('X'));
        QCOMPARE(m_cells.at(2)->triggered, 1);
        QCOMPARE(lit(), QStringList{"r2c2"});
    }

    // The scanner is set again twice although it is already scanning. If each call added a
    // connection, a single doScanNext() would step more than once and the light would land beyond
    // c2. After stopScanning() the same call must reach no scanner at all.
    void storeConnectsOneScanner()
    {
        begin();
        m_store->setCurrentScanner(m_scanner);
        m_store->setCurrentScanner(m_scanner);
        m_store->doScanNext();
        QCOMPARE(lit(), QStringList{"c2"});
        m_store->stopScanning();
        QVERIFY(lit().isEmpty());
        QVERIFY(!m_store->currentScanner());
        m_store->doScanNext();
        QVERIFY(lit().isEmpty());
    }

    // The global store has to be in the registry before the second one is constructed, as that is
    // when the colours are taken over. The auditory colour wasn't changed in the global store, so
    // the default is expected. The global store is a local object and is withdrawn before it goes
    // out of scope.
    void newStoreTakesGlobalColours()
    {
        WAccessibilityStore global;
        global.setScanIndicatorColor(Qt::blue);
        WServiceRegistry::provide<WAccessibilityStore>(&global);
        WAccessibilityStore store;
        QCOMPARE(store.scanIndicatorColor(), QColor(Qt::blue));
        QCOMPARE(store.auditoryIndicatorColor(), WAccessibilityStore::m_defaultAuditoryIndicatorColor);
        WServiceRegistry::withdraw<WAccessibilityStore>(&global);
    }
};

PARLANCE_TEST(tst_WScanning)
#include "tst_WScanning.moc"

#pragma once
#include <QObject>
#include <QPointer>

class QEvent;
class WAbstractStackable;
class WAccessibilityManager;
class WAccessibilityStore;
class WScannerInterface;

// The switch side of scanning: takes the presses of the scan and select
// switches (and, with a single switch, the ticks of the scan timer) and
// passes them to the store's current scanner while interaction is enabled;
// makes a scanner that begins or moves the current one; and holds the
// scanning settings the scanners read (auditory scan, design mode).
//
// The program provides one controller through WServiceRegistry; every
// scanner made afterwards reports to it. Timing comes from WScanClock.
class WScanController : public QObject
{
    Q_OBJECT
public:
    // How grids are scanned: cell by cell along the rows or the columns, or
    // row by row (column by column) and then within the chosen one.
    enum ScanMode { HorizontalScan = 1, VerticalScan = 2, RowColumnScan = 4, ColumnRowScan = 8 };
    Q_ENUM(ScanMode)

    explicit WScanController(QObject* parent = nullptr);
    ~WScanController() override;

    // The provided controller, or null.
    static WScanController* current();

    WAccessibilityStore* store() const;
    void setStore(WAccessibilityStore* store);

    bool singleSwitch() const { return m_singleSwitch; }
    void setSingleSwitch(bool single);
    // Milliseconds between two steps of the scan timer (single switch).
    int scanRate() const { return m_scanRate; }
    void setScanRate(int milliseconds) { m_scanRate = qMax(50, milliseconds); }
    ScanMode scanMode() const { return m_scanMode; }
    // Grids built from now on use the mode; others keep theirs until they
    // rebuild their scanners (rebuildGridScanners, entering use mode, or a
    // layout change).
    void setScanMode(ScanMode mode) { m_scanMode = mode; }
    // Every grid of the current environment's stacks takes a scanner of the
    // scan mode now set; a scan in progress begins again on it. The
    // followed manager's change of scan order does this.
    void rebuildGridScanners();
    bool auditoryScan() const { return m_auditoryScan; }
    void setAuditoryScan(bool on) { m_auditoryScan = on; }
    bool designMode() const { return m_designMode; }
    void setDesignMode(bool on) { m_designMode = on; }
    int scanKey() const { return m_scanKey; }
    int selectKey() const { return m_selectKey; }
    void setKeys(int scanKey, int selectKey);

    bool isScanning() const { return m_scanning; }
    bool interactionEnabled() const { return m_interaction; }

    // Follows the scanner's reports.
    void watch(WScannerInterface* scanner);

    // Makes this controller the program's one path of switch access: the
    // manager's switch mode, settings and presses come here (the manager
    // sees the controller as its scanning store), the switch keys pressed
    // anywhere in the program are taken while switch mode is on, and the
    // scan clock alone steps single-switch scanning (the ticks of the
    // manager's own timer are swallowed while the controller is its
    // store). Without a store of its own the controller makes one.
    void followManager(WAccessibilityManager* manager);
    WAccessibilityManager* followedManager() const;
    // Copies the manager's switch settings (one or two switches, rate,
    // scan order, auditory scan, keys).
    void readManagerSettings();
    // The scan order of the manager's mode number (its numbers are the
    // options dialog's); anything unknown scans along the rows.
    static ScanMode scanModeOf(int managerMode);

    // Scanning begins at the stackable's scanner (when it has one and
    // switch mode is on); false otherwise.
    bool beginAt(WAbstractStackable* stackable);
    // Scanning begins at the first shown grid or tray of the current
    // environment that has a scanner.
    bool beginInCurrentEnvironment();

public slots:
    // Switch scanning mode on: the store begins afresh, the timer runs.
    void start();
    void stop();
    // A key of a switch; true when it was one of the two switch keys.
    bool keyPressed(int key);
    void scanNext();
    void select();
    void receiveScanBegun();
    void startInteraction();
    void stopInteraction();

    // What the manager calls on its scanning store.
    void doScanNext() { scanNext(); }
    void doSelect() { select(); }
    void startScanning();
    void stopScanning();
    // Another window came to the front: while scanning, the scan leaves the
    // window behind (its highlight goes) and begins in the one in front.
    void followEnvironmentInFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void armTimer();
    void disarmTimer() { ++m_timerGeneration; }

    QPointer<WAccessibilityStore> m_store;
    bool m_singleSwitch = false;
    int m_scanRate = 1000;
    ScanMode m_scanMode = HorizontalScan;
    bool m_auditoryScan = false;
    bool m_designMode = false;
    int m_scanKey;
    int m_selectKey;
    bool m_scanning = false;
    bool m_interaction = true;
    quint64 m_timerGeneration = 0;
    QPointer<QObject> m_manager;
    // The environment whose grid or tray the scan began in.
    QPointer<QObject> m_scanEnvironment;
};

#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

// Switch access: whether the user works with the mouse or with switches,
// the scan order, and the timer that steps single-switch scanning. The
// switch keys and the timer arrive here as scanNext() and select(), which
// go on to the scanner of the environment in use (its accessibility store,
// set with setCurrentStore) while switch mode and interaction are on. The
// switch settings are kept under "/accessibility/settings".
class WAccessibilityManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AccessibilityMode accessibilityMode READ accessibilityMode WRITE setAccessibilityMode)
    Q_PROPERTY(bool auditoryScan READ auditoryScan WRITE setAuditoryScan)
public:
    enum AccessibilityMode { MouseUser = 0, SwitchUser = 1 };
    Q_ENUM(AccessibilityMode)
    enum ScanMode { DefaultScan = 1, RowColScan = 4, ColRowScan = 8 };
    Q_ENUM(ScanMode)

    // The instance the GUI application object holds; null in programs
    // without one.
    static WAccessibilityManager* mgr();

    ~WAccessibilityManager() override;

    // Milliseconds per scan step until the user chooses another rate.
    static constexpr int DEFAULT_TIMER = 1000;
    static Qt::Key defaultScanKey() { return Qt::Key_Down; }
    static Qt::Key defaultSelectKey() { return Qt::Key_Up; }

    AccessibilityMode accessibilityMode() const { return m_mode; }
    bool switchUserMode() const { return m_mode == SwitchUser; }
    bool mouseUserMode() const { return m_mode == MouseUser; }

    // The store that scans: an environment's accessibility store (with the
    // slots doScanNext() and doSelect()); null for none.
    void setCurrentStore(QObject* store);
    QObject* currentStore() const { return m_store; }

    // False, keeping the interval, without a timer or for an interval
    // that is not above 0.
    bool setTimerInterval(int milliseconds);
    int timerInterval() const;
    // The scan timer; it goes with the manager, or earlier when deleted.
    QTimer* scanTimer() const;

    ScanMode scanMode() const { return m_scanMode; }
    void setScanMode(ScanMode mode);
    bool isRowCol() const { return m_scanMode == RowColScan; }
    bool isColRow() const { return m_scanMode == ColRowScan; }
    bool singleSwitch() const { return m_singleSwitch; }
    void setSingleSwitch(bool on) { m_singleSwitch = on; }
    bool auditoryScan() const { return m_auditoryScan; }
    void setAuditoryScan(bool on) { m_auditoryScan = on; }
    bool globalScan() const { return m_globalScan; }
    bool interactionStarted() const { return m_interaction; }

    // The switch settings record kept with the settings.
    int selectKey() const { return m_selectKey; }
    int scanKey() const { return m_scanKey; }
    void setKeys(int selectKey, int scanKey);
    QColor scanIndicatorColor() const { return m_indicator; }
    QColor audioScanBusyColor() const { return m_busy; }
    void setColors(const QColor& indicator, const QColor& busy);

    // Writes the settings in use; reads them back and applies them, false
    // (changing nothing) when any of the eight keys is missing.
    bool saveDefaults();
    bool loadDefaults();

signals:
    void accessibilityModeChanged(WAccessibilityManager::AccessibilityMode newMode);
    // The same, for listeners that read the mode themselves.
    void accessibilityModeChanged();
    void scanModeChanged(WAccessibilityManager::ScanMode newMode);

public slots:
    void setAccessibilityMode(WAccessibilityManager::AccessibilityMode mode);
    void scanNext();
    void select();
    // True when the timer runs (or is stopped) afterwards.
    bool startTimer();
    bool stopTimer();
    // Announces the mode in use again, so that switches shown on or off
    // follow a change that was refused.
    void announceMode();
    // Tells the current store to start or stop scanning; false without a
    // store that scans.
    bool startScanning();
    bool stopScanning();
    bool startInteraction();
    bool stopInteraction();
    // Design mode ends switch access.
    void applicationModeChanged();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WAccessibilityManager(QObject* parent);

    // Where the switch settings are kept.
    static const QString SETTINGS_KEY;
    static const QString SETTINGS_SUB_KEY;

    bool m_singleSwitch = false;
    bool m_globalScan = false;
    ScanMode m_scanMode = DefaultScan;
    QPointer<QTimer> m_timer;
    bool m_auditoryScan = true;
    bool m_interaction = true;
    AccessibilityMode m_mode = MouseUser;
    QPointer<QObject> m_store;
    // Until the user chooses: the arrow keys of the switch input filter,
    // a magenta scan highlight and a green busy colour.
    int m_selectKey = defaultSelectKey();
    int m_scanKey = defaultScanKey();
    QColor m_indicator = QColor(255, 0, 255);
    QColor m_busy = QColor(0, 255, 0);
};

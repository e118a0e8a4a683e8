/*
 * Drives the switch options dialog, the on-selection dialog and the key grabber through widgets
 * found by object name, and compares the outcome with the accessibility manager, a store or the
 * grid cells. The manager outlives the tests and is shared by them, so init records its settings
 * and detaches its store, and cleanup writes the record back. Settings or cells are prepared
 * first, the dialog is then filled from them, its widgets are changed, and only accepting or
 * saving may show in the manager or the cells. Dialogs that the program opens by itself are caught
 * by withNextSwitchDialog, which has to be in place before the action that opens them. Key
 * grabbing inside the options dialog is scripted by a subclass, so those tests need no second
 * window.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "QtColorPicker.h"
#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WKeyGrabberWidget.h"
#include "WSwitchOnSelectionDialog.h"
#include "WSwitchOptionsDialog.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Looks through all descendants of the dialog, so the nesting of its layouts does not matter, but
// both the object name and the type must match. The callers use the result without a check, so a
// widget renamed in a dialog must be renamed here as well; the warning tells which name was not
// found.
template <class T>
T* switchDialogPart(QWidget& dialog, const char* name)
{
    auto* w = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

// The options dialog with the keys a user would press in the grabber.
class WScriptedSwitchOptions : public WSwitchOptionsDialog
{
public:
    // Keys are handed out from the front, one for each grab: with F6 and Space listed, the first
    // key button clicked gets F6 and the second gets Space.
    QList<int> pressed;

protected:
    // An empty list answers Key_unknown, the same value a real grabber holds when it is closed
    // without a key.
    int grabKey() override { return pressed.isEmpty() ? int(Qt::Key_unknown) : pressed.takeFirst(); }
};

// Everything of the program's switch settings a test may change.
struct SwitchState
{
    // In milliseconds, while the dialog and the saved settings hold seconds: 1500 here is 1.5
    // there.
    int interval;
    bool single;
    WAccessibilityManager::ScanMode mode;
    bool auditory;
    int selectKey;
    int scanKey;
    QColor indicator;
    QColor busy;
    // Not owned: the store must still exist when restore hands it back to the manager.
    QObject* store;

    // The values are matched to the fields by position alone, so their order must follow the
    // declarations above. The two keys are both int and the two colours both QColor; swapping
    // either pair would still compile and restore them the wrong way round.
    static SwitchState of(const WAccessibilityManager& m)
    {
        return {m.timerInterval(), m.singleSwitch(), m.scanMode(), m.auditoryScan(), m.selectKey(),
                m.scanKey(), m.scanIndicatorColor(), m.audioScanBusyColor(), m.currentStore()};
    }
    // The accessibility mode is not part of the record, so a test that turns switch mode on has to
    // turn it off itself. Note that setKeys takes the select key first and the scan key second.
    void restore(WAccessibilityManager& m) const
    {
        m.setTimerInterval(interval);
        m.setSingleSwitch(single);
        m.setScanMode(mode);
        m.setAuditoryScan(auditory);
        m.setKeys(selectKey, scanKey);
        m.setColors(indicator, busy);
        m.setCurrentStore(store);
    }
};
// Runs the action; the next modal dialog it opens is handed to inspect
// and then rejected. Returns that dialog's class name.
QString withNextSwitchDialog(const std::function<void()>& action, const std::function<void(QDialog*)>& inspect)
{
    // Stays empty when no dialog opens, which is how noCellsNoDialog tells that nothing was shown.
    // It is declared before the answer object, which holds a reference to it, and so outlives it.
    QString shown;
    // Set up before the action runs, because a modal dialog opened by the action would hold up
    // this function until something closes it.
    const WModalAnswer<QDialog> answer([&shown, inspect](QDialog& dialog) {
        shown = QString::fromLatin1(dialog.metaObject()->className());
        // An empty inspect is allowed and means the dialog is only rejected; calling an empty
        // std::function would throw.
        if (inspect)
            inspect(&dialog);
        // When inspect has already accepted the dialog it is no longer visible, and a reject now
        // would replace its accepted result.
        if (dialog.isVisible())
            dialog.reject();
    });
    action();
    // Works off events the action left in the queue while the answer object is still alive, so a
    // dialog opened from there is answered too.
    QCoreApplication::processEvents();
    return shown;
}
} // namespace

// The switch options, the cells' on-selection choice and the key grabber:
// what each shows of the settings in force and what it puts into force.
class tst_SwitchDialogs : public QObject
{
    Q_OBJECT

    WAccessibilityManager* m_manager = nullptr;
    // Set only between a completed recording in init and the end of cleanup, so a null pointer
    // means there is nothing to restore.
    std::unique_ptr<SwitchState> m_saved;

private slots:
    void init();
    void cleanup();

    // Qt Test calls the slot ending in _data first to fill the table, then runs the slot of the
    // same name without the ending once for each row, with init and cleanup around each run.
    void grabberTakesOnlyAPlainKey_data();
    void grabberTakesOnlyAPlainKey();
    void grabberWaitsPastARefusedKey();
    void grabberClosedWithoutAKey();

    void optionsShowTheSettingsInForce();
    void scanModeGoesIntoForce_data();
    void scanModeGoesIntoForce();
    void twoSwitchesLeaveTheIntervalAlone();
    void scanRateInWholeTenths_data();
    void scanRateInWholeTenths();
    void cancelChangesNothing();
    void cancelAfterSavingKeepsTheSaved();
    void grabbedKeysGoIntoForce();
    void coloursOfTheCurrentStore();

    void onSelectionShowsTheOneCell_data();
    void onSelectionShowsTheOneCell();
    void onSelectionWritesEachListedCell();
    void applyToAllReachesTheWholeGrid();
    void applyToAllReachesTheTrayCells();
    void applyToAllOnlyWhereThereAreOthers();

    void optionsOpenWithSwitchAccessOff();
    void cellMenuOpensTheOnSelectionDialog();
    void noCellsNoDialog();
};

void tst_SwitchDialogs::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("The switch settings belong to the GUI application object.");
    m_manager = WAccessibilityManager::mgr();
    QVERIFY(m_manager);
    // Recorded before the store is detached on the next line; the other way round, cleanup would
    // put back a null store in place of the program's own.
    m_saved = std::make_unique<SwitchState>(SwitchState::of(*m_manager));
    // Accepting the options dialog writes colours into the current store, so the tests start
    // without one. A test that is about a store sets its own.
    m_manager->setCurrentStore(nullptr);
}

void tst_SwitchDialogs::cleanup()
{
    // Both are checked because init can stop at its skip or at its check of the manager, before
    // anything was recorded.
    if (m_manager && m_saved)
        m_saved->restore(*m_manager);
    // Dropped so that a later round whose init stops early does not write an old record into the
    // manager.
    m_saved.reset();
}

// A row whose last column is Key_unknown stands for a refused key: the grabber keeps the value it
// had at the start and stays open.
void tst_SwitchDialogs::grabberTakesOnlyAPlainKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("taken");
    QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << int(Qt::Key_A);
    QTest::newRow("Escape is a key too") << int(Qt::Key_Escape) << int(Qt::NoModifier) << int(Qt::Key_Escape);
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << int(Qt::Key_F8);
    // The keypad flag tells where the key sits, not that a second key is held, so this counts as a
    // plain key and gives the same Key_5 as the main row.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << int(Qt::Key_5);
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << int(Qt::Key_unknown);
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << int(Qt::Key_unknown);
    // F8 alone is taken two rows after the first, so what is refused here is the modifier and not
    // the key.
    QTest::newRow("Alt+F8") << int(Qt::Key_F8) << int(Qt::AltModifier) << int(Qt::Key_unknown);
    // No modifier flag is set in this row, so the grabber has to recognise Meta itself as a key
    // that cannot serve as a switch.
    QTest::newRow("Meta alone") << int(Qt::Key_Meta) << int(Qt::NoModifier) << int(Qt::Key_unknown);
}

void tst_SwitchDialogs::grabberTakesOnlyAPlainKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, taken);
    WKeyGrabberWidget grabber;
    // Key_unknown is the value before any key, which gives the refused rows something to compare
    // with: after Shift+A the key must still be this one.
    QCOMPARE(grabber.key(), int(Qt::Key_unknown));
    grabber.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grabber));
    QTest::keyClick(&grabber, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grabber.key(), taken);
    // The window goes exactly when a key was taken.
    QCOMPARE(grabber.isVisible(), taken == int(Qt::Key_unknown));
    // The result is asked for only once the dialog has finished. After a refused key it is still
    // open and has no answer yet.
    if (taken != int(Qt::Key_unknown))
        QCOMPARE(grabber.result(), int(QDialog::Accepted));
}

void tst_SwitchDialogs::grabberWaitsPastARefusedKey()
{
    WKeyGrabberWidget grabber;
    grabber.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grabber));
    QTest::keyClick(&grabber, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&grabber, Qt::Key_Meta);
    // Two kinds of refusal are behind it, a letter with a modifier and a modifier alone. Neither
    // may close the window or spoil the plain B that follows.
    QVERIFY(grabber.isVisible());
    QTest::keyClick(&grabber, Qt::Key_B);
    QCOMPARE(grabber.key(), int(Qt::Key_B));
    QVERIFY(!grabber.isVisible());
}

void tst_SwitchDialogs::grabberClosedWithoutAKey()
{
    WKeyGrabberWidget grabber;
    QCOMPARE(grabber.windowTitle(), QStringLiteral("Select key"));
    QCOMPARE(switchDialogPart<QLabel>(grabber, "label")->text(), QStringLiteral("Press A Key"));
    // Application modality keeps the other windows of the program from taking input while the
    // grabber waits for its key.
    QCOMPARE(grabber.windowModality(), Qt::ApplicationModal);
    grabber.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grabber));
    grabber.close();
    // Closing the window is not a key press, so the starting value remains and a caller can read
    // it as no key chosen.
    QCOMPARE(grabber.key(), int(Qt::Key_unknown));
}

// The dialogs here are never shown, so their widgets must already hold the manager's settings when
// the constructor returns. That is why the manager is set up before each dialog is built.
void tst_SwitchDialogs::optionsShowTheSettingsInForce()
{
    m_manager->setSingleSwitch(true);
    m_manager->setTimerInterval(1500);
    m_manager->setScanMode(WAccessibilityManager::ColRowScan);
    m_manager->setAuditoryScan(false);
    // The select key comes first, so F2 has to appear on the select button and F3 on the scan
    // button below.
    m_manager->setKeys(Qt::Key_F2, Qt::Key_F3);
    WSwitchOptionsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Switch Options"));
    QVERIFY(switchDialogPart<QRadioButton>(dialog, "oneSwitchRadioButton")->isChecked());
    QCOMPARE(switchDialogPart<QDoubleSpinBox>(dialog, "scanRateSpinBox")->value(), 1.5);
    // One switch scans by the timer: a rate, no scan key.
    QVERIFY(switchDialogPart<QDoubleSpinBox>(dialog, "scanRateSpinBox")->isEnabled());
    QVERIFY(!switchDialogPart<QPushButton>(dialog, "scanKeyButton")->isEnabled());
    QVERIFY(switchDialogPart<QRadioButton>(dialog, "colRowScanRadioButton")->isChecked());
    QVERIFY(!switchDialogPart<QCheckBox>(dialog, "auditoryScanCheckBox")->isChecked());
    QCOMPARE(switchDialogPart<QPushButton>(dialog, "scanKeyButton")->text(), QStringLiteral("F3"));
    QCOMPARE(switchDialogPart<QPushButton>(dialog, "selectKeyButton")->text(), QStringLiteral("F2"));

    m_manager->setSingleSwitch(false);
    // Built anew so that it reads the changed switch count at its construction; with two switches
    // the scan key steps the scan, and the rate box and the key button change places in being
    // enabled.
    WSwitchOptionsDialog two;
    QVERIFY(switchDialogPart<QRadioButton>(two, "twoSwitchesRadioButton")->isChecked());
    QVERIFY(!switchDialogPart<QDoubleSpinBox>(two, "scanRateSpinBox")->isEnabled());
    QVERIFY(switchDialogPart<QPushButton>(two, "scanKeyButton")->isEnabled());
    // The form follows the choice while it is made.
    switchDialogPart<QRadioButton>(two, "oneSwitchRadioButton")->setChecked(true);
    // The manager still has two switches at this point. Only the radio button has moved, so the
    // enabling must follow the form and not the setting in force.
    QVERIFY(switchDialogPart<QDoubleSpinBox>(two, "scanRateSpinBox")->isEnabled());
    QVERIFY(!switchDialogPart<QLabel>(two, "scanKeyLabel")->isEnabled());
}

// The modes are given as numbers instead of enum names because these numbers are also what gets
// saved: cancelAfterSavingKeepsTheSaved reads 4 for row/column. Renumbering the enum would
// therefore fail here.
void tst_SwitchDialogs::scanModeGoesIntoForce_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("mode");
    QTest::newRow("horizontal") << QByteArray("hScanRadioButton") << 1;
    QTest::newRow("vertical") << QByteArray("vScanRadioButton") << 2;
    QTest::newRow("row/column") << QByteArray("rowColScanRadioButton") << 4;
    QTest::newRow("column/row") << QByteArray("colRowScanRadioButton") << 8;
}

void tst_SwitchDialogs::scanModeGoesIntoForce()
{
    QFETCH(QByteArray, button);
    QFETCH(int, mode);
    // Start from another mode, so that the change shows.
    m_manager->setScanMode(WAccessibilityManager::ScanMode(mode == 1 ? 8 : 1));
    WSwitchOptionsDialog dialog;
    // Created after the starting mode was set, so it counts only what the dialog causes. The start
    // is 8 for the row with mode 1 and 1 for the rows with 2, 4 and 8, so OK makes a real change
    // in each row.
    QSignalSpy announced(m_manager, &WAccessibilityManager::scanModeChanged);
    switchDialogPart<QRadioButton>(dialog, button.constData())->setChecked(true);
    // Picking a radio button changes the form alone; the manager hears of it with OK.
    QCOMPARE(announced.size(), 0);
    switchDialogPart<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(m_manager->scanMode()), mode);
    // Exactly one signal, although OK puts the other settings of the form into force as well.
    QCOMPARE(announced.size(), 1);
    // A new dialog shows the mode now in force.
    WSwitchOptionsDialog again;
    QVERIFY(switchDialogPart<QRadioButton>(again, button.constData())->isChecked());
}

void tst_SwitchDialogs::twoSwitchesLeaveTheIntervalAlone()
{
    m_manager->setSingleSwitch(true);
    m_manager->setTimerInterval(1000);
    WSwitchOptionsDialog dialog;
    // The rate is typed while one switch is still chosen, then the choice moves to two. Two
    // switches do not scan by the timer, so the 3.0 must be dropped: the interval stays 1000 and
    // does not become 3000.
    switchDialogPart<QDoubleSpinBox>(dialog, "scanRateSpinBox")->setValue(3.0);
    switchDialogPart<QRadioButton>(dialog, "twoSwitchesRadioButton")->setChecked(true);
    dialog.accept();
    QVERIFY(!m_manager->singleSwitch());
    QCOMPARE(m_manager->timerInterval(), 1000);
}

void tst_SwitchDialogs::scanRateInWholeTenths_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("interval");
    QTest::newRow("half a second") << 0.5 << 500;
    QTest::newRow("two and a half") << 2.5 << 2500;
    // The box holds one decimal.
    QTest::newRow("hundredths rounded") << 1.26 << 1300;
    QTest::newRow("a tenth") << 0.1 << 100;
}

void tst_SwitchDialogs::scanRateInWholeTenths()
{
    QFETCH(double, typed);
    QFETCH(int, interval);
    // Starts from two switches, so that the choice of one switch in the form is what lets the rate
    // through to the manager.
    m_manager->setSingleSwitch(false);
    WSwitchOptionsDialog dialog;
    switchDialogPart<QRadioButton>(dialog, "oneSwitchRadioButton")->setChecked(true);
    // The box rounds to its decimals as the value is set: 1.26 becomes 1.3, and accepting gives
    // 1300 milliseconds, not 1260.
    switchDialogPart<QDoubleSpinBox>(dialog, "scanRateSpinBox")->setValue(typed);
    dialog.accept();
    QVERIFY(m_manager->singleSwitch());
    QCOMPARE(m_manager->timerInterval(), interval);
}

void tst_SwitchDialogs::cancelChangesNothing()
{
    // The setup and the clicks below pull in opposite directions, two switches against one,
    // auditory scan on against off, Up against F9, so a setting that slipped through on Cancel
    // would show.
    m_manager->setSingleSwitch(false);
    m_manager->setScanMode(WAccessibilityManager::DefaultScan);
    m_manager->setAuditoryScan(true);
    m_manager->setKeys(Qt::Key_Up, Qt::Key_Down);
    WScriptedSwitchOptions dialog;
    dialog.pressed = {Qt::Key_F9};
    switchDialogPart<QRadioButton>(dialog, "oneSwitchRadioButton")->setChecked(true);
    switchDialogPart<QRadioButton>(dialog, "vScanRadioButton")->setChecked(true);
    switchDialogPart<QCheckBox>(dialog, "auditoryScanCheckBox")->setChecked(false);
    // Takes the scripted F9 into the dialog. The manager must keep Up, which the last check reads.
    switchDialogPart<QPushButton>(dialog, "selectKeyButton")->click();
    switchDialogPart<QPushButton>(dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!m_manager->singleSwitch());
    QCOMPARE(m_manager->scanMode(), WAccessibilityManager::DefaultScan);
    QVERIFY(m_manager->auditoryScan());
    QCOMPARE(m_manager->selectKey(), int(Qt::Key_Up));
}

void tst_SwitchDialogs::cancelAfterSavingKeepsTheSaved()
{
    // The saved values are read through the program object, so without one there is nothing to
    // compare.
    if (!parlancore::pcl)
        QSKIP("Needs the program's settings.");
    m_manager->setSingleSwitch(false);
    m_manager->setTimerInterval(1000);
    WSwitchOptionsDialog dialog;
    switchDialogPart<QRadioButton>(dialog, "oneSwitchRadioButton")->setChecked(true);
    switchDialogPart<QDoubleSpinBox>(dialog, "scanRateSpinBox")->setValue(2.5);
    switchDialogPart<QRadioButton>(dialog, "rowColScanRadioButton")->setChecked(true);
    // Saving puts the form into force and writes it to the settings in one step, without closing
    // the dialog.
    switchDialogPart<QPushButton>(dialog, "defaultSaveButton")->click();
    // Saving stays in the dialog.
    QCOMPARE(dialog.result(), 0);
    // Cancel after a save must not bring back the two switches and the 1000 milliseconds the
    // manager had when the dialog was built.
    switchDialogPart<QPushButton>(dialog, "cancelButton")->click();
    QVERIFY(m_manager->singleSwitch());
    QCOMPARE(m_manager->timerInterval(), 2500);
    QCOMPARE(m_manager->scanMode(), WAccessibilityManager::RowColScan);
    WXmlSettings& settings = parlancore::pcl->settings();
    // Chooses the group that the reads below look in, so it has to come before them.
    settings.setKey(QStringLiteral("/accessibility/settings"));
    // The rate is saved in seconds, so 2500 milliseconds read as 2.5; the switch choice is saved
    // as 1 and the mode as its number, 4 for row/column.
    QCOMPARE(settings.readValue(QStringLiteral("scanRate")), QStringLiteral("2.5"));
    QCOMPARE(settings.readValue(QStringLiteral("singleSwitch")), QStringLiteral("1"));
    QCOMPARE(settings.readValue(QStringLiteral("scanMode")), QStringLiteral("4"));
    // What was saved comes back as it was.
    m_manager->setSingleSwitch(false);
    m_manager->setTimerInterval(1000);
    // The manager was moved away from the saved values first, so the checks can pass only if
    // loading really brings them back, with 2.5 seconds turned into 2500 milliseconds again.
    QVERIFY(m_manager->loadDefaults());
    QVERIFY(m_manager->singleSwitch());
    QCOMPARE(m_manager->timerInterval(), 2500);
}

void tst_SwitchDialogs::grabbedKeysGoIntoForce()
{
    m_manager->setKeys(Qt::Key_Up, Qt::Key_Down);
    WScriptedSwitchOptions dialog;
    QCOMPARE(dialog.scanKey(), int(Qt::Key_Down));
    QCOMPARE(dialog.selectKey(), int(Qt::Key_Up));
    // The order matches the clicks below: the scan button is clicked first and takes F6, the
    // select button takes Space.
    dialog.pressed = {Qt::Key_F6, Qt::Key_Space};
    switchDialogPart<QPushButton>(dialog, "scanKeyButton")->click();
    switchDialogPart<QPushButton>(dialog, "selectKeyButton")->click();
    QCOMPARE(switchDialogPart<QPushButton>(dialog, "scanKeyButton")->text(), QStringLiteral("F6"));
    QCOMPARE(switchDialogPart<QPushButton>(dialog, "selectKeyButton")->text(), QStringLiteral("Space"));
    // Not in force before OK.
    QCOMPARE(m_manager->scanKey(), int(Qt::Key_Down));
    dialog.accept();
    QCOMPARE(m_manager->scanKey(), int(Qt::Key_F6));
    QCOMPARE(m_manager->selectKey(), int(Qt::Key_Space));

    // A grabber closed without a key leaves no key.
    WScriptedSwitchOptions none;
    // Nothing is scripted for this dialog, so the grab returns Key_unknown. That replaces the
    // Space the dialog started with instead of leaving it, and the button goes blank.
    switchDialogPart<QPushButton>(none, "selectKeyButton")->click();
    QCOMPARE(none.selectKey(), int(Qt::Key_unknown));
    QCOMPARE(switchDialogPart<QPushButton>(none, "selectKeyButton")->text(), QString());
}

void tst_SwitchDialogs::coloursOfTheCurrentStore()
{
    WAccessibilityStore store;
    store.setScanIndicatorColor(QColor(10, 20, 30));
    store.setAuditoryIndicatorColor(QColor(40, 50, 60));
    // The store's colours must win over the manager's own record, which is why they are values
    // that would not turn up by chance.
    m_manager->setCurrentStore(&store);
    WSwitchOptionsDialog dialog;
    auto* indicator = switchDialogPart<QtColorPicker>(dialog, "indicatorColorPicker");
    auto* busy = switchDialogPart<QtColorPicker>(dialog, "auditoryColorPicker");
    QCOMPARE(indicator->currentColor(), QColor(10, 20, 30));
    QCOMPARE(busy->currentColor(), QColor(40, 50, 60));
    indicator->setCurrentColor(Qt::yellow);
    busy->setCurrentColor(Qt::cyan);
    dialog.accept();
    QCOMPARE(store.scanIndicatorColor(), QColor(Qt::yellow));
    QCOMPARE(store.auditoryIndicatorColor(), QColor(Qt::cyan));
    // The record the user's defaults are written from has them too.
    QCOMPARE(m_manager->scanIndicatorColor(), QColor(Qt::yellow));
    QCOMPARE(m_manager->audioScanBusyColor(), QColor(Qt::cyan));
    // Taken away before the local store goes out of scope, and to set up the storeless case below.
    m_manager->setCurrentStore(nullptr);

    // Without a store the colours a new store would take: never the unset
    // black of an empty record.
    m_manager->setColors(Qt::black, Qt::black);
    WSwitchOptionsDialog storeless;
    // A new store supplies the expected colours, so the test holds no copy of the default values
    // and follows them if they change.
    WAccessibilityStore fresh;
    QCOMPARE(switchDialogPart<QtColorPicker>(storeless, "indicatorColorPicker")->currentColor(),
             fresh.scanIndicatorColor());
    QCOMPARE(switchDialogPart<QtColorPicker>(storeless, "auditoryColorPicker")->currentColor(),
             fresh.auditoryIndicatorColor());
    // Guards the two comparisons above: if a new store were black as well, they would also pass
    // for a dialog that showed the manager's black.
    QVERIFY(fresh.scanIndicatorColor() != QColor(Qt::black));
}

void tst_SwitchDialogs::onSelectionShowsTheOneCell_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("checked");
    QTest::newRow("next") << int(WGridCell::MoveToNext) << QByteArray("indicatorNextCellRadioButton");
    QTest::newRow("stay") << int(WGridCell::StayOnCell) << QByteArray("indicatorStayCellRadioButton");
    QTest::newRow("end") << int(WGridCell::MoveToEnd) << QByteArray("indicatorEndCellRadioButton");
    QTest::newRow("start") << int(WGridCell::MoveToStart) << QByteArray("indicatorStartCellRadioButton");
}

void tst_SwitchDialogs::onSelectionShowsTheOneCell()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, checked);
    // Declared before the grid that is given its address, so it is destroyed after the grid.
    WGridCell model;
    std::unique_ptr<WGrid> grid(new WGrid(nullptr, 2, 2, 100, 50, &model));
    const QList<WGridCell*> cells = grid->gridCells();
    QCOMPARE(cells.size(), 4);
    cells.at(1)->setActionAfterSelect(WGridCell::SelectMode(mode));
    cells.at(2)->setActionAfterSelect(WGridCell::StayOnCell);
    WSwitchOnSelectionDialog dialog;
    dialog.setCells({cells.at(1)});
    // The dialog is really shown here because isVisible of the check box is true only when the
    // window around it is visible too.
    dialog.show();
    QVERIFY(switchDialogPart<QRadioButton>(dialog, checked.constData())->isChecked());
    QVERIFY(switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->isVisible());
    QVERIFY(!switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->isChecked());
    dialog.hide();
    // Several cells show the first choice, whatever theirs.
    dialog.setCells({cells.at(1), cells.at(2)});
    dialog.show();
    // In the stay row both cells are set to stay, and the dialog still shows next: with more than
    // one cell it does not look for a choice they share.
    QVERIFY(switchDialogPart<QRadioButton>(dialog, "indicatorNextCellRadioButton")->isChecked());
}

void tst_SwitchDialogs::onSelectionWritesEachListedCell()
{
    WGridCell model;
    std::unique_ptr<WGrid> grid(new WGrid(nullptr, 3, 1, 100, 50, &model));
    const QList<WGridCell*> cells = grid->gridCells();
    QCOMPARE(cells.size(), 3);
    WSwitchOnSelectionDialog dialog;
    // The middle cell is left out on purpose. It must keep MoveToNext, the choice a new cell
    // starts with, when its two neighbours change to MoveToEnd.
    dialog.setCells({cells.at(0), cells.at(2)});
    dialog.setupDialog();
    switchDialogPart<QRadioButton>(dialog, "indicatorEndCellRadioButton")->setChecked(true);
    switchDialogPart<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(cells.at(0)->getActionAfterSelect(), WGridCell::MoveToEnd);
    QCOMPARE(cells.at(1)->getActionAfterSelect(), WGridCell::MoveToNext);
    QCOMPARE(cells.at(2)->getActionAfterSelect(), WGridCell::MoveToEnd);

    // Cancel writes nothing.
    dialog.setupDialog();
    // Picks a choice that differs from what the cells now hold, so that a write on Cancel could be
    // seen.
    switchDialogPart<QRadioButton>(dialog, "indicatorStartCellRadioButton")->setChecked(true);
    switchDialogPart<QPushButton>(dialog, "cancelButton")->click();
    QCOMPARE(cells.at(0)->getActionAfterSelect(), WGridCell::MoveToEnd);
}

void tst_SwitchDialogs::applyToAllReachesTheWholeGrid()
{
    WGridCell model;
    std::unique_ptr<WGrid> grid(new WGrid(nullptr, 2, 2, 100, 50, &model));
    // A second grid made from the same model. Its two cells must stay at MoveToNext, which shows
    // that applying to all stops at the grid of the listed cell.
    std::unique_ptr<WGrid> other(new WGrid(nullptr, 2, 1, 100, 50, &model));
    const QList<WGridCell*> cells = grid->gridCells();
    WSwitchOnSelectionDialog dialog;
    dialog.setCells({cells.at(3)});
    dialog.setupDialog();
    QVERIFY(dialog.applyToAllOffered());
    switchDialogPart<QRadioButton>(dialog, "indicatorStartCellRadioButton")->setChecked(true);
    switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->setChecked(true);
    dialog.accept();
    // Only the last of the four cells was listed; the other three get the choice through the
    // ticked box.
    for (WGridCell* cell : cells)
        QCOMPARE(cell->getActionAfterSelect(), WGridCell::MoveToStart);
    for (WGridCell* cell : other->gridCells())
        QCOMPARE(cell->getActionAfterSelect(), WGridCell::MoveToNext);
}

void tst_SwitchDialogs::applyToAllReachesTheTrayCells()
{
    WTray tray;
    tray.setGeometry(QRect(0, 0, 300, 200));
    QList<WTrayButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new WTrayButton(nullptr);
        // The buttons start at 10, 70 and 130 and are 50 wide, so they lie side by side with gaps
        // of 10 inside the tray's width of 300.
        b->setGeometry(QRect(10 + 60 * i, 10, 50, 50));
        tray.addChildContainer(b);
        buttons.append(b);
    }
    WSwitchOnSelectionDialog dialog;
    // Lists the middle button alone. The tray takes the part the grid has for ordinary cells, and
    // both neighbours must follow.
    dialog.setCells({buttons.at(1)});
    dialog.setupDialog();
    QVERIFY(dialog.applyToAllOffered());
    switchDialogPart<QRadioButton>(dialog, "indicatorStayCellRadioButton")->setChecked(true);
    switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->setChecked(true);
    dialog.accept();
    for (WTrayButton* b : buttons)
        QCOMPARE(b->getActionAfterSelect(), WGridCell::StayOnCell);
}

void tst_SwitchDialogs::applyToAllOnlyWhereThereAreOthers()
{
    WGridCell model;
    std::unique_ptr<WGrid> single(new WGrid(nullptr, 1, 1, 100, 50, &model));
    WSwitchOnSelectionDialog dialog;
    dialog.setCells({single->gridCells().first()});
    dialog.show();
    QVERIFY(!dialog.applyToAllOffered());
    // The dialog is shown, so a false here means that the box itself is hidden. The two cases
    // below do not show the dialog and ask applyToAllOffered instead, since isVisible would be
    // false there in any case.
    QVERIFY(!switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->isVisible());
    dialog.hide();

    WTray tray;
    auto* only = new WTrayButton(nullptr);
    tray.addChildContainer(only);
    dialog.setCells({only});
    dialog.setupDialog();
    QVERIFY(!dialog.applyToAllOffered());

    // A loose cell has nothing to share its choice with; even a stale tick
    // gives the choice to the listed cell alone.
    WGridCell loose;
    dialog.setCells({&loose});
    dialog.setupDialog();
    QVERIFY(!dialog.applyToAllOffered());
    // Setting the tick in code works although the choice is not offered, which is how the stale
    // tick comes about.
    switchDialogPart<QCheckBox>(dialog, "applyToAllGridCellsCheckBox")->setChecked(true);
    switchDialogPart<QRadioButton>(dialog, "indicatorEndCellRadioButton")->setChecked(true);
    dialog.accept();
    QCOMPARE(loose.getActionAfterSelect(), WGridCell::MoveToEnd);
}

void tst_SwitchDialogs::optionsOpenWithSwitchAccessOff()
{
    WUserEventManager* events = WUserEventManager::mgr();
    QVERIFY(events);
    m_manager->setSingleSwitch(false);
    m_manager->setAccessibilityMode(WAccessibilityManager::SwitchUser);
    // Starts as true so that the check below fails if no dialog opens and the callback never runs.
    bool scanningWhileOpen = true;
    // The callback reads the mode while the dialog is open: switch mode has to be off then and on
    // again once the dialog is gone.
    const QString shown = withNextSwitchDialog([events] { events->configureSwitchOptions(); },
                                         [&](QDialog*) { scanningWhileOpen = m_manager->switchUserMode(); });
    QCOMPARE(shown, QStringLiteral("WSwitchOptionsDialog"));
    QVERIFY(!scanningWhileOpen);
    QVERIFY(m_manager->switchUserMode());

    // Switch access that was off stays off.
    m_manager->setAccessibilityMode(WAccessibilityManager::MouseUser);
    QCOMPARE(withNextSwitchDialog([events] { events->configureSwitchOptions(); }, {}),
             QStringLiteral("WSwitchOptionsDialog"));
    QVERIFY(m_manager->mouseUserMode());
}

void tst_SwitchDialogs::cellMenuOpensTheOnSelectionDialog()
{
    WUserEventManager* events = WUserEventManager::mgr();
    QVERIFY(events);
    WGridCell model;
    std::unique_ptr<WGrid> grid(new WGrid(nullptr, 2, 1, 100, 50, &model));
    WGridCell* cell = grid->gridCells().at(1);
    // A cell's context menu names its target; its entry reaches the slot.
    QMenu menu;
    // The triggered signal carries no cell, so this property of the menu is what names it. It must
    // be set before the entry is triggered.
    menu.setProperty("targetDrawable", QVariant::fromValue<QObject*>(cell));
    auto* entry = menu.addAction(QStringLiteral("Edit scan behaviour for cell ..."));
    connect(entry, &QAction::triggered, events, &WUserEventManager::showSwitchOnSelectionActionDlg);
    QList<WGridCell*> edited;
    const QString shown = withNextSwitchDialog([entry] { entry->trigger(); }, [&edited](QDialog* d) {
        // For a dialog of another kind the cast gives null and the list stays empty; the class
        // name compared below then tells what did open.
        auto* dialog = qobject_cast<WSwitchOnSelectionDialog*>(d);
        if (!dialog)
            return;
        edited = dialog->cells();
        switchDialogPart<QRadioButton>(*dialog, "indicatorStayCellRadioButton")->setChecked(true);
        // Accepted from within the callback, so withNextSwitchDialog finds the dialog closed and
        // leaves the answer as it is.
        dialog->accept();
    });
    QCOMPARE(shown, QStringLiteral("WSwitchOnSelectionDialog"));
    QCOMPARE(edited, QList<WGridCell*>{cell});
    QCOMPARE(cell->getActionAfterSelect(), WGridCell::StayOnCell);
    // The neighbour in the same grid keeps its choice, since the box for applying to all was not
    // ticked.
    QCOMPARE(grid->gridCells().at(0)->getActionAfterSelect(), WGridCell::MoveToNext);
}

void tst_SwitchDialogs::noCellsNoDialog()
{
    WUserEventManager* events = WUserEventManager::mgr();
    QVERIFY(events);
    // A menu on something that holds no cells, and no menu at all.
    WTray tray;
    QMenu menu;
    menu.setProperty("targetDrawable", QVariant::fromValue<QObject*>(&tray));
    auto* entry = menu.addAction(QStringLiteral("scan"));
    connect(entry, &QAction::triggered, events, &WUserEventManager::showSwitchOnSelectionActionDlg);
    // An empty name means that no dialog opened: the tray is a valid target but has no buttons in
    // it.
    QCOMPARE(withNextSwitchDialog([entry] { entry->trigger(); }, {}), QString());
    // Calls the sound dialog's slot directly, with no menu entry behind the call, so there is no
    // target to look up.
    QCOMPARE(withNextSwitchDialog([events] { events->showSwitchSoundActionDlg(); }, {}), QString());
}

PARLANCE_TEST(tst_SwitchDialogs)
#include "tst_SwitchDialogs.moc"

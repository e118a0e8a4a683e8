/*
 * Shows and changes the settings for switch scanning: indicator colours, one or two switches, scan
 * rate, keys, scan mode and auditory scan. The constructor builds the form, fills it from the
 * settings in force and then labels the key buttons. Grabbed keys wait in m_scanKey and
 * m_selectKey, and the other choices wait in the widgets, until applyChanges() writes them all
 * out. The same values may go to three places, the current store, the scan controller and the
 * accessibility manager, each of which may be absent. Ok and "Save as defaults" both go through
 * applyChanges().
 */
#include "WSwitchOptionsDialog.h"

#include "QtColorPicker.h"
#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WKeyGrabberWidget.h"
#include "WScanController.h"
#include "WServiceRegistry.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
WAccessibilityStore* switchOptionsStore()
{
    // Gives null when there is no manager, when it has no current store, or when the current
    // object is neither a controller nor a store. Callers must check.
    WAccessibilityManager* manager = WAccessibilityManager::mgr();
    QObject* current = manager ? manager->currentStore() : nullptr;
    // The program's scan controller stands in the manager's place of the
    // store; the colours are its store's.
    if (auto* controller = qobject_cast<WScanController*>(current))
        return controller->store();
    return qobject_cast<WAccessibilityStore*>(current);
}
} // namespace

WSwitchOptionsDialog::WSwitchOptionsDialog(QWidget* parent)
    : WDialogBase(parent)
    , m_scanKey(WAccessibilityManager::defaultScanKey())
    , m_selectKey(WAccessibilityManager::defaultSelectKey())
{
    // The order matters: the form must exist before settings are shown in it, and the button
    // captions come last because showSettingsInForce() may replace the default keys set in the
    // initialiser list.
    buildForm();
    showSettingsInForce();
    connect(m_scanKeyButton, &QPushButton::clicked, this, &WSwitchOptionsDialog::grabScanKeyFromUser);
    connect(m_selectKeyButton, &QPushButton::clicked, this, &WSwitchOptionsDialog::grabSelectKeyFromUser);
    setKeyButtonText();
}

WSwitchOptionsDialog::~WSwitchOptionsDialog() = default;

void WSwitchOptionsDialog::buildForm()
{
    setObjectName(QStringLiteral("WSwitchOptionsDialogClass"));
    setWindowTitle(tr("Switch Options"));
    resize(400, 358);
    // Gives a widget its object name and, if there is one, its tool tip. A label and its field are
    // passed the same tip, so hovering over either explains the setting.
    auto named = [](QWidget* w, const char* name, const QString& tip = QString()) {
        w->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            w->setToolTip(tip);
    };

    auto* indicatorBox = new QGroupBox(tr("Scan Indicator"), this);
    named(indicatorBox, "groupBox_2");
    const QString indicatorTip = tr("The colour of the switch scan indicator.");
    auto* colourLabel = new QLabel(tr("Colour:"), indicatorBox);
    named(colourLabel, "label", indicatorTip);
    m_indicatorPicker = new QtColorPicker(indicatorBox, -1, true);
    named(m_indicatorPicker, "indicatorColorPicker", indicatorTip);
    m_indicatorPicker->setStandardColors();
    auto* indicatorRow = new QHBoxLayout(indicatorBox);
    indicatorRow->addWidget(colourLabel);
    indicatorRow->addWidget(m_indicatorPicker);
    indicatorRow->addStretch();

    auto* switchBox = new QGroupBox(tr("Switch Configuration"), this);
    named(switchBox, "groupBox");
    // Radio buttons exclude each other within one parent, so this pair in switchBox and the four
    // modes in modeBox are independent choices.
    m_twoSwitches = new QRadioButton(tr("Two switches"), switchBox);
    named(m_twoSwitches, "twoSwitchesRadioButton", tr("Use two switches, a \"scan\" switch and a \"select\" switch."));
    m_oneSwitch = new QRadioButton(tr("One switch"), switchBox);
    named(m_oneSwitch, "oneSwitchRadioButton", tr("Use one switch: \"select\". Scanning is done at timed intervals."));
    const QString rateTip = tr("The timer interval for scanning in single switch mode");
    m_rateLabel = new QLabel(tr("Scan rate (seconds):"), switchBox);
    named(m_rateLabel, "scanRateLabel", rateTip);
    m_rate = new QDoubleSpinBox(switchBox);
    named(m_rate, "scanRateSpinBox", rateTip);
    m_rate->setDecimals(1);
    m_rate->setSingleStep(0.5);
    // The range also limits values set from code: a stored interval of 0 ms is shown as 0.1 and
    // one of 90000 ms as 60.0.
    m_rate->setRange(0.1, 60.0);
    m_rate->setValue(2.0);
    auto* switchGrid = new QGridLayout(switchBox);
    switchGrid->addWidget(m_twoSwitches, 0, 0, 1, 2);
    switchGrid->addWidget(m_oneSwitch, 1, 0, 1, 2);
    switchGrid->addWidget(m_rateLabel, 2, 0);
    switchGrid->addWidget(m_rate, 2, 1);

    auto* keyBox = new QGroupBox(tr("Keyboard Input"), this);
    named(keyBox, "groupBox_4");
    m_scanKeyLabel = new QLabel(tr("Scan: "), keyBox);
    named(m_scanKeyLabel, "scanKeyLabel");
    m_scanKeyButton = new QPushButton(QStringLiteral("F6"), keyBox);
    named(m_scanKeyButton, "scanKeyButton", tr("Click to change"));
    auto* selectKeyLabel = new QLabel(tr("Select: "), keyBox);
    named(selectKeyLabel, "selectKeyLabel");
    m_selectKeyButton = new QPushButton(QStringLiteral("F8"), keyBox);
    named(m_selectKeyButton, "selectKeyButton", tr("Click to change"));
    // A key button takes the key press that closes the grabber otherwise.
    m_scanKeyButton->setAutoDefault(false);
    m_selectKeyButton->setAutoDefault(false);
    auto* keyGrid = new QGridLayout(keyBox);
    keyGrid->addWidget(m_scanKeyLabel, 0, 0);
    keyGrid->addWidget(m_scanKeyButton, 0, 1);
    keyGrid->addWidget(selectKeyLabel, 1, 0);
    keyGrid->addWidget(m_selectKeyButton, 1, 1);

    auto* modeBox = new QGroupBox(tr("Scan Mode"), this);
    named(modeBox, "scanModeGroupBox");
    m_horizontal = new QRadioButton(tr("Horizontal scan"), modeBox);
    named(m_horizontal, "hScanRadioButton", tr("Scanning left to right across rows"));
    m_vertical = new QRadioButton(tr("Vertical scan"), modeBox);
    named(m_vertical, "vScanRadioButton", tr("Scanning from top to bottom down columns"));
    m_colRow = new QRadioButton(tr("Column/Row scan"), modeBox);
    named(m_colRow, "colRowScanRadioButton", tr("Scanning a column at a time, then down the rows in that column"));
    m_rowCol = new QRadioButton(tr("Row/Column scan"), modeBox);
    named(m_rowCol, "rowColScanRadioButton", tr("Scanning a row at a time, then along the columns in that row"));
    auto* line = new QFrame(modeBox);
    named(line, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* auditoryBox = new QGroupBox(tr("Auditory Scan"), modeBox);
    named(auditoryBox, "groupBox_5");
    m_auditory = new QCheckBox(tr("Enable"), auditoryBox);
    named(m_auditory, "auditoryScanCheckBox", tr("When enabled, speaks the cell contents as each cell is scanned."));
    const QString busyTip = tr("The colour of the switch scan indicator.");
    auto* busyLabel = new QLabel(tr("Audio busy colour:"), auditoryBox);
    named(busyLabel, "label_2", busyTip);
    m_busyPicker = new QtColorPicker(auditoryBox, -1, true);
    named(m_busyPicker, "auditoryColorPicker", busyTip);
    m_busyPicker->setStandardColors();
    auto* auditoryGrid = new QGridLayout(auditoryBox);
    auditoryGrid->addWidget(m_auditory, 0, 0, 1, 2);
    auditoryGrid->addWidget(busyLabel, 1, 0);
    auditoryGrid->addWidget(m_busyPicker, 1, 1);
    auto* modeGrid = new QGridLayout(modeBox);
    modeGrid->addWidget(m_horizontal, 0, 0);
    modeGrid->addWidget(m_vertical, 1, 0);
    modeGrid->addWidget(m_colRow, 2, 0);
    modeGrid->addWidget(m_rowCol, 3, 0);
    modeGrid->addWidget(line, 4, 0);
    modeGrid->addWidget(auditoryBox, 5, 0);

    auto* saveButton = new QPushButton(tr("Save as defaults"), this);
    named(saveButton, "defaultSaveButton", tr("Saves the current dialog settings as the defaults for this user."));
    auto* okButton = new QPushButton(tr("Ok"), this);
    named(okButton, "okButton", tr("Accepts the dialog settings and closes the dialog."));
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    named(cancelButton, "cancelButton", tr("Resets the settings to their previous values and closes the dialog."));
    saveButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    // Ok is what Enter presses; the other buttons have auto-default off so that the focus cannot
    // take that role from it.
    okButton->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(indicatorBox);
    left->addWidget(switchBox);
    left->addWidget(keyBox);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(modeBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    // The inner layouts were created without a parent; adding them here makes them, and the
    // widgets they arrange, part of the dialog's layout.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns);
    outer->addLayout(buttons);

    // One signal is enough for the pair, because checking "Two switches" unchecks this button and
    // so emits toggled(false).
    connect(m_oneSwitch, &QRadioButton::toggled, this, &WSwitchOptionsDialog::singleSwitchToggled);
    connect(okButton, &QPushButton::clicked, this, &WSwitchOptionsDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &WSwitchOptionsDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &WSwitchOptionsDialog::saveDefaults);
}

void WSwitchOptionsDialog::singleSwitchToggled(bool single)
{
    // One switch scans by the timer, so it has a rate and no scan key.
    m_rateLabel->setEnabled(single);
    m_rate->setEnabled(single);
    m_scanKeyLabel->setEnabled(!single);
    m_scanKeyButton->setEnabled(!single);
}

void WSwitchOptionsDialog::showSettingsInForce()
{
    WAccessibilityManager* manager = WAccessibilityManager::mgr();
    WAccessibilityStore* store = switchOptionsStore();
    // Without an environment's store, the colours a new store would take.
    if (!store)
        store = WServiceRegistry::get<WAccessibilityStore>();
    // The store found here only supplies colours to show. applyChanges() looks up the current
    // store again and does not write to the one from the registry.
    if (store) {
        m_indicatorPicker->setCurrentColor(store->scanIndicatorColor());
        m_busyPicker->setCurrentColor(store->auditoryIndicatorColor());
    } else {
        m_indicatorPicker->setCurrentColor(WAccessibilityStore::m_defaultScanIndicatorColor);
        m_busyPicker->setCurrentColor(WAccessibilityStore::m_defaultAuditoryIndicatorColor);
    }

    const int mode = manager ? int(manager->scanMode()) : 1;
    switch (mode) {
    case WScanController::VerticalScan:
        m_vertical->setChecked(true);
        break;
    case WScanController::RowColumnScan:
        m_rowCol->setChecked(true);
        break;
    case WScanController::ColumnRowScan:
        m_colRow->setChecked(true);
        break;
    // Horizontal scan is both a mode of its own and the fallback for a value that has no case
    // above.
    default:
        m_horizontal->setChecked(true);
        break;
    }
    m_auditory->setChecked(manager ? manager->auditoryScan() : true);

    const bool single = manager && manager->singleSwitch();
    (single ? m_oneSwitch : m_twoSwitches)->setChecked(true);
    // Called directly because toggled() is emitted only on a change: in a new form, checking "Two
    // switches" leaves "One switch" unchecked as before, and the rate box would stay enabled.
    singleSwitchToggled(single);
    // A negative interval, or no manager at all, gives DEFAULT_TIMER; zero is accepted as a real
    // value.
    const int interval = manager && manager->timerInterval() >= 0 ? manager->timerInterval()
                                                                   : WAccessibilityManager::DEFAULT_TIMER;
    // Converts milliseconds to seconds: 2500 becomes 2.5. The box rounds to its one decimal, so
    // 2340 is shown as 2.3 and would be applied as 2300.
    m_rate->setValue(interval * 0.001);

    // The keys that act now: the scanning controller's when the program has
    // one of its own (it takes the key presses), else the record of the
    // manager (a controller that follows the manager takes that record
    // whenever switch mode starts).
    WScanController* controller = WScanController::current();
    // Clearing the pointer sends a controller that follows this very manager to the manager's
    // branch below; one that follows another manager, or none, keeps its own keys.
    if (controller && manager && controller->followedManager() == manager)
        controller = nullptr;
    // With neither a controller nor a manager, the default keys from the constructor stay in
    // place.
    if (controller) {
        m_scanKey = controller->scanKey();
        m_selectKey = controller->selectKey();
    } else if (manager) {
        m_scanKey = manager->scanKey();
        m_selectKey = manager->selectKey();
    }
}

void WSwitchOptionsDialog::applyChanges()
{
    WAccessibilityManager* manager = WAccessibilityManager::mgr();
    WAccessibilityStore* store = switchOptionsStore();
    const QColor indicator = m_indicatorPicker->currentColor();
    const QColor busy = m_busyPicker->currentColor();
    // Without a current store the colours are not lost if there is a manager, since setColors() at
    // the end passes them to it as well.
    if (store) {
        store->setScanIndicatorColor(indicator);
        store->setAuditoryIndicatorColor(busy);
    }
    // Horizontal scan is the starting value, so its own button needs no test.
    int mode = WScanController::HorizontalScan;
    if (m_vertical->isChecked())
        mode = WScanController::VerticalScan;
    else if (m_colRow->isChecked())
        mode = WScanController::ColumnRowScan;
    else if (m_rowCol->isChecked())
        mode = WScanController::RowColumnScan;
    const bool single = m_oneSwitch->isChecked();
    // The box holds one decimal: whole milliseconds are exact.
    const int interval = qRound(m_rate->value() * 1000.0);

    WScanController* controller = WScanController::current();
    // The controller is updated even if it follows the manager, because it would otherwise take
    // the new keys only when switch mode next starts.
    if (controller) {
        controller->setScanMode(WScanController::ScanMode(mode));
        controller->setAuditoryScan(m_auditory->isChecked());
        // The rate is passed on only for one switch, and before the switch count, so the
        // controller has the new interval by the time it is told to scan with one. With two
        // switches the rate box is disabled and its value is ignored.
        if (single)
            controller->setScanRate(interval);
        controller->setSingleSwitch(single);
        controller->setKeys(m_scanKey, m_selectKey);
    }
    // Without a manager the work ends here: the store and the controller have been updated, and
    // there is no record to keep.
    if (!manager)
        return;
    // The manager announces the mode; grids rebuild their scanners on it.
    manager->setScanMode(WAccessibilityManager::ScanMode(mode));
    manager->setAuditoryScan(m_auditory->isChecked());
    manager->setSingleSwitch(single);
    // As with the controller, the stored interval stays untouched while two switches are in use,
    // so it is there again on a return to one switch.
    if (single)
        manager->setTimerInterval(interval);
    // The select key goes first here, whereas the controller's setKeys() above is given the scan
    // key first. Swapping two int keys would compile without complaint.
    manager->setKeys(m_selectKey, m_scanKey);
    // The manager's record is what the user's defaults are written from.
    manager->setColors(indicator, busy);
}

void WSwitchOptionsDialog::accept()
{
    // The changes must be written while the dialog is still open, before the base class closes it
    // and reports acceptance.
    applyChanges();
    WDialogBase::accept();
}

void WSwitchOptionsDialog::saveDefaults()
{
    // The manager saves its own record, not the widgets, so the form has to be applied first. The
    // dialog stays open, and the settings take effect at once. Without a manager nothing is saved.
    applyChanges();
    if (WAccessibilityManager* manager = WAccessibilityManager::mgr())
        manager->saveDefaults();
}

int WSwitchOptionsDialog::grabKey()
{
    // exec() blocks until the grabber closes. The grabber lives on the stack, so its key is read
    // before it is destroyed on return.
    WKeyGrabberWidget grabber(this);
    grabber.exec();
    return grabber.key();
}

void WSwitchOptionsDialog::grabScanKeyFromUser()
{
    // The key is only remembered and shown here; it starts to act when applyChanges() hands it on.
    m_scanKey = grabKey();
    setKeyButtonText();
}

void WSwitchOptionsDialog::grabSelectKeyFromUser()
{
    m_selectKey = grabKey();
    setKeyButtonText();
}

void WSwitchOptionsDialog::setKeyButtonText()
{
    // Both captions are rebuilt from the key codes on each call, in the platform's own notation,
    // which also replaces the text given to the buttons in buildForm().
    m_scanKeyButton->setText(QKeySequence(m_scanKey).toString(QKeySequence::NativeText));
    m_selectKeyButton->setText(QKeySequence(m_selectKey).toString(QKeySequence::NativeText));
}

// The meta-object code of this class, compiled with it.
#include "moc_WSwitchOptionsDialog.cpp"

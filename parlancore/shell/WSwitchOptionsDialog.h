#pragma once
#include "WDialogBase.h"

class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QtColorPicker;

// The program-wide switch settings: one or two switches, the single-switch
// scan rate, the scan order, the indicator colours, auditory scanning and
// the scan and select keys. It shows the settings in force when it is made;
// OK (or "Save as defaults", which also writes them as the user's defaults
// and stays open) puts them into force, Cancel changes nothing more.
class WSwitchOptionsDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WSwitchOptionsDialog(QWidget* parent = nullptr);
    ~WSwitchOptionsDialog() override;

    // The keys being edited (Qt key codes).
    int scanKey() const { return m_scanKey; }
    int selectKey() const { return m_selectKey; }

public slots:
    // Puts the dialog's settings into force.
    void applyChanges();
    void accept() override;
    // Applies, then writes the settings in force as the user's defaults.
    void saveDefaults();
    void grabScanKeyFromUser();
    void grabSelectKeyFromUser();
    void setKeyButtonText();

protected:
    // Asks the user for a key (the key grabber, modally); Qt::Key_unknown
    // when the grabber was closed without one.
    virtual int grabKey();

private:
    void buildForm();
    void showSettingsInForce();
    void singleSwitchToggled(bool single);

    QtColorPicker* m_indicatorPicker = nullptr;
    QtColorPicker* m_busyPicker = nullptr;
    QRadioButton* m_twoSwitches = nullptr;
    QRadioButton* m_oneSwitch = nullptr;
    QLabel* m_rateLabel = nullptr;
    QDoubleSpinBox* m_rate = nullptr;
    QLabel* m_scanKeyLabel = nullptr;
    QPushButton* m_scanKeyButton = nullptr;
    QPushButton* m_selectKeyButton = nullptr;
    QRadioButton* m_horizontal = nullptr;
    QRadioButton* m_vertical = nullptr;
    QRadioButton* m_colRow = nullptr;
    QRadioButton* m_rowCol = nullptr;
    QCheckBox* m_auditory = nullptr;
    int m_scanKey;
    int m_selectKey;
};

#pragma once
#include "WDialogBase.h"

#include <QColor>
#include <QHash>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QtColorPicker;

// "Page Setup": paper size, margins, orientation and paper colour of the
// writing document's pages. It only collects values; the caller fills it
// from the document, runs it and applies what it returns.
//
// Margins are held in tenths of a millimetre and shown in centimetres, or in
// inches where the system locale's language is US English.
class WPageSetupDlg : public WDialogBase
{
    Q_OBJECT
public:
    WPageSetupDlg();
    ~WPageSetupDlg() override;

    // 1 landscape, 2 portrait (also when neither is checked).
    int paperOrientation() const;
    void setPaperOrientation(int orientation);

    void setTopMargin(int margin);
    void setBottomMargin(int margin);
    void setLeftMargin(int margin);
    void setRightMargin(int margin);
    int topMargin() const;
    int bottomMargin() const;
    int leftMargin() const;
    int rightMargin() const;

    void setBgColor(const QColor& colour);
    QColor bgColor() const;

    QComboBox* paperSizeCombo() const { return m_paperSize; }

protected:
    // Whether margins are shown in inches; asked afresh on every call, from
    // the system locale.
    virtual bool usesInches() const;

private:
    void showMargin(QDoubleSpinBox* spin, int margin);
    int margin(const QDoubleSpinBox* spin) const;

    // The margins as set, so that a figure the user left alone gives back
    // exactly the margin it showed.
    QHash<const QDoubleSpinBox*, int> m_setMargins;

    void updateUnitTitle();

    QGroupBox* m_margins = nullptr;
    QComboBox* m_paperSize;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QtColorPicker* m_colour;
};

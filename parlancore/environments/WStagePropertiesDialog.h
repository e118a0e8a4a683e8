#pragma once
#include <QColor>
#include <QDialog>
#include <QPointer>

class QRadioButton;
class QStackedWidget;
class QToolButton;
class QtColorPicker;
class WStage;

// The background of a stage: one colour, or a gradient of two colours
// across or along the stage. Changes show on the stage at once; Cancel
// puts back the background the stage had when the dialog opened.
class WStagePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WStagePropertiesDialog(WStage* stage);
    ~WStagePropertiesDialog() override;

    QToolButton* singleColorButton() const { return m_singleButton; }
    QToolButton* gradientButton() const { return m_gradientButton; }
    // Defined with the pickers' class: a guarded pointer to one converts
    // only where its type is complete.
    QtColorPicker* singleColorPicker() const;
    QtColorPicker* gradientColor1Picker() const;
    QtColorPicker* gradientColor2Picker() const;
    QRadioButton* verticalRadioButton() const { return m_vertical; }
    QRadioButton* horizontalRadioButton() const { return m_horizontal; }
    QStackedWidget* stackedWidget() const { return m_pages; }

public slots:
    void updateColors();
    void reject() override;

private:
    void modeClicked();

    QPointer<WStage> m_stage;
    QToolButton* m_singleButton;
    QToolButton* m_gradientButton;
    QStackedWidget* m_pages;
    QRadioButton* m_vertical;
    QRadioButton* m_horizontal;
    QPointer<QtColorPicker> m_single;
    QPointer<QtColorPicker> m_color1;
    QPointer<QtColorPicker> m_color2;
    // The background as it was, for Cancel.
    QColor m_oldColor;
    QColor m_oldSecondary;
    Qt::Orientation m_oldOrientation = Qt::Vertical;
    bool m_oldGradient = false;
};

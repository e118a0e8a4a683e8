#pragma once
#include "WDialogBase.h"

#include <QColor>

class QRadioButton;
class QtColorPicker;
class WApplyToWidget;
class WSubdocument;

// How symbols are displayed: shown or not, in colour or monochrome, one of
// six skin tones and the colour of their lines, each left as it is unless
// the user says otherwise, and where the change applies. The dialog only
// collects the choice; the caller applies it.
class WSymbolDisplay : public WDialogBase
{
    Q_OBJECT
public:
    // The writing document's main text, whose line colour the picker
    // starts on.
    explicit WSymbolDisplay(WSubdocument* subdocument, QWidget* parent = nullptr);
    ~WSymbolDisplay() override;

    // Each puts its group back to "Leave as currently set".
    void setShowSymbols();
    void setShowInColor();
    void setShowLineColor();
    void setShowSkinTone();

    // Bit flags the caller adds into one word.
    int showSymbols() const;   // 1 on, 0 off, 2 leave
    int showInColor() const;   // 8 colour, 4 monochrome, 16 leave
    int showLineColor() const; // 32 apply lineColour, 64 leave
    int showSkinTone() const;  // 128 apply skinTone, 256 leave
    // 0 to 5, or -1 when no tone is chosen.
    int skinTone() const;
    QColor lineColour() const { return m_lineColour; }

    bool mainDocSelected() const;
    bool northStageSelected() const;
    bool southStageSelected() const;
    bool eastStageSelected() const;
    bool westStageSelected() const;

    WApplyToWidget* applyToWidget() const { return m_applyTo; }
    QtColorPicker* colorPicker() const { return m_picker; }
    // Radio buttons by group: 0 show symbols, 1 colour (0 on, 1 off, 2
    // leave); 2 skin tone (0 to 5 the tones, 6 leave); 3 line colour
    // (leave).
    QRadioButton* radio(int group, int choice) const;

public slots:
    // Picking a colour means applying it.
    void colorChanged(const QColor& colour);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_symbols[3] = {};
    QRadioButton* m_colour[3] = {};
    QRadioButton* m_skin[7] = {};
    QRadioButton* m_lineSame = nullptr;
    QtColorPicker* m_picker = nullptr;
    WApplyToWidget* m_applyTo = nullptr;
    QColor m_lineColour;
};

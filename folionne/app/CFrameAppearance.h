#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Formato de Marco": a frame's format (background, border and line
// colours, -1 for transparent; border width, corner radius, line thickness
// and internal space in twips) with a preview of one corner of the frame.
// The measures are shown in the units people read (0.2 mm, mm, 0.1 mm,
// 0.2 mm), 1 + the whole units of the twips, and a measure left alone
// goes back to the caller as it came.
class CFrameAppearance : public QWidget
{
    Q_OBJECT
public:
    struct SFormat {
        int background = 0xFF;
        int border = 0xFF;
        int line = 0xFF;
        double borderWidth = 0;
        double cornerRadius = 0;
        double lineThickness = 0;
        double internalSpace = 0;
    };
    // The twips of one unit of each measure, in the order border width,
    // corner radius, line thickness, internal space.
    static const double TwipsPerUnit[4];
    static const int UnitMaximum[4];
    static int ToUnits(double twips, int measure);

    explicit CFrameAppearance(QWidget* parent = nullptr);

    void SetFormat(const SFormat& format);
    SFormat Format() const { return m_format; }
    // The value shown beside "Valor RGB de celda actual"; hidden when
    // not wanted (the preferences).
    void SetCurrentColour(int colour);
    void ShowCurrentColour(bool show);
    void HideRestoreDefaults(bool hide);
    QSpinBox* Measure(int index) const { return m_measures[index]; }

    // A colour chosen for the background (0), border (1) or line (2); -1
    // makes it transparent.
    void SetColour(int which, int colour);
    void RestoreDefaults();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showMeasures();

    SFormat m_format;
    int m_nCurrentColour = 0xFFFFFF;
    QSpinBox* m_measures[4] = {};
    QLineEdit* m_currentValue = nullptr;
    QLabel* m_currentLabel = nullptr;
    QPushButton* m_restore = nullptr;
    QWidget* m_preview = nullptr;
    bool m_bShowing = false;
};

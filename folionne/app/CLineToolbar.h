#pragma once
#include <QWidget>

#include <functional>

class CFolionneApp;
class CFrame;
class QToolButton;

// "Líneas", the line page of the right panel: arms line drawing (one line,
// or several in a row), keeps new lines vertical or horizontal, and
// chooses the arrows, thickness, style and colour of lines. Each choice is
// the program's for the next lines, and is applied at once to the line
// frames selected on the page (with their copies on other pages). The page
// view draws the lines.
class CLineToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit CLineToolbar(CFolionneApp& app, QWidget* parent = nullptr);

    // 0 no line tool, 1 several lines, 2 one line.
    int Mode() const;
    bool VertHorz() const;
    int Arrows() const { return m_nArrows; }
    int Thickness() const { return m_nThickness; }
    int Style() const { return m_nStyle; }
    QToolButton* Button(int id) const;

    void OnOneLine() { armTool(2); }
    void OnSeveralLines() { armTool(1); }
    void OnVertHorz();
    // Arrows 0..3, thickness 1..4 (1, 30, 50, 80 units), style 1..5.
    void OnArrows(int arrows);
    void OnThickness(int index);
    void OnStyle(int index);
    // A colour chosen (0x00BBGGRR).
    void OnColour(int colour);
    // No tool armed, no restriction (the page shown or hidden, another
    // tab, another mode).
    void Reset();
    // The tool buttons follow the program's line tool.
    void UpdateButtons();

    static const int Thicknesses[4];

private:
    void armTool(int mode);
    // Sets a value on the selected line frames and their copies.
    void applyToSelection(const std::function<void(CFrame*)>& set);
    QToolButton* addButton(int id, int kind, QWidget* parent);
    void showGroup(const QList<int>& ids, int selected);

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    int m_nArrows = 0;
    int m_nThickness = 1;
    int m_nStyle = 1;
};

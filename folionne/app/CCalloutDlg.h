#pragma once
#include <QDialog>

class CSymCoreView;
class QToolButton;

// "Llamadas de texto": the speech bubbles to draw on the page ("Hablar",
// "Pensar", "¡PAF!", three of each), each with four buttons for the corner
// its tail starts at. A choice arms the bubble: the next drag on the page
// draws it (a frame of fixed size, words without pictures). The four
// buttons at the foot move the tail of the selected bubble to another
// corner. Closing the palette (Enter and Esc too) lets a bubble chosen but
// not drawn go.
class CCalloutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCalloutDlg(CSymCoreView* view, QWidget* parent = nullptr);

    // Shapes 1 to 9 (1, 4, 7 speak; 2, 5, 8 think; 3, 6, 9 pow), corners 0
    // top left, 1 top right, 2 bottom left, 3 bottom right.
    static QString PictureFile(int shape);
    void ChooseCallout(int shape, int corner);
    // The selected bubble's tail to the right or left, top or bottom;
    // false when no bubble is selected.
    bool OnStartCorner(bool right, bool top);
    QToolButton* ShapeButton(int shape) const;
    QToolButton* CornerButton(int shape, int corner) const;

public slots:
    void accept() override;
    void reject() override;

private:
    CSymCoreView* m_view;
    QList<QToolButton*> m_shapes;
    QList<QToolButton*> m_corners; // shape-major, four corners each
};

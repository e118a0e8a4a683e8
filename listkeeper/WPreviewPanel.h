#pragma once

#include <QWidget>

class QToolButton;

// One symbol of the previewer: its main picture in the centre and eight
// smaller pictures around it. Positions are the bits 2 (centre), 4 (top),
// 8 (bottom), 16 (left), 32 (top-left), 64 (bottom-left), 128 (right),
// 256 (top-right) and 512 (bottom-right). A click chooses the position a
// qualifier picture from the designer goes to.
class WPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    enum ButtonPosition {
        Centre = 2, Top = 4, Bottom = 8, Left = 16, TopLeft = 32, BottomLeft = 64, Right = 128, TopRight = 256,
        BottomRight = 512
    };
    static const int positions[9];

    explicit WPreviewPanel(QWidget* parent = nullptr);

    QSize positionSize(int position) const;
    bool setImage(int position, const QImage& image);
    void clearImages();
    int chosenPosition() const { return m_chosen; }
    void setChosenPosition(int position);
    QToolButton* button(int position) const;

signals:
    void positionChosen(int position);

private:
    QToolButton* m_buttons[9] = {};
    int m_chosen = TopRight;
};

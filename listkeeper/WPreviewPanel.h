#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

// One symbol of the previewer: its main picture in the centre and eight
// smaller pictures around it. Positions are the bits 2 (centre), 4 (top),
// 8 (bottom), 16 (left), 32 (top-left), 64 (bottom-left), 128 (right),
// 256 (top-right) and 512 (bottom-right); 1 means none. At most one
// position is checked: it is where a qualifier picture from the designer
// goes, and what "Clear graphic(s)" empties (every position when none is
// checked). "Remove tab" asks for the whole symbol to go.
class WPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    enum ButtonPosition {
        NoButton = 1, Centre = 2, Top = 4, Bottom = 8, Left = 16, TopLeft = 32, BottomLeft = 64, Right = 128,
        TopRight = 256, BottomRight = 512
    };
    static const int positions[9];

    explicit WPreviewPanel(QWidget* parent = nullptr);

    QSize positionSize(int position) const;
    bool setImage(int position, const QImage& image);
    void clearImages();
    // The checked position, NoButton when none is.
    int chosenPosition() const;
    // Checks one position and no other; any other value changes nothing.
    void setChosenPosition(int position);
    void uncheckAll();
    void setRemoveEnabled(bool enabled);
    QToolButton* button(int position) const;
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* removeButton() const { return m_remove; }

signals:
    void positionChosen(int position);
    void requestClearing();
    void requestDeletion();

private:
    QToolButton* m_buttons[9] = {};
    QPushButton* m_clear = nullptr;
    QPushButton* m_remove = nullptr;
    // Set while the panel checks and unchecks its buttons itself.
    bool m_arranging = false;
};

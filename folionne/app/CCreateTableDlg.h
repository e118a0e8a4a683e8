#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Crear una Tabla": how many frames across and down the table has (1 to
// 50 each, the selected frame the template of every cell), and its size:
// a fixed table size typed in millimetres, or a fixed cell size (the
// template's), the table then as large as its cells, shown and not
// editable. "Aceptar" keeps the dialog open while a size is not a number.
class CCreateTableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCreateTableDlg(QWidget* parent = nullptr);

    // Set before the dialog shows: the counts, the template frame's size
    // (a cell's in the fixed-cell mode) and the table's size offered.
    void SetCounts(int across, int down);
    void SetCellSize(double widthMm, double heightMm);
    void SetTableSize(double widthMm, double heightMm);

    int Across() const;
    int Down() const;
    // 0 fixed table size, 1 fixed cell size.
    int SizeMode() const { return m_nMode; }
    void SetSizeMode(int mode);
    // The sizes typed (or those of the cells); false in ok when a field
    // holds no number.
    double TableWidth(bool* ok = nullptr) const;
    double TableHeight(bool* ok = nullptr) const;

    QSpinBox* AcrossBox() const { return m_across; }
    QSpinBox* DownBox() const { return m_down; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QRadioButton* ModeButton(int mode) const { return m_modes[mode]; }

    static QString NotANumberText();

public slots:
    void accept() override;

private:
    void showCellTable();

    QSpinBox* m_across;
    QSpinBox* m_down;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QRadioButton* m_modes[2];
    double m_dCellWidth = 0;
    double m_dCellHeight = 0;
    int m_nMode = 0;
};

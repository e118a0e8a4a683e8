#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Editar el tamaño de una tabla": the table's width and height in
// millimetres, always shown to one decimal (rounded halves away from zero
// when the dialog starts and whenever a field is left), and whether the
// cells' content grows with them and is centred.
class CTableSizeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTableSizeDlg(QWidget* parent = nullptr);

    void SetSize(double widthMm, double heightMm);
    // The sizes as shown, to one decimal; a field that holds no number
    // reads as 0.
    double TableWidth() const;
    double TableHeight() const;
    bool FitContent() const;
    bool CentreContent() const;
    void SetFitContent(bool on);
    void SetCentreContent(bool on);

    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }

    // A size to one decimal, halves away from zero.
    static double RoundToTenth(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static double read(const QLineEdit* edit);
    static void showSize(QLineEdit* edit, double value);

    QLineEdit* m_width;
    QLineEdit* m_height;
    QCheckBox* m_fit;
    QCheckBox* m_centre;
};

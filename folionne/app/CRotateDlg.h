#pragma once
#include <QDialog>

class QButtonGroup;
class QLineEdit;

// "Seleccionar ángulo para girar hacia la derecha": the angle the selected
// frame turns clockwise by, chosen with "90", "180" or "270" or typed (a
// whole number of degrees from 1 to 359; anything else is refused and the
// dialog stays open).
class CRotateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CRotateDlg(QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("Seleccionar ángulo para girar hacia la derecha"); }
    static QString RangeText() { return QStringLiteral("Escriba un número entero entre 1 y 359."); }

    // The angle shown and the button chosen (0 "90", 1 "180", 2 "270";
    // -1 none).
    void SetAngle(int angle, int choice);
    int Angle() const { return m_nAngle; }
    int Choice() const;
    QLineEdit* AngleField() const { return m_angle; }
    // The angle typed: whether it is a whole number from 1 to 359.
    static bool ReadAngle(const QString& text, int* angle);

    void accept() override;

private:
    QLineEdit* m_angle = nullptr;
    QButtonGroup* m_choices = nullptr;
    int m_nAngle = 90;
};

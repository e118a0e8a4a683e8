#pragma once
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

// "Insertar Páginas": how many pages, and where (before, after or between
// the pages the page bar names in the three position captions; an empty
// third caption hides that choice). The count keeps only its leading
// digits.
class CInsertPagesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertPagesDlg(QWidget* parent = nullptr);
    // Set before the dialog shows.
    void SetCaptions(const QString& before, const QString& after, const QString& between);

    QString CountText() const;
    // 0 before, 1 after, 2 between.
    int Position() const;
    QLineEdit* CountEdit() const { return m_count; }
    QRadioButton* PositionButton(int index) const { return m_positions[index]; }

    // The rule of the page dialogs' number fields: at every change the
    // text is cut at its first character that is not a digit.
    static void KeepLeadingDigits(QLineEdit* edit);
    // "Aceptar" and "Cancelar" for a page dialog.
    static QWidget* OkCancel(QDialog* dialog);

private:
    QLineEdit* m_count;
    QRadioButton* m_positions[3];
    QButtonGroup* m_group;
};

#pragma once
#include <QDialog>

class QComboBox;

// Asked before a list is saved as a .mox file: the language written at the
// file's end.
class CSortLanguageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSortLanguageDlg(QWidget* parent = nullptr);
    // The language of the chosen row; empty when the text typed matches no
    // row (the language is then left as it was).
    QString ChosenLanguage() const;
    QComboBox* Combo() const { return m_combo; }

private:
    QComboBox* m_combo = nullptr;
};

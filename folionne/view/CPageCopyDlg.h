#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The dialogs that copy frames to pages: "Pegar página" (the page
// clipboard onto a typed page list, with locks for the copies) and "Pegar
// Marcos y Líneas" (the selected frames onto a page list, or as a master
// element onto every page).
class CPageCopyDlg : public QDialog
{
    Q_OBJECT
public:
    // withMaster: the frames dialog, with its master element choice.
    CPageCopyDlg(bool withMaster, QWidget* parent = nullptr);

    QString Pages() const;
    // Bit 1 locks the copies' position, bit 2 their text and symbols.
    int Locks() const;
    bool Master() const;

    QLineEdit* m_pPages = nullptr;
    QRadioButton* m_pNoLock = nullptr;
    QRadioButton* m_pLockPosition = nullptr;
    QRadioButton* m_pLockContent = nullptr;
    QCheckBox* m_pMaster = nullptr;
};

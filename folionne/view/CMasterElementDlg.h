#pragma once
#include <QDialog>

class QRadioButton;

// "Elementos de Páginas Maestros": where a master element goes (left
// pages, right pages, every page), from which page, and what of its copies
// is locked.
class CMasterElementDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMasterElementDlg(QWidget* parent = nullptr);

    // 0 left pages only, 1 right pages only, 2 every page.
    int Where() const;
    bool FromCurrentPage() const;
    // 0 nothing, 1 the position, 2 the text and symbols.
    int Lock() const;

    QRadioButton* m_pWhere[3] = {};
    QRadioButton* m_pFromFirst = nullptr;
    QRadioButton* m_pFromCurrent = nullptr;
    QRadioButton* m_pLock[3] = {};
};

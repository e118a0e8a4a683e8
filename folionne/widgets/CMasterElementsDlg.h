#pragma once
#include <QDialog>

class CPageLockGroup;
class QButtonGroup;
class QRadioButton;

// "Elementos de Páginas Maestros": which pages a master element goes on
// (left pages, right pages, every page), from which page, and the locks of
// the element and its copies.
class CMasterElementsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMasterElementsDlg(QWidget* parent = nullptr);

    // 0 left pages only, 1 right pages only, 2 every page.
    int Placement() const;
    // 0 from page 1, 1 from the current page.
    int StartIndex() const;
    // CPageLockGroup's flags.
    int LockFlags() const;

    QRadioButton* PlacementButton(int index) const { return m_pPlacement[index]; }
    QRadioButton* StartButton(int index) const { return m_pStart[index]; }
    CPageLockGroup* LockGroup() const { return m_pLocks; }

private:
    CPageLockGroup* m_pLocks = nullptr;
    QRadioButton* m_pPlacement[3] = {};
    QRadioButton* m_pStart[2] = {};
    QButtonGroup* m_pPlacementGroup = nullptr;
    QButtonGroup* m_pStartGroup = nullptr;
};

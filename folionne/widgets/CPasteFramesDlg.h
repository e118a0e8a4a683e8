#pragma once
#include "CPastePageDlg.h"

class QCheckBox;

// "Pegar Marcos y Líneas": the selected frames and lines onto a typed list
// of pages, or, with "Convertirlo en elemento maestro en todas las
// páginas ", onto every page as one master element.
class CPasteFramesDlg : public CPastePageDlg
{
    Q_OBJECT
public:
    explicit CPasteFramesDlg(QWidget* parent = nullptr);

    bool MakeMaster() const;
    QCheckBox* MakeMasterBox() const { return m_pMakeMaster; }

private:
    QCheckBox* m_pMakeMaster = nullptr;
};

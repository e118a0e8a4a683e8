/*
 * Reuses the page-pasting dialog with its own texts and one extra check box, whose state is
 * reported separately from the page list and the locks.
 */
#include "CPasteFramesDlg.h"

#include <QCheckBox>

CPasteFramesDlg::CPasteFramesDlg(QWidget* parent)
    : CPastePageDlg(Texts{QStringLiteral("Pegar Marcos y Líneas"), QStringLiteral("No bloquear"),
                          QStringLiteral("Bloquear posición"), QStringLiteral("Bloquear texto y símbolos"),
                          QStringLiteral("Pegar en páginas"),
                          QStringLiteral("Escribir en que páginas se va a copiar; por ejemplo 3, 5, 12-15,19-."),
                          QStringLiteral("Cancelar ")},
                    parent)
{
    m_pMakeMaster = new QCheckBox(QStringLiteral("Convertirlo en elemento maestro en todas las páginas "), this);
    // The base constructor has finished by now, so the layout that this inserts into already
    // exists.
    AddAboveButtons(m_pMakeMaster);
}

bool CPasteFramesDlg::MakeMaster() const
{
    return m_pMakeMaster->isChecked();
}

#include "moc_CPasteFramesDlg.cpp"

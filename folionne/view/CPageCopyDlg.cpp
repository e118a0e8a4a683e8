/*
 * Builds one dialog in two wordings, chosen by withMaster, and hands back what was typed and
 * checked. The page list is returned as text and is not parsed or tested here, so OK is accepted
 * with any input.
 */
#include "CPageCopyDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CPageCopyDlg::CPageCopyDlg(bool withMaster, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(withMaster ? QStringLiteral("Pegar Marcos y Líneas") : QStringLiteral("Pegar página"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Páginas (por ejemplo 1,3-5,8-):"), this));
    m_pPages = new QLineEdit(this);
    m_pPages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pPages);
    // The three radio buttons share the dialog as their parent, so Qt keeps just one of them
    // checked without a button group.
    m_pNoLock = new QRadioButton(withMaster ? QStringLiteral("No bloquear") : QStringLiteral("No bloquear nada"), this);
    m_pLockPosition = new QRadioButton(withMaster ? QStringLiteral("Bloquear posición")
                                                  : QStringLiteral("Bloquear la posición de todos los elementos"),
                                       this);
    m_pLockContent = new QRadioButton(withMaster ? QStringLiteral("Bloquear texto y símbolos")
                                                 : QStringLiteral("Bloquear texto en todos los elementos"),
                                      this);
    m_pNoLock->setChecked(true);
    layout->addWidget(m_pNoLock);
    layout->addWidget(m_pLockPosition);
    layout->addWidget(m_pLockContent);
    // Without this choice m_pMaster stays null, which Master reports as false.
    if (withMaster) {
        m_pMaster = new QCheckBox(QStringLiteral("Convertirlo en elemento maestro en todas las páginas "), this);
        layout->addWidget(m_pMaster);
        // A master element goes on every page: no list to type.
        connect(m_pMaster, &QCheckBox::toggled, m_pPages, &QLineEdit::setDisabled);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Returns the typed text even while the field is disabled, so ask Master first.
QString CPageCopyDlg::Pages() const
{
    return m_pPages->text();
}

// The choices exclude each other: the result is 0, 1 or 2, never both bits together.
int CPageCopyDlg::Locks() const
{
    return m_pLockPosition->isChecked() ? 1 : m_pLockContent->isChecked() ? 2 : 0;
}

bool CPageCopyDlg::Master() const
{
    return m_pMaster && m_pMaster->isChecked();
}

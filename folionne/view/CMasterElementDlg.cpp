/*
 * Builds a dialog of three sets of radio buttons and turns the checked ones into small numbers.
 * The constructor fills the button pointers that the getters read, so the answers are still there
 * after the dialog has closed, for as long as the object lives.
 */
#include "CMasterElementDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CMasterElementDlg::CMasterElementDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Elementos de Páginas Maestros"));
    auto* layout = new QVBoxLayout(this);
    // Each call puts its buttons into a box and button group of their own, so checking one clears
    // only its neighbours. The buttons array must have room for all the texts, and checked is an
    // index into it.
    const auto group = [this, layout](const QStringList& texts, QRadioButton** buttons, int checked) {
        auto* box = new QGroupBox(this);
        auto* column = new QVBoxLayout(box);
        auto* exclusive = new QButtonGroup(box);
        for (int i = 0; i < texts.size(); ++i) {
            buttons[i] = new QRadioButton(texts.at(i), box);
            exclusive->addButton(buttons[i]);
            column->addWidget(buttons[i]);
        }
        buttons[checked]->setChecked(true);
        layout->addWidget(box);
    };
    group({QStringLiteral("Sólo en las páginas de la izquierda"), QStringLiteral("Sólo en las páginas de la derecha"),
           QStringLiteral("En todas las páginas")},
          m_pWhere, 2);
    // A local array takes the two buttons, because they are kept in separate members.
    QRadioButton* start[2] = {};
    group({QStringLiteral("Comenzar desde la página 1"), QStringLiteral("Comenzar desde la página actual")}, start, 0);
    m_pFromFirst = start[0];
    m_pFromCurrent = start[1];
    group({QStringLiteral("No bloquear"), QStringLiteral("Bloquear posición"), QStringLiteral("Bloquear textos y símbolos")},
          m_pLock, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int CMasterElementDlg::Where() const
{
    return m_pWhere[0]->isChecked() ? 0 : m_pWhere[1]->isChecked() ? 1 : 2;
}

bool CMasterElementDlg::FromCurrentPage() const
{
    return m_pFromCurrent->isChecked();
}

int CMasterElementDlg::Lock() const
{
    // The position lock is the fallback as well as the button checked at the start.
    return m_pLock[0]->isChecked() ? 0 : m_pLock[2]->isChecked() ? 2 : 1;
}

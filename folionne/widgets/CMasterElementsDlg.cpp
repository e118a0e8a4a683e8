/*
 * Builds a form from a lock group, two radio groups and a numbering note, and gives the choices
 * back as plain numbers. The constructor does all the building and wiring; the three getters read
 * the controls at the moment they are called, so the dialog keeps no separate result and applies
 * nothing itself. The number of a choice is its place in the list of texts handed to the helper,
 * so reordering those texts changes what callers receive.
 */
#include "CMasterElementsDlg.h"
#include "CPageLockGroup.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A titled group of radio buttons, the one at checked chosen.
QGroupBox* radioGroup(const QString& title, const QStringList& texts, QRadioButton** buttons, QButtonGroup*& group,
                      int checked, QWidget* parent)
{
    // The array behind buttons needs room for every text, and checked has to be an index into
    // texts. The box owns the layout, the buttons and the group, so they are deleted with it.
    auto* box = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < texts.size(); ++i) {
        buttons[i] = new QRadioButton(texts.at(i), box);
        // The explicit id makes checkedId() return the text's index; without it Qt would hand out
        // negative ids, which the getters would flatten to 0.
        group->addButton(buttons[i], i);
        column->addWidget(buttons[i]);
    }
    buttons[checked]->setChecked(true);
    return box;
}

} // namespace

CMasterElementsDlg::CMasterElementsDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Elementos de Páginas Maestros"));
    auto* layout = new QVBoxLayout(this);
    m_pLocks = new CPageLockGroup(QStringLiteral("No bloquear"), QStringLiteral("Bloquear posición"),
                                  QStringLiteral("Bloquear textos y símbolos"), this);
    layout->addWidget(m_pLocks);
    // Index 2 is chosen at the start, so an untouched dialog reports every page.
    layout->addWidget(radioGroup(QStringLiteral("Situar este elemento"),
                                 {QStringLiteral("Sólo en las páginas de la izquierda"),
                                  QStringLiteral("Sólo en las páginas de la derecha"),
                                  QStringLiteral("En todas las páginas ")},
                                 m_pPlacement, m_pPlacementGroup, 2, this));
    layout->addWidget(radioGroup(QStringLiteral("Página de Inicio"),
                                 {QStringLiteral("Comenzar desde la página 1"),
                                  QStringLiteral("Comenzar desde la página actual")},
                                 m_pStart, m_pStartGroup, 0, this));
    auto* note = new QLabel(QStringLiteral("Para la numeración de páginas utilice en lugar del número de la página de "
                                           "su documento (Máyus + la tecla central-izquierda de la parte superior)."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int CMasterElementsDlg::Placement() const
{
    // checkedId() is -1 when no button is checked, which becomes 0 here.
    return qMax(0, m_pPlacementGroup->checkedId());
}

int CMasterElementsDlg::StartIndex() const
{
    return qMax(0, m_pStartGroup->checkedId());
}

int CMasterElementsDlg::LockFlags() const
{
    return m_pLocks->LockFlags();
}

#include "moc_CMasterElementsDlg.cpp"

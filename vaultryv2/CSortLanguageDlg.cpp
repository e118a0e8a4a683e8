/*
 * Builds the dialog that asks for a sort language and turns the choice into the language's text.
 * The rows come from CMoxSave::LanguageRows and the answer from CMoxSave::LanguageOfRow, so both
 * must keep the same order. ChosenLanguage reads the combo box and is meant for use after the
 * dialog was accepted.
 */
#include "CSortLanguageDlg.h"
#include "CMoxSave.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CSortLanguageDlg::CSortLanguageDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Seleccionar Ordenar Idioma"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral(
        "Si tiene una lista de palabras larga y/o una máquina más lenta, esto puede tardar algunos minutos. Si "
        "quiere continuar seleccione el orden de idiomas de la siguiente lista desplegable y luego haga clic en "
        "ACEPTAR "));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(new QLabel(QStringLiteral("Seleccionar Ordenar Idioma")));
    m_combo = new QComboBox;
    m_combo->setEditable(true);
    // The box is editable, but typed text must not become a new row, or row numbers would no
    // longer match CMoxSave's.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->addItems(CMoxSave::LanguageRows());
    m_combo->setCurrentIndex(0);
    layout->addWidget(m_combo);
    auto* after = new QLabel(QStringLiteral("Aparecerá el reloj de arena mientras se ordenan y al finalizar el "
                                            "cuadro de la lista mostrará el contenido ordenado"));
    after->setWordWrap(true);
    layout->addWidget(after);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// Searches by the text shown and not by the current index, because in an editable box the index
// can still point to the earlier row while something else is typed.
QString CSortLanguageDlg::ChosenLanguage() const
{
    // A typed text is a row only when it is one of the rows' texts.
    const int row = m_combo->findText(m_combo->currentText(), Qt::MatchExactly);
    return row >= 0 ? CMoxSave::LanguageOfRow(row) : QString();
}

#include "moc_CSortLanguageDlg.cpp"

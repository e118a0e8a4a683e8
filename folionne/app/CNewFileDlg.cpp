/*
 * Puts up a dialog with one field and checks the name while it is typed, so that a forbidden
 * character is turned away before the dialog can be accepted.
 */
#include "CNewFileDlg.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CNewFileDlg::CNewFileDlg(QWidget* parent)
    : QDialog(parent)
    , m_edit(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Crear nuevo archivo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escriba el nombre de su nuevo archivo.")));
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &CNewFileDlg::onTextChanged);
}

QString CNewFileDlg::Name() const
{
    // Can be empty: Aceptar does not check the field, and a name of spaces only is trimmed to
    // nothing.
    return m_edit->text().trimmed();
}

void CNewFileDlg::onTextChanged(const QString& text)
{
    const QString forbidden = ForbiddenCharacters();
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return forbidden.contains(c); }))
        return;
    QMessageBox::warning(this, QStringLiteral("Folionne"), QStringLiteral("Evite estos caracteres ") + forbidden);
    // Clearing sends textChanged again, this time with an empty text, which holds no forbidden
    // character, so the second call returns without a message.
    m_edit->clear();
    m_edit->setFocus();
}

#include "moc_CNewFileDlg.cpp"

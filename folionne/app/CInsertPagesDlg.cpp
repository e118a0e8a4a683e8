/*
 * Builds the dialog that asks for a number of pages and a position, and lends its digit rule and
 * its button pair to other dialogs as static functions. The radio buttons are entered in a button
 * group under ids 0 to 2, and the position is read back as the checked id. The count is handed out
 * as text that may be empty, so converting it is left to the caller.
 */
#include "CInsertPagesDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QWidget* CInsertPagesDlg::OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void CInsertPagesDlg::KeepLeadingDigits(QLineEdit* edit)
{
    // setText emits textChanged again, so the lambda runs a second time; by then the text is all
    // digits and it stops there. "12a3" becomes "12", losing the 3 as well, and "abc" becomes
    // empty.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        int n = 0;
        while (n < text.size() && text.at(n) >= QLatin1Char('0') && text.at(n) <= QLatin1Char('9'))
            ++n;
        if (n < text.size())
            edit->setText(text.left(n));
    });
}

CInsertPagesDlg::CInsertPagesDlg(QWidget* parent)
    : QDialog(parent), m_count(new QLineEdit(QStringLiteral("1"))), m_group(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Insertar Páginas"));
    KeepLeadingDigits(m_count);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Insertar")));
    row->addWidget(m_count);
    row->addWidget(new QLabel(QStringLiteral("páginas")));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    const char* const texts[3] = {"Antes", "Después", "Entre"};
    for (int i = 0; i < 3; ++i) {
        m_positions[i] = new QRadioButton(QString::fromUtf8(texts[i]));
        m_group->addButton(m_positions[i], i);
        layout->addWidget(m_positions[i]);
    }
    m_positions[0]->setChecked(true);
    layout->addWidget(OkCancel(this));
}

void CInsertPagesDlg::SetCaptions(const QString& before, const QString& after, const QString& between)
{
    m_positions[0]->setText(before);
    m_positions[1]->setText(after);
    m_positions[2]->setText(between);
    // Hiding a button does not uncheck it. The constructor checks the first one, so captions set
    // before the dialog shows cannot leave a hidden choice selected.
    m_positions[2]->setVisible(!between.isEmpty());
}

QString CInsertPagesDlg::CountText() const
{
    return m_count->text();
}

int CInsertPagesDlg::Position() const
{
    // checkedId() is -1 when no button is checked, which is read here as 0, before.
    return qMax(0, m_group->checkedId());
}

#include "moc_CInsertPagesDlg.cpp"

/*
 * Asks for a page number and guards it in two stages. Each edit goes through onEdited(), which
 * replaces a number outside the document at once, while accept() holds back the case that must be
 * tolerated during typing, a field that reads as 0. Both rely on StartPage() to turn the text into
 * a number.
 */
#include "CPageNumberDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString withCount(QString text, int pageCount)
{
    return text.replace(QStringLiteral("$(num)"), QString::number(pageCount));
}

} // namespace

CPageNumberDlg::CPageNumberDlg(int pageCount, int startPage, QWidget* parent)
    : QDialog(parent), m_nPageCount(pageCount), m_pPrompt(new QLabel(this)), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Comenzar números de página en…"));
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setText(PromptText(m_nPageCount));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPrompt);
    layout->addWidget(m_pEdit);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageNumberDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Filled before textChanged is connected, so the starting number does not pass through
    // onEdited(); it is selected so that typing replaces it.
    m_pEdit->setText(QString::number(startPage));
    m_pEdit->selectAll();
    connect(m_pEdit, &QLineEdit::textChanged, this, &CPageNumberDlg::onEdited);
}

QString CPageNumberDlg::PromptText(int pageCount)
{
    return withCount(QStringLiteral("¿Qué página desea usted que sea definida como página 1? Introduzca un número "
                                    "válido entre 1 y $(num)."),
                     pageCount);
}

QString CPageNumberDlg::RefusalText(int pageCount)
{
    return withCount(QStringLiteral("Por favor introduzca un número válido entre 1 y $(num)."), pageCount);
}

int CPageNumberDlg::StartPage() const
{
    bool ok = false;
    const int page = m_pEdit->text().trimmed().toInt(&ok);
    // Text that does not convert gives 0, the same as a typed 0, so callers cannot tell the two
    // apart.
    return ok ? page : 0;
}

void CPageNumberDlg::onEdited()
{
    // A page past the last one, or a negative number, becomes page 1.
    const int page = StartPage();
    // With 10 pages, typing 12 leaves 1 in the field. Zero is let through, since an emptied field
    // or a lone minus sign reads as 0 while the person is still typing.
    if (page < 0 || page > m_nPageCount)
        m_pEdit->setText(QStringLiteral("1"));
}

void CPageNumberDlg::accept()
{
    // Returning without calling the base accept() keeps the dialog open, with the text selected
    // for retyping.
    if (StartPage() == 0) {
        QMessageBox::warning(this, windowTitle(), RefusalText(m_nPageCount));
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return;
    }
    QDialog::accept();
}

#include "moc_CPageNumberDlg.cpp"

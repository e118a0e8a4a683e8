/*
 * Collects a page list and lock flags for pasting, with the wording supplied through Texts so that
 * a subclass can share the same form. The public constructor delegates to the protected one, which
 * builds the layout with the buttons last. Typed text is filtered on each change but not parsed,
 * and the getters pass on the field and the lock group's flags as they stand.
 */
#include "CPastePageDlg.h"
#include "CPageLockGroup.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const exampleText =
    "Así se harían copias en las páginas 3, 5, 12, 13, 14,15 y desde la 19 hasta el final del documento";

} // namespace

void CPastePageDlg::KeepPageListCharacters(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        int n = 0;
        while (n < text.size()) {
            const QChar c = text.at(n);
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(',') && c != QLatin1Char('-')
                && c != QLatin1Char(' '))
                break;
            ++n;
        }
        // Everything from the first foreign character on is dropped, not just that character:
        // "3,5a7" stops at n = 3 and becomes "3,5". setText() triggers this handler again, but the
        // shortened text passes whole, so it ends there.
        if (n < text.size())
            edit->setText(text.left(n));
    });
}

CPastePageDlg::CPastePageDlg(QWidget* parent)
    : CPastePageDlg(Texts{QStringLiteral("Pegar Página"), QStringLiteral("No bloquear nada"),
                          QStringLiteral("Bloquear la posición de todos los elementos"),
                          QStringLiteral("Bloquear texto en todos los elementos"), QStringLiteral("Pegar en páginas:"),
                          QStringLiteral("Escribir en que páginas se va a copiar; por ejemplo 3, 5, 12-15,19-"),
                          QStringLiteral("Cancelar")},
                    parent)
{
}

CPastePageDlg::CPastePageDlg(const Texts& texts, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(this);
    m_pLocks = new CPageLockGroup(texts.noLock, texts.lockPosition, texts.lockContent, this);
    layout->addWidget(m_pLocks);
    auto* pages = new QGroupBox(texts.pagesGroup, this);
    auto* column = new QVBoxLayout(pages);
    column->addWidget(new QLabel(texts.pagesHint, pages));
    auto* example = new QLabel(QString::fromUtf8(exampleText), pages);
    example->setWordWrap(true);
    column->addWidget(example);
    m_pPages = new QLineEdit(pages);
    // Connected while the field is still empty, so later changes, typed or set from code, are all
    // filtered.
    KeepPageListCharacters(m_pPages);
    column->addWidget(m_pPages);
    layout->addWidget(pages);
    m_pBody = layout;
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_pPages->setFocus();
}

void CPastePageDlg::AddAboveButtons(QWidget* widget)
{
    // The button box is the last item, so count() - 1 is its index: with locks, pages and buttons
    // the widget goes in at 2, and further ones follow it in call order.
    m_pBody->insertWidget(m_pBody->count() - 1, widget);
}

QString CPastePageDlg::PageList() const
{
    // The characters are checked but not their order, so the list may be empty or malformed, such
    // as "5--,".
    return m_pPages->text();
}

int CPastePageDlg::LockFlags() const
{
    return m_pLocks->LockFlags();
}

#include "moc_CPastePageDlg.cpp"

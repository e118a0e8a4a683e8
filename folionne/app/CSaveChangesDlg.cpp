/*
 * Asks a question with three answers and keeps the chosen one as a number. The buttons go through
 * finish and Esc goes through reject; both set the result before the dialog closes. Callers need
 * Result() to tell "Si" from "No", since both close the dialog as accepted.
 */
#include "CSaveChangesDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CSaveChangesDlg::CSaveChangesDlg(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(TitleText());
    // Answered with a button or Esc only.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* message = new QLabel(text);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    row->addWidget(message, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const struct {
        const char* name;
        QString text;
        int result;
    } answers[] = {{"yes", QStringLiteral("&Si"), 6}, {"no", QStringLiteral("&No"), 7}, {"cancel", QStringLiteral("Cancelar"), 2}};
    for (const auto& a : answers) {
        auto* button = new QPushButton(a.text);
        button->setObjectName(QString::fromLatin1(a.name));
        // Copied for the lambda, because the answers table is gone once the constructor returns.
        const int result = a.result;
        connect(button, &QPushButton::clicked, this, [this, result] { finish(result); });
        buttons->addWidget(button);
        // Enter answers "Si" unless another button has the focus.
        if (result == 6)
            button->setDefault(true);
    }
    column->addLayout(buttons);
}

void CSaveChangesDlg::finish(int result)
{
    // Set before done(), which emits the dialog's signals, so a slot that reads Result() gets this
    // answer.
    m_nResult = result;
    done(result == 2 ? QDialog::Rejected : QDialog::Accepted);
}

// QDialog calls this for Esc. The 2 is set anew so that no earlier answer remains if the dialog is
// shown again.
void CSaveChangesDlg::reject()
{
    m_nResult = 2;
    QDialog::reject();
}

#include "moc_CSaveChangesDlg.cpp"

/*
 * Builds in code a small dialog with one text field and OK and Abort buttons, and returns the text
 * through prefix().
 */
#include "PrefixRequestDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

PrefixRequestDlg::PrefixRequestDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrefixRequestDlgClass"));
    resize(340, 115);
    // The context "PrefixRequestDlgClass" is part of the key for finding translations, so changing
    // it would lose them.
    setWindowTitle(QCoreApplication::translate("PrefixRequestDlgClass", "PrefixRequestDlg"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(
        QCoreApplication::translate("PrefixRequestDlgClass", "Enter a prefix for the files created by this export:"),
        this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 3);
    // Equal expanding spacers left and right keep the field centred as the dialog widens.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    prefixLineEdit = new QLineEdit(this);
    prefixLineEdit->setObjectName(QStringLiteral("prefixLineEdit"));
    grid->addWidget(prefixLineEdit, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    // Takes up extra height, keeping the buttons at the bottom.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    // Abort has the reject role in Qt, so it emits rejected() as Cancel would.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Abort, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PrefixRequestDlg::~PrefixRequestDlg() = default;

// Readable after either button, so the caller must check the dialog's result first.
QString PrefixRequestDlg::prefix() const
{
    return prefixLineEdit->text();
}

#include "moc_PrefixRequestDlg.cpp"

/*
 * Puts a file widget, a delete button and a button box together in one of two modes, fixed at
 * construction. The file widget holds the folder, the filter and the current choice; accept()
 * copies that choice into the dialog, while remove() acts on it directly and leaves the dialog
 * open.
 */
#include "WLoadSaveInterfaceDialog.h"

#include "WSimpleFileWidget.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

WLoadSaveInterfaceDialog::WLoadSaveInterfaceDialog(int type, QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WLoadSaveInterfaceDialogClass"));
    resize(267, 374);
    auto* grid = new QGridLayout(this);
    m_fileWidget = new WSimpleFileWidget(this);
    m_fileWidget->setObjectName(QStringLiteral("fileWidget"));
    grid->addWidget(m_fileWidget, 0, 0);

    auto* column = new QVBoxLayout;
    column->addStretch();
    m_deleteButton = new QToolButton(this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setMinimumSize(32, 32);
    m_deleteButton->setToolTip(tr("Delete the selected file"));
    column->addWidget(m_deleteButton);
    column->addStretch();
    grid->addLayout(column, 0, 1);

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(m_buttonBox, 1, 0, 1, 2);

    const bool opening = type == 0;
    m_fileWidget->setType(opening ? WSimpleFileWidget::Open : WSimpleFileWidget::Save);
    if (opening) {
        setWindowTitle(tr("Open a file ..."));
        // The button exists in both modes, so setDeleteIcon() and deleteButton() have a valid
        // object to work with; when opening, it is only hidden.
        m_deleteButton->hide();
        m_buttonBox->setStandardButtons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    } else {
        setWindowTitle(tr("Save a file ..."));
        m_buttonBox->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    }
    // Open and Save both have the accept role, so one connection serves either mode.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WLoadSaveInterfaceDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_deleteButton, &QToolButton::clicked, this, &WLoadSaveInterfaceDialog::remove);
}

WLoadSaveInterfaceDialog::~WLoadSaveInterfaceDialog() = default;

void WLoadSaveInterfaceDialog::setTargetDirectory(const QString& folder)
{
    m_fileWidget->setTargetDirectory(folder);
}

void WLoadSaveInterfaceDialog::setFileFilter(const QString& filter)
{
    m_fileWidget->setFileFilter(filter);
}

void WLoadSaveInterfaceDialog::setDeleteIcon(const QIcon& icon)
{
    m_deleteButton->setIcon(icon);
}

void WLoadSaveInterfaceDialog::accept()
{
    hide();
    // The choice must be stored before the base accept(), which ends exec() and emits the signals
    // on which a caller reads selectedFile().
    m_selectedFile = m_fileWidget->selectedFile();
    WDialogBase::accept();
}

bool WLoadSaveInterfaceDialog::confirmRemoval()
{
    // Cancel is the default button, so a hasty Enter keeps the file.
    return QMessageBox::warning(this, tr("Removing a file"), tr("You are about to remove a file.\nAre you sure?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void WLoadSaveInterfaceDialog::reportRemovalFailed()
{
    QMessageBox::information(this, tr("Invalid operation"), tr("Deletion operation failed."), QMessageBox::Ok);
}

void WLoadSaveInterfaceDialog::remove()
{
    // The path is read once, before the question, so the deletion concerns the file that was
    // chosen when the user was asked.
    const QString file = m_fileWidget->selectedFile();
    // The empty test comes first: with nothing chosen, no question appears.
    if (file.isEmpty() || !confirmRemoval())
        return;
    // The list is read again only after a successful deletion; on failure it stays as it was and
    // the user is told.
    if (QFile::remove(file))
        m_fileWidget->refreshDisplay();
    else
        reportRemovalFailed();
}

// The meta-object code of this class, compiled with it.
#include "moc_WLoadSaveInterfaceDialog.cpp"

/*
 * Puts the pages' questions to the user through modal Qt dialogs and hands back plain values. Each
 * call blocks until its dialog is closed. A cancelled choice comes back as false or as empty text,
 * and the caller's output variables are then left untouched.
 */
#include "CVaultryPrompts.h"
#include "CSortLanguageDlg.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

QString CVaultryPrompts::Title()
{
    return QStringLiteral("VaultryV2");
}

bool CVaultryPrompts::AskYesNo(QWidget* parent, const QString& text)
{
    // Enter answers Yes, the default button; Escape or closing the box counts as No.
    return QMessageBox::question(parent, Title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void CVaultryPrompts::Tell(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, Title(), text, QMessageBox::Ok);
}

QString CVaultryPrompts::OpenFile(QWidget* parent, const QString& folder, const QString& filter)
{
    // The ReadOnly option, which works in Qt's own dialog, keeps the user from renaming, deleting
    // or creating anything while choosing.
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
}

QStringList CVaultryPrompts::OpenFiles(QWidget* parent, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, QString(), folder, filter, nullptr,
                                         QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
}

QString CVaultryPrompts::SaveFile(QWidget* parent, const QString& folder, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only to a name typed without a suffix: with mox, list becomes list.mox.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool CVaultryPrompts::ChooseSortLanguage(QWidget* parent, QString* language)
{
    CSortLanguageDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString chosen = dialog.ChosenLanguage();
    if (!chosen.isEmpty())
        *language = chosen;
    return true;
}

// Packs red into the low byte, the order CPictureBox unpacks: pure blue gives 0xFF0000.
bool CVaultryPrompts::ChooseColour(QWidget* parent, int* colour)
{
    const QColor c = QColorDialog::getColor(Qt::black, parent);
    if (!c.isValid())
        return false;
    *colour = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

bool CVaultryPrompts::RunDialog(QWidget* dialog)
{
    // The cast gives null for a widget that is no QDialog, which then counts as not accepted.
    auto* d = qobject_cast<QDialog*>(dialog);
    return d && d->exec() == QDialog::Accepted;
}

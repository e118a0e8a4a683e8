/*
 * Builds the OK, Cancel and Preview buttons for a dialog and wires them up: OK and Cancel reach
 * the dialog's own accept() and reject() overrides, since those are virtual, and Preview runs the
 * given function.
 */
#include "private/WPreviewButtonRow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

WPreviewButtonRow::WPreviewButtonRow(QDialog* dialog, const std::function<void()>& preview)
{
    // Translated as the dialog's own texts.
    const char* context = dialog->metaObject()->className();
    // Called from a dialog's constructor, the context is the class whose constructor is running.
    const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    auto* ok = new QPushButton(tr("OK"), dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* previewButton = new QPushButton(tr("Preview"), dialog);
    previewButton->setObjectName(QStringLiteral("apply"));
    addWidget(ok);
    addWidget(cancel);
    addWidget(previewButton);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The function is captured by copy because the parameter may be gone by the time of a click.
    QObject::connect(previewButton, &QPushButton::clicked, dialog, [preview] { preview(); });
}

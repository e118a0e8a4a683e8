#pragma once
// The About box of the small support programs, reached through the
// dialog's context menu (the window's system menu belongs to the window
// manager here).
#include <QAction>
#include <QMessageBox>
#include <QWidget>

inline void AddToolAboutBox(QWidget* dialog, const QString& program)
{
    auto* about = new QAction(QStringLiteral("&About %1...").arg(program), dialog);
    QObject::connect(about, &QAction::triggered, dialog, [dialog, program] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About %1").arg(program),
                        QStringLiteral("%1 Version 1.0").arg(program), QMessageBox::Ok, dialog);
        box.setIconPixmap(dialog->windowIcon().pixmap(32, 32));
        box.exec();
    });
    dialog->addAction(about);
    dialog->setContextMenuPolicy(Qt::ActionsContextMenu);
}

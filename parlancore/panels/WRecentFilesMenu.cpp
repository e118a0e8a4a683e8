#include "WRecentFilesMenu.h"

#include "WMainWindowManager.h"
#include "WRecentFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>

WRecentFilesMenu::WRecentFilesMenu(const QString& title, WRecentFiles* files, QWidget* parent)
    : QMenu(title, parent), m_files(files)
{
    if (files)
        connect(files, &WRecentFiles::changed, this, &WRecentFilesMenu::refresh);
    refresh();
}

WRecentFilesMenu::~WRecentFilesMenu() = default;

void WRecentFilesMenu::refresh()
{
    clear();
    const QStringList paths = m_files ? m_files->files() : QStringList();
    for (const QString& path : paths) {
        QAction* entry = addAction(QFileInfo(path).fileName());
        entry->setToolTip(path);
        // Queued: the menu closes before the file is opened.
        connect(entry, &QAction::triggered, this, [this, path] { fileSelected(path); }, Qt::QueuedConnection);
    }
    if (paths.isEmpty())
        addAction(tr("No recent files"))->setEnabled(false);
}

void WRecentFilesMenu::keyPressEvent(QKeyEvent* event)
{
    // A menu the pointer opened has no entry chosen yet, and QMenu hands the
    // key that leads into a submenu on to the menu bar, which goes to the
    // next menu: someone who pointed at "Recent documents" and goes on
    // with the keys is taken away from the files.
    const int into = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    if (event->key() == into && event->modifiers() == Qt::NoModifier && !activeAction()) {
        for (QAction* entry : actions()) {
            if (entry->isEnabled() && !entry->isSeparator() && entry->isVisible()) {
                setActiveAction(entry);
                event->accept();
                return;
            }
        }
    }
    QMenu::keyPressEvent(event);
}

void WRecentFilesMenu::fileSelected(const QString& path)
{
    if (QFileInfo::exists(path)) {
        emit loadFile(path);
        return;
    }
    WMainWindowManager* windows = WMainWindowManager::mgr();
    QWidget* parent = windows && windows->mainWindow() ? windows->mainWindow() : parentWidget();
    //: $(filename) will be replaced by the code with the bad filename.
    QString text = tr("The file $(filename) was not found on your computer. This file will be removed from the "
                      "recent files menu.");
    text.replace(QStringLiteral("$(filename)"), path);
    QMessageBox::critical(parent, QApplication::applicationName(), text, QMessageBox::Ok);
    if (m_files)
        m_files->remove(path);
}

#include "moc_WRecentFilesMenu.cpp"

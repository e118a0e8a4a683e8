/*
 * Routes the window's keys through the input manager, turns a detected update into a dialog, and
 * clears up on closing. The update checker's signal leads to updateAvailable(), which picks the
 * dialog and may open it at once; otherwise it waits for showNewVersionDlg().
 */
#include "WMainWindow.h"

#include "WDirectoryProvider.h"
#include "WInputManager.h"
#include "WNewVersionDlg.h"
#include "WNewVersionInfoDlg.h"
#include "WUpdateChecker.h"
#include "WUpdateNotice.h"
#include "parlancore.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

WMainWindow::WMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    // Lets Qt merge typed characters into one key event when handling falls behind.
    setAttribute(Qt::WA_KeyCompression);
    m_updateChecker = new WUpdateChecker(this);
    connect(m_updateChecker, &WUpdateChecker::updateDetected, this, &WMainWindow::updateAvailable);
}

void WMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (WInputManager* input = WInputManager::mgr(); input && input->processInput(event))
        return;
    QMainWindow::keyPressEvent(event);
}

void WMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (WInputManager* input = WInputManager::mgr(); input && input->processInput(event))
        return;
    QMainWindow::keyReleaseEvent(event);
}

QDialog* WMainWindow::newVersionDialog() const
{
    return m_newVersionDialog.data();
}

void WMainWindow::updateAvailable()
{
    if (m_updateChecker->updateType() == WUpdateChecker::HtmlUpdate)
        m_newVersionDialog = new WNewVersionInfoDlg(m_updateChecker, this);
    else
        m_newVersionDialog = new WNewVersionDlg(m_updateChecker, this);
    // Modes other than 2 and 4 just keep the dialog ready for a later request.
    const int mode = interfaceModeType();
    if (WUpdateNotice::showsUnasked() && (mode == 2 || mode == 4))
        showNewVersionDlg(true);
}

void WMainWindow::showNewVersionDlg(bool modal)
{
    // The guarded pointer also turns null when the dialog is destroyed, so this covers both cases.
    if (!m_newVersionDialog)
        return;
    if (modal) {
        // Modality has to be set before the dialog is shown; a visible window does not take up the
        // change.
        m_newVersionDialog->setWindowModality(Qt::ApplicationModal);
        m_newVersionDialog->exec();
    } else {
        m_newVersionDialog->setWindowModality(Qt::NonModal);
        m_newVersionDialog->show();
    }
}

WMainWindow::~WMainWindow() = default;

QMenu* WMainWindow::createPopupMenu()
{
    // Given no menu, QMainWindow shows none.
    return nullptr;
}

void WMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Comes before the signal, so receivers must not count on temporary files.
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        parlancore::pcl->directoryProvider()->removeTempPathContents();
    emit mainWindowClosing();
}

// The meta-object code of this class, compiled with it.
#include "moc_WMainWindow.cpp"

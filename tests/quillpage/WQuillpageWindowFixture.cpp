/*
 * Builds and tears down the main window for tests that work it like a user, and answers the modal
 * windows that its actions open. A test opens the window, fetches actions by group and name, and
 * runs those that bring up dialogs through answerModals, with one of the two answer functions or
 * its own.
 */
#include "WQuillpageWindowFixture.h"

#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WFunctionalGroup.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Defined here, where Quillpage is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the window.
WQuillpageWindowFixture::WQuillpageWindowFixture() = default;
WQuillpageWindowFixture::~WQuillpageWindowFixture() = default;

void WQuillpageWindowFixture::makeSharedFolder()
{
    QVERIFY(m_files.isValid());
    const QString shared = parlancore::pcl->directoryProvider()->path(WDir::SharedDocuments);
    QVERIFY(!shared.isEmpty());
    QVERIFY(QDir().mkpath(shared));
}

void WQuillpageWindowFixture::openWindow()
{
    m_window = std::make_unique<Quillpage>(nullptr, false);
    m_window->runQuillpage(PellixGuiApp::UseMode, QStringLiteral("user.wi"), QStringLiteral("designer.wi"), nullptr);
}

void WQuillpageWindowFixture::closeWindow()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        if (QMdiArea* area = windows->mdiArea())
            for (QMdiSubWindow* window : area->subWindowList())
                window->setWindowModified(false);
    if (m_window)
        m_window->hide();
    m_window.reset();
}

WUserEventManager* WQuillpageWindowFixture::events() { return WUserEventManager::mgr(); }

QAction* WQuillpageWindowFixture::groupAction(const QString& group, const QString& name)
{
    WFunctionalGroup* found = FunctionPod::registeredGroup(group);
    return found ? found->findAction(name) : nullptr;
}

QStringList answerModals(const std::function<void()>& action, const std::function<void(QWidget&)>& answer)
{
    QStringList seen;
    // A QPointer becomes null when its window is destroyed, so a later window at the same address
    // is not taken for the one already answered.
    QPointer<QWidget> answered;
    QElapsedTimer since;
    QTimer poll;
    // The action blocks while a modal window runs its own event loop; the timer still fires in
    // that loop, which is how the answer gets in.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (modal == answered && since.isValid() && since.elapsed() < 200))
            return;
        // A window answered again after 200 ms is listed just once.
        if (modal != answered)
            seen << QString::fromLatin1(modal->metaObject()->className());
        answered = modal;
        since.start();
        answer(*modal);
    });
    poll.start(10);
    action();
    poll.stop();
    return seen;
}

void acceptTheDialog(QWidget& modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->accept();
    else
        modal.close();
}

void rejectTheDialog(QWidget& modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
}

#include "WEnvironmentWindow.h"

#include "WDesktopWidget.h"
#include "WDrawableServices.h"
#include "WEnvironment.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QUndoStack>
#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {
int& fallbackWindowNumber()
{
    static int number = 1;
    return number;
}
} // namespace

WEnvironmentWindow::WEnvironmentWindow(WEnvironment& environment, QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's own menu closes it with the platform's keys, Ctrl+W among
    // them, which the File menu's Close owns: two owners made Ctrl+W do
    // nothing. The window menu keeps the platform's other keys.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                action->setShortcuts(keys);
        }
    setWidget(&environment);
    connect(&environment, &WEnvironment::cleanStateChanged, this, &WEnvironmentWindow::cleanStateChanged);
    if (WDesktopWidget* document = environment.documentWidget())
        connect(document, &WDesktopWidget::currentFilenameChanged, this, &WEnvironmentWindow::setWindowTitle);
    WMainWindowManager* windows = WMainWindowManager::mgr();
    m_windowNumber = windows ? windows->getNextWindowNumber() : fallbackWindowNumber()++;
    setWindowTitle();
    setWindowModified(false);
    // The user's symbolisation choice holds in the environment now in use
    // (the connector of the shell follows later changes).
    environment.loadWordlist();
}

WEnvironmentWindow::~WEnvironmentWindow() = default;

WEnvironment* WEnvironmentWindow::environment() const { return qobject_cast<WEnvironment*>(widget()); }

void WEnvironmentWindow::setCurrentFilename(const QString& name)
{
    m_filename = name;
    setWindowTitle();
}

QSize WEnvironmentWindow::sizeHint() const
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows && windows->mdiArea()) {
        const QSize s = windows->mdiArea()->size();
        return QSize(qRound(s.width() / 2.0), qRound(s.height() / 2.0));
    }
    return QSize(400, 300);
}

QString WEnvironmentWindow::titleText() const
{
    QString title;
    const WEnvironment* e = environment();
    if (e && e->isDocumentOnly()) {
        const QString name = e->documentWidget() ? e->documentWidget()->currentFilename() : QString();
        title = name.isEmpty() ? tr("Untitled document ") + QString::number(m_windowNumber)
                               : QFileInfo(name).fileName();
    } else if (!m_filename.isEmpty()) {
        title = QFileInfo(m_filename).fileName();
    } else {
        title = tr("Untitled environment ") + QString::number(m_windowNumber);
    }
    return title + QStringLiteral("[*]");
}

void WEnvironmentWindow::setWindowTitle() { QMdiSubWindow::setWindowTitle(titleText()); }

void WEnvironmentWindow::setEnvironmentChanged(bool changed)
{
    if (changed == m_environmentChanged)
        return;
    m_environmentChanged = changed;
    updateWindowModifiedStatus();
}

void WEnvironmentWindow::setDocumentChanged(bool changed)
{
    if (changed == m_documentChanged)
        return;
    m_documentChanged = changed;
    updateWindowModifiedStatus();
}

void WEnvironmentWindow::updateWindowModifiedStatus()
{
    setWindowModified(WDrawableServices::current().designMode() ? m_environmentChanged : m_documentChanged);
}

void WEnvironmentWindow::cleanStateChanged(bool clean)
{
    // A history emptied (a change of mode, a new document) is clean without
    // anything having been saved: the marks stay until a save or a return
    // to the saved state by undo.
    const WEnvironment* e = environment();
    if (clean && e && e->undoStack() && e->undoStack()->count() == 0)
        return;
    if (WDrawableServices::current().designMode())
        setEnvironmentChanged(!clean);
    else
        setDocumentChanged(!clean);
}

bool WEnvironmentWindow::confirmActionWithoutSaving(const QString& kind, const QString& action, bool)
{
    if (!isWindowModified())
        return true;
    const QString question = tr("The current ") + kind
                             + tr(" has unsaved changes. Do you wish to save the changes before ") + action
                             + tr("?");
    QWidget* parent = WMainWindowManager::mgr() ? WMainWindowManager::mgr()->mainWindow() : nullptr;
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), question, QMessageBox::NoButton,
                    parent);
    QPushButton* save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Don't save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    if (box.clickedButton() != save)
        return false;
    // Saving acts on the active window: this one is made active first. A
    // save that did not happen (a name not given, a failed write) keeps the
    // window and its changes.
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return false;
    const bool saved = WDrawableServices::current().designMode() ? events->saveEnvironment() : events->saveDocument();
    return saved && !isWindowModified();
}

void WEnvironmentWindow::closeEvent(QCloseEvent* e)
{
    const bool useMode = !WDrawableServices::current().designMode();
    const QString kind = useMode ? tr("document") : tr("environment");
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    if (confirmActionWithoutSaving(kind, tr("closing ") + title, useMode)) {
        emit closing();
        e->accept();
        QMdiSubWindow::closeEvent(e);
    } else {
        e->ignore();
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WEnvironmentWindow.cpp"

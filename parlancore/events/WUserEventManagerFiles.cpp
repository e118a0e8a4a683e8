/*
 * Opens and saves documents and environments through the main window manager, and keeps recovery
 * files for windows with unsaved changes. A timer tick starts a round in doAutoSave, which fills
 * m_autoSaveQueue; startNextAutoSave hands one window at a time to a background thread, and
 * autoSaveComplete collects the thread and asks for the next. m_recoveryFiles says which file
 * belongs to which window, and m_ownRecoveryFiles which files this run may remove. A successful
 * save removes the window's recovery file, while doFileRecovery turns files left on disk back into
 * open windows.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WCallStackGuard.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WText.h"
#include "WToolBarManager.h"
#include "WXmlSettings.h"

#include <algorithm>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

// The user event manager's file actions: documents and environments made,
// opened and saved, auto-save, and recovery after a crash.

using namespace eventactions;

QWidget* WUserEventManager::dialogParent() const
{
    return WMainWindowManager::currentMainWindow();
}

// True gives the extension of documents, false that of environments. File filters, saved names and
// recovery names all take it from here, so they agree with one another.
QString WUserEventManager::extension(bool document) const
{
    if (!PellixGuiApp::exists())
        return QString();
    return PellixGuiApp::app().fileTypeExtension(document ? QStringLiteral("document") : QStringLiteral("environment"));
}

QString WUserEventManager::documentFilter() const
{
    //: $(AppName) is replaced by the program's name.
    QString text = tr("$(AppName) documents");
    // Replaced after the translation, so that translators see one fixed placeholder whatever the
    // program is called.
    text.replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName());
    return text + QStringLiteral(" (*.") + extension(true) + QStringLiteral(")");
}

QString WUserEventManager::environmentFilter() const
{
    //: $(AppName) is replaced by the program's name.
    QString text = tr("$(AppName) environment files");
    text.replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName());
    return text + QStringLiteral(" (*.") + extension(false) + QStringLiteral(")");
}

void WUserEventManager::saveFailed() const
{
    QMessageBox::warning(dialogParent(), QCoreApplication::applicationName(),
                         tr("The save operation was unsuccessful."), QMessageBox::Ok);
}

QString WUserEventManager::recoveryFile(bool useMode) const
{
    return recoveryFile(useMode, 1);
}

// With base "work" and extension "ext", number 1 gives "work.ext" and number 2 "work.2.ext".
// recoveryFiles reads the number back from this form, so the two must change together.
QString WUserEventManager::recoveryFile(bool useMode, int n) const
{
    // The first window's file keeps the plain name, so a single document
    // is recovered from the same file as ever.
    const QString number = n > 1 ? QLatin1Char('.') + QString::number(n) : QString();
    return m_recoveryFileBase + number + QLatin1Char('.') + extension(useMode);
}

// Lists the recovery files on disk for one mode, the plain one first and the others by rising
// number. An empty base means that no recovery files are in use, and the list is empty.
QStringList WUserEventManager::recoveryFiles(bool useMode) const
{
    QStringList found;
    if (m_recoveryFileBase.isEmpty())
        return found;
    if (QFileInfo::exists(recoveryFile(useMode, 1)))
        found << recoveryFile(useMode, 1);
    // The others are numbered from 2 on; a gap does not end the list (a
    // window saved by the user lost its file).
    const QFileInfo base(m_recoveryFileBase);
    const QString prefix = base.fileName() + QLatin1Char('.');
    const QString suffix = QLatin1Char('.') + extension(useMode);
    QList<int> numbers;
    // The pattern asks for a dot on both sides of the middle part, so "work.ext" does not match
    // it. That is why the plain file is looked up separately above.
    const QStringList names = base.dir().entryList({prefix + QStringLiteral("*") + suffix}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        // Cuts out what stands between prefix and suffix: "work.12.ext" gives 12, while
        // "work.old.ext" is no number and is skipped. Numbers below 2 are skipped too, since
        // recoveryFile does not write them into a name.
        const int n = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        if (ok && n > 1)
            numbers << n;
    }
    // Sorted as numbers, because by name "work.10.ext" would come before "work.2.ext".
    std::sort(numbers.begin(), numbers.end());
    for (int n : std::as_const(numbers))
        found << recoveryFile(useMode, n);
    return found;
}

bool WUserEventManager::isRecoveryFile(const QString& path) const
{
    if (m_recoveryFileBase.isEmpty() || path.isEmpty())
        return false;
    // Both paths are made absolute, so a relative path to the same file is recognised. The dot
    // after the base matters: "work.2.ext" counts and "work2.ext" does not. The extension is not
    // looked at, so files of both modes count.
    const QString base = QFileInfo(m_recoveryFileBase).absoluteFilePath();
    const QString file = QFileInfo(path).absoluteFilePath();
    return file.startsWith(base + QLatin1Char('.'));
}

QString WUserEventManager::recoveryOriginKey(const QString& recoveryFile) const
{
    // One settings key per recovery file, made of its name: the names are
    // the program's own ("Quillpage.recovery.2.qpdoc").
    QString name = QFileInfo(recoveryFile).fileName();
    // Replaces everything but letters and digits, so "work.2.ext" becomes "work_2_ext" in the key.
    // The folder is not part of the key.
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return QStringLiteral("/recovery/file_") + name;
}

// An empty answer stands for a window that had no file name, and also for settings that are not
// available.
QString WUserEventManager::recoveryOrigin(const QString& recoveryFile) const
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return QString();
    return parlancore::pcl->settings().readValue(recoveryOriginKey(recoveryFile));
}

void WUserEventManager::setRecoveryOrigin(const QString& recoveryFile, const QString& origin)
{
    // Spares the settings a write when this run has already stored the same origin. On the first
    // call for a file nothing is known yet, so even an empty origin gets through and removes a key
    // left by an earlier run.
    const auto known = m_recoveryOrigins.constFind(recoveryFile);
    if (known != m_recoveryOrigins.cend() && *known == origin)
        return;
    // Returns before the origin is remembered, so a later call tries again once the settings
    // exist.
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    // A document without a name has no key at all; recoveryOrigin then finds nothing for it and
    // the document comes back untitled.
    if (origin.isEmpty())
        settings.removeLocalKey(recoveryOriginKey(recoveryFile));
    else
        settings.writeLocalValue(recoveryOriginKey(recoveryFile), origin);
    m_recoveryOrigins.insert(recoveryFile, origin);
}

// Removes the file, its mark as this run's own and its stored origin together, so that a later
// file of the same name does not inherit an old origin. The entry in m_recoveryFiles is left for
// the caller to deal with.
void WUserEventManager::removeRecoveryFile(const QString& file)
{
    QFile::remove(file);
    m_ownRecoveryFiles.remove(file);
    setRecoveryOrigin(file, QString());
}

// Ends auto-saving for good and clears away what this run wrote. The order counts: first the
// timer, then the queue, then the running thread, and the files last.
void WUserEventManager::removeOwnRecoveryFiles()
{
    W_CALLSTACK("WUserEventManager::removeOwnRecoveryFiles");
    // No round starts after this one, and one on its way ends first: it
    // would write its file again.
    delete m_autoSaveTimer.data();
    m_autoSaveQueue.clear();
    if (m_autoSaveThread) {
        // Blocks for at most 30 seconds. The thread object is deleted only once it has finished,
        // because destroying a running QThread ends the program. Restoring the cursor matches the
        // busy cursor set in startNextAutoSave.
        m_autoSaveThread->wait(QDeadlineTimer(30000));
        if (m_autoSaveThread->isFinished()) {
            delete m_autoSaveThread.data();
            QApplication::restoreOverrideCursor();
        }
    }
    // A copy, because removeRecoveryFile takes entries out of the set while this loop runs.
    const QStringList own(m_ownRecoveryFiles.cbegin(), m_ownRecoveryFiles.cend());
    for (const QString& file : own)
        removeRecoveryFile(file);
    m_recoveryFiles.clear();
}

// Called after a successful save, when the user's own file holds the work. take() also forgets the
// window's entry, so the window has no recovery file until a later round gives it one.
void WUserEventManager::removeRecoveryFileOf(WEnvironment* environment, bool useMode)
{
    const QString own = m_recoveryFiles.take(environment);
    if (!own.isEmpty()) {
        removeRecoveryFile(own);
        return;
    }
    // A window never auto-saved in this run: the plain file goes unless it
    // is another window's.
    const QString plain = recoveryFile(useMode, 1);
    for (auto it = m_recoveryFiles.cbegin(); it != m_recoveryFiles.cend(); ++it)
        if (it.value() == plain)
            return;
    removeRecoveryFile(plain);
}

namespace {
// A name whose file part has no dot gets the extension.
QString withExtension(const QString& name, const QString& extension)
{
    // Looks at the part after the last slash, so a dot in a folder name does not count:
    // "/my.dir/report" gets the extension, "report.v2" stays as it is. Without a slash lastIndexOf
    // gives -1 and the whole name is used.
    const QString filePart = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return filePart.contains(QLatin1Char('.')) ? name : name + QLatin1Char('.') + extension;
}

WEnvironment* currentEnvironmentForEvents()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows ? windows->currentEnvironment() : nullptr;
}

// Makes the environment's window the active one again (a file dialog may
// have moved the activation elsewhere).
void reactivate(WEnvironment* environment)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!windows || !files || !windows->mdiArea() || !environment)
        return;
    if (QMdiSubWindow* window = files->windowOf(environment))
        windows->mdiArea()->setActiveSubWindow(window);
}
} // namespace

// Gives two answers. A null result with proceed true means that there is nothing to merge into and
// the document gets a window of its own. After a refusal proceed is false but the environment is
// still returned, so callers must test proceed first.
WEnvironment* WUserEventManager::getEnvironmentForMerge(bool& proceed)
{
    proceed = true;
    WEnvironment* environment = currentEnvironmentForEvents();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment || !files || files->isDocumentOnly(environment))
        return nullptr;
    QMdiSubWindow* window = files->windowOf(environment);
    if (!window)
        return nullptr;
    if (window->isWindowModified()) {
        const QString question = tr("The current %1 has unsaved changes. Do you wish to go on with %2?")
                                     .arg(tr("document"), tr("replacing the document in this environment"));
        // No is the default button, and anything other than Yes counts as a refusal, so unsaved
        // work is not replaced by a stray key press.
        proceed = QMessageBox::question(dialogParent(), QCoreApplication::applicationName(), question,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                  == QMessageBox::Yes;
    }
    return environment;
}

// A null environment is passed on as it is when there is none to reuse; a refused question stops
// here before the window manager is called.
void WUserEventManager::newDocument()
{
    W_CALLSTACK("WUserEventManager::newDocument");
    bool proceed = true;
    WEnvironment* environment = getEnvironmentForMerge(proceed);
    if (proceed && WMainWindowManager::mgr())
        WMainWindowManager::mgr()->newDocument(environment);
}

// Asks about unsaved changes before showing the file dialog, so a user who refuses need not choose
// a file first. A cancelled dialog returns false without a fileNotFound signal.
bool WUserEventManager::loadDocument()
{
    W_CALLSTACK("WUserEventManager::loadDocument");
    bool proceed = true;
    WEnvironment* environment = getEnvironmentForMerge(proceed);
    if (!proceed || !WMainWindowManager::mgr())
        return false;
    const QString file = QFileDialog::getOpenFileName(
        dialogParent(), QCoreApplication::applicationName(),
        WMainWindowManager::mgr()->filesDirectory(WMainWindowManager::DocumentFiles), documentFilter());
    if (file.isEmpty())
        return false;
    // The user has already agreed to replace the document: asking again
    // before the load would be a second question about the same thing.
    return loadDocumentInto(environment, file);
}

bool WUserEventManager::loadRecentDocument(const QString& filename)
{
    W_CALLSTACK("WUserEventManager::loadRecentDocument");
    if (!WMainWindowManager::mgr())
        return false;
    bool proceed = true;
    WEnvironment* environment = getEnvironmentForMerge(proceed);
    if (!proceed)
        return false;
    return loadDocumentInto(environment, filename);
}

bool WUserEventManager::loadDocumentInto(WEnvironment* environment, const QString& filename)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows)
        return false;
    // With an environment the document replaces the one in its window; without one it is loaded on
    // its own. Both ways end in a plain success flag, and either failure sends fileNotFound with
    // the name that was tried.
    const bool loaded = environment ? windows->mergeDocument(*environment, filename)
                                    : windows->loadDocument(filename) != nullptr;
    if (!loaded)
        emit fileNotFound(filename);
    return loaded;
}

bool WUserEventManager::saveDocument()
{
    W_CALLSTACK("WUserEventManager::saveDocument");
    WEnvironment* environment = currentEnvironmentForEvents();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment || !files)
        return false;
    const QString file = files->documentFilename(environment);
    // A document without a name yet has nowhere to be written, so the user is asked for one and
    // the result of that dialog becomes the result here.
    if (file.isEmpty())
        return saveDocumentAs();
    // The window manager needs no null test: the environment was obtained through it just above.
    const bool saved = WMainWindowManager::mgr()->saveDocument(file, nullptr);
    // The recovery file goes only after the document is written. After a failed save it is still
    // the newest copy on disk and has to stay.
    if (saved)
        removeRecoveryFileOf(environment, true);
    else
        saveFailed();
    return saved;
}

bool WUserEventManager::saveDocumentAs()
{
    W_CALLSTACK("WUserEventManager::saveDocumentAs");
    WEnvironment* environment = currentEnvironmentForEvents();
    if (!environment)
        return false;
    QString file = QFileDialog::getSaveFileName(
        dialogParent(), QCoreApplication::applicationName(),
        WMainWindowManager::mgr()->filesDirectory(WMainWindowManager::DocumentFiles), documentFilter());
    // Done before the test for an empty name, so a cancelled dialog also leaves the user in the
    // window the command started from.
    reactivate(environment);
    if (file.isEmpty())
        return false;
    // A name typed without a dot gets the document extension; one that already has a dot is kept
    // as typed.
    file = withExtension(file, extension(true));
    const bool saved = WMainWindowManager::mgr()->saveDocument(file, environment);
    if (saved)
        removeRecoveryFileOf(environment, true);
    else
        saveFailed();
    return saved;
}

void WUserEventManager::newEnvironment()
{
    W_CALLSTACK("WUserEventManager::newEnvironment");
    // The dialog that chooses the stages belongs to the environments'
    // editing tools; without it a design environment starts with none.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->createNew(false, true);
}

bool WUserEventManager::newEnvironmentFromTemplate()
{
    W_CALLSTACK("WUserEventManager::newEnvironmentFromTemplate");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows)
        return false;
    // Differs from loadEnvironment in the folder the dialog starts in; the chosen file is loaded
    // in the same way.
    const QString file = QFileDialog::getOpenFileName(
        dialogParent(), QCoreApplication::applicationName(),
        windows->filesDirectory(WMainWindowManager::EnvironmentTemplateFiles), environmentFilter());
    // An empty name is a cancelled dialog and gives false before any load is tried.
    return !file.isEmpty() && windows->loadEnvironment(file) != nullptr;
}

bool WUserEventManager::loadEnvironment()
{
    W_CALLSTACK("WUserEventManager::loadEnvironment");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows)
        return false;
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      windows->filesDirectory(WMainWindowManager::EnvironmentFiles),
                                                      environmentFilter());
    return !file.isEmpty() && windows->loadEnvironment(file) != nullptr;
}

void WUserEventManager::loadRecentEnvironment(const QString& filename)
{
    // The signal also goes out when there is no window manager, since the file could not be loaded
    // in that case either.
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows || !windows->loadEnvironment(filename))
        emit fileNotFound(filename);
}

bool WUserEventManager::saveEnvironment()
{
    W_CALLSTACK("WUserEventManager::saveEnvironment");
    WEnvironment* environment = currentEnvironmentForEvents();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment || !files || !files->windowOf(environment))
        return false;
    // The name is searched for the translated word "templates" in any case, in folders and file
    // name alike. A match clears the name, and from there a template takes the same path as an
    // environment that was never saved.
    QString file = files->environmentFilename(environment);
    // A template is never overwritten: it is saved under a new name.
    if (file.contains(tr("templates"), Qt::CaseInsensitive))
        file.clear();
    if (file.isEmpty())
        return saveEnvironmentAs();
    const bool saved = WMainWindowManager::mgr()->saveEnvironment(file, nullptr);
    if (saved)
        removeRecoveryFileOf(environment, false);
    else
        saveFailed();
    return saved;
}

bool WUserEventManager::saveEnvironmentAs()
{
    W_CALLSTACK("WUserEventManager::saveEnvironmentAs");
    WEnvironment* environment = currentEnvironmentForEvents();
    if (!environment)
        return false;
    QFileDialog dialog(dialogParent(), QCoreApplication::applicationName(),
                       WMainWindowManager::mgr()->filesDirectory(WMainWindowManager::EnvironmentFiles),
                       environmentFilter());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::List);
    // QFileDialog opens files unless told otherwise. Save mode together with AnyFile lets the user
    // enter the name of a file that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QString file;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        file = dialog.selectedFiles().constFirst();
    // Runs for a cancelled dialog too, before the empty name is tested, as in saveDocumentAs.
    reactivate(environment);
    if (file.isEmpty())
        return false;
    file = withExtension(file, extension(false));
    const bool saved = WMainWindowManager::mgr()->saveEnvironment(file, environment);
    if (saved)
        removeRecoveryFileOf(environment, false);
    else
        saveFailed();
    return saved;
}

void WUserEventManager::closeCurrentWindow()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows && windows->mdiArea())
        windows->mdiArea()->closeActiveSubWindow();
}

void WUserEventManager::returnToLauncher()
{
    W_CALLSTACK("WUserEventManager::returnToLauncher");
    QMessageBox box(QMessageBox::Warning, tr("Confirm returning to launcher"), tr("Return to launcher?"),
                    QMessageBox::NoButton, dialogParent());
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    // No is the default, and the test below asks for Yes, so closing the box without a choice
    // keeps the windows open.
    box.setDefaultButton(no);
    box.exec();
    if (box.clickedButton() != yes)
        return;
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows && windows->mdiArea()) {
        // Works on a list taken beforehand, since closing windows changes the area's own list. The
        // first window that refuses to close stops the return to the launcher; windows closed
        // before it stay closed.
        const QList<QMdiSubWindow*> open = windows->mdiArea()->subWindowList();
        for (QMdiSubWindow* window : open) {
            if (!window->close())
                return;
        }
    }
    // Every window closed: the launcher finds the interface as at start.
    WToolBarManager* toolBars = WToolBarManager::mgr();
    if (toolBars)
        toolBars->hideConfigurator();
    if (WInterfaceManager* interface = WInterfaceManager::mgr())
        interface->reset();
    if (PellixGuiApp::exists())
        PellixGuiApp::app().clearStartupFile();
    if (toolBars)
        toolBars->destroyConfigurator();
    // Sent last, when the windows are closed, the interface is reset and the configurator is gone,
    // so the receiver finds nothing left over from the session.
    emit returnToLauncherRequest();
}

// Asks once, not twice. If a window has unsaved changes, the windows' own questions decide; if
// not, a single confirmation is shown. False means that the program should go on running.
bool WUserEventManager::requestQuit()
{
    W_CALLSTACK("WUserEventManager::requestQuit");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows && windows->unsavedWindows() && windows->mdiArea()) {
        // Each window asks about its own changes; the first refusal stops.
        const QList<QMdiSubWindow*> open = windows->mdiArea()->subWindowList();
        for (QMdiSubWindow* window : open) {
            if (!window->close())
                return false;
        }
        return true;
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    tr("Are you sure you want to quit?"), QMessageBox::NoButton, dialogParent());
    box.addButton(tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.exec();
    // The only button with the No role also serves as the escape button in Qt, so closing the box
    // or pressing Escape counts as No.
    return box.clickedButton() != no;
}

// ------------------------------------------------------------- auto-save

QTimer* WUserEventManager::autoSaveTimer() const { return m_autoSaveTimer; }

// True from the start of a background save until its thread object has been deleted, so a finished
// thread that has not yet been collected still counts as running.
bool WUserEventManager::autoSaveRunning() const { return m_autoSaveThread; }

// Switching off deletes the timer, so no further round is started, but a save already on its way
// is left to finish. The timer is made again when auto-save is switched on later.
void WUserEventManager::autoSaveSettingsChanged(bool enabled, int interval)
{
    if (!enabled) {
        delete m_autoSaveTimer.data();
        return;
    }
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        // The queued connection lets the round start from the event loop and not inside the
        // timer's own signal. qOverload<> picks the doAutoSave that takes no argument.
        connect(m_autoSaveTimer, &QTimer::timeout, this, qOverload<>(&WUserEventManager::doAutoSave),
                Qt::QueuedConnection);
    }
    m_autoSaveTimer->stop();
    // The interval is given in seconds and QTimer counts milliseconds: 60 becomes 60000. Stopping
    // and starting makes the new interval count from now.
    m_autoSaveTimer->setInterval(interval * 1000);
    m_autoSaveTimer->start();
}

// Without an environment this is a full round over the open windows, which also clears away files
// no longer needed. With one, that window alone is queued and other windows' files are left as
// they are.
void WUserEventManager::doAutoSave(WEnvironment* pEnvironment)
{
    W_CALLSTACK("WUserEventManager::doAutoSave");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    // A round still in progress makes this call a no-op; the tick is dropped, not postponed.
    // Starting anyway would renumber files that are waiting to be written.
    if (!files || m_autoSaveThread || !m_autoSaveQueue.isEmpty())
        return;
    // Use mode saves documents, the other mode environments. Without an application object
    // documents are assumed, here and in the other recovery methods.
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    // Every window with unsaved changes has a file of its own, numbered in
    // window order; a window without changes keeps no file.
    QList<WEnvironment*> open = windows ? windows->environments() : QList<WEnvironment*>();
    if (WEnvironment* current = currentEnvironmentForEvents(); current && !open.contains(current))
        open << current;
    if (pEnvironment && !open.contains(pEnvironment))
        open << pEnvironment;
    QList<QPair<QPointer<QMdiSubWindow>, QString>> unsaved;
    QHash<const WEnvironment*, QString> kept;
    for (WEnvironment* environment : std::as_const(open)) {
        QMdiSubWindow* window = files->windowOf(environment);
        if (window && window->isWindowModified()) {
            // The number is the position among the unsaved windows: if A and C have changes and B
            // has none, A gets 1 and C gets 2. Once A is saved, C gets 1 in the next round, so a
            // window's file can change its name.
            unsaved.append({window, recoveryFile(useMode, int(unsaved.size()) + 1)});
            kept.insert(environment, unsaved.constLast().second);
        }
    }
    // Files this run wrote for windows that were closed or saved since go
    // with them; those the last run left are not this round's to remove
    // (they wait for their recovery, which may come later than a round).
    if (!pEnvironment) {
        QStringList numbered;
        for (const auto& entry : std::as_const(unsaved))
            numbered << entry.second;
        // A file of this run that is gone is not this run's any more: one
        // of that name found later was made by another run.
        for (auto it = m_ownRecoveryFiles.begin(); it != m_ownRecoveryFiles.end();)
            it = QFileInfo::exists(*it) ? std::next(it) : m_ownRecoveryFiles.erase(it);
        // Looks at what is on disk and removes a file when this run wrote it and no unsaved window
        // has that number now. If two windows were unsaved and one has been saved, number 2 goes
        // here.
        const QStringList existing = recoveryFiles(useMode);
        for (const QString& file : existing)
            if (!numbered.contains(file) && m_ownRecoveryFiles.contains(file))
                removeRecoveryFile(file);
        // Replaced as a whole, so windows that were closed or saved lose their entries and no
        // pointer to a closed one stays behind as a key.
        m_recoveryFiles = kept;
        m_autoSaveQueue = unsaved;
        // Must follow the sweep above that forgets files not on disk, because these names may have
        // no file yet. Registering them before the write lets removeOwnRecoveryFiles find them
        // even if the save is interrupted.
        for (const QString& file : std::as_const(numbered))
            m_ownRecoveryFiles.insert(file);
    } else {
        // The window's number was counted among all the unsaved windows, as in a full round. A
        // window without changes has no entry, so nothing is queued for it.
        for (const auto& entry : std::as_const(unsaved))
            if (entry.first == files->windowOf(pEnvironment)) {
                m_recoveryFiles.insert(pEnvironment, entry.second);
                m_ownRecoveryFiles.insert(entry.second);
                m_autoSaveQueue.append(entry);
            }
    }
    // Each file notes the name its window has, so that a recovery gives the
    // document back under its own name (a never-saved one stays untitled).
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (pEnvironment && it.key() != pEnvironment)
            continue;
        auto* environment = const_cast<WEnvironment*>(it.key());
        // The mode decides which of the two names is noted. An empty name removes the stored
        // origin, so an earlier document's name is not given to this one.
        setRecoveryOrigin(it.value(), useMode ? files->documentFilename(environment)
                                              : files->environmentFilename(environment));
    }
    startNextAutoSave();
}

// Takes entries until one save has really started, then stops, because m_autoSaveThread is set.
// autoSaveComplete calls it again for the rest, so two saves do not run side by side.
void WUserEventManager::startNextAutoSave()
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    while (!m_autoSaveThread && files && !m_autoSaveQueue.isEmpty()) {
        const auto [window, file] = m_autoSaveQueue.takeFirst();
        // The window pointer is null if the window was closed while it waited in the queue. A
        // window saved in the meantime is skipped too, since it has nothing left to recover.
        WEnvironment* environment = window ? files->environmentOf(window) : nullptr;
        if (!environment || !window->isWindowModified())
            continue;
        // The wait cursor covers the part of the save that runs in this call. It is restored
        // before the result is tested, so a save that could not start leaves no override behind
        // and the loop goes on with the next window.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QThread* thread = files->startBackgroundSave(environment, file, useMode,
                                                     parlancore::pcl ? parlancore::pcl->moduleName() : QString(), this);
        QApplication::restoreOverrideCursor();
        if (!thread)
            continue;
        // Stays on while the thread works. Its matching restore is in autoSaveComplete, or in
        // removeOwnRecoveryFiles if the program ends first; overrides are stacked, so each needs
        // exactly one restore.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_autoSaveThread = thread;
        connect(thread, &QThread::finished, this, &WUserEventManager::autoSaveComplete);
        // A thread that ended before the connection was made still counts.
        if (thread->isFinished())
            QMetaObject::invokeMethod(this, &WUserEventManager::autoSaveComplete, Qt::QueuedConnection);
    }
}

void WUserEventManager::autoSaveComplete()
{
    // A thread can be reported twice, by its signal and by the extra call in startNextAutoSave.
    // The second report finds the pointer cleared and must not restore the cursor again.
    if (!m_autoSaveThread)
        return;
    // The finished signal comes shortly before the thread has really ended, and deleting a QThread
    // that still runs ends the program. The delete also clears m_autoSaveThread, which allows the
    // next save to start.
    m_autoSaveThread->wait();
    delete m_autoSaveThread.data();
    QApplication::restoreOverrideCursor();
    // The next unsaved window of the round, from the event loop.
    if (!m_autoSaveQueue.isEmpty())
        QMetaObject::invokeMethod(this, &WUserEventManager::startNextAutoSave, Qt::QueuedConnection);
}

// Tries to write the current window's unsaved work to its recovery file from inside the guarded
// call. The result starts as false and each early return leaves it so; it becomes true when a
// fresh file has been seen on disk.
bool WUserEventManager::saveRecoveryAfterCrash()
{
    bool written = false;
    WExceptionRecord fault;
    WFatalSignalHandler::runGuarded([this, &written] {
        // An auto-save on its way writes the same file: it ends first.
        if (m_autoSaveThread && !m_autoSaveThread->wait(QDeadlineTimer(30000)))
            return;
        WEnvironment* environment = currentEnvironmentForEvents();
        WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
        if (!environment || !files)
            return;
        QMdiSubWindow* window = files->windowOf(environment);
        if (!window || !window->isWindowModified())
            return;
        const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
        // The window's own recovery file; one no other window has when it
        // was never auto-saved.
        QString file = m_recoveryFiles.value(environment);
        // Counts upwards until a name is found that no window holds: with numbers 1 and 2 taken,
        // the third is used. The map is finite, so the loop ends.
        for (int n = 1; file.isEmpty(); ++n) {
            const QString candidate = recoveryFile(useMode, n);
            if (std::find(m_recoveryFiles.cbegin(), m_recoveryFiles.cend(), candidate) == m_recoveryFiles.cend())
                file = candidate;
        }
        // For a file that does not exist yet this time is invalid, which differs from the time of
        // a file written below.
        const QDateTime before = QFileInfo(file).lastModified();
        QThread* thread = files->startBackgroundSave(environment, file, useMode,
                                                     parlancore::pcl ? parlancore::pcl->moduleName() : QString(),
                                                     nullptr);
        if (!thread)
            return;
        // Three things must hold: the thread ended within 60 seconds, the file is there, and its
        // time has changed. Without the last, a file from an earlier auto-save would pass for a
        // new one.
        written = thread->wait(QDeadlineTimer(60000)) && QFileInfo::exists(file)
                  && QFileInfo(file).lastModified() != before;
        // The thread has no parent and is deleted here. If it still runs after the wait it is left
        // alone, since deleting it then would end the program.
        if (thread->isFinished())
            delete thread;
    }, fault);
    return written;
}

// Offers to reopen what recoveryFiles finds for the current mode and returns true if at least one
// file came back. Without a current environment it asks nothing and leaves the files on disk.
bool WUserEventManager::doFileRecovery()
{
    W_CALLSTACK("WUserEventManager::doFileRecovery");
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    const QStringList recoverable = recoveryFiles(useMode);
    if (recoverable.isEmpty() || !currentEnvironmentForEvents())
        return false;
    const QString name = QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::Question, name,
                    name + tr(" has detected that it did not close properly the last time it was run. Would you "
                              "like to try and recover your work?"),
                    QMessageBox::NoButton, dialogParent());
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.exec();
    // Any answer but Yes discards the listed files together with their stored origins, so the
    // question is not asked again for them.
    if (box.clickedButton() != yes) {
        for (const QString& file : recoverable)
            removeRecoveryFile(file);
        return false;
    }
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const WMainWindowManager::FileMode kind =
        useMode ? WMainWindowManager::DocumentFiles : WMainWindowManager::EnvironmentFiles;
    // Opening a recovery file is not the user's opening of a file: the
    // folder the file dialogs start in stays the user's own.
    const QString lastFolder = windows ? windows->filesDirectory(kind) : QString();
    bool any = false;
    // Every window that had unsaved work comes back in a window of its own,
    // marked as not saved: the work is in no file of the user's yet.
    for (const QString& file : recoverable) {
        WEnvironment* recovered = !windows ? nullptr
                                  : useMode ? windows->loadDocument(file)
                                            : windows->loadEnvironment(file);
        // A file that cannot be opened is reported and the loop goes on with the others. The file
        // is not removed, so it can still be tried another time.
        if (!recovered) {
            QMessageBox::information(dialogParent(), name, name + tr(" was unable to recover the file."),
                                     QMessageBox::Ok);
            continue;
        }
        any = true;
        // The document takes back the name it had (none when it had never
        // been saved): the recovery file is never the document's own. The
        // file stays until a save, the next auto-save or a clean end.
        const QString origin = recoveryOrigin(file);
        if (files) {
            // The origin goes to the kind of file the mode works with, and the other name is
            // cleared. Without this the window could keep the recovery file's path, and a plain
            // save would write there.
            files->setEnvironmentFilename(recovered, useMode ? QString() : origin);
            files->setDocumentFilename(recovered, useMode ? origin : QString());
            files->markUnsaved(recovered);
        }
        // Ties the window to the file it came from, so that removeRecoveryFileOf removes exactly
        // this one after a save. The entry below makes the file this run's own, which lets later
        // rounds and a clean end remove it.
        m_recoveryFiles.insert(recovered, file);
        m_ownRecoveryFiles.insert(file);
    }
    // An empty folder name means there was nothing to put back.
    if (windows && !lastFolder.isEmpty())
        windows->setFilesDirectory(lastFolder, kind);
    // The help is shown once after the loop, however many files were recovered, and not when none
    // could be opened.
    if (any && m_helpModule)
        m_helpModule->showOneTimeHelp(QStringLiteral("recovered-file"));
    return any;
}

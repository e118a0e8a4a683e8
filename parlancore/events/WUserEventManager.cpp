#include "WUserEventManager.h"
#include "WDrawableEnvironments.h"
#include "WServiceRegistry.h"
#include "WSwitchDetails.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WToolBarManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WVoice.h"

#include "WAbstractEnvironmentFiles.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WMainWindowManager.h"
#include "WXmlSettings.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

WUserEventManager* WUserEventManager::mgr()
{
    return WServiceRegistry::get<WUserEventManager>();
}

WUserEventManager::WUserEventManager(QObject* parent)
    : QObject(parent), m_settings(std::make_unique<WSettingsAndDefaults>())
{
    W_CALLSTACK("WUserEventManager::WUserEventManager");
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        m_recoveryFileBase = parlancore::pcl->directoryProvider()->path(WDir::UserApplicationData)
                             + QCoreApplication::applicationName() + QStringLiteral(".recovery");

    m_helpModule = new WHelpModule(this);

    // Arrow keys nudge selected drawables by half a percent of the screen's
    // height, so the step looks the same on every screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_nudgeAmount = int(screen->virtualGeometry().height() * 0.005);

    connect(m_settings.get(), &WSettingsAndDefaults::kbCacheSizeChanged, this,
            &WUserEventManager::imageCacheSizeChanged);
    connect(m_settings.get(), &WSettingsAndDefaults::languageChanged, this,
            &WUserEventManager::handleLanguageChange);
    connect(m_settings.get(), &WSettingsAndDefaults::autoSaveChanged, this,
            &WUserEventManager::autoSaveSettingsChanged);
    // Every word is checked again when the marks are switched on or off:
    // a word finished while they were off was recorded as correct.
    connect(m_settings.get(), &WSettingsAndDefaults::showSpellErrorsChanged, this,
            [this] { refreshSpellErrors(true); });
    // A print that had to lay out its pages first, and the return to
    // continuous view after it, wait for the layout to finish.
    connect(this, &WUserEventManager::printLater, this, &WUserEventManager::print, Qt::QueuedConnection);
    connect(this, &WUserEventManager::continuousLater, this, &WUserEventManager::backToContinuous,
            Qt::QueuedConnection);
}

WUserEventManager::~WUserEventManager()
{
    // A background save still writing its file is waited for: the file
    // must not be left half written.
    if (m_autoSaveThread)
        m_autoSaveThread->wait();
}

// ------------------------------------------------------------ file actions

QWidget* WUserEventManager::dialogParent() const
{
    return WMainWindowManager::currentMainWindow();
}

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

QString WUserEventManager::recoveryFile(bool useMode, int n) const
{
    // The first window's file keeps the plain name, so a single document
    // is recovered from the same file as ever.
    const QString number = n > 1 ? QLatin1Char('.') + QString::number(n) : QString();
    return m_recoveryFileBase + number + QLatin1Char('.') + extension(useMode);
}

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
    const QStringList names = base.dir().entryList({prefix + QStringLiteral("*") + suffix}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        const int n = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
        if (ok && n > 1)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    for (int n : std::as_const(numbers))
        found << recoveryFile(useMode, n);
    return found;
}

void WUserEventManager::removeRecoveryFileOf(WEnvironment* environment, bool useMode)
{
    const QString own = m_recoveryFiles.take(environment);
    if (!own.isEmpty()) {
        m_ownRecoveryFiles.remove(own);
        QFile::remove(own);
        return;
    }
    // A window never auto-saved in this run: the plain file goes unless it
    // is another window's.
    const QString plain = recoveryFile(useMode, 1);
    for (auto it = m_recoveryFiles.cbegin(); it != m_recoveryFiles.cend(); ++it)
        if (it.value() == plain)
            return;
    m_ownRecoveryFiles.remove(plain);
    QFile::remove(plain);
}

namespace {
// A name whose file part has no dot gets the extension.
QString withExtension(const QString& name, const QString& extension)
{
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
        proceed = QMessageBox::question(dialogParent(), QCoreApplication::applicationName(), question,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                  == QMessageBox::Yes;
    }
    return environment;
}

void WUserEventManager::newDocument()
{
    W_CALLSTACK("WUserEventManager::newDocument");
    bool proceed = true;
    WEnvironment* environment = getEnvironmentForMerge(proceed);
    if (proceed && WMainWindowManager::mgr())
        WMainWindowManager::mgr()->newDocument(environment);
}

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
    if (file.isEmpty())
        return saveDocumentAs();
    const bool saved = WMainWindowManager::mgr()->saveDocument(file, nullptr);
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
    reactivate(environment);
    if (file.isEmpty())
        return false;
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
    const QString file = QFileDialog::getOpenFileName(
        dialogParent(), QCoreApplication::applicationName(),
        windows->filesDirectory(WMainWindowManager::EnvironmentTemplateFiles), environmentFilter());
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
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QString file;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        file = dialog.selectedFiles().constFirst();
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
    box.setDefaultButton(no);
    box.exec();
    if (box.clickedButton() != yes)
        return;
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows && windows->mdiArea()) {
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
    emit returnToLauncherRequest();
}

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
    return box.clickedButton() != no;
}

// ------------------------------------------------------------- auto-save

QTimer* WUserEventManager::autoSaveTimer() const { return m_autoSaveTimer; }

bool WUserEventManager::autoSaveRunning() const { return m_autoSaveThread; }

void WUserEventManager::autoSaveSettingsChanged(bool enabled, int interval)
{
    if (!enabled) {
        delete m_autoSaveTimer.data();
        return;
    }
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        connect(m_autoSaveTimer, &QTimer::timeout, this, qOverload<>(&WUserEventManager::doAutoSave),
                Qt::QueuedConnection);
    }
    m_autoSaveTimer->stop();
    m_autoSaveTimer->setInterval(interval * 1000);
    m_autoSaveTimer->start();
}

void WUserEventManager::doAutoSave(WEnvironment* pEnvironment)
{
    W_CALLSTACK("WUserEventManager::doAutoSave");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!files || m_autoSaveThread || !m_autoSaveQueue.isEmpty())
        return;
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
        const QStringList existing = recoveryFiles(useMode);
        for (const QString& file : existing)
            if (!numbered.contains(file) && m_ownRecoveryFiles.remove(file))
                QFile::remove(file);
        m_recoveryFiles = kept;
        m_autoSaveQueue = unsaved;
        for (const QString& file : std::as_const(numbered))
            m_ownRecoveryFiles.insert(file);
    } else {
        for (const auto& entry : std::as_const(unsaved))
            if (entry.first == files->windowOf(pEnvironment)) {
                m_recoveryFiles.insert(pEnvironment, entry.second);
                m_ownRecoveryFiles.insert(entry.second);
                m_autoSaveQueue.append(entry);
            }
    }
    startNextAutoSave();
}

void WUserEventManager::startNextAutoSave()
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    while (!m_autoSaveThread && files && !m_autoSaveQueue.isEmpty()) {
        const auto [window, file] = m_autoSaveQueue.takeFirst();
        WEnvironment* environment = window ? files->environmentOf(window) : nullptr;
        if (!environment || !window->isWindowModified())
            continue;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QThread* thread = files->startBackgroundSave(environment, file, useMode,
                                                     parlancore::pcl ? parlancore::pcl->moduleName() : QString(), this);
        QApplication::restoreOverrideCursor();
        if (!thread)
            continue;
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
    if (!m_autoSaveThread)
        return;
    m_autoSaveThread->wait();
    delete m_autoSaveThread.data();
    QApplication::restoreOverrideCursor();
    // The next unsaved window of the round, from the event loop.
    if (!m_autoSaveQueue.isEmpty())
        QMetaObject::invokeMethod(this, &WUserEventManager::startNextAutoSave, Qt::QueuedConnection);
}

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
        for (int n = 1; file.isEmpty(); ++n) {
            const QString candidate = recoveryFile(useMode, n);
            if (std::find(m_recoveryFiles.cbegin(), m_recoveryFiles.cend(), candidate) == m_recoveryFiles.cend())
                file = candidate;
        }
        const QDateTime before = QFileInfo(file).lastModified();
        QThread* thread = files->startBackgroundSave(environment, file, useMode,
                                                     parlancore::pcl ? parlancore::pcl->moduleName() : QString(),
                                                     nullptr);
        if (!thread)
            return;
        written = thread->wait(QDeadlineTimer(60000)) && QFileInfo::exists(file)
                  && QFileInfo(file).lastModified() != before;
        if (thread->isFinished())
            delete thread;
    }, fault);
    return written;
}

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
    if (box.clickedButton() != yes) {
        for (const QString& file : recoverable)
            QFile::remove(file);
        return false;
    }
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    bool any = false;
    // Every window that had unsaved work comes back in a window of its own,
    // marked as not saved: the work is in no file of the user's yet.
    for (const QString& file : recoverable) {
        WEnvironment* recovered = !windows ? nullptr
                                  : useMode ? windows->loadDocument(file)
                                            : windows->loadEnvironment(file);
        if (!recovered) {
            QMessageBox::information(dialogParent(), name, name + tr(" was unable to recover the file."),
                                     QMessageBox::Ok);
            continue;
        }
        any = true;
        // The next save asks for a name: the recovery file is never the
        // document's own. It stays until that save or the next auto-save.
        if (files) {
            files->setEnvironmentFilename(recovered, QString());
            files->setDocumentFilename(recovered, QString());
            files->markUnsaved(recovered);
        }
        m_recoveryFiles.insert(recovered, file);
        m_ownRecoveryFiles.insert(file);
    }
    if (any && m_helpModule)
        m_helpModule->showOneTimeHelp(QStringLiteral("recovered-file"));
    return any;
}

void WUserEventManager::setInteractMode(WUserEventManager::InteractMode mode)
{
    if (mode == m_interactMode)
        return;
    m_interactMode = mode;
    emit interactModeChanged(mode);
}

bool WUserEventManager::hasAllUserAccess() const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return false;
    return parlancore::pcl->directoryProvider()->hasAllUserAccess() && m_settings->hasAllUserAccess();
}

void WUserEventManager::toggleAllowAccess()
{
    const bool access = !m_settings->hasAllUserAccess();
    m_settings->setAllUserAccessDefault(access, true);
    emit allowAccessChanged(access);
}

int WUserEventManager::speechOnOff() const
{
    return m_settings->speechEnabled() ? 1 : 0;
}

void WUserEventManager::setSpeechOnOff(int type)
{
    m_settings->setSpeechEnabled(type == 1);
    emit speechOnOffChanged();
}

WCml::Language WUserEventManager::currentSpeechLanguage() const
{
    if (!parlancore::pcl || !parlancore::pcl->hasSpeechManager())
        return WCml::UNKNOWN;
    const WVoice* voice = parlancore::pcl->speechManager().currentVoice();
    return voice ? voice->language() : WCml::UNKNOWN;
}

bool WUserEventManager::sampledSpeechAvailable(WCml::Language language) const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return false;
    const QString folder = parlancore::pcl->directoryProvider()->path(WDir::SampledSpeechResources);
    if (folder.isEmpty())
        return false;
    if (language == WCml::ALL)
        return true;
    return QFileInfo(folder + WCml::languageString(language)).isDir();
}

void WUserEventManager::notifyGlobalObservers()
{
    emit speechAfterLetterChanged();
    emit speechAfterWordChanged();
    emit speechAfterSentenceChanged();
    emit symbolisationModeChanged(m_settings->symbolisationChoice());
}

void WUserEventManager::emitDialogQuitted()
{
    // Typing returns to the document once environments hold one; until a
    // document is open there is nothing to give the focus to.
    emit dialogQuitted();
}

void WUserEventManager::zoom()
{
    // The zoom level lives in the defaults; it is applied to the document of
    // the current environment, and without one nothing changes. The level
    // is announced either way, so that the zoom actions' marks and the
    // zoom in/out offers follow it.
    const int level = m_settings->zoomLevel();
    emit zoomChanged(level);
    WEnvironment* environment = currentEnvironmentForEvents();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (WDesktopWidget* document = environment && files ? files->documentWidget(environment) : nullptr)
        document->zoomTo(level);
}

void WUserEventManager::zoom(WDesktopWidget* widget)
{
    if (widget && widget->desktop())
        widget->zoomTo(widget->desktop()->zoomMode());
}

void WUserEventManager::imageCacheSizeChanged(int sizeInK)
{
    if (parlancore::pcl && parlancore::pcl->resourceCache())
        parlancore::pcl->resourceCache()->setCacheSizeInK(sizeInK);
}

void WUserEventManager::handleLanguageChange(int language)
{
    if (!parlancore::pcl || !parlancore::pcl->hasSpeechManager())
        return;
    const WVoice* voice = parlancore::pcl->speechManager().getRecommendedVoice(
        WCml::languageString(WCml::isLanguage(language) ? WCml::Language(language) : WCml::UNKNOWN));
    if (voice && !voice->name().isEmpty() && voice->name() != m_settings->speechVoice())
        m_settings->setSpeechVoice(voice->name());
}

void WUserEventManager::handleApplicationModeChange()
{
    W_CALLSTACK("WUserEventManager::handleApplicationModeChange");
    if (!PellixGuiApp::exists())
        return;
    PellixGuiApp& app = PellixGuiApp::app();
    if (WHighlightManager* highlight = app.highlightMgr())
        highlight->clearHighlight();
    if (app.useMode()) {
        if (arrowMode())
            setInteractMode(TextMode);
        if (WMainWindowManager* windows = WMainWindowManager::mgr())
            windows->promptSaveEnvironments();
        // The text cursor is placed again in the writing document, where
        // the cells' actions write (the designer may have left it in a cell).
        WDrawableEnvironments* environments = WDrawableEnvironments::current();
        if (QObject* environment = environments ? environments->currentEnvironmentWidget() : nullptr) {
            QMetaObject::invokeMethod(environment, "storeCursor");
            QMetaObject::invokeMethod(environment, "restoreCursor");
        }
    }
    if (WSelectionManager* selection = app.selectionMgr())
        selection->deselect(nullptr);
    if (WInterfaceManager* interface = app.interfaceMgr())
        interface->handleApplicationModeChange();
}

// ---- Views, selection, text layout, speech and spelling settings, environment exchange ----

#include "WCmdAlignText.h"
#include "WCmdChangeIndent.h"
#include "WCmdNumberTabs.h"
#include "WCmdSetHleading.h"
#include "WCmdSetTextOnTop.h"
#include "WCmdSetVleading.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"
#include "WTemporaryDir.h"
#include "WText.h"
#include "WUndoManager.h"
#include "WZipper.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Hands each command to the undo manager through the user event manager's
// signal; more than one goes into one undo step.
template <typename Make>
void emitParagraphCommands(WUserEventManager* events, const QList<WParagraph*>& paragraphs, Make make)
{
    if (paragraphs.isEmpty())
        return;
    const bool macro = paragraphs.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    for (WParagraph* paragraph : paragraphs)
        emit events->doAction(make(paragraph));
    if (macro)
        WDrawableServices::current().macroEnd();
}

WCursorManager* cursors()
{
    return WCursorManager::mgr();
}

bool cursorValid()
{
    return cursors() && cursors()->cursorPosition().isValid();
}

// The range over whole picwords, from the first character of the first to
// the end of the last.
WDocumentRange picwordRange(const WPicword* first, const WPicword* last)
{
    if (!first || !last || first->listTexts().isEmpty() || last->listTexts().isEmpty())
        return WDocumentRange();
    const WText* start = first->listTexts().first();
    const WText* end = last->listTexts().last();
    if (!start || !end)
        return WDocumentRange();
    return WDocumentRange(WCursorPosition(start, 0), WCursorPosition(end, end->length()));
}

WDocumentRange wholeSubdocumentRange(WSubdocument* subdocument)
{
    const int paragraphs = int(subdocument->listParagraphs().size());
    if (paragraphs == 0)
        return WDocumentRange();
    return WDocumentRange(WCursorPosition(subdocument, 0, 0),
                          WCursorPosition(subdocument, paragraphs - 1, subdocument->paragraphLength(paragraphs - 1)));
}

QString wellKnownFolder(WDir::DirectoryIdentifier folder)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(folder);
}

QString environmentsFolder()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        return windows->filesDirectory(WMainWindowManager::EnvironmentFiles);
    return wellKnownFolder(WDir::Environments);
}

QString withAppName(QString text)
{
    return text.replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName());
}

// Every subdocument shown in the current environment's window.
QList<WSubdocument*> environmentSubdocuments()
{
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    QWidget* window = environments ? environments->currentEnvironmentWidget() : nullptr;
    if (!window)
        return {};
    return window->findChildren<WSubdocument*>();
}

} // namespace

void WUserEventManager::getIncrementedPointSize(int* size, bool up)
{
    if (!size)
        return;
    static const int steps[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    const int s = *size;
    if (up) {
        if (s >= 72)
            return;
        for (int step : steps)
            if (step > s) {
                *size = step;
                return;
            }
    } else {
        if (s <= 8)
            return;
        if (s > 72) {
            *size = 72;
            return;
        }
        for (int i = int(std::size(steps)) - 1; i >= 0; --i)
            if (steps[i] < s) {
                *size = steps[i];
                return;
            }
    }
}

void WUserEventManager::getIncrementedPointSizeMatchGr(int* size, int graphicSize, bool up)
{
    if (!size)
        return;
    if (graphicSize <= 0) {
        getIncrementedPointSize(size, up);
        return;
    }
    // Text that sits well under a symbol of each size.
    if (graphicSize >= 76)
        *size = 48;
    else if (graphicSize <= 8)
        *size = 12;
    else {
        switch (graphicSize) {
        case 60: *size = 40; break;
        case 46: *size = 36; break;
        case 34: *size = 30; break;
        case 24: *size = 26; break;
        case 21: *size = 24; break;
        case 16: *size = 20; break;
        case 14: *size = 16; break;
        case 12: *size = 14; break;
        default: break;
        }
    }
}

int WUserEventManager::incrementedGraphicStep(int s, bool up)
{
    if (up) {
        if (s >= 60) return 76;
        if (s >= 46) return 60;
        if (s >= 34) return 46;
        if (s >= 24) return 34;
        if (s >= 21) return 24;
        if (s >= 16) return 21;
        if (s >= 14) return 16;
        if (s >= 12) return 14;
        if (s >= 8) return 12;
        return 8;
    }
    if (s > 76) return 76;
    if (s > 60) return 60;
    if (s > 46) return 46;
    if (s > 34) return 34;
    if (s > 24) return 24;
    if (s > 21) return 21;
    if (s > 16) return 16;
    if (s > 14) return 14;
    if (s > 12) return 12;
    return 8;
}

void WUserEventManager::paragraphTargets(QList<WParagraph*>& list, WSubdocument* pSubDoc) const
{
    list.clear();
    if (pSubDoc) {
        list = pSubDoc->listParagraphs();
        return;
    }
    if (!cursors())
        return;
    const WCursorPosition position = cursors()->cursorPosition();
    auto* subdocument = qobject_cast<WSubdocument*>(position.subdocument());
    if (!subdocument)
        return;
    if (!subdocument->isHighlight()) {
        if (WParagraph* paragraph = position.paragraph())
            list.append(paragraph);
        return;
    }
    const WDocumentRange range = subdocument->synchroniser()->documentRange().normalised();
    if (!range.isValid())
        return;
    const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
    const int first = range.start().paraIndex();
    const int last = range.end().paraIndex();
    for (int i = qMax(0, first); i <= last && i < paragraphs.size(); ++i)
        list.append(paragraphs.at(i));
}

// -- views and zoom

void WUserEventManager::setWhiteboardMode(bool whiteboardMode)
{
    // Kept so that interfaces naming it can still be bound.
    Q_UNUSED(whiteboardMode);
}

void WUserEventManager::changeViewMode(int mode)
{
    // The current document's pages are laid out anew; the announcement
    // lets the layout marks and the page navigation follow.
    if (mode < WDesktop::PageBreakLayout || mode > WDesktop::ContinuousLayout)
        return;
    WDesktop* desktop = WPrintManager::currentDesktop();
    if (!desktop)
        return;
    desktop->setViewMode(mode);
    emit desktopViewModeChanged(mode);
    zoom();
}

void WUserEventManager::zoom50() { m_settings->setZoom(50); }
void WUserEventManager::zoom75() { m_settings->setZoom(75); }
void WUserEventManager::zoom100() { m_settings->setZoom(100); }
void WUserEventManager::zoom150() { m_settings->setZoom(150); }
void WUserEventManager::zoom200() { m_settings->setZoom(200); }
void WUserEventManager::zoomPage() { m_settings->setZoom(-1); }

void WUserEventManager::zoomIn()
{
    // Whole page (-1) zooms in to the smallest level.
    const int z = m_settings->zoomLevel();
    for (int level : {50, 75, 100, 150, 200})
        if (z < level) {
            m_settings->setZoom(level);
            return;
        }
}

void WUserEventManager::zoomOut()
{
    const int z = m_settings->zoomLevel();
    for (int level : {200, 150, 100, 75, 50})
        if (z > level) {
            m_settings->setZoom(level);
            return;
        }
}

// -- selection and typing

void WUserEventManager::selectAll()
{
    if (!cursorValid())
        return;
    if (auto* subdocument = qobject_cast<WSubdocument*>(cursors()->cursorPosition().subdocument()))
        subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
}

void WUserEventManager::selectParagraph()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WParagraph* paragraph = cursors()->cursorParagraph();
    if (!subdocument || !paragraph)
        return;
    const int index = subdocument->paraIndex(paragraph);
    if (index < 0)
        return;
    subdocument->setHighlightedRange(WDocumentRange(WCursorPosition(subdocument, index, 0),
                                                    WCursorPosition(subdocument, index, subdocument->paragraphLength(index))));
}

void WUserEventManager::selectSentence()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WParagraph* paragraph = cursors()->cursorParagraph();
    WPicword* picword = cursors()->cursorPicword();
    if (!subdocument || !paragraph || !picword || !cursors()->cursorText())
        return;
    // The sentence starts after the nearest earlier picword that ends one.
    WPicword* start = picword;
    for (WPicword* before = paragraph->getPreviousPicword(start); before; before = paragraph->getPreviousPicword(before)) {
        if (before->isSentenceEnd(QStringList()))
            break;
        start = before;
    }
    WPicword* end = start;
    while (!end->isSentenceEnd(QStringList())) {
        WPicword* next = paragraph->getNextPicword(end);
        if (!next)
            break;
        end = next;
    }
    const WDocumentRange range = picwordRange(start, end);
    if (range.isValid())
        subdocument->setHighlightedRange(range);
}

void WUserEventManager::selectWord()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WPicword* picword = cursors()->cursorPicword();
    if (!subdocument || !picword || !subdocument->synchroniser())
        return;
    const WDocumentRange range = picwordRange(picword, picword);
    if (range.isValid())
        subdocument->synchroniser()->setDocumentRange(range);
}

void WUserEventManager::capitaliseNextLetter()
{
    if (!cursorValid())
        return;
    if (WSubdocument* subdocument = cursors()->cursorSubdocument())
        subdocument->setInputCaseModifier(WSubdocument::UpperCaseModifier);
}

void WUserEventManager::stageCreate()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setAddStageMode();
}

void WUserEventManager::stageDelete()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setRemoveStageMode();
}

// -- display

void WUserEventManager::toggleTextOnTop()
{
    if (!textMode() || !cursorValid())
        return;
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    bool value = false;
    for (const WParagraph* paragraph : std::as_const(paragraphs))
        if (!paragraph->textOnTop())
            value = true;
    paragraphs.removeIf([value](const WParagraph* p) { return p->textOnTop() == value; });
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdSetTextOnTop(p, value); });
}

bool WUserEventManager::isVOVAvailable() const
{
    const QStringList patterns{QStringLiteral("vovpk*.dat"), QStringLiteral("vov-symbols*")};
    for (WDir::DirectoryIdentifier folder : {WDir::PelResources, WDir::LegacyPelResources}) {
        const QString path = wellKnownFolder(folder);
        if (!path.isEmpty() && !QDir(path).entryList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            return true;
    }
    return false;
}

// -- paragraph layout

void WUserEventManager::setParagraphAlign(int align)
{
    if (align < nsParagraph::AlignLeft || align > nsParagraph::AlignRight || !textMode())
        return;
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([align](const WParagraph* p) { return p->align() == align; });
    emitParagraphCommands(this, paragraphs,
                          [align](WParagraph* p) { return new nsCmdSubdocument::WCmdAlignText(p, align); });
}

void WUserEventManager::setNumberOfTabs(int columns, bool all)
{
    if (!cursors() || !cursors()->cursorSubdocument())
        return;
    if (all) {
        WParagraph* paragraph = cursors()->cursorParagraph();
        if (paragraph)
            emit doAction(new nsCmdSubdocument::WCmdNumberTabs(paragraph, columns, true));
        return;
    }
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [columns](WParagraph* p) { return new nsCmdSubdocument::WCmdNumberTabs(p, columns, false); });
}

void WUserEventManager::increaseParaIndent()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, p->indent() + 1); });
}

void WUserEventManager::setParaIndent(int value)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, value); });
}

void WUserEventManager::decreaseParaIndent()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([](const WParagraph* p) { return p->indent() <= 0; });
    emitParagraphCommands(this, paragraphs,
                          [](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, qMax(0, p->indent() - 1)); });
}

void WUserEventManager::setVleading(int value, bool all)
{
    if (!cursorValid())
        return;
    if (WParagraph* paragraph = cursors()->cursorParagraph())
        emit doAction(new nsCmdSubdocument::WCmdSetVleading(paragraph, value, all));
}

void WUserEventManager::setHleading(int value, bool all)
{
    if (!cursorValid())
        return;
    if (WParagraph* paragraph = cursors()->cursorParagraph())
        emit doAction(new nsCmdSubdocument::WCmdSetHleading(paragraph, value, all));
}

int WUserEventManager::getMaxIndent() const
{
    if (!cursorValid() || !cursors()->cursorSubdocument())
        return 1;
    const WParagraph* paragraph = cursors()->cursorParagraph();
    if (!paragraph || paragraph->indentHang() <= 0)
        return 1;
    return paragraph->width() / (paragraph->indentHang() * 2);
}

// -- spelling and speech

bool WUserEventManager::checkSpellerIsOpen()
{
    if (parlancore::pcl && parlancore::pcl->hasSpeller() && parlancore::pcl->speller().isLoaded())
        return true;
    QString text = tr("No dictionaries could be found for the spellchecker to use. Please install the relevant "
                      "dictionaries to $(SpellerDir) and restart Quillpage.");
    text.replace(QStringLiteral("$(SpellerDir)"), QDir::toNativeSeparators(wellKnownFolder(WDir::CommonProgramFiles)));
    QMessageBox::critical(dialogParent(), QCoreApplication::applicationName(), text,
                          QMessageBox::Ok);
    return false;
}

bool WUserEventManager::addWordToSpellingDict(QString word)
{
    const QString question = tr("Are you sure you want to add the word") + QStringLiteral(" \"") + word + QLatin1Char('"')
                             + tr(" to the dictionary?");
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question, QMessageBox::NoButton,
                    dialogParent());
    QPushButton* ok = box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    if (box.clickedButton() != ok)
        return false;
    if (parlancore::pcl && parlancore::pcl->hasSpeller())
        parlancore::pcl->speller().addWord(word);
    refreshSpellErrors(true);
    return true;
}

void WUserEventManager::setShowSpellErrors(bool show)
{
    if (show && !checkSpellerIsOpen())
        return;
    if (m_settings->showSpellErrors() == show)
        return;
    m_settings->setShowSpellErrors(show);
    emit spellErrorChanged();
    refreshSpellErrors(false);
}

void WUserEventManager::refreshSpellErrors(bool recheck)
{
    // Words are checked as they are closed. A recheck checks every word
    // again first (a word just added to the dictionary loses its mark);
    // then the marks follow the setting.
    const bool show = m_settings->showSpellErrors();
    for (WSubdocument* subdocument : environmentSubdocuments())
        for (WParagraph* paragraph : subdocument->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords()) {
                if (!picword || !(picword->spellError() || recheck))
                    continue;
                if (recheck)
                    picword->checkSpelling();
                picword->setShowError(show);
                for (const QPointer<WText>& text : picword->listTexts())
                    if (text)
                        text->damage(false);
            }
}

void WUserEventManager::setSpeakAfterLetter(bool speak)
{
    m_settings->setSpeechAfterLetter(speak);
    emit speechAfterLetterChanged();
}

void WUserEventManager::setSpeakAfterWord(bool speak)
{
    m_settings->setSpeechAfterWord(speak);
    emit speechAfterWordChanged();
}

void WUserEventManager::setSpeakAfterSentence(bool speak)
{
    m_settings->setSpeechAfterSentence(speak);
    emit speechAfterSentenceChanged();
}

// -- environment exchange

void WUserEventManager::exportEnvironment()
{
    const QString filter = withAppName(tr("$(AppName) environment files")) + QStringLiteral(" (*.")
                           + extension(false) + QLatin1Char(')');
    const QString source = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        environmentsFolder(), filter);
    if (source.isEmpty())
        return;
    QString proposal = wellKnownFolder(WDir::SharedDesktop);
    if (!proposal.isEmpty() && !proposal.endsWith(QLatin1Char('/')))
        proposal += QLatin1Char('/');
    const QString target = QFileDialog::getSaveFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        proposal + QFileInfo(source).fileName(), filter);
    if (target.isEmpty())
        return;
    QFile::copy(source, target);
}

void WUserEventManager::importEnvironment()
{
    const QString filter = withAppName(tr("$(AppName) environments")) + QStringLiteral(" (*.")
                           + extension(false) + QStringLiteral(" *.zip)");
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      wellKnownFolder(WDir::SharedDesktop), filter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix() == QLatin1String("zip")) {
        const QString folder = QFileDialog::getExistingDirectory(
            dialogParent(),
            tr("Select a folder to import your files to. If you are unsure about this, just accept the default."),
            environmentsFolder(), QFileDialog::ShowDirsOnly);
        m_importFailures.clear();
        const bool imported = !folder.isEmpty() && importFromZipFile(file, folder + QLatin1Char('/'));
        QString text;
        if (imported)
            text = tr("Imported zip file successfully.");
        else if (!m_importFailures.isEmpty())
            text = tr("Some files could not be imported:") + QLatin1Char('\n') + m_importFailures.join(QLatin1Char('\n'));
        else
            text = tr("Importing failed. Please make sure this is a valid zip file and that you have enough disk space.");
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
        return;
    }
    QString proposal = environmentsFolder();
    if (!proposal.isEmpty() && !proposal.endsWith(QLatin1Char('/')))
        proposal += QLatin1Char('/');
    const QString target = QFileDialog::getSaveFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        proposal + QFileInfo(file).fileName(), filter);
    if (!target.isEmpty())
        QFile::copy(file, target);
}

bool WUserEventManager::importFromZipFile(const QString& zip, const QString& folder)
{
    m_importFailures.clear();
    WTemporaryDir temporary;
    if (!temporary.create() || !QDir().mkpath(temporary.path()))
        return false;
    const QString unpacked = temporary.path() + QLatin1Char('/');
    QStringList files;
    QString error;
    // The unpacker refuses absolute names, "..", links and oversized entries
    // before it writes anything.
    if (!WZipper::unzip(zip, unpacked, files, &error))
        return false;
    QString target = folder;
    if (!QDir(unpacked).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) {
        if (!target.endsWith(QLatin1Char('/')))
            target += QLatin1Char('/');
        target += QFileInfo(zip).completeBaseName();
        if (!QDir().mkpath(target)) {
            m_importFailures.append(target);
            return false;
        }
    }
    return copyFileStructure(unpacked, target);
}

bool WUserEventManager::copyFileStructure(const QString& source, const QString& destination)
{
    QString to = destination;
    while (to.size() > 1 && to.endsWith(QLatin1Char('/')))
        to.chop(1);
    if (!QDir(to).exists() && !QDir().mkpath(to)) {
        m_importFailures.append(to);
        return false;
    }
    bool ok = true;
    const QDir from(source);
    const QFileInfoList entries =
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink()) {
            // Never followed: a link could lead anywhere on the disk.
            m_importFailures.append(target);
            ok = false;
        } else if (entry.isDir()) {
            ok = copyFileStructure(entry.absoluteFilePath(), target) && ok;
        } else if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            // A file already there is the user's: it is kept as it is.
        } else if (!QFile::copy(entry.absoluteFilePath(), target)) {
            m_importFailures.append(target);
            ok = false;
        }
    }
    return ok;
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserEventManager.cpp"

// ---- Building environments, grid structure, printing and switch settings ----

#include "WAbstractEnvironmentDialogs.h"
#include "WAbstractStageSettings.h"
#include "WCmdChangeDemos.h"
#include "WCmdChangeDims.h"
#include "WCmdChangeErEst.h"
#include "WCmdChangePlurals.h"
#include "WCmdChangePronouns.h"
#include "WCmdChangeSubDocDisplaySettings.h"
#include "WCmdChangeSubDocQualifierSettings.h"
#include "WCmdChangeTense.h"
#include "WAccessibilityManager.h"
#include "WClipboardManager.h"
#include "WCmdAddColLeft.h"
#include "WCmdAddColRight.h"
#include "WCmdAddRowAbove.h"
#include "WCmdAddRowBelow.h"
#include "WCmdClearFrameGraphic.h"
#include "WCmdDeleteCol.h"
#include "WCmdDeleteRow.h"
#include "WCmdExpandToFitGrid.h"
#include "WCmdMergeCells.h"
#include "WCmdCreateSimpleGridLink.h"
#include "WCmdCreateSimpleTrayLink.h"
#include "WCmdNewGrid.h"
#include "WCmdNewTray.h"
#include "WCmdRemoveCellGraphic.h"
#include "WCmdSplitCells.h"
#include "WCmdTidyGrid.h"
#include "WDesktop.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WPasteWidget.h"
#include "WPrintManager.h"
#include "WSwitchDetails.h"
#include "WTray.h"
#include "WTrayCell.h"

#include <QPixmap>

namespace {

QList<WDrawable*> selectedDrawables()
{
    QList<WDrawable*> out;
    if (WSelectionManager* selection = WSelectionManager::mgr())
        for (const QPointer<WDrawable>& d : selection->selection())
            if (d)
                out.append(d.data());
    return out;
}

WDrawable* firstSelected()
{
    const QList<WDrawable*> selection = selectedDrawables();
    return selection.isEmpty() ? nullptr : selection.first();
}

// The current drawable of the first selected drawable, when that is a stack
// holding one of the class asked for.
template <typename T>
T* firstSelectedStackHolding()
{
    auto* stack = qobject_cast<WDrawableStack*>(firstSelected());
    return stack ? qobject_cast<T*>(stack->currentDrawable()) : nullptr;
}

template <typename T>
T* enclosing(WDrawable* drawable)
{
    for (WDrawable* d = drawable; d; d = d->parentDrawable())
        if (auto* t = qobject_cast<T*>(d))
            return t;
    return nullptr;
}

// The text the cursor stands in, as the place the walk up starts from.
WDrawable* drawableAtCursor()
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !cursor->cursorPosition().isValid())
        return nullptr;
    return cursor->cursorPosition().text();
}

void sendAction(WUserEventManager* events, QUndoCommand* command)
{
    emit events->doAction(command);
}

// The preview size of a new drawable: its own proportions fitted into the
// small paste square.
QSize fittedPasteSize(const QSize& size)
{
    const QSize square = WPasteWidget::pixelSize(nsClipboard::Small);
    if (size.isEmpty())
        return square;
    return size.scaled(square, Qt::KeepAspectRatio);
}

} // namespace

void WUserEventManager::insertNewDrawable(WDrawable* pDrawable, const QSize& size, int flags)
{
    WClipboardManager* clipboard = WClipboardManager::mgr();
    if (!pDrawable || !clipboard || size.isEmpty())
        return;
    QPixmap pixmap(size);
    pDrawable->drawToPixmap(pixmap, true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString xml = WClipboardManager::drawablesToXml({QPointer<WDrawable>(pDrawable)});
    // The stages take part in the placing: their capture zones get ready.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setAddStageMode();
    QGuiApplication::restoreOverrideCursor();
    clipboard->beginPaste(xml, pixmap, nsClipboard::KeepSize, flags, true);
}

void WUserEventManager::createGrid()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::GridCreator, dialogParent(), [this](WDrawable* made) {
        if (qobject_cast<WAbstractStackable*>(made))
            insertNewDrawable(made, WPasteWidget::pixelSize(nsClipboard::Small), 1);
    });
}

void WUserEventManager::createTray()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::TrayCreator, dialogParent(), [this](WDrawable* made) {
        if (qobject_cast<WAbstractStackable*>(made))
            insertNewDrawable(made, WPasteWidget::pixelSize(nsClipboard::Small), 1);
    });
}

void WUserEventManager::createTrayButton()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::ButtonCreator, dialogParent(), [this](WDrawable* made) {
        if (made)
            insertNewDrawable(made, fittedPasteSize(made->geometry().size()), 0);
    });
}

void WUserEventManager::createTrayTextBox()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    dialogs->create(WAbstractEnvironmentDialogs::TextBoxCreator, dialogParent(), [this](WDrawable* made) {
        if (made)
            insertNewDrawable(made, fittedPasteSize(made->geometry().size()), 0);
    });
}

void WUserEventManager::editGrid()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WDrawableStack* stack = nullptr;
    for (WDrawable* d : selectedDrawables())
        if ((stack = qobject_cast<WDrawableStack*>(d)))
            break;
    auto* grid = stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
    if (!dialogs || !grid)
        return;
    // The drawing grid would show through the preview while it is open.
    setDrawGrid(false);
    dialogs->editGrid(grid);
    setDrawGrid(true);
}

void WUserEventManager::editTray()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WDrawableStack* stack = nullptr;
    for (WDrawable* d : selectedDrawables())
        if ((stack = qobject_cast<WDrawableStack*>(d)))
            break;
    auto* tray = stack ? qobject_cast<WTray*>(stack->currentDrawable()) : nullptr;
    if (dialogs && tray)
        dialogs->editTray(tray, dialogParent());
}

void WUserEventManager::editTrayCell()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    for (WDrawable* d : selectedDrawables())
        if (auto* cell = qobject_cast<WTrayCell*>(d)) {
            dialogs->editTrayCell(cell, dialogParent());
            return;
        }
}

void WUserEventManager::chooseSidePanels()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* environment = windows ? windows->currentEnvironment() : nullptr;
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!dialogs || !environment || (files && files->isDocumentOnly(environment)))
        return;
    dialogs->chooseSidePanels(environment, dialogParent());
}

void WUserEventManager::showStagePropertiesDialog(WStage* pTargetStage)
{
    // The stage is only handed on: this layer never looks inside one.
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (dialogs && pTargetStage)
        dialogs->editStage(pTargetStage);
}

void WUserEventManager::setUserDefScanOrder()
{
    const QList<WDrawable*> selection = selectedDrawables();
    if (selection.size() != 1)
        return;
    if (WTray* tray = firstSelectedStackHolding<WTray>())
        tray->setUserDefScanOrderMode(!tray->userDefScanOrderMode());
}

void WUserEventManager::clearBackgroundGraphic()
{
    WDrawable* first = firstSelected();
    WTray* tray = qobject_cast<WTray*>(first);
    if (!tray)
        tray = firstSelectedStackHolding<WTray>();
    // A tray without a background has nothing to clear: no empty undo step.
    if (tray && !tray->backgroundGraphic().isEmpty())
        sendAction(this, new nsCmdContainer::WCmdClearFrameGraphic(tray));
}

void WUserEventManager::deleteObjects()
{
    WSelectionManager* selection = WSelectionManager::mgr();
    WClipboardManager* clipboard = WClipboardManager::mgr();
    if (!selection || !clipboard || !selection->hasSelection())
        return;
    const auto answer = QMessageBox::question(dialogParent(), QCoreApplication::applicationName(),
                                              tr("Are you sure you want to delete the selected object(s)?"),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        clipboard->deleteDrawables();
}

WGrid* WUserEventManager::targetGrid(bool selectionOnly) const
{
    WSelectionManager* selection = WSelectionManager::mgr();
    if (selection && selection->hasSelection())
        return firstSelectedStackHolding<WGrid>();
    return selectionOnly ? nullptr : enclosing<WGrid>(drawableAtCursor());
}

template <typename Command>
void WUserEventManager::gridAction(bool selectionOnly, bool macro)
{
    WGrid* grid = targetGrid(selectionOnly);
    if (!grid)
        return;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    sendAction(this, new Command(grid));
    if (macro)
        WDrawableServices::current().macroEnd();
}

void WUserEventManager::addGridColumnLeft() { gridAction<nsCmdContainer::WCmdAddColLeft>(false, false); }
void WUserEventManager::addGridColumnRight() { gridAction<nsCmdContainer::WCmdAddColRight>(false, false); }
void WUserEventManager::deleteGridColumn() { gridAction<nsCmdContainer::WCmdDeleteCol>(false, false); }
void WUserEventManager::addGridRowAbove() { gridAction<nsCmdContainer::WCmdAddRowAbove>(false, false); }
void WUserEventManager::addGridRowBelow() { gridAction<nsCmdContainer::WCmdAddRowBelow>(false, false); }
void WUserEventManager::deleteGridRow() { gridAction<nsCmdContainer::WCmdDeleteRow>(false, false); }
void WUserEventManager::expandToFitGridCells() { gridAction<nsCmdContainer::WCmdExpandToFitGrid>(false, true); }
void WUserEventManager::tidyGridCells() { gridAction<nsCmdContainer::WCmdTidyGrid>(false, true); }
void WUserEventManager::mergeGridCells() { gridAction<nsCmdContainer::WCmdMergeCells>(true, false); }
void WUserEventManager::splitGridCells() { gridAction<nsCmdContainer::WCmdSplitCells>(true, false); }

void WUserEventManager::removeCellGraphics()
{
    QList<WGridCell*> cells;
    for (WDrawable* d : selectedDrawables()) {
        if (auto* stack = qobject_cast<WDrawableStack*>(d)) {
            if (auto* grid = qobject_cast<WGrid*>(stack->currentDrawable()))
                for (WDrawable* c : grid->selectedCells())
                    if (auto* cell = qobject_cast<WGridCell*>(c))
                        cells.append(cell);
        } else if (auto* cell = qobject_cast<WTrayCell*>(d)) {
            cells.append(cell);
        }
    }
    // Cells without a picture are left alone: they would only add undo
    // steps that change nothing.
    cells.removeIf([](const WGridCell* cell) { return !cell->cellGraphic(); });
    if (cells.isEmpty())
        return;
    const bool macro = cells.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(tr("remove cell graphics"));
    for (WGridCell* cell : std::as_const(cells))
        sendAction(this, new nsCmdContainer::WCmdRemoveCellGraphic(cell));
    if (macro)
        WDrawableServices::current().macroEnd();
}

void WUserEventManager::newGridInContainer()
{
    auto* cell = qobject_cast<WGridCell*>(sender());
    if (WDrawableStack* stack = cell ? enclosing<WDrawableStack>(cell) : nullptr) {
        // The new grid and the cell's link to it are one step.
        WDrawableServices::current().macroBegin(QString());
        sendAction(this, new nsCmdContainer::WCmdNewGrid(stack));
        const QList<QPointer<WAbstractStackable>> held = stack->stackables();
        if (auto* grid = held.isEmpty() ? nullptr : qobject_cast<WGrid*>(held.last().data()))
            sendAction(this, new nsCmdContainer::WCmdCreateSimpleGridLink(cell, grid));
        WDrawableServices::current().macroEnd();
        setInteractMode(TextMode);
        return;
    }
    for (WDrawable* d : selectedDrawables())
        if (auto* target = qobject_cast<WDrawableStack*>(d)) {
            sendAction(this, new nsCmdContainer::WCmdNewGrid(target));
            const QList<QPointer<WAbstractStackable>> held = target->stackables();
            if (!held.isEmpty() && qobject_cast<WGrid*>(held.last().data()))
                setInteractMode(TextMode);
            return;
        }
}

void WUserEventManager::newFrameInContainer()
{
    auto* cell = qobject_cast<WGridCell*>(sender());
    if (WDrawableStack* stack = cell ? enclosing<WDrawableStack>(cell) : nullptr) {
        WDrawableServices::current().macroBegin(QString());
        sendAction(this, new nsCmdContainer::WCmdNewTray(stack));
        const QList<QPointer<WAbstractStackable>> held = stack->stackables();
        if (auto* tray = held.isEmpty() ? nullptr : qobject_cast<WTray*>(held.last().data()))
            sendAction(this, new nsCmdContainer::WCmdCreateSimpleTrayLink(cell, tray));
        WDrawableServices::current().macroEnd();
        if (WSelectionManager* selection = WSelectionManager::mgr())
            selection->deselect(nullptr);
        return;
    }
    for (WDrawable* d : selectedDrawables())
        if (auto* target = qobject_cast<WDrawableStack*>(d)) {
            sendAction(this, new nsCmdContainer::WCmdNewTray(target));
            return;
        }
}

void WUserEventManager::printViaDialog()
{
    WPrintManager* printing = WPrintManager::mgr();
    if (printing && WPrintManager::currentDesktop() && printing->showPrintDialog())
        print(false);
}

void WUserEventManager::printDirect()
{
    WPrintManager* printing = WPrintManager::mgr();
    if (!printing || !WPrintManager::currentDesktop())
        return;
    printing->setupPrintDevice();
    print(false);
}

void WUserEventManager::print(bool back)
{
    WPrintManager* printing = WPrintManager::mgr();
    WDesktop* desktop = WPrintManager::currentDesktop();
    if (!printing || !desktop)
        return;
    if (desktop->viewMode() == 2) {
        // Continuous view has no pages: lay them out, print once that is done.
        desktop->setViewMode(0);
        emit printLater(true);
        return;
    }
    printing->printDocument();
    if (back)
        emit continuousLater();
}

void WUserEventManager::backToContinuous()
{
    if (WDesktop* desktop = WPrintManager::currentDesktop())
        desktop->setViewMode(2);
}

void WUserEventManager::setSwitchSettings(const WSwitchDetails& details)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    access->setTimerInterval(int(details.scanRate * 1000));
    access->setAuditoryScan(details.auditoryScanOn);
    access->setSingleSwitch(details.singleSwitch);
    // Announces the mode to the scanners.
    access->setScanMode(WAccessibilityManager::ScanMode(details.scanMode));
    access->setKeys(details.selectKey, details.scanKey);
    access->setColors(details.scanIndicatorColor, details.audioScanBusyColor);
}

// ---- Character formatting, sizes, colours, qualifiers, pages, dialogs and switch access ----

#include "WActionDialogs.h"
#include "WCmdChangeFormatting.h"
#include "WCmdChangePicwordColor.h"
#include "WCmdSetBullet.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetWrap.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentFrame.h"
#include "WFile.h"
#include "WInputManager.h"
#include "WPage.h"
#include "WToolBarManager.h"

#include "WDropCommandFactory.h"
#include "WGraphic.h"
#include "WMappedPicture.h"
#include "WSymbol.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>
#include <QFontDialog>
#include <QLabel>
#include <QUrl>

namespace {

using FontChange = WSubdocument::FontChange;

int storedFromPoints(int points)
{
    return int(points * WUserEventManager::pointUnits + 0.5);
}

int pointsFromStored(int stored)
{
    return int(stored / WUserEventManager::pointUnits + 0.5);
}

// The subdocuments of the selected document cells of the first selected
// grid that has selected cells; later grids are passed over.
QList<WSubdocument*> selectedCellSubdocuments()
{
    QList<WSubdocument*> out;
    WSelectionManager* selection = WSelectionManager::mgr();
    if (!selection)
        return out;
    for (const QPointer<WDrawable>& selected : selection->selection()) {
        auto* stack = qobject_cast<WDrawableStack*>(selected.data());
        auto* grid = stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
        if (!grid || grid->selectedCells().isEmpty())
            continue;
        for (WDrawable* cell : grid->selectedCells())
            if (auto* frame = qobject_cast<WDocumentFrame*>(cell))
                if (auto* subdocument = qobject_cast<WSubdocument*>(frame->subdocument()))
                    out.append(subdocument);
        break;
    }
    return out;
}

WSubdocument* cursorSubdocumentForEvents()
{
    WCursorManager* cursor = WCursorManager::mgr();
    return cursor ? cursor->cursorSubdocument() : nullptr;
}

// One command per highlight piece of the subdocument, as one undo step, or
// one at the cursor's word when nothing is highlighted and the cursor
// stands in this subdocument. False when nothing was sent.
bool sendFontChange(WUserEventManager* events, WSubdocument* subdocument, const FontChange& change)
{
    if (!subdocument)
        return false;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    if (pieces.isEmpty()) {
        WCursorManager* cursor = WCursorManager::mgr();
        if (!cursor || cursor->cursorSubdocument() != subdocument || !cursor->cursorPicword())
            return false;
        emit events->doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return true;
    }
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces)
        emit events->doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    WDrawableServices::current().macroEnd();
    return true;
}

// The same change for every target, as one undo step when there are
// several.
void sendFontChangeToAll(WUserEventManager* events, const QList<WSubdocument*>& targets, const FontChange& change)
{
    const bool macro = targets.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : targets)
        sendFontChange(events, subdocument, change);
    if (macro)
        WDrawableServices::current().macroEnd();
}

// The field of a change that a toggle criterion sets.
void setCriterion(FontChange& change, int criterion, int value)
{
    switch (criterion) {
    case WSubdocument::Bold: change.weight = value ? 75 : 50; break;
    case WSubdocument::Italic: change.italic = value; break;
    case WSubdocument::Underline: change.underline = value; break;
    case WSubdocument::Shadow: change.shadow = value; break;
    case WSubdocument::ShowSymbols: change.showSymbols = value; break;
    case WSubdocument::SymbolsInColour: change.inColour = value; break;
    case WSubdocument::Plurals: change.plurals = value; break;
    case WSubdocument::ErEst: change.erEst = value; break;
    case WSubdocument::Tense: change.tense = value; break;
    case WSubdocument::Pronouns: change.pronouns = value; break;
    case WSubdocument::Dims: change.dims = value; break;
    case WSubdocument::Demos: change.demos = value; break;
    default: break;
    }
}

// The document of the current environment's window, and its first text
// region.
WDesktop* currentDesktopForEvents()
{
    return WPrintManager::currentDesktop();
}

WSubdocument* desktopSubdocument(WDesktop* desktop)
{
    return desktop ? desktop->findChild<WSubdocument*>() : nullptr;
}

void placeCursorAt(WSubdocument* subdocument, bool end)
{
    if (!subdocument || subdocument->listParagraphs().isEmpty())
        return;
    const int last = int(subdocument->listParagraphs().size()) - 1;
    if (end)
        subdocument->placeCursor(last, subdocument->paragraphLength(last));
    else
        subdocument->placeCursor(0, 0);
}

// Calls a method a class above this layer may offer; false when the object
// has none of that name.
bool invokeOptional(QObject* object, const char* name)
{
    if (!object)
        return false;
    const QMetaObject* meta = object->metaObject();
    const QByteArray signature = QByteArray(name) + "()";
    if (meta->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

// The current environment as an object, for what this layer reaches by
// name.
QObject* currentEnvironmentObject()
{
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    return environments ? environments->currentEnvironmentWidget() : nullptr;
}

} // namespace

QList<WSubdocument*> WUserEventManager::formattingTargets()
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (textMode()) {
        if (cursor && cursor->cursorPosition().isValid() && cursor->cursorSubdocument())
            return {cursor->cursorSubdocument()};
        return {};
    }
    if (cursor)
        cursor->clearCursor();
    const QList<WSubdocument*> cells = selectedCellSubdocuments();
    for (WSubdocument* subdocument : cells)
        subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
    return cells;
}

// -- character formatting

void WUserEventManager::characterAction(int criterion, bool value)
{
    const QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    if (arrowMode()) {
        // In grid cells the first cell decides, so a toggle over cells of
        // mixed styles makes them all alike.
        const int state = targets.first()->findFontToggleState(WSubdocument::FontCriteria(criterion));
        if (state >= 0)
            value = state != 0;
    }
    FontChange change;
    setCriterion(change, criterion, value ? 1 : 0);
    sendFontChangeToAll(this, targets, change);
}

void WUserEventManager::characterToggle(int criterion)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument) {
        characterAction(criterion, true);
        return;
    }
    const int state = subdocument->findFontToggleState(WSubdocument::FontCriteria(criterion));
    if (state < 0)
        return;
    characterAction(criterion, state != 0);
}

void WUserEventManager::setBold(bool value) { characterAction(WSubdocument::Bold, value); }
void WUserEventManager::setItalic(bool value) { characterAction(WSubdocument::Italic, value); }
void WUserEventManager::setUnderline(bool value) { characterAction(WSubdocument::Underline, value); }
void WUserEventManager::setShadow(bool value) { characterAction(WSubdocument::Shadow, value); }
void WUserEventManager::setBold() { characterToggle(WSubdocument::Bold); }
void WUserEventManager::setItalic() { characterToggle(WSubdocument::Italic); }
void WUserEventManager::setUnderline() { characterToggle(WSubdocument::Underline); }
void WUserEventManager::setShadow() { characterToggle(WSubdocument::Shadow); }

void WUserEventManager::setNormal()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    FontChange change;
    change.weight = 50;
    change.italic = 0;
    change.underline = 0;
    change.shadow = 0;
    sendFontChange(this, subdocument, change);
}

void WUserEventManager::setFontFacename(const QString& face)
{
    if (face.isEmpty())
        return;
    FontChange change;
    change.face = face;
    sendFontChangeToAll(this, formattingTargets(), change);
}

void WUserEventManager::setFontSize(const QString& points)
{
    bool ok = false;
    const int value = points.trimmed().toInt(&ok, 10);
    if (ok)
        setFontSize(value);
}

void WUserEventManager::setFontSize(int points)
{
    if (points <= 0)
        return;
    QList<WSubdocument*> targets = formattingTargets();
    // Every view of a document shows the same text: a size set in the
    // master view reaches all of them.
    WSubdocument* cursor = cursorSubdocumentForEvents();
    if (textMode() && cursor && cursor->isMaster() && cursor->synchroniser()) {
        targets.clear();
        for (WAbstractSubdocument* view : cursor->synchroniser()->views())
            if (auto* subdocument = qobject_cast<WSubdocument*>(view))
                targets.append(subdocument);
        if (targets.isEmpty())
            targets.append(cursor);
    }
    FontChange change;
    change.size = storedFromPoints(points);
    sendFontChangeToAll(this, targets, change);
}

void WUserEventManager::changeFontSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid())
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    auto stepped = [up](int stored) {
        int points = pointsFromStored(stored);
        getIncrementedPointSize(&points, up);
        return storedFromPoints(points);
    };
    if (pieces.isEmpty()) {
        const WText* run = cursor->cursorText();
        if (!run)
            return;
        FontChange change;
        change.size = stepped(run->getFormatting().size);
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return;
    }
    // Each piece steps from its own size, so mixed sizes stay apart.
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces) {
        const WText* run = piece.start().text();
        if (!run)
            continue;
        FontChange change;
        change.size = stepped(run->getFormatting().size);
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    }
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::changeAllSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid() || !cursor->cursorText())
        return;
    WPicword* picword = cursor->cursorPicword();
    QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    if (pieces.isEmpty()) {
        // The word at the cursor; the one before it when the cursor stands
        // on an empty word.
        if (picword && picword->isEmpty()) {
            WParagraph* paragraph = cursor->cursorParagraph();
            picword = paragraph ? paragraph->getPreviousPicword(picword) : nullptr;
        }
        const WDocumentRange word = picwordRange(picword, picword);
        if (word.isValid())
            pieces.append(word);
    } else {
        // Whole words: the highlight widens to the words it touches.
        const WDocumentRange whole =
            picwordRange(pieces.first().start().picword(), pieces.last().normalised().end().picword());
        if (whole.isValid() && whole != WDocumentRange(pieces.first().start(), pieces.last().end())) {
            subdocument->setHighlightedRange(whole);
            pieces = WHighlightManager::mgr()->getHighlight(subdocument);
            cursor->newCursor(whole.start(), true, false);
        }
    }
    pieces.removeIf([](const WDocumentRange& r) { return !r.isValid() || r.isEmpty(); });
    if (pieces.isEmpty())
        return;
    int points = pointsFromStored(cursor->cursorText() ? cursor->cursorText()->getFormatting().size : 0);
    int graphic = picword ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0;
    if (graphic > 0)
        graphic = incrementedGraphicStep(graphic, up);
    getIncrementedPointSizeMatchGr(&points, graphic, up);
    FontChange change;
    change.size = storedFromPoints(points);
    if (graphic > 0)
        change.symbolSize = int(graphic * symbolStepUnits + 0.5);
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces)
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::fontDialog()
{
    QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    QFont start;
    const WText* run = textMode() && WCursorManager::mgr() ? WCursorManager::mgr()->cursorText() : nullptr;
    if (!run && !targets.first()->listParagraphs().isEmpty())
        if (WPicword* first = targets.first()->listParagraphs().first()->listPicwords().value(0))
            run = first->listTexts().isEmpty() ? nullptr : first->listTexts().first().data();
    if (run) {
        const WTextFormattingInfo format = run->getFormatting();
        start = QFont(format.face, qMax(1, pointsFromStored(format.size)), format.weight >= 75 ? QFont::Bold : QFont::Normal,
                      format.italic);
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, dialogParent());
    if (!ok)
        return;
    FontChange change;
    change.face = chosen.family();
    change.size = storedFromPoints(chosen.pointSize() > 0 ? chosen.pointSize() : 12);
    change.weight = chosen.bold() ? 75 : 50;
    change.italic = chosen.italic() ? 1 : 0;
    change.underline = chosen.underline() ? 1 : 0;
    sendFontChangeToAll(this, targets, change);
    if (arrowMode())
        for (WSubdocument* subdocument : std::as_const(targets))
            subdocument->setHighlightedRange(WDocumentRange());
}

// -- symbol sizes

void WUserEventManager::changeGraphicSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid())
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    auto stepped = [up](const WPicword* picword) {
        const int step = picword ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0;
        return step > 0 ? int(incrementedGraphicStep(step, up) * symbolStepUnits + 0.5) : -1;
    };
    if (pieces.isEmpty()) {
        FontChange change;
        change.symbolSize = stepped(cursor->cursorPicword());
        if (change.symbolSize > 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return;
    }
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces) {
        FontChange change;
        change.symbolSize = stepped(piece.start().picword());
        if (change.symbolSize > 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    }
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::setGraphicSize(int step)
{
    if (step <= 0)
        return;
    FontChange change;
    change.symbolSize = int(step * symbolStepUnits + 0.5);
    sendFontChangeToAll(this, formattingTargets(), change);
}

void WUserEventManager::applySymbolSize(int size, bool whole, WSubdocument* subdocument)
{
    if (size <= 0 || !subdocument)
        return;
    FontChange change;
    change.symbolSize = int(size * symbolStepUnits + 0.5);
    if (!whole) {
        sendFontChange(this, subdocument, change);
        return;
    }
    // The whole text, highlighted for the change only; the cursor and the
    // highlight come back as they were.
    WCursorManager* cursor = WCursorManager::mgr();
    const WCursorPosition position = cursor ? cursor->cursorPosition() : WCursorPosition();
    const WDocumentRange highlight = subdocument->synchroniser() ? subdocument->synchroniser()->documentRange()
                                                                 : WDocumentRange();
    subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
    sendFontChange(this, subdocument, change);
    subdocument->setHighlightedRange(highlight);
    if (cursor && position.isValid())
        cursor->newCursor(position, true, false);
}

void WUserEventManager::previewSymbolSize(int size, bool whole)
{
    const bool macro = m_symbolSizeTargets.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    for (const QPointer<WSubdocument>& subdocument : std::as_const(m_symbolSizeTargets))
        applySymbolSize(size, whole || m_symbolSizeCells, subdocument);
    if (macro)
        WDrawableServices::current().macroEnd();
}

void WUserEventManager::symbolSizeDialog()
{
    if (!currentEnvironmentObject())
        return;
    WCursorManager* cursor = WCursorManager::mgr();
    QList<WSubdocument*> targets;
    const WPicword* picword = nullptr;
    bool cells = false;
    if (textMode() && cursor && cursor->cursorPosition().isValid() && cursor->cursorSubdocument()) {
        targets = {cursor->cursorSubdocument()};
        picword = cursor->cursorPicword();
    } else if (arrowMode()) {
        targets = selectedCellSubdocuments();
        cells = true;
    }
    if (targets.isEmpty())
        return;
    m_symbolSizeTargets.clear();
    for (WSubdocument* subdocument : std::as_const(targets))
        m_symbolSizeTargets.append(subdocument);
    m_symbolSizeCells = cells;
    QVariantMap values{
        {QStringLiteral("size"), picword && !cells ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0},
        {QStringLiteral("whole"), cells},
    };
    const bool accepted = runDialog(QStringLiteral("symbolSize"), values);
    const int size = values.value(QStringLiteral("size")).toInt();
    if (accepted && size > 0)
        previewSymbolSize(size, values.value(QStringLiteral("whole")).toBool());
    m_symbolSizeTargets.clear();
    if (!accepted || size > 0)
        emitDialogQuitted();
}

// -- colours

void WUserEventManager::setTextColour(const QColor& colour)
{
    if (!colour.isValid())
        return;
    FontChange change;
    change.colour = colour;
    sendFontChangeToAll(this, formattingTargets(), change);
}

void WUserEventManager::setLineColour(const QColor& colour)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!colour.isValid() || !subdocument)
        return;
    FontChange change;
    change.lineColour = colour;
    sendFontChange(this, subdocument, change);
}

namespace {
// The text and line colour dialog, started with the present colour ("line"
// chooses the symbol line's label); the chosen colour when it was accepted
// with another colour, an invalid one otherwise.
QColor chooseColour(QWidget* parent, bool line, const QColor& present)
{
    QVariantMap values{{QStringLiteral("colour"), present}, {QStringLiteral("line"), line}};
    if (!WActionDialogs::run(QStringLiteral("textLineColour"), parent, values))
        return QColor();
    const QColor colour = values.value(QStringLiteral("colour")).value<QColor>();
    return colour.isValid() && colour != present ? colour : QColor();
}
} // namespace

void WUserEventManager::showTextColourPalette()
{
    const QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    // The dialog starts with the colour of the text at the cursor (black
    // where there is none, as over selected cells).
    WCursorManager* cursor = WCursorManager::mgr();
    const WText* text = cursor && textMode() ? cursor->cursorText() : nullptr;
    const QColor present = text && text->getFormatting().colour.isValid() ? text->getFormatting().colour
                                                                          : QColor(Qt::black);
    const QColor colour = chooseColour(dialogParent(), false, present);
    if (colour.isValid())
        sendFontChangeToAll(this, targets, [&colour] {
            FontChange change;
            change.colour = colour;
            return change;
        }());
}

void WUserEventManager::showLineColourPalette()
{
    WCursorManager* cursor = WCursorManager::mgr();
    const WPicword* picword = cursor ? cursor->cursorPicword() : nullptr;
    if (!cursorSubdocumentForEvents() || !picword || !cursor->cursorText())
        return;
    const QColor colour = chooseColour(dialogParent(), true, picword->lineColor());
    if (colour.isValid())
        setLineColour(colour);
}

void WUserEventManager::cycleSkinTone()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    const WPicword* picword = cursor ? cursor->cursorPicword() : nullptr;
    if (!subdocument || !picword)
        return;
    // Tones 0 (the picture's own) to 5 follow each other; the tone of the
    // word at the cursor decides the next one.
    FontChange change;
    change.skinTone = picword->skinTone() >= 5 ? 0 : qMax(0, picword->skinTone()) + 1;
    const bool highlighted =
        WHighlightManager::mgr() && !WHighlightManager::mgr()->getHighlight(subdocument).isEmpty();
    sendFontChange(this, subdocument, change);
    // The tool bar shows the tone given to a highlight.
    if (highlighted)
        emit skinToneChanged(change.skinTone);
}

void WUserEventManager::toggleSymbolColour()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    const int state = subdocument->findFontToggleState(WSubdocument::SymbolsInColour);
    if (state < 0)
        return;
    FontChange change;
    change.inColour = state != 0 ? 1 : 0;
    sendFontChange(this, subdocument, change);
}

namespace {
// A recorded picture written out as SVG at its natural size.
QByteArray pictureAsSvg(const QPicture& picture, const QSize& size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return buffer.data();
}
} // namespace

void WUserEventManager::showSymbolPalette()
{
    WCursorManager* cursor = WCursorManager::mgr();
    QPointer<WPicword> picword = cursor ? cursor->cursorPicword() : nullptr;
    if (!picword)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("picword"), QVariant::fromValue<QObject*>(picword.data()));
    if (!runDialog(QStringLiteral("symbolPalette"), values) || !picword)
        return;
    QList<WGraphic::ColorPair> pairs;
    for (const QVariant& pair : values.value(QStringLiteral("pairs")).toList()) {
        const QVariantList colours = pair.toList();
        if (colours.size() == 2)
            pairs.append({colours.at(0).value<QColor>(), colours.at(1).value<QColor>()});
    }
    recolourSymbol(picword, pairs);
}

bool WUserEventManager::recolourSymbol(WPicword* picword, const QList<QPair<QColor, QColor>>& pairs)
{
    // The recoloured picture is kept as the word's own wordlist entry, so
    // the word keeps it whenever it is symbolised again; with no store to
    // keep it in, nothing changes.
    WParagraph* paragraph = nullptr;
    WSubdocument* subdocument = nullptr;
    for (QObject* o = picword ? picword->parent() : nullptr; o && !subdocument; o = o->parent()) {
        if (!paragraph)
            paragraph = qobject_cast<WParagraph*>(o);
        subdocument = qobject_cast<WSubdocument*>(o);
    }
    WDropCommandFactory* commands = WDropCommandFactory::current();
    const QList<WSymbol*> symbols = picword ? picword->listSymbols() : QList<WSymbol*>();
    WGraphic* graphic = symbols.isEmpty() || !symbols.first() ? nullptr : symbols.first()->mainGraphic();
    if (!graphic || !subdocument || !subdocument->ownWordlistStore() || !commands || !commands->canReplaceSymbols()
        || picword->listTexts().isEmpty() || pairs.isEmpty())
        return false;
    graphic->setColorList(pairs);
    WMappedPicture* mapped = graphic->mappedPicture();
    if (!mapped)
        return false;
    const QByteArray svg = pictureAsSvg(mapped->recoloredPicture(), graphic->contentsSize());

    // The replacement reads the picture from a file of its own, then keeps
    // it inside the wordlist entry; the file is not needed afterwards.
    WTemporaryDir folder;
    if (!folder.create())
        return false;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("symbol.svg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return false;
    file.close();
    WUserGraphic picture;
    picture.setFilename(file.fileName());
    picture.setSymbolGraphic(true);
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&picture)});
    const QString word = picword->getAllText().trimmed();
    QUndoCommand* replace = commands->replaceSymbol(WCursorPosition(picword->listTexts().first().data(), 0), xml);
    if (!replace)
        return false;
    // The step rebuilds the words; the paragraph is looked at afterwards.
    const QPointer<WParagraph> wordParagraph = paragraph;
    emit doAction(replace);
    // Every paragraph holding the word shows the new picture.
    if (wordParagraph)
        commands->resymboliseWord(wordParagraph, word);
    return true;
}

// -- qualifiers, symbol display and parts of speech

void WUserEventManager::qualifierToggle(int criterion)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!textMode() || !subdocument)
        return;
    // Nothing to test counts as "off": the toggle then switches on.
    const bool value = subdocument->findFontToggleState(WSubdocument::FontCriteria(criterion)) != 0;
    FontChange change;
    setCriterion(change, criterion, value ? 1 : 0);
    sendFontChange(this, subdocument, change);
}

void WUserEventManager::togglePlural() { qualifierToggle(WSubdocument::Plurals); }
void WUserEventManager::toggleErEst() { qualifierToggle(WSubdocument::ErEst); }
void WUserEventManager::toggleTense() { qualifierToggle(WSubdocument::Tense); }
void WUserEventManager::togglePronouns() { qualifierToggle(WSubdocument::Pronouns); }
void WUserEventManager::toggleDims() { qualifierToggle(WSubdocument::Dims); }
void WUserEventManager::toggleDemos() { qualifierToggle(WSubdocument::Demos); }

void WUserEventManager::toggleTextSymbolMode()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    const int state = subdocument->findFontToggleState(WSubdocument::ShowSymbols);
    if (state < 0)
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    FontChange change;
    if (pieces.isEmpty()) {
        // The word at the cursor flips by its own state.
        const WPicword* picword = WCursorManager::mgr()->cursorPicword();
        if (!picword)
            return;
        change.showSymbols = picword->showSymbols() ? 0 : 1;
    } else {
        change.showSymbols = state != 0 ? 1 : 0;
    }
    sendFontChange(this, subdocument, change);
}

void WUserEventManager::markPartOfSpeech(const QString& partOfSpeech, const QColor& colour)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WParagraph* paragraph = cursor ? cursor->cursorParagraph() : nullptr;
    if (!paragraph || !colour.isValid())
        return;
    const bool clearing = partOfSpeech.compare(QStringLiteral("POS_UNDEFINED"), Qt::CaseInsensitive) == 0;
    // A word's part of speech is read in the language its document is
    // symbolised in (the drawing services know no user's language).
    const WSubdocument* subdocument = cursorSubdocumentForEvents();
    int language = subdocument && subdocument->cmlStore() ? subdocument->cmlStore()->language() : -1;
    if (!WCml::isLanguage(language))
        language = int(m_settings->language());
    QList<WPicword*> words;
    for (WPicword* picword : paragraph->listPicwords()) {
        if (!picword || picword->isEmpty())
            continue;
        if (clearing || picword->getPartOfSpeech(language).compare(partOfSpeech, Qt::CaseInsensitive) == 0)
            words.append(picword);
    }
    if (words.isEmpty())
        return;
    WDrawableServices::current().macroBegin(QString());
    for (WPicword* picword : std::as_const(words))
        emit doAction(new nsCmdSubdocument::WCmdChangePicwordColor(picword, colour));
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::showNouns()
{
    const bool swedish = parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
    markPartOfSpeech(QStringLiteral("NOUN"), QColor(swedish ? Qt::red : Qt::blue));
}

void WUserEventManager::showVerbs()
{
    const bool swedish = parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
    markPartOfSpeech(QStringLiteral("VERB"), QColor(swedish ? Qt::blue : Qt::red));
}

void WUserEventManager::clearPOSMarks()
{
    markPartOfSpeech(QStringLiteral("POS_UNDEFINED"), QColor(Qt::black));
}

void WUserEventManager::changeCurrentSymbolSet(int set)
{
    QObject* environment = currentEnvironmentObject();
    if (!environment)
        return;
    const auto symset = WConcept::Symset(set);
    if (symset == m_settings->symbolSet()) {
        m_settings->setSymbolSet(symset);
        return;
    }
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const bool useMode = PellixGuiApp::exists() && PellixGuiApp::app().useMode();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* current = windows ? windows->currentEnvironment() : nullptr;
    if (useMode && files && current && files->hasStages(current)) {
        QMessageBox::critical(dialogParent(), QCoreApplication::applicationName(),
                              tr("The environment in use has been created using a particular symbol set.") + QLatin1Char('\n')
                                  + tr("You cannot change the symbol set whilst using an environment."),
                              QMessageBox::Ok);
        return;
    }
    const QList<WSubdocument*> subdocuments = environmentSubdocuments();
    bool hasText = false;
    for (const WSubdocument* subdocument : subdocuments)
        if (!subdocument->getAllText().trimmed().isEmpty())
            hasText = true;
    if (hasText) {
        const QString word = useMode ? tr("document") : tr("environment");
        const int answer = QMessageBox::question(
            dialogParent(), QCoreApplication::applicationName(),
            tr("This will change all of the symbols in your current %1 to the new symbol set. Some words and phrases "
               "may not symbolise correctly as a result.")
                    .arg(word)
                + QLatin1Char('\n') + tr("Are you sure you want to do this?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    m_settings->setSymbolSet(symset);
    for (WSubdocument* subdocument : subdocuments)
        if (WDocumentCmlStore* store = subdocument->cmlStore())
            for (int p = 0; p < subdocument->listParagraphs().size(); ++p)
                store->reloadSymbols(p);
}

namespace {
// Places of the apply-to choice: mask bit, then the place (0 the writing
// document, else the stage's border position), in the order they apply.
const int applyToPlaces[5][2] = {{1, 0}, {2, 4}, {4, 1}, {8, 3}, {16, 2}};

// On (1), off (0) or left as it is (-1) from a dialog's flags.
int dialogFlagState(int flags, int on, int leave)
{
    if (flags & leave)
        return -1;
    return (flags & on) ? 1 : 0;
}
} // namespace

QList<WSubdocument*> WUserEventManager::subdocumentsOfPlaces(int mask)
{
    QList<WSubdocument*> out;
    WAbstractStageSettings* places = WAbstractStageSettings::current();
    if (!places)
        return out;
    for (const auto& place : applyToPlaces)
        if (mask & place[0])
            for (WSubdocument* subdocument : places->subdocuments(place[1]))
                if (!out.contains(subdocument))
                    out.append(subdocument);
    return out;
}

void WUserEventManager::symbolDisplay()
{
    if (!currentEnvironmentObject())
        return;
    WAbstractStageSettings* places = WAbstractStageSettings::current();
    const QList<WSubdocument*> main = places ? places->subdocuments(0) : QList<WSubdocument*>();
    QVariantMap values;
    values.insert(QStringLiteral("subdocument"), QVariant::fromValue<QObject*>(main.value(0)));
    if (!runDialog(QStringLiteral("symbolDisplay"), values))
        return;
    const int mask = values.value(QStringLiteral("mask")).toInt();
    changeSymbolDisplayInSubDocs(subdocumentsOfPlaces(mask), values.value(QStringLiteral("flags")).toInt(), mask,
                                 values.value(QStringLiteral("skinTone"), -1).toInt(),
                                 values.value(QStringLiteral("lineColour")).value<QColor>());
}

void WUserEventManager::qualifierSettings()
{
    if (!currentEnvironmentObject())
        return;
    QVariantMap values;
    values.insert(QStringLiteral("language"), int(m_settings->language()));
    if (!runDialog(QStringLiteral("qualifierSettings"), values))
        return;
    const int mask = values.value(QStringLiteral("mask")).toInt();
    changeQualifiersInSubDocs(subdocumentsOfPlaces(mask), values.value(QStringLiteral("flags")).toInt(), mask);
}

void WUserEventManager::changeQualifiersInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask)
{
    const int plurals = dialogFlagState(flags, 1, 2);
    const int tense = dialogFlagState(flags, 8, 16);
    const int erEst = dialogFlagState(flags, 64, 128);
    const int extra1 = dialogFlagState(flags, 0x400, 0x800);
    const int extra2 = dialogFlagState(flags, 0x2000, 0x4000);
    // What the two extra rows mean depends on the language.
    int pronouns = -1;
    int dims = -1;
    int demos = -1;
    switch (m_settings->language()) {
    case WCml::Finnish:
    case WCml::Czech:
    case WCml::Polish: pronouns = extra1; break;
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Portuguese:
        pronouns = extra1;
        dims = extra2;
        break;
    case WCml::Dutch: dims = extra1; break;
    case WCml::Swedish:
    case WCml::Danish:
    case WCml::Norwegian:
    case WCml::Norwegian_NN: demos = extra1; break;
    default: break;
    }
    if (plurals < 0 && tense < 0 && erEst < 0 && pronouns < 0 && dims < 0 && demos < 0)
        return;

    // The words first, then each region's own switches and the stages':
    // undone the other way round, the words are rebuilt with the switches
    // they had.
    WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : subdocuments) {
        const WDocumentRange range = wholeSubdocumentRange(subdocument);
        if (!range.isValid())
            continue;
        if (erEst >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeErEst(subdocument, erEst != 0, range));
        if (tense >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeTense(subdocument, tense != 0, range));
        if (plurals >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangePlurals(subdocument, plurals != 0, range));
        if (pronouns >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangePronouns(subdocument, pronouns != 0, range));
        if (dims >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeDims(subdocument, dims != 0, range));
        if (demos >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeDemos(subdocument, demos != 0, range));
    }
    // Every region listed keeps the choice for what is typed next, as an
    // undoable change (the stages' regions too, not only the writing
    // document's first).
    for (WSubdocument* subdocument : subdocuments)
        emit doAction(new nsCmdSubdocument::WCmdChangeSubDocQualifierSettings(subdocument, plurals, erEst, tense,
                                                                              pronouns, dims, demos));
    if (WAbstractStageSettings* places = WAbstractStageSettings::current())
        for (const auto& place : applyToPlaces)
            if (place[1] != 0 && (mask & place[0]))
                if (QUndoCommand* command =
                        places->qualifierCommand(place[1], plurals, erEst, tense, pronouns, dims, demos))
                    emit doAction(command);
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::changeSymbolDisplayInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask,
                                                     int skinTone, const QColor& lineColour)
{
    const int showSymbols = dialogFlagState(flags, 1, 2);
    const int inColour = dialogFlagState(flags, 8, 16);
    const int lineSwitch = (flags & 64) ? -1 : 1;
    const int skinSwitch = (flags & 256) || skinTone < 0 ? -1 : 1;
    // An unchanged line colour is passed on as no colour at all.
    const QColor colour = lineSwitch < 0 ? QColor() : lineColour;
    if (showSymbols < 0 && inColour < 0 && lineSwitch < 0 && skinSwitch < 0)
        return;

    // The words: a value left unchanged stays -1, so the range change
    // leaves it alone in every word. Then the regions' own settings and the
    // stages', so that undo rebuilds the words with the settings they had.
    WSubdocument::FontChange change;
    change.showSymbols = showSymbols;
    change.inColour = inColour;
    change.skinTone = skinSwitch < 0 ? -1 : skinTone;
    change.lineColour = colour;
    WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : subdocuments) {
        const WDocumentRange range = wholeSubdocumentRange(subdocument);
        if (range.isValid())
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, range));
    }
    for (WSubdocument* subdocument : subdocuments)
        emit doAction(new nsCmdSubdocument::WCmdChangeSubDocDisplaySettings(subdocument, showSymbols, inColour,
                                                                            lineSwitch, skinSwitch, skinTone, colour));
    if (WAbstractStageSettings* places = WAbstractStageSettings::current())
        for (const auto& place : applyToPlaces)
            if (place[1] != 0 && (mask & place[0]))
                if (QUndoCommand* command =
                        places->displayCommand(place[1], inColour, lineSwitch, skinSwitch, skinTone, colour))
                    emit doAction(command);
    WDrawableServices::current().macroEnd();
}

// -- pages

void WUserEventManager::firstPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(0);
    placeCursorAt(desktopSubdocument(desktop), false);
}

void WUserEventManager::lastPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(qMax(0, desktop->pageCount() - 1));
    placeCursorAt(desktopSubdocument(desktop), true);
}

void WUserEventManager::nextPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        if (desktop->firstPage() < desktop->pageCount() - 1)
            desktop->setFirstPage(desktop->firstPage() + 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageDown");
}

void WUserEventManager::previousPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        if (desktop->firstPage() > 0)
            desktop->setFirstPage(desktop->firstPage() - 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageUp");
}

void WUserEventManager::gotoPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("pages"), qMax(1, desktop->pageCount()));
    if (!runDialog(QStringLiteral("pageNavigation"), values))
        return;
    const int page = values.value(QStringLiteral("page")).toInt();
    if (page < 1 || page > qMax(1, desktop->pageCount()))
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(page - 1);
}

// -- keys

void WUserEventManager::processF9()
{
    // The chooser is a panel above this layer: asked by name for the
    // alternative after the selected one, which it then applies.
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QObject* chooser = interface ? interface->symbolChooser() : nullptr;
    if (!chooser)
        return;
    // The chooser's list may still be that of the word the cursor left (its
    // refresh waits for the event loop): its own step brings the list up to
    // date first, so the alternative goes to the word at the cursor.
    if (chooser->metaObject()->indexOfMethod("stepToNextAlternative()") >= 0) {
        QMetaObject::invokeMethod(chooser, "stepToNextAlternative", Qt::DirectConnection);
        return;
    }
    if (chooser->metaObject()->indexOfMethod("selectNextSymbol()") < 0
        || chooser->metaObject()->indexOfMethod("setSymbolAlternative(int)") < 0)
        return;
    int next = -1;
    if (QMetaObject::invokeMethod(chooser, "selectNextSymbol", Qt::DirectConnection, Q_RETURN_ARG(int, next)) && next >= 0)
        QMetaObject::invokeMethod(chooser, "setSymbolAlternative", Qt::DirectConnection, Q_ARG(int, next));
}

void WUserEventManager::processF11()
{
    invokeOptional(currentEnvironmentObject(), "beginRetext");
}

// -- interfaces and dialogs

void WUserEventManager::informRestoreFailed(const QString& text) const
{
    QMessageBox box(QMessageBox::Information, tr("Restoring expert interface"), text, QMessageBox::NoButton,
                    dialogParent());
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

void WUserEventManager::restoreDesignInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserEnvironmentInterface);
    if (interface->setInterface(1, interface->defaultExpertEnvInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default design interface (env.wi) is missing."));
}

void WUserEventManager::restoreWriteInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserDocumentInterface);
    if (interface->setInterface(0, interface->defaultExpertDocInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default user interface (doc.wi) is missing."));
}

bool WUserEventManager::runDialog(const QString& name, QVariantMap& values)
{
    return WActionDialogs::run(name, dialogParent(), values);
}

void WUserEventManager::showConfigurator()
{
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->showConfigurator(dialogParent());
}

void WUserEventManager::showWordlistsDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("wordlists"), values);
}

void WUserEventManager::showSaveWordlistChangesDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("saveWordlistChanges"), values);
}

void WUserEventManager::showThumbnailSizeDialog()
{
    QVariantMap values;
    WActionDialogs::run(QStringLiteral("thumbnailSize"), nullptr, values);
}

void WUserEventManager::leadingDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("leading"), values);
}

void WUserEventManager::numberOfTabsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("numberOfTabs"), values);
}

void WUserEventManager::showBasicParagraphSettingsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("paragraph"), values);
}

void WUserEventManager::pageSetup()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    // The dialog shows the paper upright, with the orientation beside it.
    QSize upright = desktop->paperSize();
    const bool landscape = upright.height() < upright.width();
    if (landscape)
        upright.transpose();
    const QRect margins = desktop->margins();
    QVariantMap values{
        {QStringLiteral("paperShape"), int(WSettingsAndDefaults::paperShapeFromSize(upright))},
        {QStringLiteral("orientation"), landscape ? 1 : 2},
        {QStringLiteral("top"), margins.top()},
        {QStringLiteral("bottom"), margins.bottom()},
        {QStringLiteral("left"), margins.left()},
        {QStringLiteral("right"), margins.right()},
        {QStringLiteral("colour"), desktop->paperColor()},
    };
    if (runDialog(QStringLiteral("pageSetup"), values)) {
        desktop->setTopMargin(values.value(QStringLiteral("top")).toInt());
        desktop->setLeftMargin(values.value(QStringLiteral("left")).toInt());
        desktop->setRightMargin(values.value(QStringLiteral("right")).toInt());
        desktop->setBottomMargin(values.value(QStringLiteral("bottom")).toInt());
        QSize paper = WSettingsAndDefaults::paperSizeFromShape(
            WSettingsAndDefaults::PaperShape(values.value(QStringLiteral("paperShape")).toInt()));
        // A shape without a size of its own keeps the paper as it was.
        if (!paper.isValid())
            paper = upright;
        if (values.value(QStringLiteral("orientation")).toInt() == 1)
            paper.transpose();
        desktop->setPaperSize(paper);
        const QColor colour = values.value(QStringLiteral("colour")).value<QColor>();
        if (colour.isValid())
            desktop->setPaperColor(colour);
        zoom();
    }
    emitDialogQuitted();
}

// -- paragraph layout

void WUserEventManager::toggleBullet()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    bool value = false;
    for (const WParagraph* paragraph : std::as_const(paragraphs))
        if (!paragraph->bullet())
            value = true;
    paragraphs.removeIf([value](const WParagraph* p) { return p->bullet() == value; });
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdSetBullet(p, value); });
}

void WUserEventManager::setWrap(int wrap)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([wrap](const WParagraph* p) { return int(p->wordWrap()) == wrap; });
    emitParagraphCommands(this, paragraphs,
                          [wrap](WParagraph* p) { return new nsCmdSubdocument::WCmdSetWrap(p, wrap); });
}

void WUserEventManager::setAlignGr(int align)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([align](const WParagraph* p) { return int(p->graphicAlign()) == align; });
    emitParagraphCommands(this, paragraphs,
                          [align](WParagraph* p) { return new nsCmdSubdocument::WCmdSetGraphicAlign(p, align); });
}

// -- spelling, help and wordlists

void WUserEventManager::spellCheck()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!checkSpellerIsOpen() || !interface || !interface->speller() || !currentEnvironmentObject())
        return;
    // The misspelt words, region by region, the cursor's region first; in
    // that region the words before the cursor come after the others.
    QList<WSubdocument*> regions = environmentSubdocuments();
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* cursorRegion = cursor && cursor->cursorPosition().isValid() ? cursor->cursorSubdocument() : nullptr;
    const WPicword* cursorWord = cursorRegion ? cursor->cursorPicword() : nullptr;
    if (cursorRegion && regions.contains(cursorRegion)) {
        const qsizetype at = regions.indexOf(cursorRegion);
        regions = regions.mid(at) + regions.mid(0, at);
    }
    const bool show = m_settings->showSpellErrors();
    QStringList words;
    // Where each word starts, so that the speller can put a new word in
    // its place.
    QVariantList positions;
    for (WSubdocument* subdocument : std::as_const(regions)) {
        QStringList before;
        QStringList after;
        QVariantList placesBefore;
        QVariantList placesAfter;
        bool pastCursor = subdocument != cursorRegion || !cursorWord;
        const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
        for (int p = 0; p < paragraphs.size(); ++p) {
            int at = 0;
            for (const QPointer<WPicword>& picword : paragraphs.at(p)->listPicwords()) {
                if (!picword)
                    continue;
                const int start = at;
                at += WCursorPosition::picwordLength(picword);
                if (picword == cursorWord)
                    pastCursor = true;
                // While marks are off no word carries its mark: the
                // speller is asked directly, so that a check never reports
                // a misspelt document as free of errors.
                if (!(show ? picword->spellError() : picword->isMisspelt()))
                    continue;
                picword->setShowError(show);
                (pastCursor ? after : before) << picword->getAllText().trimmed();
                (pastCursor ? placesAfter : placesBefore)
                    << QVariant::fromValue(WCursorPosition(subdocument, subdocument->paraIndex(paragraphs.at(p)), start));
            }
        }
        words << after << before;
        positions << placesAfter << placesBefore;
    }
    QVariantMap values;
    values.insert(QStringLiteral("words"), words);
    values.insert(QStringLiteral("positions"), positions);
    runDialog(QStringLiteral("spellCheck"), values);
}

void WUserEventManager::editDictionary()
{
    QVariantMap values;
    runDialog(QStringLiteral("editDictionary"), values);
}

void WUserEventManager::editExtraSpell()
{
    QVariantMap values;
    runDialog(QStringLiteral("editExtraSpell"), values);
}

bool WUserEventManager::openHelpSheet(const QString& file)
{
    // Help sheets are documents to read, never programs or scripts.
    if (file.isEmpty() || QFileInfo(file).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    const QUrl url = file.contains(QStringLiteral(":///")) ? QUrl(file) : QUrl::fromLocalFile(file);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return false;
    return QDesktopServices::openUrl(url);
}

void WUserEventManager::helpSheets()
{
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      wellKnownFolder(WDir::HelpFiles), tr("All files *.pdf "));
    if (file.isEmpty())
        return;
    if (!openHelpSheet(file))
        QMessageBox::warning(dialogParent(), QCoreApplication::applicationName(),
                             tr("Only help sheets in PDF files can be opened."), QMessageBox::Ok);
}

void WUserEventManager::producePdfDoc()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return;
    const QString manual = parlancore::pcl->directoryProvider()->filename(WFile::ManualFile);
    // F1 must answer: without the manual (none is installed yet) or a
    // program to show it, the user learns why nothing opens.
    if (!openHelpSheet(manual)) {
        QString text = tr("The manual could not be opened. It is looked for at \"$(Manual)\", and needs a program "
                          "that shows PDF files.");
        text.replace(QStringLiteral("$(Manual)"), QDir::toNativeSeparators(manual));
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
    }
}

void WUserEventManager::newWordList()
{
    QVariantMap values;
    runDialog(QStringLiteral("newWordList"), values);
}

// -- switch access

void WUserEventManager::setSwitchAccess(bool enable)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    if (enable) {
        QObject* environment = currentEnvironmentObject();
        const bool usable = environment && environment->property("hasHomeStackable").toBool();
        if (!usable) {
            WMainWindowManager* windows = WMainWindowManager::mgr();
            QWidget* area = windows ? windows->mdiArea() : nullptr;
            if (area) {
                auto* label = new QLabel(tr("You must load an environment before enabling switch access."), area);
                label->setObjectName(QStringLiteral("switchAccessRefused"));
                QFont font = label->font();
                font.setPointSize(18);
                label->setFont(font);
                label->resize(label->sizeHint());
                label->move(area->width() - label->width() - 50, area->height() - label->height() - 50);
                label->show();
                QTimer::singleShot(3000, label, &QObject::deleteLater);
            }
            // Whatever showed switch access as on shows it off again.
            access->announceMode();
            return;
        }
    }
    access->setAccessibilityMode(enable ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
}

WSwitchDetails WUserEventManager::currentSwitchDetails() const
{
    WSwitchDetails details;
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return details;
    details.selectKey = access->selectKey();
    details.scanKey = access->scanKey();
    details.scanRate = access->timerInterval() * 0.001;
    details.auditoryScanOn = access->auditoryScan();
    details.singleSwitch = access->singleSwitch();
    details.scanMode = int(access->scanMode());
    details.scanIndicatorColor = access->scanIndicatorColor();
    details.audioScanBusyColor = access->audioScanBusyColor();
    return details;
}

// Switch access dialogs
#include "WAbstractEnvironmentDialogs.h"
#include "WAccessibilityManager.h"
#include "WDrawableStack.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WSelectionManager.h"

#include <QAction>

void WUserEventManager::configureSwitchOptions()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    // A switch press must not reach the grids while the user sets the keys.
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    const bool wasScanning = access && access->switchUserMode();
    if (wasScanning)
        access->setAccessibilityMode(WAccessibilityManager::MouseUser);
    dialogs->editSwitchOptions(dialogParent());
    if (wasScanning && WAccessibilityManager::mgr() == access)
        access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
}

QList<WDrawable*> WUserEventManager::switchDialogCells() const
{
    WSelectionManager* selection = WSelectionManager::mgr();
    QList<WDrawable*> cells;
    auto add = [&cells](WDrawable* d) {
        if (qobject_cast<WGridCell*>(d) && !cells.contains(d))
            cells.append(d);
    };
    // The selected cells of a grid, or of a tray (its selected children).
    auto addSelectedOf = [&](WDrawable* holder) {
        if (auto* grid = qobject_cast<WGrid*>(holder)) {
            for (WDrawable* c : grid->selectedCells())
                add(c);
        } else if (auto* frame = qobject_cast<WFrame*>(holder)) {
            for (const QPointer<WDrawable>& c : frame->childContainers())
                if (c && selection && selection->isSelected(c))
                    add(c);
        }
    };
    auto* action = qobject_cast<QAction*>(sender());
    QObject* menu = action ? action->parent() : nullptr;
    auto* target = menu ? qobject_cast<WDrawable*>(menu->property("targetDrawable").value<QObject*>()) : nullptr;
    if (target) {
        if (auto* stack = qobject_cast<WDrawableStack*>(target))
            target = stack->currentDrawable();
        if (qobject_cast<WGridCell*>(target)) {
            // A cell's menu: the cells selected beside it, and the cell
            // itself even when the right click did not select it.
            addSelectedOf(target->parentDrawable());
            add(target);
        } else {
            addSelectedOf(target);
        }
        return cells;
    }
    for (WDrawable* d : selectedDrawables()) {
        if (auto* stack = qobject_cast<WDrawableStack*>(d))
            addSelectedOf(stack->currentDrawable());
        else
            add(d);
    }
    return cells;
}

void WUserEventManager::showSwitchOnSelectionActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchOnSelection(cells, dialogParent());
}

void WUserEventManager::showSwitchSoundActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchSound(cells, dialogParent());
}

// ---- shellui: speaking and voices ----

namespace {
WSpeechManager* speechManagerForActions()
{
    if (WSpeechManager* provided = WServiceRegistry::get<WSpeechManager>())
        return provided;
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}

// Where a picword starts in its paragraph, in characters.
int picwordStart(const WParagraph* paragraph, int picwordIndex)
{
    int start = 0;
    const auto picwords = paragraph->listPicwords();
    for (int i = 0; i < picwordIndex && i < picwords.size(); ++i)
        start += WCursorPosition::picwordLength(picwords.at(i));
    return start;
}
} // namespace

void WUserEventManager::speakCurrentSentence()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    // Asked to speak, the program answers: when nothing can be heard (no
    // speech at all, or speech switched off) the user learns why, instead
    // of nothing being said and no word lighting up.
    QString why;
    if (!speechManagerForActions())
        why = tr("Speech is not available: no speech engine could be started.");
    else if (!WTextSpeechSwitches::isSpeechOn())
        why = tr("Speech is switched off. Switch it on with \"Speech on\" to hear the text.");
    if (!why.isEmpty()) {
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), why, QMessageBox::Ok);
        return;
    }
    if (!region->isHighlight()) {
        region->speakSentence(false);
        return;
    }
    WSpeechManager* speech = speechManagerForActions();
    if (speech && speech->isSpeaking())
        return;
    const WDocumentRange range = region->synchroniser()->documentRange().normalised();
    WPicword* first = range.start().picword();
    WPicword* last = range.end().picword();
    WParagraph* lastParagraph = range.end().paragraph();
    if (!first || !last || !lastParagraph)
        return;
    const int lastIndex = int(lastParagraph->listPicwords().indexOf(last));
    if (lastIndex < 0)
        return;
    // The words spoken whole: from the start of the first to the start of
    // the word after the last (or the paragraph's end).
    const int from = range.start().cursorParaIndex() - range.start().indexIntoPicword();
    const int to = lastIndex + 1 < lastParagraph->listPicwords().size()
                       ? picwordStart(lastParagraph, lastIndex + 1)
                       : picwordStart(lastParagraph, lastIndex) + WCursorPosition::picwordLength(last);
    const WDocumentRange words(WCursorPosition(region, range.start().paraIndex(), from),
                               WCursorPosition(region, range.end().paraIndex(), to));
    region->setHighlightedRange(words);
    region->speakRange(words, true);
}

void WUserEventManager::repeatSpeech()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    WSpeechManager* speech = speechManagerForActions();
    if (speech && speech->isSpeaking())
        return;
    region->repeatSpeech();
}

void WUserEventManager::selectVoice()
{
    const QString old = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), old}};
    if (runDialog(QStringLiteral("voiceChooser"), values)) {
        const QString chosen = values.value(QStringLiteral("voice")).toString();
        if (!chosen.isEmpty()) {
            m_settings->setSpeechVoice(chosen);
            if (chosen != old)
                if (WSpeechManager* speech = speechManagerForActions())
                    speech->selectVoice(chosen);
        }
    }
    emitDialogQuitted();
}

void WUserEventManager::voiceSpeed()
{
    const QString voice = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), voice}};
    runDialog(QStringLiteral("voiceSpeed"), values);
    // The speed dialog may have tried other voices: the configured one is
    // made current again.
    if (WSpeechManager* speech = speechManagerForActions()) {
        const WVoice* current = speech->currentVoice();
        if (!voice.isEmpty() && (!current || current->name() != voice))
            speech->selectVoice(voice);
    }
    emitDialogQuitted();
}

#include "WUserEventManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WVoice.h"

#include "WAbstractEnvironmentFiles.h"
#include "WMainWindowManager.h"
#include "WXmlSettings.h"

#include <QApplication>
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
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows ? windows->mainWindow() : nullptr;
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
    return m_recoveryFileBase + QLatin1Char('.') + extension(useMode);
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
    getEnvironmentForMerge(proceed);
    if (!proceed || !WMainWindowManager::mgr())
        return false;
    const QString file = QFileDialog::getOpenFileName(
        dialogParent(), QCoreApplication::applicationName(),
        WMainWindowManager::mgr()->filesDirectory(WMainWindowManager::DocumentFiles), documentFilter());
    if (file.isEmpty())
        return false;
    return loadRecentDocument(file);
}

bool WUserEventManager::loadRecentDocument(const QString& filename)
{
    W_CALLSTACK("WUserEventManager::loadRecentDocument");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows)
        return false;
    bool proceed = true;
    WEnvironment* environment = getEnvironmentForMerge(proceed);
    if (!proceed)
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
        QFile::remove(recoveryFile(true));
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
        QFile::remove(recoveryFile(true));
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
        QFile::remove(recoveryFile(false));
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
        QFile::remove(recoveryFile(false));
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
    if (PellixGuiApp::exists())
        PellixGuiApp::app().clearStartupFile();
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
    WEnvironment* environment = pEnvironment ? pEnvironment : currentEnvironmentForEvents();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment || !files || m_autoSaveThread)
        return;
    QMdiSubWindow* window = files->windowOf(environment);
    if (!window || !window->isWindowModified())
        return;
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QThread* thread = files->startBackgroundSave(environment, recoveryFile(useMode),
                                                 useMode, parlancore::pcl ? parlancore::pcl->moduleName() : QString(), this);
    QApplication::restoreOverrideCursor();
    if (!thread)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_autoSaveThread = thread;
    connect(thread, &QThread::finished, this, &WUserEventManager::autoSaveComplete);
    // A thread that ended before the connection was made still counts.
    if (thread->isFinished())
        QMetaObject::invokeMethod(this, &WUserEventManager::autoSaveComplete, Qt::QueuedConnection);
}

void WUserEventManager::autoSaveComplete()
{
    if (!m_autoSaveThread)
        return;
    m_autoSaveThread->wait();
    delete m_autoSaveThread.data();
    QApplication::restoreOverrideCursor();
}

bool WUserEventManager::doFileRecovery()
{
    W_CALLSTACK("WUserEventManager::doFileRecovery");
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    const QString file = recoveryFile(useMode);
    if (!QFileInfo::exists(file) || !currentEnvironmentForEvents())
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
        QFile::remove(file);
        return false;
    }
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* recovered = !windows ? nullptr : useMode ? windows->loadDocument(file) : windows->loadEnvironment(file);
    if (!recovered) {
        QMessageBox::information(dialogParent(), name, name + tr(" was unable to recover the file."), QMessageBox::Ok);
        return false;
    }
    if (m_helpModule)
        m_helpModule->showOneTimeHelp(QStringLiteral("recovered-file"));
    // The next save asks for a name: the recovery file is never the
    // document's own.
    if (WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current()) {
        files->setEnvironmentFilename(recovered, QString());
        files->setDocumentFilename(recovered, QString());
    }
    return true;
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
    // the current environment, and without one nothing changes.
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
    if (app.useMode() && arrowMode())
        setInteractMode(TextMode);
    if (WSelectionManager* selection = app.selectionMgr())
        selection->deselect(nullptr);
    if (WInterfaceManager* interface = app.interfaceMgr())
        interface->handleApplicationModeChange();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserEventManager.cpp"

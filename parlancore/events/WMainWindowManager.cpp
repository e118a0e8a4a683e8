/*
 * Keeps the main window's workspace of sub-windows and carries out the file operations on the
 * environments and documents in them. The current WAbstractEnvironmentFiles does the reading and
 * writing; the code here picks the window, tells the user of files that cannot be opened,
 * remembers the last folder used and announces the outcome by signals. A change of the active
 * window comes back through checkActiveWindow, which activates that window's environment and
 * brings zoom and switch access into line with it. The main window's geometry is kept in the
 * settings and checked against the screen when it is read back.
 */
#include "WMainWindowManager.h"

#include "WAccessibilityManager.h"

#include "WClipboardManager.h"

#include "WAbstractEnvironmentFiles.h"
#include "WDrawableEnvironments.h"
#include "WServiceRegistry.h"
#include "WStatusLine.h"
#include "WLogger.h"
#include "WTracer.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WInterfaceManager.h"
#include "WMdiArea.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

namespace {

// The main window's status bar as the status line of the lower layers; it
// lives and is withdrawn with the manager.
class MainWindowStatusLine : public QObject, public WStatusLine
{
public:
    MainWindowStatusLine(QMainWindow* window, QObject* parent) : QObject(parent), m_window(window)
    {
        WServiceRegistry::provide<WStatusLine>(this);
    }
    ~MainWindowStatusLine() override { WServiceRegistry::withdraw<WStatusLine>(this); }

    void showStatus(const QString& text) override
    {
        if (m_window)
            m_window->statusBar()->showMessage(text);
    }
    // The message goes only while it is still the one on show; a newer message from elsewhere is
    // left standing.
    void clearStatus(const QString& text) override
    {
        if (m_window && m_window->statusBar()->currentMessage() == text)
            m_window->statusBar()->clearMessage();
    }

private:
    // Guarded, because the window can be destroyed while this object is still registered as the
    // status line.
    QPointer<QMainWindow> m_window;
};

} // namespace

namespace {
// userKey and geometryKey are handed to setKey before values are read or written; the two folder
// names are values under userKey.
const QString userKey = QStringLiteral("/user");
const QString lastDocumentFolderKey = QStringLiteral("lastUsedDocDir");
const QString lastEnvironmentFolderKey = QStringLiteral("lastUsedEnvDir");
const QString geometryKey = QStringLiteral("/user/programGeometry");
}

WMainWindowManager* WMainWindowManager::mgr()
{
    return WServiceRegistry::get<WMainWindowManager>();
}

// Null when no manager is registered, or when the manager has no main window.
QMainWindow* WMainWindowManager::currentMainWindow()
{
    const WMainWindowManager* windows = mgr();
    return windows ? windows->mainWindow() : nullptr;
}

// The connections are made first, then the remembered folders are read, and the workspace is
// created last. Without a main window there is no status line and no workspace, and the methods
// that need a workspace then return null, false or an empty list.
WMainWindowManager::WMainWindowManager(QMainWindow* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    W_CALLSTACK("WMainWindowManager::WMainWindowManager");
    // Listeners that update after the event loop (the grid viewer) take the
    // activated environment through a queued connection.
    qRegisterMetaType<WEnvironment*>();
    // The shell's main window announces its closing; a plain window cannot.
    if (m_mainWindow && m_mainWindow->metaObject()->indexOfSignal("mainWindowClosing()") >= 0)
        connect(m_mainWindow, SIGNAL(mainWindowClosing()), this, SLOT(saveGeometryInformation()));
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(events, &WUserEventManager::returnToLauncherRequest, this,
                &WMainWindowManager::saveGeometryInformation);
    // A drawable being placed holds the stages in add-stage mode while it
    // follows the mouse; the mode ends with the paste, placed or not.
    if (WClipboardManager* clipboard = WClipboardManager::mgr()) {
        connect(clipboard, &WClipboardManager::containerPasteComplete, this, &WMainWindowManager::clearEditMode);
        connect(clipboard, &WClipboardManager::containerPasteAborted, this, &WMainWindowManager::clearEditMode);
    }
    if (m_mainWindow) {
        m_mainWindow->setWindowTitle(QCoreApplication::applicationName());
        new MainWindowStatusLine(m_mainWindow, this);
    }
    // Once the load has returned to the event loop (its window is shown and
    // current), the environment takes switch access up.
    connect(this, &WMainWindowManager::environmentFinallyLoaded, this, &WMainWindowManager::switchFromLoading,
            Qt::QueuedConnection);

    QString lastDocuments;
    QString lastEnvironments;
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        // The key has to be set before the reads, as both values are looked up under it.
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(userKey);
        lastDocuments = settings.readValue(lastDocumentFolderKey);
        lastEnvironments = settings.readValue(lastEnvironmentFolderKey);
    }
    // A remembered folder counts only while it still exists; one that was deleted or sat on a
    // drive now unplugged gives way to the user's documents folder.
    m_documentsFolder = !lastDocuments.isEmpty() && QFileInfo(lastDocuments).isDir() ? lastDocuments
                                                                                   : wellKnownPath(WDir::UserDocuments);
    // A user's environments are the user's own documents: the folder shared
    // by every user of the computer is for what a teacher shares on purpose.
    m_environmentsFolder = !lastEnvironments.isEmpty() && QFileInfo(lastEnvironments).isDir()
                               ? lastEnvironments
                               : wellKnownPath(WDir::UserDocuments);
    m_templatesFolder = wellKnownPath(WDir::EnvironmentTemplates);

    if (m_mainWindow)
        setMdiArea(new WMdiArea(m_mainWindow));
}

WMainWindowManager::~WMainWindowManager() = default;

// Empty when the application object or its directory provider is not there, so callers must accept
// an empty path.
QString WMainWindowManager::wellKnownPath(int directory) const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::DirectoryIdentifier(directory));
}

// The folder is tested on each call, because it can disappear while the program runs. The stored
// path is not changed by a failed test, so it serves again once the folder is back. The templates
// folder is returned untested.
QString WMainWindowManager::filesDirectory(FileMode mode) const
{
    switch (mode) {
    case DocumentFiles:
        return QFileInfo(m_documentsFolder).isDir() ? m_documentsFolder : wellKnownPath(WDir::UserDocuments);
    case EnvironmentFiles:
        return QFileInfo(m_environmentsFolder).isDir() ? m_environmentsFolder : wellKnownPath(WDir::UserDocuments);
    case EnvironmentTemplateFiles:
        return m_templatesFolder;
    }
    return QString();
}

// Takes the path of a file, not of a folder, and keeps the folder part with a closing slash:
// "C:/Work/plan.x" becomes "C:/Work/". The folder is held in memory for this run and, when there
// are settings, written there for the next. False means nothing was remembered.
bool WMainWindowManager::setFilesDirectory(const QString& file, WMainWindowManager::FileMode mode)
{
    W_CALLSTACK("WMainWindowManager::setFilesDirectory");
    if (mode != DocumentFiles && mode != EnvironmentFiles)
        return false;
    QString folder = QFileInfo(file).path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Templates are opened from their own folder; remembering it would make
    // the next "open" land among the templates.
    if (mode == EnvironmentFiles && folder.contains(tr("templates"), Qt::CaseInsensitive))
        return false;
    // The next dialog of the kind opens where the user last saved or opened
    // one, wherever that was.
    if (mode == DocumentFiles)
        m_documentsFolder = folder;
    else
        m_environmentsFolder = folder;
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(userKey);
        settings.writeLocalValue(mode == DocumentFiles ? lastDocumentFolderKey : lastEnvironmentFolderKey, folder);
    }
    return true;
}

// Replaces the workspace. The old area is deleted, and its sub-windows go with it as its children,
// so nothing unsaved may be left in them. The main window takes ownership of the new area as its
// central widget. Null just removes the old one.
void WMainWindowManager::setMdiArea(QMdiArea* area)
{
    if (area == m_mdiArea)
        return;
    if (m_mdiArea && m_mdiArea != area)
        delete m_mdiArea;
    m_mdiArea = area;
    if (!area)
        return;
    if (m_mainWindow)
        m_mainWindow->setCentralWidget(area);
    // The area of this library reports only real changes of the active
    // window; a plain area reports every activation.
    if (auto* ownArea = qobject_cast<WMdiArea*>(area))
        connect(ownArea, &WMdiArea::currentSubWindowChanged, this, &WMainWindowManager::checkActiveWindow);
    else
        connect(area, &QMdiArea::subWindowActivated, this, &WMainWindowManager::checkActiveWindow);
}

// Uses currentSubWindow rather than activeSubWindow, which is null while another application has
// the focus; a save or load begun then would otherwise find no environment.
WEnvironment* WMainWindowManager::currentEnvironment() const
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files || !m_mdiArea || m_mdiArea->subWindowList().isEmpty())
        return nullptr;
    return files->environmentOf(m_mdiArea->currentSubWindow());
}

// Sub-windows that hold no environment are left out, so the list can be shorter than the
// workspace's own.
QList<WEnvironment*> WMainWindowManager::environments() const
{
    QList<WEnvironment*> out;
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files || !m_mdiArea)
        return out;
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow* window : windows) {
        if (WEnvironment* environment = files->environmentOf(window))
            out << environment;
    }
    return out;
}

// Looks at the modified mark of every sub-window, whether or not it holds an environment.
bool WMainWindowManager::unsavedWindows() const
{
    if (!m_mdiArea)
        return false;
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow* window : windows) {
        if (window->isWindowModified())
            return true;
    }
    return false;
}

namespace {
// The wait cursor for the length of one file operation.
class WaitCursorForWindows
{
public:
    // Override cursors form a stack, so each push needs exactly one pop. Tying both to the
    // object's life keeps them paired on every early return, and copying is barred because a copy
    // would pop a second time.
    WaitCursorForWindows() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorForWindows() { QApplication::restoreOverrideCursor(); }
    WaitCursorForWindows(const WaitCursorForWindows&) = delete;
    WaitCursorForWindows& operator=(const WaitCursorForWindows&) = delete;
};

QString moduleNameForWindows()
{
    return parlancore::pcl ? parlancore::pcl->moduleName() : QString();
}
} // namespace

// Gives the caller a window to work in, either a new one or, unless forceNew is set, the single
// untouched window that is open. Null when there is no workspace or the window could not be made.
// Stages are ignored for a document-only window.
WEnvironment* WMainWindowManager::createNew(bool documentOnly, bool forceNew, const QList<int>& stages)
{
    W_CALLSTACK("WMainWindowManager::createNew");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files || !m_mdiArea)
        return nullptr;
    WaitCursorForWindows wait;
    const QList<WEnvironment*> open = environments();
    WEnvironment* environment = nullptr;
    if (open.size() == 1 && !forceNew) {
        // One untouched, untitled window without stages is taken over
        // instead of leaving an empty window behind the new one.
        WEnvironment* only = open.first();
        QMdiSubWindow* window = files->windowOf(only);
        // Each of these conditions guards something the user could lose: changes, the tie to a
        // file, or stages. A lone window that passes but is of the other kind is closed and a new
        // one made, so an empty environment window gives way when a document is opened.
        const bool reusable = window && !window->isWindowModified() && files->environmentFilename(only).isEmpty()
                              && files->documentFilename(only).isEmpty() && !files->hasStages(only);
        if (reusable) {
            if (files->isDocumentOnly(only) == documentOnly)
                environment = only;
            else
                window->close();
        }
    }
    // A window taken over gets the stages asked for, as a new one does.
    if (!environment)
        environment = files->create(documentOnly, *m_mdiArea);
    // Creation can fail even though the earlier window has been closed by then, so a null result
    // may leave the workspace empty.
    if (!environment)
        return nullptr;
    if (!documentOnly) {
        for (int position : stages)
            files->addStage(environment, position);
    }
    // The window is always left maximised here; callers that want another state pass the result to
    // showNew afterwards.
    if (QMdiSubWindow* window = files->windowOf(environment)) {
        window->update();
        window->showMaximized();
    }
    return environment;
}

// Does nothing for a null environment, so the result of createNew can be passed straight in.
void WMainWindowManager::showNew(WEnvironment* environment, bool maximised) const
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    QMdiSubWindow* window = files && environment ? files->windowOf(environment) : nullptr;
    if (!window)
        return;
    if (m_mdiArea)
        m_mdiArea->setActiveSubWindow(window);
    if (maximised)
        window->showMaximized();
    else
        window->showNormal();
}

void WMainWindowManager::cannotOpen() const
{
    QMessageBox::warning(m_mainWindow, QCoreApplication::applicationName(),
                         tr("The program cannot find the file specified."), QMessageBox::Cancel);
}

// Waits until the user closes the box. The reason appears as a second text under the main
// sentence; a blank one is left out. loadDocument and mergeDocument pass the loader's text,
// loadEnvironment passes none.
void WMainWindowManager::cannotRead(const QString& file, const QString& reason) const
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    tr("\"%1\" cannot be opened: it is not a %2 file, or it is damaged.")
                        .arg(QFileInfo(file).fileName(), QCoreApplication::applicationName()),
                    QMessageBox::Ok, m_mainWindow);
    box.setObjectName(QStringLiteral("cannotRead"));
    if (!reason.trimmed().isEmpty())
        box.setInformativeText(reason);
    box.exec();
}

// Unlike cannotRead this box does not block: open() returns at once and the loading method goes on
// to hand back its environment. The box is therefore made on the heap and deletes itself when
// closed.
void WMainWindowManager::showLoadWarnings(const QString& warnings) const
{
    if (warnings.trimmed().isEmpty())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(),
                                tr("The file was opened, but not everything it names is on this computer."),
                                QMessageBox::Ok, m_mainWindow);
    box->setObjectName(QStringLiteral("loadWarnings"));
    box->setDetailedText(warnings);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// With an environment its document is replaced in place and its window stays; without one a
// separate document window is opened, in the same state (maximised or normal) as the current
// window. The defaults must be applied before either, so that the new document is made with them.
void WMainWindowManager::newDocument(WEnvironment* environment)
{
    W_CALLSTACK("WMainWindowManager::newDocument");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files)
        return;
    // A new document starts from the user's defaults, whatever the caret
    // of the document before was set to.
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->applyNewDocumentDefaults();
    if (environment) {
        files->newDocument(environment, PellixGuiApp::exists() && PellixGuiApp::app().useMode());
        return;
    }
    // The state is read before createNew, since the new window becomes the current one and is
    // maximised.
    WEnvironment* current = currentEnvironment();
    QMdiSubWindow* currentWindow = current ? files->windowOf(current) : nullptr;
    const bool maximised = !currentWindow || currentWindow->isMaximized();
    showNew(createNew(true, true), maximised);
}

// A null environment means the current one. The file name, the saved mark, the remembered folder
// and the signal follow only after a successful write, so a failed save leaves the environment
// modified and under its old name. The user is told nothing here; the caller has to act on false.
bool WMainWindowManager::saveEnvironment(const QString& file, WEnvironment* environment)
{
    W_CALLSTACK("WMainWindowManager::saveEnvironment");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment)
        environment = currentEnvironment();
    if (!files || !environment)
        return false;
    WaitCursorForWindows wait;
    QString error;
    if (!files->saveEnvironment(environment, file, moduleNameForWindows(), error))
        return false;
    files->setEnvironmentFilename(environment, file);
    files->setEnvironmentSaved(environment);
    setFilesDirectory(file, EnvironmentFiles);
    emit environmentSaved(file);
    return true;
}

// Works as saveEnvironment does, but for the document alone: it has its own file name and its own
// saved mark, and the folder is remembered separately from that of environments.
bool WMainWindowManager::saveDocument(const QString& file, WEnvironment* environment)
{
    W_CALLSTACK("WMainWindowManager::saveDocument");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment)
        environment = currentEnvironment();
    if (!files || !environment)
        return false;
    WaitCursorForWindows wait;
    QString error;
    if (!files->saveDocument(environment, file, moduleNameForWindows(), error))
        return false;
    files->setDocumentSaved(environment);
    setFilesDirectory(file, DocumentFiles);
    files->setDocumentFilename(environment, file);
    emit documentSaved(file);
    return true;
}

// Always loads into a window of its own, made by the loader in the workspace. On failure the user
// is told and null returned. On success the warnings that came with the load are shown last, once
// the environment is in place.
WEnvironment* WMainWindowManager::loadEnvironment(const QString& file)
{
    W_CALLSTACK("WMainWindowManager::loadEnvironment");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files || !m_mdiArea)
        return nullptr;
    // The new window takes over the state of the current one, and with no window open it starts
    // maximised. This has to be read before the load changes which window is current.
    WEnvironment* current = currentEnvironment();
    QMdiSubWindow* currentWindow = current ? files->windowOf(current) : nullptr;
    const bool maximised = !currentWindow || currentWindow->isMaximized();
    // Activations during the load reach checkActiveWindow and from there zoomSync; the flag holds
    // zoomSync back while the document is still incomplete.
    m_loading = true;
    QString error;
    WEnvironment* environment = nullptr;
    {
        // The inner scope ends the wait cursor before a message box can open.
        WaitCursorForWindows wait;
        environment = files->loadEnvironment(file, *m_mdiArea, error);
    }
    m_loading = false;
    if (!environment) {
        // The loader's messages name its own steps: they go to the log, and
        // the user has the program's sentence.
        if (!error.trimmed().isEmpty())
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Environment %s not opened: %s", qPrintable(file),
                                   qPrintable(QString(error).replace(QLatin1Char('\n'), QLatin1String("; "))));
        // A file that exists but fails to load is reported as unreadable, a missing one as not
        // found.
        if (QFileInfo(file).isFile())
            cannotRead(file, QString());
        else
            cannotOpen();
        return nullptr;
    }
    showNew(environment, maximised);
    files->setEnvironmentFilename(environment, file);
    emit environmentLoaded(file);
    setFilesDirectory(file, EnvironmentFiles);
    // Grids are designed in the grid viewer: an environment that has them,
    // opened for design, shows it.
    if (PellixGuiApp::exists() && PellixGuiApp::app().designMode() && files->listsAnyStack(environment))
        if (WInterfaceManager* interface = WInterfaceManager::mgr())
            interface->ensureGridViewerDisplayed();
    files->cursorToStart(environment);
    // Comes after the name, the folder, the grid viewer and the cursor are set. environmentLoaded
    // was sent earlier, so a listener that needs the finished state belongs here.
    emit environmentFinallyLoaded(file);
    showLoadWarnings(error);
    return environment;
}

// The loader fills an existing environment, so a document window is found or made first and the
// file read into it. A missing file is turned away before any window is touched. On failure the
// window is put back or closed, the earlier window becomes active again, and null is returned.
WEnvironment* WMainWindowManager::loadDocument(const QString& file)
{
    W_CALLSTACK("WMainWindowManager::loadDocument");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files)
        return nullptr;
    if (!QFileInfo(file).isFile()) {
        cannotOpen();
        return nullptr;
    }
    WEnvironment* current = currentEnvironment();
    QMdiSubWindow* currentWindow = current ? files->windowOf(current) : nullptr;
    const bool maximised = !currentWindow || currentWindow->isMaximized();
    // Taken before createNew, because only a comparison with this list tells a window taken over
    // from a new one, and the two are treated differently on failure.
    const QList<WEnvironment*> before = environments();
    WEnvironment* environment = createNew(true, false);
    if (!environment)
        return nullptr;
    // An untouched untitled window may be taken over for the file; a file
    // that cannot be read leaves it as it was.
    const bool reused = before.contains(environment);
    showNew(environment, maximised);
    QString error;
    bool loaded = false;
    {
        WaitCursorForWindows wait;
        loaded = files->loadDocument(environment, file, error);
    }
    if (!loaded) {
        if (reused) {
            // A partly read file may have left content behind: the document is emptied and marked
            // saved, so the window is again an untouched one.
            files->newDocument(environment, true);
            files->setDocumentSaved(environment);
        } else if (QMdiSubWindow* window = files->windowOf(environment)) {
            // The window was made for this file: it goes with it.
            window->setWindowModified(false);
            window->close();
        }
        // createNew may have closed this window, so the pointer is only compared with the open
        // windows, never followed, before it is used.
        if (currentWindow && m_mdiArea && m_mdiArea->subWindowList().contains(currentWindow))
            m_mdiArea->setActiveSubWindow(currentWindow);
        cannotRead(file, error);
        return nullptr;
    }
    files->setDocumentSaved(environment);
    // The document comes back at the zoom it was saved with.
    zoomSync(environment);
    emit documentLoaded(file);
    setFilesDirectory(file, DocumentFiles);
    files->setDocumentFilename(environment, file);
    files->cursorToStart(environment);
    showLoadWarnings(error);
    return environment;
}

// Reads the document into an environment that is already open, leaving its window as it is. No new
// window is made, and the environment's document takes the file's name.
bool WMainWindowManager::mergeDocument(WEnvironment& environment, const QString& file)
{
    W_CALLSTACK("WMainWindowManager::mergeDocument");
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!files)
        return false;
    if (!QFileInfo(file).isFile()) {
        cannotOpen();
        return false;
    }
    // The symbol set the user writes with stays theirs whatever set the
    // document was written with.
    WSettingsAndDefaults* settings = WUserEventManager::mgr() ? &WUserEventManager::mgr()->settings() : nullptr;
    // Read before the load, to be compared afterwards with the set recorded in the loaded
    // document. The value after the colon only fills the variable; it is not used when there are
    // no settings.
    const WConcept::Symset working = settings ? settings->symbolSet() : WConcept::Pelpavix;
    QString error;
    bool loaded = false;
    {
        WaitCursorForWindows wait;
        loaded = files->loadDocument(&environment, file, error);
    }
    if (!loaded) {
        cannotRead(file, error);
        return false;
    }
    emit documentLoaded(file);
    setFilesDirectory(file, DocumentFiles);
    files->setDocumentFilename(&environment, file);
    files->cursorToStart(&environment);
    const WDesktopWidget* document = files->documentWidget(&environment);
    const WDesktop* desktop = document ? document->desktop() : nullptr;
    if (settings && desktop && WConcept::symsetFromString(desktop->symset()) != working) {
        // Its words are looked up again in the set in use, and the user is
        // told why their symbols may have changed (once, unless they ask
        // to see it again).
        settings->setSymbolSet(working);
        {
            WaitCursorForWindows wait;
            files->lookUpSymbolsAgain(&environment);
        }
        // The event manager needs no test here: settings is non-null only when the manager exists.
        if (WHelpModule* help = WUserEventManager::mgr()->helpModule())
            help->showOneTimeHelp(QStringLiteral("symbolsets"));
    }
    return true;
}

// Tries the startup file first, choosing the loader by its extension. If there is none, its
// extension matches neither kind, or the load fails, an empty window is made instead. Null only
// when even that fails; loadedFromFile is true only when the file's own environment is returned.
WEnvironment* WMainWindowManager::createInitialEnvironment(bool documentOnly, bool createMaximised,
                                                           bool& loadedFromFile)
{
    W_CALLSTACK("WMainWindowManager::createInitialEnvironment");
    WEnvironment* environment = nullptr;
    loadedFromFile = false;
    if (PellixGuiApp::exists() && !PellixGuiApp::app().startupFile().isEmpty()) {
        PellixGuiApp& app = PellixGuiApp::app();
        const QString file = app.startupFile();
        loadedFromFile = true;
        const QString suffix = QFileInfo(file).completeSuffix();
        if (suffix.compare(app.fileTypeExtension(QStringLiteral("document")), Qt::CaseInsensitive) == 0)
            environment = loadDocument(file);
        else if (suffix.compare(app.fileTypeExtension(QStringLiteral("environment")), Qt::CaseInsensitive) == 0)
            environment = loadEnvironment(file);
        // Cleared whether or not the load succeeded, so a later call does not try the same file
        // again.
        app.clearStartupFile();
    }
    if (!environment) {
        loadedFromFile = false;
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->applyNewDocumentDefaults();
        environment = createNew(documentOnly, false);
        if (!environment)
            return nullptr;
    }
    if (createMaximised) {
        if (WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current()) {
            if (QMdiSubWindow* window = files->windowOf(environment))
                window->showMaximized();
        }
    }
    return environment;
}

// Ignored while there is no environment to edit. The signal goes out on every accepted call, even
// when the mode stays the same.
void WMainWindowManager::setEditMode(WMainWindowManager::EditMode mode)
{
    // The environments layer knows the current environment when this
    // manager does not.
    const WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!currentEnvironment() && !(environments && environments->currentEnvironmentWidget()))
        return;
    m_editMode = mode;
    emit editModeChanged(mode);
}

void WMainWindowManager::switchAccessActivated(bool documentLoaded)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    const WUserEventManager* events = WUserEventManager::mgr();
    const bool useMode = PellixGuiApp::exists() && PellixGuiApp::app().useMode();
    // Switch access that is already on stays on through any change of window. It is turned on
    // afresh only after a load, in use mode, when the user's settings ask for it; passing false,
    // as checkActiveWindow does, can never start it.
    const bool on = access->switchUserMode() || (documentLoaded && useMode && events && events->switchAccess());
    access->setAccessibilityMode(on ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
}

void WMainWindowManager::zoomSync(WEnvironment* environment)
{
    // The zoom follows the window in front: its document's own zoom becomes
    // the current one, which is applied to it and marked on the zoom actions.
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    WUserEventManager* events = WUserEventManager::mgr();
    WDesktopWidget* document = files && environment ? files->documentWidget(environment) : nullptr;
    // Without an event manager, or without a document and its desktop, the current zoom stays as
    // it is.
    if (!events || !document || !document->desktop() || m_loading)
        return;
    events->settings().setZoom(document->desktop()->zoomMode());
}

// Runs on each change of the active window that the workspace reports, with null when no window is
// active.
void WMainWindowManager::checkActiveWindow(QMdiSubWindow* window)
{
    // With the last window gone the program's own language applies again:
    // the spell checker and speech follow it.
    if (!window) {
        if (WUserEventManager* events = WUserEventManager::mgr()) {
            WSettingsAndDefaults& defaults = events->settings();
            // The value is read and written back unchanged: the call is made for its effect on the
            // language in force.
            defaults.setLanguage(defaults.language());
        }
    }
    // Environment windows are the only sub-windows that carry an
    // environment; any other window activates none.
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    WEnvironment* environment = files && window ? files->environmentOf(window) : nullptr;
    if (environment) {
        files->activate(environment);
        switchAccessActivated(false);
        zoomSync(environment);
    }
    // A maximised window shows its title and mark in the main window's
    // title; the toolkit carries the mark over only when it changes, so a
    // window that becomes active after another closed showed none.
    // The toolkit's own handling of the activation runs first.
    QMetaObject::invokeMethod(
        this,
        [this, guarded = QPointer<QMdiSubWindow>(window)] {
            // By the time this runs the window may have been closed or another made active, so
            // both are tested again; otherwise the main window could show the mark of the wrong
            // window.
            if (m_mainWindow && guarded && m_mdiArea && m_mdiArea->activeSubWindow() == guarded
                && guarded->isMaximized())
                m_mainWindow->setWindowModified(guarded->isWindowModified());
        },
        Qt::QueuedConnection);
    // Sent with null as well, when no window or one without an environment is active, so listeners
    // must accept null.
    emit environmentActivated(environment);
}

void WMainWindowManager::saveGeometryInformation()
{
    W_CALLSTACK("WMainWindowManager::saveGeometryInformation");
    if (!m_mainWindow || !parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(geometryKey);
    const bool maximised = m_mainWindow->windowState() & Qt::WindowMaximized;
    settings.writeLocalValue(QStringLiteral("maximised"), maximised ? QStringLiteral("1") : QStringLiteral("0"));
    // A maximised window has the size of the screen, not the size the user chose. Only the flag is
    // written, and the position and size saved earlier stay for when the window is restored.
    if (maximised)
        return;
    const QRect geometry = m_mainWindow->geometry();
    settings.writeLocalValue(QStringLiteral("x"), QString::number(geometry.x()));
    settings.writeLocalValue(QStringLiteral("y"), QString::number(geometry.y()));
    settings.writeLocalValue(QStringLiteral("width"), QString::number(geometry.width()));
    settings.writeLocalValue(QStringLiteral("height"), QString::number(geometry.height()));
}

// Values that are absent or not numbers read as 0, which makes a rectangle of no size.
// validateGeometry rejects that and supplies the default, so a first start needs no case of its
// own.
void WMainWindowManager::loadGeometryInformation()
{
    W_CALLSTACK("WMainWindowManager::loadGeometryInformation");
    if (!m_mainWindow)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    bool maximised = false;
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(geometryKey);
        x = settings.readValue(QStringLiteral("x")).toInt();
        y = settings.readValue(QStringLiteral("y")).toInt();
        width = settings.readValue(QStringLiteral("width")).toInt();
        height = settings.readValue(QStringLiteral("height")).toInt();
        maximised = settings.readValue(QStringLiteral("maximised")).toInt() != 0;
    }
    QRect geometry(x, y, width, height);
    validateGeometry(geometry, maximised);
    // The normal geometry is set before the maximised state, so that restoring the window later
    // returns it to this place.
    m_mainWindow->setGeometry(geometry);
    if (maximised)
        m_mainWindow->setWindowState(m_mainWindow->windowState() | Qt::WindowMaximized);
}

// Corrects both arguments in place, measuring against the whole primary screen, task bar included.
// A rectangle that is empty or does not touch that screen is replaced by a default; one that does
// is moved and trimmed to fit. Without a screen nothing is changed.
void WMainWindowManager::validateGeometry(QRect& geometry, bool& maximised)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->geometry();
    // QRect's right edge is left plus width minus 1, so a width of 0 puts it at -1, before the
    // left edge, and fails here.
    if (geometry.right() >= geometry.left() && geometry.bottom() >= geometry.top() && geometry.intersects(available)) {
        // A window pushed partly off the left or top edge comes back by as
        // much, keeping its size.
        if (geometry.left() < 0) {
            // setLeft keeps the right edge and so alters the width; the right edge must then move
            // by twice the offset. A window at -50 and 800 wide has its right edge at 749: the
            // left becomes 50, the right 849, and the width is 800 again.
            const int x = geometry.left();
            geometry.setLeft(-x);
            geometry.setRight(geometry.right() - 2 * x);
        }
        if (geometry.top() < 0) {
            const int y = geometry.top();
            geometry.setTop(-y);
            geometry.setBottom(geometry.bottom() - 2 * y);
        }
        // Runs after the shift above, which can push the far edge out. Here the window shrinks
        // instead of moving: on a screen 1920 wide, one at 1500 with a width of 800 is cut to 420.
        if (geometry.right() > available.right())
            geometry.setRight(available.right());
        if (geometry.bottom() > available.bottom())
            geometry.setBottom(available.bottom());
        if (geometry == available)
            maximised = true;
        return;
    }
    // On a screen of 1920 by 1080 this gives 1536 by 864 at (96, 54).
    geometry.setSize(QSize(int(available.width() * 0.8), int(available.height() * 0.8)));
    geometry.moveTopLeft(QPoint(available.width() / 20, available.height() / 20));
}

// The meta-object code of this class, compiled with it.
namespace {
// "Copy of <name>" beside the file, or "Copy (2) of <name>", "Copy (3) of
// <name>"... when that is taken.
QString copyNameFor(const QString& file)
{
    // Each try is built anew from the original name, so numbers do not pile up; the loop ends at
    // the first name no file has.
    const QFileInfo info(file);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    QString name = folder + WMainWindowManager::tr("Copy of ") + info.fileName();
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder + WMainWindowManager::tr("Copy ") + QLatin1Char('(') + QString::number(n) + QLatin1Char(')')
               + WMainWindowManager::tr(" of ") + info.fileName();
    return name;
}
} // namespace

// Asks only about the current window, and only when it holds a modified environment that is more
// than a document. The box blocks until it is answered.
void WMainWindowManager::promptSaveEnvironments()
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    QMdiSubWindow* window = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    WEnvironment* environment = files && window ? files->environmentOf(window) : nullptr;
    if (!environment || files->isDocumentOnly(environment) || !window->isWindowModified())
        return;
    const QString file = files->environmentFilename(environment);
    QMessageBox box(QMessageBox::Warning, window->windowTitle(), QString(), QMessageBox::NoButton,
                    m_mainWindow.data());
    QPushButton* save = box.addButton(tr("&Save"), QMessageBox::AcceptRole);
    QPushButton* copy = nullptr;
    // An environment never saved has no original to copy beside, so the copy button is offered
    // only with a file name, and copy stays null otherwise.
    if (file.isEmpty()) {
        box.setText(tr("You should save this environment before running it for the first time."));
    } else {
        box.setText(tr("This environment has unsaved changes. You should save them before returning to the "
                       "Player.\t\nYou can save over the original file, save into a new copy, or return without "
                       "saving."));
        copy = box.addButton(tr("Save a &copy"), QMessageBox::AcceptRole);
    }
    QPushButton* use = box.addButton(tr("&Use without saving"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Closing the box or pressing Escape counts as using the environment without saving.
    box.setEscapeButton(use);
    box.exec();
    if (box.clickedButton() == save) {
        if (WUserEventManager* events = WUserEventManager::mgr())
            file.isEmpty() ? events->saveEnvironmentAs() : events->saveEnvironment();
    } else if (copy && box.clickedButton() == copy) {
        // saveEnvironment also gives the environment the copy's name, so work goes on in the copy
        // and later saves leave the original file alone.
        saveEnvironment(copyNameFor(file), environment);
    }
    // Whatever was chosen, the designer was asked: the window counts as
    // unchanged from here.
    files->setEnvironmentSaved(environment);
}

#include "moc_WMainWindowManager.cpp"

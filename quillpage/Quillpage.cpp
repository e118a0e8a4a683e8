/*
 * Takes the program from start-up through the launcher to a working main window, and back to the
 * launcher on request. The constructor sets up the managers, tool bars and configurator hook, then
 * waits for the splash screen or a timer to call showLauncher. The launcher's choice arrives in
 * runQuillpage, which builds the menus, loads the interface, opens a file or an initial
 * environment and shows the window. showLauncher and runQuillpage can run several times in one
 * process, so the members record what must happen once, such as using the command line or
 * connecting the mode signal.
 */
#include "Quillpage.h"
#include "WInterfaceManager.h"

#include "AboutDialog.h"
#include "QuillpageArguments.h"
#include "SetupOptions.h"
#include "WSelectionBar.h"
#include "WSymLauncher.h"
#include "WSymLauncherDialog.h"
#include "WToolBarManager.h"
#include "WToolButton.h"
#include "WAbstractEnvironmentFiles.h"
#include "WAccessibilityManager.h"
#include "WCurrentInterfaceSettings.h"
#include "WMainWindow.h"
#include "WUpdateChecker.h"
#include "DesignerStartupDialog.h"
#include "MenuBarPod.h"
#include "WAbstractSymboliser.h"
#include "WCallStackGuard.h"
#include "WConfigureInterfaceDialog.h"
#include "WCustomInterfaceInfo.h"
#include "WDesktopWidget.h"
#include "WDirectoryProvider.h"
#include "WEnvironment.h"
#include "WLocalWordlistStore.h"
#include "WStackStore.h"
#include "WHelpModule.h"
#include "WMainWindowManager.h"
#include "WProgressBarWaitWidget.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSplashScreen.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WVoice.h"
#include "WXmlSettings.h"

#include <QApplication>
#include <QDir>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

// The order matters: the main window manager and the application mode are set before the menus and
// tool bars are made, and the launcher is asked for last, when everything it may start is in
// place.
Quillpage::Quillpage(WSplashScreen* splash, bool noLauncher, Qt::WindowFlags flags)
    : WMainWindow(nullptr, flags), m_noLauncher(noLauncher), m_splash(splash)
{
    W_CALLSTACK("Quillpage::Quillpage");
    setObjectName(QStringLiteral("Quillpage"));
    if (m_splash) {
        connect(this, &Quillpage::splashMessage, m_splash.data(), &WSplashScreen::showMessage);
        // With a splash screen, its applicationReady signal opens the launcher, once the
        // symboliser started at the end of this constructor has come up.
        connect(m_splash.data(), &WSplashScreen::applicationReady, this, &Quillpage::showLauncher);
    }
    // Queued, so the welcome help opens from the event loop after runQuillpage has returned, and
    // not in the middle of it.
    connect(this, &Quillpage::requestWelcome, this, &Quillpage::showWelcomeHelp, Qt::QueuedConnection);

    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        setWindowIcon(QIcon(parlancore::pcl->directoryProvider()->path(WDir::ProgramIcons)
                            + QStringLiteral("quillpage.png")));

    // Does nothing while there is no user event manager; showLauncher calls it again.
    initialiseDefaultSettings();

    PellixGuiApp& app = PellixGuiApp::app();
    // Documents end in "qpdoc", environments in "qpe".
    app.setApplicationFileExtensionPrefix(QStringLiteral("qp"));
    app.createMainWindowManager(this);
    // The mode signal is not connected to rebuildMenuBar yet, so this builds no menu bar; the
    // first runQuillpage does that.
    app.setApplicationMode(m_noLauncher ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(events, &WUserEventManager::returnToLauncherRequest, this, &Quillpage::showLauncher);

    qCInfo(lcParlanceStartup, "Building the menus and tool bars");
    emit splashMessage(tr("Creating menus and toolbars"));
    m_functionPod.createFunctionalGroups(this);
    m_interactivityPod.registerUserCommands();
    m_globalShortcutsPod.createGlobalShortcuts(this);
    m_customInterfacePod.createWidgets();

    // The configurator opened from this window offers the launcher's page.
    m_previousConfiguratorOpener = WToolBarManager::installedConfiguratorOpener();
    // The opener is held by WToolBarManager and not by this window, so it captures a guarded
    // pointer and skips the window's part once the window is gone.
    QPointer<Quillpage> guardedWindow(this);
    WToolBarManager::setConfiguratorOpener([guardedWindow, previous = m_previousConfiguratorOpener](
                                               WToolBarManager& service, QWidget* parent) {
        // An opener installed earlier still does the opening; this one just adds the launcher's
        // page to the dialog afterwards. The default dialog is shown if there was none.
        if (previous)
            previous(service, parent);
        else
            WConfigureInterfaceDialog::showFor(service, parent);
        if (guardedWindow)
            guardedWindow->prepareConfigurator(WConfigureInterfaceDialog::dialogOf(service));
    });

    qCInfo(lcParlanceStartup, "Menus and tool bars built");
    emit splashMessage(tr("Starting symboliser"));
    // Without a splash screen nothing would emit applicationReady, so a zero timer opens the
    // launcher as soon as the event loop runs, after the constructor has finished.
    if (m_splash)
        m_splash->startSymboliser();
    else
        QTimer::singleShot(0, this, &Quillpage::showLauncher);
}

Quillpage::~Quillpage()
{
    W_CALLSTACK("Quillpage::~Quillpage");
    // Puts back the opener found at construction, so that the one capturing this window is no
    // longer called.
    WToolBarManager::setConfiguratorOpener(m_previousConfiguratorOpener);
    if (parlancore::pcl && parlancore::pcl->hasSpeller())
        parlancore::pcl->speller().unloadDictionaries();
    // The launcher dialog and the menu pod are created without a parent, so Qt would not delete
    // them with the window.
    delete m_launcherDialog.data();
    delete m_menuBarPod;
}

// The values are passed by position, so their order must match writeDefaults exactly. Swedish gets
// 14 and 12 after the two font names where other languages get 20 and 14, and 0 instead of 1
// further on. The pronouns flag is true for Greek, Spanish and Romanian.
void Quillpage::writeFirstRunDefaults(WSettingsAndDefaults& defaults, WCml::Language language,
                                      const QString& picturesA, const QString& picturesB,
                                      const QString& recommendedVoice)
{
    W_CALLSTACK("Quillpage::writeFirstRunDefaults");
    const bool swedish = language == WCml::Swedish;
    const bool pronouns = language == WCml::Greek || language == WCml::Spanish || language == WCml::Romanian;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    defaults.writeDefaults(
        true, false, false, false, WSettingsAndDefaults::NoSampledSpeech, 0, recommendedVoice, 100,
        WSettingsAndDefaults::BrowsePictures, picturesA, picturesB, black, black, black, black,
        QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Sans MS"), swedish ? 14 : 20, swedish ? 12 : 14, 50,
        true, true, true, pronouns, false, false, true, true, false, white, 0, white, swedish ? 0 : 1, 2, 3, 3, 2, 5,
        20, 1, 300, true, WConcept::Symset(0), 1, QString());
}

void Quillpage::initialiseDefaultSettings()
{
    W_CALLSTACK("Quillpage::initialiseDefaultSettings");
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    WSettingsAndDefaults& defaults = events->settings();
    // A failed read is taken as a first run: defaults are worked out from the system's locale,
    // written, and read back, so that later runs and this one start from the same stored values.
    if (!defaults.readDefaults()) {
        // Both paths stay empty if there is no directory provider.
        QString picturesA;
        QString picturesB;
        if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
            picturesA = parlancore::pcl->directoryProvider()->path(WDir::UserPictures);
            picturesB = parlancore::pcl->directoryProvider()->path(WDir::SharedPictures);
        }
        const WCml::Language language =
            WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
        QString voice;
        if (parlancore::pcl && parlancore::pcl->hasSpeechManager()) {
            // There may be no recommended voice for the language; the name then stays empty.
            if (const WVoice* recommended =
                    parlancore::pcl->speechManager().getRecommendedVoice(WCml::languageString(language)))
                voice = recommended->name();
        }
        writeFirstRunDefaults(defaults, language, picturesA, picturesB, voice);
        defaults.readDefaults();
    }
    // Done on a first run and on later ones alike, so returning to the launcher puts the voice
    // back to the stored default.
    defaults.setSpeechVoice(defaults.speechDefaultVoice(QString()));
}

void Quillpage::showAboutBox()
{
    W_CALLSTACK("Quillpage::showAboutBox");
    AboutDialog about;
    about.exec();
}

void Quillpage::showWelcomeHelp()
{
    W_CALLSTACK("Quillpage::showWelcomeHelp");
    WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->helpModule())
        events->helpModule()->showOneTimeHelp(QStringLiteral("welcome"));
}

// The pod has no parent; the caller owns it, and the destructor deletes it.
MenuBarPod* Quillpage::createMenuBarPod()
{
    return new MenuBarPod;
}

// The parameters match applicationModeChanged, old mode first; the old one is not needed. The
// first call creates the pod and the bar, later ones refill the same bar, which keeps the pod's
// signal connections single.
void Quillpage::rebuildMenuBar(PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode applicationMode)
{
    W_CALLSTACK("Quillpage::rebuildMenuBar");
    if (!m_menuBarPod) {
        m_menuBarPod = createMenuBarPod();
        setMenuBar(m_menuBarPod->createMenuBars(applicationMode, this));
        return;
    }
    m_menuBarPod->populateMenuBar(menuBar(), applicationMode);
}

WSymLauncherDialog* Quillpage::launcherDialog() const { return m_launcherDialog; }

// Reached at start-up and again when the user asks to return to the launcher. The main window is
// hidden, not closed, so it keeps its menus and connections for the next run.
void Quillpage::showLauncher()
{
    W_CALLSTACK("Quillpage::showLauncher");
    qCInfo(lcParlanceStartup, "Opening the launcher or the first window");
    hide();
    initialiseDefaultSettings();
    // Drops the launcher of an earlier showing; the guarded pointer turns null, and deleting null
    // does nothing the first time.
    delete m_launcherDialog.data();

    // Skipping the launcher goes straight into environment design, with no
    // interface file: the built-in tool bars stand in. No launcher is built
    // for it: nothing of it would be shown or asked.
    if (m_noLauncher) {
        if (m_splash)
            m_splash->hide();
        runQuillpage(PellixGuiApp::DesignMode, QString(), QString(), nullptr);
        return;
    }

    m_launcherDialog = new WSymLauncherDialog;
    connect(m_launcherDialog.data(), &WSymLauncherDialog::runQuillpage, this, &Quillpage::runQuillpage);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the dialog in the area left free by task bars: with 1920 available and a hint
        // 800 wide, it starts (1920 - 800) / 2 = 560 from the left edge.
        const QRect available = screen->availableGeometry();
        const QSize hint = m_launcherDialog->sizeHint();
        m_launcherDialog->move(available.left() + (available.width() - hint.width()) / 2,
                               available.top() + (available.height() - hint.height()) / 2);
    }
    if (m_splash)
        m_splash->hide();

    // The command line counts for the first showing only: a later return
    // to the launcher neither opens its file again nor skips the launcher.
    const bool firstShowing = !m_commandLineUsed;
    m_commandLineUsed = true;
    // The first argument is the program itself and is dropped.
    const QuillpageArguments arguments(QCoreApplication::arguments().mid(1));
    const QString open = firstShowing ? arguments.parameter(QStringLiteral("open")) : QString();
    m_openRequest = !open.isEmpty();
    m_fileToOpen = open;
    if (!firstShowing || !arguments.hasOption(QStringLiteral("interface"))) {
        m_launcherDialog->show();
        emit launcherShown();
        return;
    }
    // A desktop shortcut of a customised interface: its button is clicked
    // without showing the launcher, when the shortcut still fits the set.
    bool isNumber = false;
    // Shortcuts count the buttons from 1 and the bar from 0, so "3" gives position 2. Missing or
    // non-numeric text leaves isNumber false, and no button is looked up.
    const int position = arguments.parameter(QStringLiteral("interface")).toInt(&isNumber) - 1;
    const QString key = arguments.parameter(QStringLiteral("key"));
    WSymLauncher* launcher = m_launcherDialog->launcher();
    WSelectionBar* bar = launcher ? launcher->userSelectionBar() : nullptr;
    // The key ties the shortcut to the set of interfaces it was made for. A different key ends in
    // the message about a corrupted shortcut, a fitting key without a button in the other one.
    if (launcher && bar && key == launcher->launcherKey()) {
        WToolButton* button = isNumber ? bar->button(position) : nullptr;
        if (button) {
            // The dialog is kept after the click, because runQuillpage and prepareConfigurator
            // still read its launcher.
            button->click();
            return;
        }
        QMessageBox::critical(nullptr, tr("Unable to launch Quillpage."),
                              tr("No reason for this to happen, debug (Quillpage::DBG1)."), QMessageBox::Ok);
    } else {
        QMessageBox::critical(nullptr, tr("Unable to launch Quillpage."),
                              tr("The interface shortcut maybe corrupted. Please\nmake a new desktop link in "
                                 "configurator."),
                              QMessageBox::Ok);
    }
    // Both failures end here: with no launcher shown there is nothing to go on with, so the window
    // closes.
    delete m_launcherDialog.data();
    close();
}

// Runs once for each choice made in the launcher, or directly from showLauncher when that is
// skipped. The interface file names may be empty and pInterfaceInfo null, which means no
// customised interface.
void Quillpage::runQuillpage(PellixGuiApp::ApplicationMode applicationMode, QString playerInterfaceFile,
                             QString designerInterfaceFile, const WInterfaceInfo* pInterfaceInfo)
{
    W_CALLSTACK("Quillpage::runQuillpage");
    PellixGuiApp& app = PellixGuiApp::app();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* progress = new WProgressBarWaitWidget(this);
    progress->resize(200, 20);
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        progress->move(screen->geometry().center() - QPoint(100, 10));
    // Has to match the number of step() calls below, which is five; adding a stage means changing
    // both.
    progress->setTotalSteps(5);
    progress->show();

    // The interface mode type the launcher chose (fixed, the user's own
    // document or environment interface) decides what the window offers
    // on its own, such as the unasked new-version notice.
    if (m_launcherDialog && m_launcherDialog->launcher() && m_launcherDialog->launcher()->modeType() != 0)
        m_interfaceModeType = m_launcherDialog->launcher()->modeType();

    // The mode is set once per run. Once connected, the mode change itself
    // rebuilds the menu bar; the first run builds it here.
    app.setApplicationMode(applicationMode);
    // The flag keeps a second run from connecting again, which would rebuild the menu bar twice
    // for one change of mode.
    if (!m_modeConnected) {
        rebuildMenuBar(applicationMode, applicationMode);
        connect(&app, qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                          &PellixGuiApp::applicationModeChanged),
                this, &Quillpage::rebuildMenuBar);
        m_modeConnected = true;
    }
    progress->step();

    // The Tools menu reads this type when it opens, to decide whether to offer restoring the
    // expert interfaces.
    if (WInterfaceManager* interfaces = WInterfaceManager::mgr())
        interfaces->setModeType(m_interfaceModeType);
    m_customInterfacePod.setupInterface(this, playerInterfaceFile, designerInterfaceFile);
    progress->step();
    // A customised interface brings the document settings it was made with,
    // and the symbol chooser's extra controls.
    if (pInterfaceInfo && pInterfaceInfo->documentSettingsData())
        WCurrentInterfaceSettings::applyDocumentSettings(*pInterfaceInfo);
    if (pInterfaceInfo)
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->symbolChooserExtraControlsCheck();
    progress->step();

    WUserEventManager* events = WUserEventManager::mgr();
    if (events) {
        events->setAllowDrawableRotation(false);
        events->setEnforceDrawableMinimumSizes(true);
        events->setRestrictedDesktops(true);
    }
    if (parlancore::pcl && parlancore::pcl->resourceCache())
        parlancore::pcl->resourceCache()->setEnforceMaxImageSize(true);

    if (WUndoManager* undo = WUndoManager::mgr())
        undo->initialiseUndo();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows)
        windows->loadGeometryInformation();
    progress->step();

    // A customised interface's own environment file takes the place of a file named on the command
    // line, but just when it exists on disk.
    if (pInterfaceInfo && !pInterfaceInfo->envFile().isEmpty() && QFileInfo::exists(pInterfaceInfo->envFile())) {
        m_fileToOpen = pInterfaceInfo->envFile();
        m_openRequest = true;
    }
    bool opened = false;
    WEnvironment* environment = nullptr;
    if (m_openRequest && !m_fileToOpen.isEmpty() && windows) {
        // The suffix is compared without regard to case, so "Story.QPDOC" is loaded as a document.
        // A file with a different suffix is treated as an environment.
        const bool document = QFileInfo(m_fileToOpen).suffix().compare(
                                  app.fileTypeExtension(QStringLiteral("document")), Qt::CaseInsensitive)
                              == 0;
        environment = document ? windows->loadDocument(m_fileToOpen) : windows->loadEnvironment(m_fileToOpen);
        // The request is used up, so a later run from the launcher does not open the file again.
        m_fileToOpen.clear();
        m_openRequest = false;
        // Set even if loading returned null. The designer's start-up dialog then stays away, and
        // createInitialEnvironment below is told that a file was asked for.
        opened = true;
        if (environment)
            app.clearStartupFile();
    } else {
        // With no file to open, an environment still open from an earlier run is carried on with;
        // it may be null.
        environment = WEnvironment::current();
    }

    // The switch settings of the last run, written anew when missing; a
    // customised interface then brings its own and starts switch access.
    if (WAccessibilityManager* access = WAccessibilityManager::mgr()) {
        if (!access->loadDefaults()) {
            access->saveDefaults();
            access->loadDefaults();
        }
    }
    if (events && pInterfaceInfo && pInterfaceInfo->switchSettingsData())
        events->setAndStartUpSwitchSettings(pInterfaceInfo->switchDetails());
    // Whether a newer release exists is asked once per run, in the
    // background (no question is asked without the service's address).
    if (auto* shell = qobject_cast<WMainWindow*>(windows ? windows->mainWindow() : nullptr)) {
        WUpdateChecker* checker = shell->updateChecker();
        // A latest revision of -1 means no answer has been received yet. The test for a running
        // thread prevents a second start while the question is under way.
        if (checker && checker->latestRevision() == -1 && !checker->isRunning())
            checker->start(QThread::InheritPriority);
    }
    progress->step();

    // Maximised also where no window manager does it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    qCInfo(lcParlanceStartup, "Showing the main window");
    showMaximized();
    // Comes after the window is shown, and fills in when neither a file nor an earlier run has
    // provided an environment.
    if (!environment && windows)
        environment = windows->createInitialEnvironment(app.useMode(), true, opened);
    if (environment && WAbstractEnvironmentFiles::current())
        WAbstractEnvironmentFiles::current()->cursorToStart(environment);

    activateWindow();
    if (m_splash) {
        // The warm-up's answer may still be on its way out of the splash
        // screen: it goes once that has returned.
        m_splash->finish(this);
        m_splash->deleteLater();
        // A later return to the launcher tests this pointer and must not find the finished splash
        // screen.
        m_splash = nullptr;
    }
    // Undoes the setOverrideCursor at the top; the calls must balance, as Qt keeps a stack of
    // cursors. It comes before the dialogs below, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    delete progress;

    // The document takes the keys at once.
    if (environment && environment->documentWidget())
        environment->documentWidget()->setFocus(Qt::OtherFocusReason);

    // Recovery is the left operand so that it runs even when a file has already been opened; the
    // other way round, || would skip it.
    if (parlancore::pcl && parlancore::pcl->hasSettings() && parlancore::pcl->settings().dirtyShutdown() && events)
        opened = events->doFileRecovery() || opened;
    qCInfo(lcParlanceStartup, "The main window takes keys");
    emit ready();
    // The start-up dialog is for designing with nothing opened or recovered. In the other cases
    // the welcome help is requested.
    if (app.designMode() && !opened) {
        {
            // The inner block destroys the dialog before the window is activated and the focus is
            // set.
            DesignerStartupDialog dialog(this);
            dialog.exec();
        }
        // Back in the window, the keys go to the environment the dialog
        // left current.
        activateWindow();
        WEnvironment* current = WEnvironment::current();
        if (current && current->documentWidget())
            current->documentWidget()->setFocus(Qt::OtherFocusReason);
    } else {
        emit requestWelcome();
    }
}

// Called by name from the Preferences entry in MenuBarPod, so a new name has to be changed there
// too.
void Quillpage::setupOptions()
{
    W_CALLSTACK("Quillpage::setupOptions");
    {
        // The block ends the dialog's life before emitDialogQuitted tells listeners that it is
        // gone.
        SetupOptions dialog(this);
        dialog.exec();
    }
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->emitDialogQuitted();
}

// Called through the configurator opener each time the dialog is opened, so the page and mode type
// match the launcher as it is now. A null dialog is ignored.
void Quillpage::prepareConfigurator(WConfigureInterfaceDialog* dialog)
{
    W_CALLSTACK("Quillpage::prepareConfigurator");
    if (!dialog)
        return;
    WSymLauncher* launcher = m_launcherDialog ? m_launcherDialog->launcher() : nullptr;
    // The page stays while it previews the launcher in use, so that an open
    // dialog keeps what the user has changed on it.
    const bool pageCurrent = m_launcherPage && dialog->launcherPage() == m_launcherPage
                             && m_launcherOfPage == launcher;
    if (!pageCurrent) {
        QWidget* old = dialog->launcherPage();
        QWidget* page = launcher ? launcher->launcherConfigurationWidget(dialog) : nullptr;
        // The new page goes in before the old one is released, so the dialog is not left holding a
        // page due for deletion. Without a launcher the page is null.
        dialog->setLauncherPage(page);
        // Just a page that this window put there is deleted; one set by other code is left to its
        // owner.
        if (old && old != page && old == m_launcherPage)
            old->deleteLater();
        m_launcherPage = page;
        m_launcherOfPage = launcher;
    }
    dialog->setModeType(m_interfaceModeType);
}

// requestQuit can refuse, for instance when the user cancels, and the window then stays open.
// Without an event manager there is nobody to ask and the window closes.
void Quillpage::closeEvent(QCloseEvent* event)
{
    W_CALLSTACK("Quillpage::closeEvent");
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events || events->requestQuit()) {
        // A clean end: the work is saved or the user chose not to keep it,
        // so nothing is offered for recovery at the next start.
        if (events)
            events->removeOwnRecoveryFiles();
        event->accept();
        // The base class sees the event just when closing goes ahead.
        WMainWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

#include "moc_Quillpage.cpp"

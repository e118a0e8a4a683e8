/*
 * Builds the main window of the wordlist editor and routes events between its panes. The left pane
 * holds the wordlist being edited, the middle one previews an entry, and the tabs on the right
 * offer symbols; m_currentBrowser records which tab feeds the previewer. Much of the work goes to
 * a controller obtained through the WHoardlineManager singleton, which reports back by signals.
 * Saving and closing are tied together by m_closeAfterSave: a close during a save is refused,
 * remembered and repeated when the save has ended.
 */
#include "Hoardline.h"

#include "HoardlineApp.h"
#include "HoardlineDialog.h"
#include "WConsoleWindow.h"
#include "WControlBrowser.h"
#include "WCopierBrowser.h"
#include "WDesignerBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineSettingsManager.h"
#include "WHoardlineUserEventManager.h"
#include "WInputManager.h"
#include "WResourcePreviewer.h"
#include "WListKeeperMenuBar.h"
#include "WNewVersionDlg.h"
#include "WNewVersionInfoDlg.h"
#include "WStateViewer.h"
#include "WUpdateChecker.h"
#include "WUpdateNotice.h"
#include "parlancore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>

namespace {
// Asked for anew at each use and not stored. The result can be null, so callers test it before
// they connect or call.
WHoardlineUserEventManager* windowController()
{
    return WHoardlineManager::mgr()->controller();
}

bool commandGiven(const QString& command)
{
    HoardlineApp* app = HoardlineApp::app();
    if (app)
        return app->hasCommand(command);
    // Without an application object of the program's own class the raw arguments are searched.
    // mid(1) skips the program name, so a program file called "dev" does not switch on developer
    // mode; the match is exact, so "DEV" does not either.
    return QCoreApplication::arguments().mid(1).contains(command);
}
} // namespace

// The order of construction matters: panes and menus must exist before the tab handlers run, and
// the handlers are connected only after the tabs have been filled.
Hoardline::Hoardline(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setObjectName(QStringLiteral("HoardlineClass"));
    setWindowTitle(tr("ListKeeper"));
    resize(1109, 704);
    WHoardlineManager* manager = WHoardlineManager::mgr();
    manager->setMainWindow(this);
    m_updateChecker = new WUpdateChecker(this);
    connect(m_updateChecker, &WUpdateChecker::updateDetected, this, &Hoardline::updateAvailable);
    setMenuBar(new WListKeeperMenuBar(this));

    if (WHoardlineSettingsManager* settings = manager->settingsManager()) {
        // A false answer is taken to mean that there is nothing to restore yet: a first set of
        // defaults is written, and the restore is run once more to load it.
        if (!settings->restoreDefaults()) {
            settings->writeInitialDefaults(true, 1, true, true);
            settings->restoreDefaults();
        }
    }

    auto* central = new QWidget(this);
    auto* centralLayout = new QHBoxLayout(central);
    m_outerTabs = new QTabWidget(central);
    m_outerTabs->setObjectName(QStringLiteral("tabWidget"));
    centralLayout->addWidget(m_outerTabs);
    setCentralWidget(central);

    auto* page = new QWidget(m_outerTabs);
    page->setObjectName(QStringLiteral("listKeeper"));
    auto* row = new QHBoxLayout(page);
    m_control = new WControlBrowser(page);
    m_previewer = new WResourcePreviewer(page);
    m_resourceTabs = new QTabWidget(page);
    m_resourceTabs->setObjectName(QStringLiteral("tabWidgetResources"));
    m_resourceTabs->setTabPosition(QTabWidget::East);
    m_copier = new WCopierBrowser(m_resourceTabs);
    m_copier->setObjectName(QStringLiteral("tabWidgetTabCopier"));
    m_resourceTabs->addTab(m_copier, tr("Copier"));
    // Tooltips are set by tab index, so the numbers 0, 1 and 2 here depend on the order of the
    // addTab calls.
    m_resourceTabs->setTabToolTip(0, tr("Copy symbols from an open wordlist"));
    m_designer = new WDesignerBrowser(m_resourceTabs);
    m_resourceTabs->addTab(m_designer, tr("Designer"));
    m_resourceTabs->setTabToolTip(1, tr("Design your own symbols"));
    // Without this argument m_sdb stays null. The comparisons with it in the tab handler then
    // cannot match, because the handler has already turned away a null page.
    if (commandGiven(QStringLiteral("sdb"))) {
        m_sdb = new WCopierBrowser(m_resourceTabs);
        m_sdb->setObjectName(QStringLiteral("tabWidgetTabSDB"));
        m_resourceTabs->addTab(m_sdb, tr("SDB"));
        m_resourceTabs->setTabToolTip(2, tr("Use SDB as source"));
    }
    // Equal stretch factors share the width evenly between the three panes, as far as their
    // minimum sizes allow.
    row->addWidget(m_control, 3);
    row->addWidget(m_previewer, 3);
    row->addWidget(m_resourceTabs, 3);
    m_outerTabs->addTab(page, tr("ListKeeper"));
    m_outerTabs->addTab(buildRemovalManager(), tr("Removal Manager"));

    // Must come before the first call of handleTabWidgetResources(), which switches m_refreshMenu,
    // a menu that is created here.
    buildMenus();

    manager->setResourcePreviewer(m_previewer);
    const bool developer = commandGiven(QStringLiteral("dev"));
    manager->setDeveloperMode(developer);
    if (developer) {
        m_previewer->showPreview();
        setWindowTitle(windowTitle() + QString(14, QLatin1Char(' ')) + QStringLiteral("--- DEVELOPER MODE ---"));
        QMenu* tools = menuBar()->addMenu(QStringLiteral("&Developer Tools"));
        tools->setObjectName(QStringLiteral("menuDeveloperTools"));
        QMenu* windows = tools->addMenu(QStringLiteral("&Windows"));
        windows->addAction(QStringLiteral("&State Viewer"), this, &Hoardline::showStateViewer);
        tools->addSeparator();
        QMenu* left = tools->addMenu(QStringLiteral("&Left Panel"));
        left->addAction(QStringLiteral("Empty wordlist (except its ID) ..."), this, &Hoardline::emptyWordlist);
        left->addAction(QStringLiteral("Reset wordlist (including its ID) ..."), this, &Hoardline::resetWordlist);
    } else {
        m_previewer->hidePreview();
    }
    m_userChoice->hide();

    // QTabWidget emits currentChanged when its first page is added. Connecting only now keeps the
    // handlers from running before the panes and menus they use exist.
    connect(m_outerTabs, &QTabWidget::currentChanged, this, &Hoardline::handleTabWidget);
    connect(m_previewer, &WResourcePreviewer::changesDetected, m_control, &WAbstractWordlistBrowser::setEditModified);
    connect(m_control, &WAbstractWordlistBrowser::currentSelected, this, &Hoardline::showWordlistEntry);
    m_control->installHotkeyFilter();
    connect(m_resourceTabs, &QTabWidget::currentChanged, this, &Hoardline::handleTabWidgetResources);
    // The first tab became current before the connection above was made, so its wiring to the
    // previewer is done by a direct call.
    handleTabWidgetResources(0);
    connect(m_designer, &WDesignerBrowser::modeChanged, this, &Hoardline::handleDesignerGraphicalResourcesModel);
    // Gives the designer its first folder model; later ones follow a change of mode or a cleared
    // cache.
    handleDesignerGraphicalResourcesModel();
    if (WHoardlineUserEventManager* controller = windowController())
        connect(controller, &WHoardlineUserEventManager::clearsDesignerCache, this,
                &Hoardline::handleDesignerGraphicalResourcesModel);

    m_saveLabel = new QLabel(this);
    m_saveLabel->setObjectName(QStringLiteral("saveLabel"));
    m_saveProgress = new QProgressBar(this);
    m_saveProgress->setObjectName(QStringLiteral("saveProgress"));
    m_saveProgress->setMaximumWidth(240);
    statusBar()->addWidget(m_saveLabel);
    statusBar()->addWidget(m_saveProgress);
    // Both stay hidden until showSaving() reports the start of a save.
    m_saveLabel->hide();
    m_saveProgress->hide();
    if (WHoardlineUserEventManager* controller = windowController()) {
        connect(controller, &WHoardlineUserEventManager::savingChanged, this, &Hoardline::showSaving);
        connect(controller, &WHoardlineUserEventManager::saveProgress, this, &Hoardline::showSaveProgress);
        // A save that went through says so where the user looks for it.
        connect(controller, &WHoardlineUserEventManager::saved, this,
                [this](const QString& message) { statusBar()->showMessage(message, 20000); });
    }
}

Hoardline::~Hoardline()
{
    // The registration is taken back only while it is still this window's, so a window that has
    // registered since keeps its place.
    if (WHoardlineManager::mgr()->mainWindow() == this)
        WHoardlineManager::mgr()->setMainWindow(nullptr);
    // Both windows are created without a parent, so Qt's object tree does not delete them. Either
    // may be null if it was never opened, which delete accepts.
    delete m_console;
    delete m_stateViewer;
}

// Each action gets an object name, and the file actions are later looked up by it in
// setFileActionsEnabled(). Renaming one here without changing the list there would silently leave
// it out of the switching.
void Hoardline::buildMenus()
{
    // The window is made the parent of each action, which both deletes the action with the window
    // and lets findChild() reach it.
    const auto make = [this](const QString& name, const QString& text, void (Hoardline::*slot)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->addAction(make(QStringLiteral("actionNew"), tr("&New"), &Hoardline::newWordlist));
    file->addAction(make(QStringLiteral("actionOpen"), tr("&Open"), &Hoardline::openWordlist));
    file->addSeparator();
    file->addAction(make(QStringLiteral("actionCloseAll"), tr("Close &All"), &Hoardline::closeAllBrowsers));
    file->addSeparator();
    file->addAction(make(QStringLiteral("actionSave"), tr("&Save"), &Hoardline::saveWordlist));
    file->addAction(make(QStringLiteral("actionSaveAs"), tr("Save &as"), &Hoardline::saveAsWordlist));
    file->addSeparator();
    QMenu* import = file->addMenu(tr("&Import"));
    import->setObjectName(QStringLiteral("menu_Import"));
    import->addAction(make(QStringLiteral("actionImportTYK"), tr(".TYK"), &Hoardline::importTYK));
    import->addAction(make(QStringLiteral("actionImportMOX"), tr(".MOX"), &Hoardline::importMOX));
    QMenu* exportMenu = file->addMenu(tr("&Export"));
    exportMenu->setObjectName(QStringLiteral("menu_Export"));
    exportMenu->addAction(make(QStringLiteral("actionExportTYK"), tr(".TYK"), &Hoardline::exportTYK));
    exportMenu->addAction(make(QStringLiteral("actionExportMOX"), tr(".MOX"), &Hoardline::exportMOX));
    exportMenu->addAction(make(QStringLiteral("actionExportTXT"), tr("Textfile (.TXT)"), &Hoardline::exportTXT));
    file->addSeparator();
    QAction* exit = new QAction(tr("E&xit"), this);
    exit->setObjectName(QStringLiteral("actionExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    view->addAction(make(QStringLiteral("actionShowConsole"), tr("Show &message console"), &Hoardline::showMessageConsole));
    view->addSeparator();
    m_refreshMenu = view->addMenu(tr("&Refresh resources folders"));
    m_refreshMenu->setObjectName(QStringLiteral("menuRefreshResourcesFolders"));
    auto* myPics = new QAction(tr("Refresh &MyPics folders"), this);
    myPics->setObjectName(QStringLiteral("actionRefreshMyPicsFolders"));
    auto* all = new QAction(tr("Refresh &all folders"), this);
    all->setObjectName(QStringLiteral("actionRefreshAllFolders"));
    m_refreshMenu->addAction(myPics);
    m_refreshMenu->addAction(all);
    // These two go straight to the controller without a slot of the window in between. With no
    // controller the entries stay in the menu and have no effect.
    if (WHoardlineUserEventManager* controller = windowController()) {
        connect(myPics, &QAction::triggered, controller, &WHoardlineUserEventManager::refreshLegacyMyPicsFolders);
        connect(all, &QAction::triggered, controller, &WHoardlineUserEventManager::refreshAllResourcesFolders);
    }

    QMenu* preferences = menuBar()->addMenu(tr("&Preferences"));
    preferences->setObjectName(QStringLiteral("menuPreferences"));
    auto* options = new QAction(tr("&Options"), this);
    options->setObjectName(QStringLiteral("actionOptions"));
    if (WHoardlineUserEventManager* controller = windowController())
        connect(options, &QAction::triggered, controller, &WHoardlineUserEventManager::setupPreferences);
    preferences->addAction(options);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    // The tab character only places "F1" in the menu's shortcut column; the key works because of
    // setShortcut() below.
    QAction* manual = make(QStringLiteral("actionCheckManual"), tr("Check on-line manual\tF1"), &Hoardline::checkManual);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(manual);
    help->addSeparator();
    help->addAction(make(QStringLiteral("actionCheckUpdates"), tr("&Check for updates"), &Hoardline::checkUpdates));
    help->addSeparator();
    help->addAction(make(QStringLiteral("actionAbout"), tr("&About"), &Hoardline::aboutDialog));
}

// Searches the window's children at any depth and gives null for an unknown name, so the result
// has to be tested.
QAction* Hoardline::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

// The names must match those given in buildMenus(); one that is not found is skipped. Close All
// and Exit are not in the list and so remain usable on either outer tab.
void Hoardline::setFileActionsEnabled(bool enabled)
{
    for (const char* name : {"actionNew", "actionOpen", "actionSave", "actionSaveAs", "actionImportTYK",
                             "actionImportMOX", "actionExportTYK", "actionExportMOX", "actionExportTXT"})
        if (QAction* a = action(QLatin1String(name)))
            a->setEnabled(enabled);
}

// Called when a save starts and when it ends, and also by closeEvent() during a save, to renew the
// text once m_closeAfterSave is set.
void Hoardline::showSaving(bool saving)
{
    WHoardlineUserEventManager* controller = windowController();
    const QString doing = controller ? controller->savingText() : tr("Saving the wordlist...");
    m_saveLabel->setText(m_closeAfterSave ? doing + QLatin1Char(' ') + tr("The window closes when it is done.") : doing);
    m_saveLabel->setVisible(saving);
    m_saveProgress->setVisible(saving);
    if (saving) {
        // A range from 0 to 0 makes the bar run busy until showSaveProgress() brings a count.
        m_saveProgress->setRange(0, 0);
        return;
    }
    if (m_closeAfterSave) {
        // The close waited for the save; now it goes on (and still asks if
        // the save failed and the work is not saved).
        m_closeAfterSave = false;
        // Queued, so the window closes from the event loop after the controller's signal has been
        // dealt with, not in the middle of it. closeEvent() then makes its checks afresh.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void Hoardline::showSaveProgress(int done, int total)
{
    // Counting entries while they are made ready; the store's write that
    // follows has no count of its own, so the bar then runs busy.
    if (total <= 0 || done >= total) {
        m_saveProgress->setRange(0, 0);
        return;
    }
    // The range is set first because the bar ignores a value outside its range. 30 of 120 shows as
    // a quarter; 120 of 120 has already gone to the busy branch above.
    m_saveProgress->setRange(0, total);
    m_saveProgress->setValue(done);
}

// These slots act on the left pane, whichever resource tab is current.
void Hoardline::newWordlist() { m_control->newWordlist(true); }
void Hoardline::openWordlist() { m_control->openWordlist(); }
void Hoardline::saveWordlist() { m_control->saveWordlist(); }
void Hoardline::saveAsWordlist() { m_control->saveAsWordlist(); }
void Hoardline::importTYK() { m_control->importTyk(); }
void Hoardline::importMOX() { m_control->importMox(); }
void Hoardline::exportTYK() { m_control->exportTyk(); }
void Hoardline::exportMOX() { m_control->exportMox(); }
void Hoardline::exportTXT() { m_control->exportTxt(); }

// Removes the entries through the left pane and keeps the wordlist itself. Any answer other than
// Yes, including closing the box, changes nothing.
void Hoardline::emptyWordlist()
{
    if (QMessageBox::warning(this, QStringLiteral("Emptying wordlist"),
                             QStringLiteral("You are going to remove all wordlist entries from the left hand panel. Note "
                                            "that its wordlist ID are not removed. Do you want to continue?"),
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_control->removeAllEntries();
}

// Passes false to newWordlist(), where the File menu and Close All pass true; this is the way that
// also gives up the wordlist's ID.
void Hoardline::resetWordlist()
{
    if (QMessageBox::warning(this, QStringLiteral("Reset wordlist"),
                             QStringLiteral("You are going to reset the wordlist on the left hand panel. This completely "
                                            "makes a new wordlist so its wordlist ID will be removed. Do you want to "
                                            "continue?"),
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_control->newWordlist(false);
}

void Hoardline::aboutDialog()
{
    HoardlineDialog about(this);
    about.exec();
}

// Works on what updateAvailable() left behind. With build 120 and a latest revision of 125 the
// dialog is shown; with 125 and 125 nothing happens, and nothing happens either when no dialog has
// been made.
void Hoardline::checkUpdates()
{
    // Only an update found earlier is shown: no new question is asked.
    if (parlancore::officialBuildId() < m_updateChecker->latestRevision() && m_newVersionDialog)
        showNewVersionDlg(false);
}

QDialog* Hoardline::newVersionDialog() const
{
    return m_newVersionDialog.data();
}

// The dialog of an earlier detection is deleted first, so repeated signals leave just one. Its
// kind follows the type of the update.
void Hoardline::updateAvailable()
{
    delete m_newVersionDialog;
    if (m_updateChecker->updateType() == WUpdateChecker::HtmlUpdate)
        m_newVersionDialog = new WNewVersionInfoDlg(m_updateChecker, this);
    else
        m_newVersionDialog = new WNewVersionDlg(m_updateChecker, this);
    // When notices may not appear unasked, the dialog is only kept ready, and checkUpdates() can
    // show it later.
    if (WUpdateNotice::showsUnasked())
        showNewVersionDlg(true);
}

// The modality is set before show(), because Qt applies a change of it to a visible window only
// after that window has been hidden and shown again.
void Hoardline::showNewVersionDlg(bool modal)
{
    if (!m_newVersionDialog)
        return;
    // Even a dialog that keeps the other windows waiting is shown without
    // a loop of its own: the answer needs nothing from here.
    m_newVersionDialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    m_newVersionDialog->show();
    m_newVersionDialog->raise();
}

void Hoardline::checkManual()
{
    if (WHoardlineUserEventManager* controller = windowController())
        controller->openManual();
}

// Made on first use and without a parent, so it is a window of its own that the destructor must
// delete. The clearing signal is connected at the same moment, since before that there is nothing
// to connect it to.
WConsoleWindow* Hoardline::console()
{
    if (!m_console) {
        m_console = new WConsoleWindow;
        connectConsoleClearing();
    }
    return m_console;
}

// Made on first use and without a parent, like the console, and deleted in the destructor too.
WStateViewer* Hoardline::stateViewer()
{
    if (!m_stateViewer)
        m_stateViewer = new WStateViewer;
    return m_stateViewer;
}

// Needs both the console and the controller and does nothing while either is missing. The unique
// connection means that calling it twice still clears the console once per signal.
void Hoardline::connectConsoleClearing()
{
    if (m_console && windowController())
        connect(windowController(), &WHoardlineUserEventManager::clearMessageConsole, m_console.data(),
                &WConsoleWindow::clearTexts, Qt::UniqueConnection);
}

// Undoes connectConsoleClearing(): the console then keeps its texts when the controller asks for
// clearing. Calling connectConsoleClearing() again restores the link.
void Hoardline::disconnectConsoleClearing()
{
    if (m_console && windowController())
        disconnect(windowController(), &WHoardlineUserEventManager::clearMessageConsole, m_console.data(),
                   &WConsoleWindow::clearTexts);
}

void Hoardline::showMessageConsole()
{
    console()->show();
    console()->raise();
}

void Hoardline::showStateViewer()
{
    stateViewer()->show();
    stateViewer()->raise();
}

// Deals with the left pane first and the copier second, each with its own question when it holds
// changes; a pane without changes is emptied unasked.
void Hoardline::closeAllBrowsers()
{
    if (m_control->isModified()) {
        QMessageBox box(QMessageBox::Warning, tr("Closing wordlist control"),
                        tr("The wordlist control (left hand side) has\n been modified. Do you wish to save them?"),
                        QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        // With Cancel as the default button, pressing Enter by mistake neither saves nor discards
        // anything.
        box.setDefaultButton(cancel);
        box.exec();
        if (box.clickedButton() == yes) {
            // The save is started here and may go on after this method has returned, so the pane
            // is not emptied on this path.
            m_control->saveWordlistAsync();
        } else if (box.clickedButton() == no) {
            // The user has just given up the changes, so the modified mark goes before the new
            // wordlist is made.
            m_control->setModified(false);
            m_control->newWordlist(true);
        }
    } else {
        m_control->newWordlist(true);
    }
    handleTabWidgetResources(m_resourceTabs->indexOf(m_copier));
    if (!m_copier->isModified()) {
        m_copier->setModified(false);
        m_copier->newWordlist(true);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Closing wordlist copier"), tr("Do you wish to close the copier?"),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    // No pointer is kept for this button: like Cancel, it leaves the copier as it is.
    box.addButton(tr("No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) {
        m_copier->setModified(false);
        m_copier->newWordlist(true);
    }
}

// The file actions follow the outer tab. The Removal Manager may be entered only while the left
// pane is empty and the copier is clean; otherwise the window turns back to the first tab and says
// why.
void Hoardline::handleTabWidget(int index)
{
    QWidget* page = m_outerTabs->widget(index);
    const bool editing = page && page->objectName() == QLatin1String("listKeeper");
    setFileActionsEnabled(editing);
    if (!page || page->objectName() != QLatin1String("removalManager"))
        return;
    if (m_control->isEmpty() && m_copier->isClean()) {
        // The symbol choice is tested first and gives 4, the user choice gives 8, and with neither
        // checked the value is 2.
        navigateToWordlistFolder(m_symbolChoice->isChecked() ? 4 : m_userChoice->isChecked() ? 8 : 2);
        return;
    }
    // This changes the tab and so runs this handler again for page 0, which enables the file
    // actions before the message appears.
    m_outerTabs->setCurrentIndex(0);
    if (WHoardlineUserEventManager* controller = windowController())
        controller->information(tr("Unable to proceed to Removal Manager"),
                                tr("Please go to menu File and Close All open resources first."));
}

// Hands the previewer over from one resource tab to another. The old browser's signals are cut
// before the new one's are connected, so a tab in the background does not write into the
// previewer. The constructor and Close All call this directly as well, without a change of tab.
void Hoardline::handleTabWidgetResources(int index)
{
    QObject* previous = m_currentBrowser;
    m_currentBrowser = nullptr;
    QWidget* widget = m_resourceTabs->widget(index);
    if (!widget)
        return;
    m_currentBrowser = widget;
    // On the first call there is no previous browser; qobject_cast gives null for null, so neither
    // disconnect runs.
    if (auto* wordlist = qobject_cast<WAbstractWordlistBrowser*>(previous))
        disconnect(wordlist, &WAbstractWordlistBrowser::currentSelected, this, &Hoardline::showWordlistEntry);
    if (auto* designer = qobject_cast<WDesignerBrowser*>(previous)) {
        disconnect(designer, &WDesignerBrowser::currentSelected, this, &Hoardline::showGraphicEntry);
        disconnect(designer, &WDesignerBrowser::clearInformation, this, &Hoardline::clearInformation);
    }
    if (widget == m_copier || widget == m_sdb.data()) {
        // A repeated call for the tab that is already current, as Close All can make, keeps what
        // the previewer shows.
        if (previous != widget)
            m_previewer->clean();
        connect(static_cast<WAbstractWordlistBrowser*>(widget), &WAbstractWordlistBrowser::currentSelected, this,
                &Hoardline::showWordlistEntry, Qt::UniqueConnection);
        if (QPushButton* add = m_control->addFromPreviewerButton())
            add->setToolTip(tr("Adds custom root/main entry from previewer."));
        m_previewer->setDesignerMode(false);
        m_refreshMenu->setEnabled(false);
        // The SDB tab offers the symbols of the language's symbol database
        // the first time it is shown with nothing in it.
        if (widget == m_sdb.data() && m_sdb->entriesCount() == 0 && windowController())
            windowController()->openSymbolDatabase(m_sdb);
    } else if (widget == m_designer) {
        // The designer gives a new entry its pictures: the word typed for
        // it stays (an entry shown from a wordlist goes, as before).
        if (previous != widget)
            m_previewer->clean(m_previewer->entrySource() == WResourcePreviewer::None);
        connect(m_designer, &WDesignerBrowser::currentSelected, this, &Hoardline::showGraphicEntry, Qt::UniqueConnection);
        connect(m_designer, &WDesignerBrowser::clearInformation, this, &Hoardline::clearInformation, Qt::UniqueConnection);
        if (QPushButton* add = m_control->addFromPreviewerButton())
            add->setToolTip(tr("Adds custom entry from previewer."));
        // The copier and SDB branch sets these two the other way round, so designer mode and the
        // refresh menu follow the tab.
        m_previewer->setDesignerMode(true);
        m_refreshMenu->setEnabled(true);
    }
}

void Hoardline::showWordlistEntry(const WWordlistEntry& entry, const QUuid& wordlist, const QUuid& backup)
{
    // One slot serves the left pane and the resource tabs, and sender() tells them apart. The
    // previewer needs to know the origin; a call that no signal caused has no sender and stays at
    // None.
    int source = WResourcePreviewer::None;
    if (sender() == m_control)
        source = WResourcePreviewer::FromControl;
    else if (sender() && sender() == m_currentBrowser)
        source = WResourcePreviewer::FromResourceBrowser;
    m_previewer->showWordlistEntry(entry, wordlist, source, backup);
}

void Hoardline::showGraphicEntry(const QString& name, const QString& filePath, int mode)
{
    // A picture goes on the entry being edited: the previewer keeps the
    // entry shown from the wordlist and takes the picture into it.
    if (WHoardlineUserEventManager* controller = windowController())
        controller->showGraphicInPreviewer(name, filePath, mode);
}

void Hoardline::clearInformation(int)
{
    if (WHoardlineUserEventManager* controller = windowController())
        controller->clearPreviewerFields();
}

// Runs at construction, when the designer's mode changes and when its cache is cleared. The
// manager is asked for the model each time, so the designer is given the one that is current then.
void Hoardline::handleDesignerGraphicalResourcesModel()
{
    WHoardlineManager* manager = WHoardlineManager::mgr();
    m_designer->setFolderModel(m_designer->showsGraphicFolders() ? manager->graphicsModel() : manager->qualifiersModel());
}

// Keys no pane took pass the program's input filters (F9, the hot key of
// the wordlist on the left), then the window's own handling.
void Hoardline::keyPressEvent(QKeyEvent* event)
{
    // The event goes on to QMainWindow whatever the filters made of it.
    WInputManager::mgr()->processInput(event);
    QMainWindow::keyPressEvent(event);
}

void Hoardline::keyReleaseEvent(QKeyEvent* event)
{
    // Releases take the same way as presses, so the filters see both halves of a keystroke.
    WInputManager::mgr()->processInput(event);
    QMainWindow::keyReleaseEvent(event);
}

void Hoardline::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. m_centred limits the centring to the first show, so a window hidden and shown
    // again stays where the user put it.
    if (!event->spontaneous() && !m_centred) {
        m_centred = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // With a free area of 1920 x 1040 at the origin and a window of 1109 x 704, the corner
            // goes to 405, 168. Adding left() and top() keeps this right when a panel shifts the
            // area.
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
    }
    // Asks the update service (when one is set and the build is an
    // official one) until it has answered once.
    if (!event->spontaneous() && m_updateChecker->latestRevision() == -1)
        m_updateChecker->checkForUpdates();
    QMainWindow::showEvent(event);
}

void Hoardline::closeEvent(QCloseEvent* event)
{
    // A save under way is finished first: the entries are on their way to
    // the store, and ending the program now would lose them.
    WHoardlineUserEventManager* controller = windowController();
    if (controller && controller->isSaving()) {
        // The flag makes showSaving(false) call close() again once the save has ended. Calling
        // showSaving(true) here renews the label, which now adds that the window will close.
        m_closeAfterSave = true;
        showSaving(true);
        event->ignore();
        return;
    }
    // Every way out asks about unsaved work, File > Exit as well as the
    // window's close button.
    if (m_control->isModified()) {
        const auto answer =
            QMessageBox::warning(this, tr("Quiting the application"),
                                 tr("Your work on the left panel is not saved. You may lose\nyour work if you do not save "
                                    "before quitting.\n\n Do you wish to exit?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // No is the default button, and anything but Yes keeps the window open with the work in
        // it.
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    // The console and the state viewer are top-level windows of their own. By Qt's default the
    // program ends when its last window closes, so one left open would keep it running.
    if (m_console)
        m_console->close();
    if (m_stateViewer)
        m_stateViewer->close();
    event->accept();
}

#include "moc_Hoardline.cpp"

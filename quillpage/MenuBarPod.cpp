/*
 * Fills a menu bar with menus whose entries are looked up by name in functional groups, and
 * enables or greys out some of those menus as the program's state changes. createMenuBars makes
 * the bar, wires the signals and hands over to populateMenuBar, which stores the mode and calls
 * the create methods; a later change of mode calls populateMenuBar again on the same bar. The
 * create methods read the stored mode through designMode. The page, zoom, symbol set and language
 * menus are remembered in guarded pointers, through which the update slots reach them between
 * rebuilds.
 */
#include "MenuBarPod.h"
#include "WRecentFiles.h"
#include "WRecentFilesMenu.h"

#include "WCallStackGuard.h"
#include "WFunctionalGroup.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WMenuBar.h"
#include "WProxySettingsDialog.h"
#include "WSettingsAndDefaults.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

// The queued connection runs the slot from the event loop, after the code that emitted the signal
// has gone on. The event manager has to exist by now for the connection to be made.
MenuBarPod::MenuBarPod()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(&events->settings(), &WSettingsAndDefaults::symbolisationSelected, this,
                &MenuBarPod::updateSymbolisationMenuActions, Qt::QueuedConnection);
}

MenuBarPod::~MenuBarPod() = default;

// A menu deleted since the last build has left a null pointer in m_menus and is skipped, so the
// result can be shorter than that list.
QList<QMenu*> MenuBarPod::menus() const
{
    QList<QMenu*> out;
    for (const QPointer<QMenu>& menu : m_menus) {
        if (menu)
            out << menu;
    }
    return out;
}

// Meant to run once per pod: the signal connections are made here, and a second call would connect
// them again and run the slots twice. To rebuild an existing bar, call populateMenuBar instead.
QMenuBar* MenuBarPod::createMenuBars(PellixGuiApp::ApplicationMode mode, QWidget* parent)
{
    W_CALLSTACK("MenuBarPod::createMenuBars");
    auto* bar = new WMenuBar(parent);
    populateMenuBar(bar, mode);
    bar->show();
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(events, &WUserEventManager::desktopViewModeChanged, this, &MenuBarPod::viewModeChanged);
    if (WMainWindowManager* windows = WMainWindowManager::mgr()) {
        // The two signals share the work: a change in the number of environments goes to
        // updatePagingMenu, while a switch to another environment goes to updateActions, which
        // also looks at the page layout.
        connect(windows, &WMainWindowManager::environmentStateChanged, this, &MenuBarPod::updatePagingMenu);
        connect(windows, &WMainWindowManager::environmentActivated, this, &MenuBarPod::updateActions);
    }
    return bar;
}

void MenuBarPod::populateMenuBar(QMenuBar* bar, PellixGuiApp::ApplicationMode mode)
{
    W_CALLSTACK("MenuBarPod::populateMenuBar");
    // Must come before the create methods below, because designMode() reads it to choose the
    // entries.
    m_mode = mode;
    // Clearing a QMenuBar takes the menus off the bar but does not delete them, so the loop below
    // deletes those the bar owns. Their submenus go with them, and the QPointer members to these
    // turn null until the create methods set them again.
    bar->clear();
    for (const QPointer<QMenu>& menu : m_menus) {
        // A menu with another parent belongs to someone else and is left alone.
        if (menu && menu->parent() == bar)
            delete menu.data();
    }
    m_menus.clear();
    // A create method may return null for a menu the mode does not offer, as createEnvironmentMenu
    // does outside design mode; such a menu gets no place on the bar or in m_menus.
    auto add = [this, bar](QMenu* menu) {
        if (!menu)
            return;
        bar->addMenu(menu);
        m_menus << menu;
    };
    add(createFileMenu(bar));
    add(createEditMenu(bar));
    add(createViewMenu(bar));
    add(createTextMenu(bar));
    add(createSymbolisationMenu(bar));
    add(createSpeechMenu(bar));
    add(createEnvironmentMenu(bar));
    // Built before the Window menu but added after it, so the bar ends with Window, Tools, Help.
    QMenu* tools = createToolsMenu(bar);
    add(windowMenu(bar));
    add(tools);
    add(createHelpMenu(bar));
}

void MenuBarPod::addGroup(QMenu* menu, const QString& group)
{
    functionalGroup(group)->addToMenu(menu);
}

QAction* MenuBarPod::groupAction(const QString& group, const QString& action)
{
    return functionalGroup(group)->findAction(action);
}

// An action the group does not have is left out silently, so a mistyped name shows up as a missing
// entry and not as an error.
void MenuBarPod::addGroupAction(QMenu* menu, const QString& group, const QString& action)
{
    if (QAction* found = groupAction(group, action))
        menu->addAction(found);
}

// The flag picks both the list to show and the loader to call: true for documents, false for
// environments. Without an interface manager the menu gets a null list.
QMenu* MenuBarPod::recentFilesMenu(const QString& title, bool documents, QWidget* parent)
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    WRecentFiles* files = !interface ? nullptr
                          : documents ? interface->recentDocumentFiles()
                                      : interface->recentEnvironmentFiles();
    auto* menu = new WRecentFilesMenu(title, files, parent);
    // The flag is captured by value because the lambda runs long after this method has returned.
    // The menu is the context object, so the connection ends with it.
    connect(menu, &WRecentFilesMenu::loadFile, menu, [documents](const QString& file) {
        if (WUserEventManager* events = WUserEventManager::mgr()) {
            if (documents)
                events->loadRecentDocument(file);
            else
                events->loadRecentEnvironment(file);
        }
    });
    return menu;
}

QMenu* MenuBarPod::windowMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&Window"), parent);
    // The entries are made anew each time the menu opens, so windows opened, closed or renamed in
    // between need no tracking here.
    connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Also deletes the entries of the last opening, as the menu owns them. It comes before the
        // test for the area, so that without one the menu is empty and not out of date.
        menu->clear();
        WMainWindowManager* windows = WMainWindowManager::mgr();
        QMdiArea* area = windows ? windows->mdiArea() : nullptr;
        if (!area)
            return;
        const QList<QMdiSubWindow*> open = area->subWindowList();
        for (QMdiSubWindow* window : open) {
            QString title = window->windowTitle();
            // Qt uses "[*]" in a window title as the place for the modified mark; the title bar
            // replaces it, but a menu would show it literally.
            title.remove(QStringLiteral("[*]"));
            QAction* entry = menu->addAction(title);
            entry->setCheckable(true);
            entry->setChecked(window == area->activeSubWindow());
            // With the area as context object, the connection is dropped when the area is
            // destroyed.
            connect(entry, &QAction::triggered, area, [area, window] { area->setActiveSubWindow(window); });
        }
    });
    return menu;
}

// Designing puts the environment entries first, ahead of the document ones. In use mode the
// documents lead, and of the environment group just the open action follows, with the recent
// environments.
QMenu* MenuBarPod::createFileMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&File"), parent);
    if (designMode()) {
        QMenu* fresh = menu->addMenu(tr("New &environment"));
        addGroupAction(fresh, QStringLiteral("environment"), QStringLiteral("newBlankEnvironment"));
        addGroupAction(fresh, QStringLiteral("environment"), QStringLiteral("newTemplateEnvironment"));
        addGroup(menu, QStringLiteral("environment"));
        addGroup(menu->addMenu(tr("&Transfer")), QStringLiteral("envtransfer"));
        menu->addMenu(recentFilesMenu(tr("Recent environments"), false, menu));
        menu->addSeparator();
    }
    addGroup(menu, QStringLiteral("file"));
    menu->addMenu(recentFilesMenu(tr("Recent documents"), true, menu));
    if (!designMode()) {
        // The recent environments depend on the open action here: if the group lacks it, neither
        // they nor the separator appear.
        if (QAction* open = groupAction(QStringLiteral("environment"), QStringLiteral("openEnvironment"))) {
            menu->addSeparator();
            menu->addAction(open);
            menu->addMenu(recentFilesMenu(tr("Recent environments"), false, menu));
        }
    }
    // The separator is added inside the test so that a missing close action does not leave two
    // separators with nothing between them.
    if (QAction* close = groupAction(QStringLiteral("file"), QStringLiteral("close"))) {
        menu->addSeparator();
        menu->addAction(close);
    }
    menu->addSeparator();
    addGroup(menu, QStringLiteral("print"));
    menu->addSeparator();
    addGroup(menu, QStringLiteral("quit"));
    return menu;
}

QMenu* MenuBarPod::createEditMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&Edit"), parent);
    if (WUndoManager* undo = WUndoManager::mgr()) {
        // QMenu::addAction does not take ownership of an existing action, so deleting this menu in
        // a rebuild leaves undo and redo intact.
        menu->addAction(undo->undoAction());
        menu->addAction(undo->redoAction());
    }
    menu->addSeparator();
    addGroup(menu, QStringLiteral("clipboard"));
    menu->addSeparator();
    if (QAction* image = groupAction(QStringLiteral("clipboard"), QStringLiteral("clipboardImageCopy"))) {
        menu->addAction(image);
        menu->addSeparator();
    }
    addGroup(menu, QStringLiteral("selection"));
    return menu;
}

QMenu* MenuBarPod::createViewMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&View"), parent);
    // This submenu and the two below are kept in members because their enabled state follows the
    // environments; see updateActions and updatePagingMenu.
    m_pageLayoutMenu = menu->addMenu(tr("Page &layout"));
    addGroup(m_pageLayoutMenu, QStringLiteral("pageLayout"));
    m_pageNavigationMenu = menu->addMenu(tr("Page &navigation"));
    addGroup(m_pageNavigationMenu, QStringLiteral("pageNavigation"));
    m_zoomMenu = menu->addMenu(tr("&Zoom"));
    addGroup(m_zoomMenu, QStringLiteral("zoom"));
    menu->addSeparator();
    addGroupAction(menu, QStringLiteral("screenLayout"), QStringLiteral("configurator"));
    menu->addSeparator();
    addGroup(menu, QStringLiteral("widgets"));
    if (designMode())
        addGroupAction(menu, QStringLiteral("widgets"), QStringLiteral("showGridViewer"));
    menu->addSeparator();
    addGroupAction(menu, QStringLiteral("widgets"), QStringLiteral("thumbnailSize"));
    return menu;
}

QMenu* MenuBarPod::createTextMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&Text"), parent);
    addGroup(menu, QStringLiteral("font"));
    addGroup(menu, QStringLiteral("paragraph"));
    menu->addSeparator();
    addGroupAction(menu, QStringLiteral("font"), QStringLiteral("colourText"));
    menu->addSeparator();
    addGroup(menu, QStringLiteral("spellCheck"));
    if (QAction* errors = groupAction(QStringLiteral("spellCheck"), QStringLiteral("showErrors"))) {
        WUserEventManager* events = WUserEventManager::mgr();
        // Brings the check mark in line with the stored setting at each rebuild; without an event
        // manager it is off.
        errors->setChecked(events && events->settings().showSpellErrors());
    }
    addGroup(menu, QStringLiteral("textPosition"));
    menu->addSeparator();
    addGroup(menu->addMenu(tr("Show parts of speech")), QStringLiteral("partsofspeech"));
    return menu;
}

QMenu* MenuBarPod::createSymbolisationMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&Symbols"), parent);
    addGroup(menu, QStringLiteral("symbolisation"));
    menu->addSeparator();
    addGroup(menu, QStringLiteral("graphicsize"));
    menu->addSeparator();
    addGroup(menu->addMenu(tr("Symbolisation")), QStringLiteral("symbolisationsource"));
    addGroup(menu->addMenu(tr("Wordlists")), QStringLiteral("wordlists"));
    // The smart symbol set and language menus are kept for updateSymbolisationMenuActions, which
    // switches them together.
    m_smartSymbolSetMenu = menu->addMenu(tr("Smart symbol set"));
    addGroup(m_smartSymbolSetMenu, QStringLiteral("symbolset"));
    m_languagesMenu = menu->addMenu(tr("Languages"));
    addGroup(m_languagesMenu, QStringLiteral("languages"));
    return menu;
}

QMenu* MenuBarPod::createSpeechMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("S&peech"), parent);
    WUserEventManager* events = WUserEventManager::mgr();
    // With sampled speech the actions are picked one by one, so that the "Speak after letter"
    // submenu can stand between them; otherwise the group is added whole.
    if (events && events->sampledSpeechAvailable(WCml::ALL)) {
        addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("speechSpeakNow"));
        addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("speechRepeat"));
        menu->addSeparator();
        //: This is for the Swedish version of Quillpage only
        addGroup(menu->addMenu(tr("Speak after &letter")), QStringLiteral("sampledspeech"));
        addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("speechAfterWord"));
        addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("speechAfterSentence"));
    } else {
        addGroup(menu, QStringLiteral("speech"));
    }
    menu->addSeparator();
    addGroup(menu->addMenu(tr("Speech on/off")), QStringLiteral("speechonoff"));
    menu->addSeparator();
    addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("voice"));
    addGroupAction(menu, QStringLiteral("speech"), QStringLiteral("speechSpeed"));
    return menu;
}

// Returns null in use mode, which populateMenuBar takes as no menu. The grid and tray submenus
// become children of this menu and are deleted with it.
QMenu* MenuBarPod::createEnvironmentMenu(QWidget* parent)
{
    if (!designMode())
        return nullptr;
    auto* menu = new QMenu(tr("Enviro&nment"), parent);
    addGroup(menu, QStringLiteral("panels"));
    if (QMenu* grids = createGridsMenu(menu))
        menu->addMenu(grids);
    if (QMenu* frames = createFramesMenu(menu))
        menu->addMenu(frames);
    menu->addSeparator();
    addGroup(menu, QStringLiteral("stage"));
    return menu;
}

// Tests the mode itself, as createFramesMenu does, so a caller other than createEnvironmentMenu
// must also expect null.
QMenu* MenuBarPod::createGridsMenu(QWidget* parent)
{
    if (!designMode())
        return nullptr;
    auto* menu = new QMenu(tr("&Grids"), parent);
    addGroup(menu, QStringLiteral("grid"));
    menu->addSeparator();
    addGroup(menu->addMenu(tr("&Rows")), QStringLiteral("gridRows"));
    addGroup(menu->addMenu(tr("&Columns")), QStringLiteral("gridColumns"));
    menu->addSeparator();
    addGroup(menu, QStringLiteral("cells"));
    return menu;
}

QMenu* MenuBarPod::createFramesMenu(QWidget* parent)
{
    if (!designMode())
        return nullptr;
    auto* menu = new QMenu(tr("&Trays"), parent);
    addGroup(menu, QStringLiteral("frame"));
    return menu;
}

void MenuBarPod::addPreferences(QMenu* menu)
{
    QAction* preferences = menu->addAction(tr("&Preferences..."));
    preferences->setParent(this);
    // The setup method is called by its name through Qt's meta-object system, so it must stay a
    // slot or invokable method called setupOptions. Renaming it would still compile, but this
    // entry would stop working.
    connect(preferences, &QAction::triggered, this, [] {
        WMainWindowManager* windows = WMainWindowManager::mgr();
        if (windows && windows->mainWindow())
            QMetaObject::invokeMethod(windows->mainWindow(), "setupOptions");
    });
}

void MenuBarPod::addProxySettings(QMenu* menu)
{
    // The proxy the update check, its download and crash reports go
    // through.
    QAction* proxy = menu->addAction(tr("&Network proxy..."));
    proxy->setParent(this);
    connect(proxy, &QAction::triggered, this, [] {
        WMainWindowManager* windows = WMainWindowManager::mgr();
        // The dialog lives on the stack and exec() blocks until it is closed. With no window
        // manager it opens without a parent.
        WProxySettingsDialog dialog(windows ? windows->mainWindow() : nullptr);
        dialog.exec();
    });
}

QMenu* MenuBarPod::createToolsMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("T&ools"), parent);
    if (designMode()) {
        addGroup(menu->addMenu(tr("&Text/Arrow mode")), QStringLiteral("interactMode"));
        menu->addSeparator();
        addGroupAction(menu, QStringLiteral("design"), QStringLiteral("exitDesigner"));
    } else {
        addGroupAction(menu->addMenu(tr("Switch to &Designer")), QStringLiteral("design"),
                       QStringLiteral("designModeConfirm"));
    }
    menu->addSeparator();
    addGroup(menu->addMenu(tr("&Accessibility")), QStringLiteral("accessibility"));
    // The user's own interfaces (writing or designing with them) can be put
    // back to the program's expert ones; a fixed interface has nothing of
    // the user's to restore. The mode type is set once the launcher's
    // choice is known, after the menus are built, so it is read when the
    // menu opens.
    QAction* restoreSeparator = menu->addSeparator();
    QMenu* restore = menu->addMenu(tr("&Restore expert interfaces"));
    addGroup(restore, QStringLiteral("restoreexpert"));
    // Both pointers are children of the menu that is the connection's context, so they are valid
    // whenever the menu opens.
    const auto followModeType = [restoreSeparator, restore] {
        const WInterfaceManager* interface = WInterfaceManager::mgr();
        const int type = interface ? int(interface->modeType()) : 0;
        // Types 2 and 4 show the submenu if it has entries: type 2 with one entry shows it, type 3
        // or an empty submenu hides it. The separator follows along, so no stray line is left.
        const bool own = (type == 2 || type == 4) && !restore->isEmpty();
        restoreSeparator->setVisible(own);
        restore->menuAction()->setVisible(own);
    };
    // Run once now so that the state is right for the present type even before the first opening.
    followModeType();
    connect(menu, &QMenu::aboutToShow, menu, followModeType);
    menu->addSeparator();
    addPreferences(menu);
    return menu;
}

QMenu* MenuBarPod::createHelpMenu(QWidget* parent)
{
    auto* menu = new QMenu(tr("&Help"), parent);
    addGroup(menu, QStringLiteral("help"));
    menu->addSeparator();
    addProxySettings(menu);
    return menu;
}

// View mode 2 greys out page navigation and another value, such as 0, enables it. The pointer is
// null until the View menu has been built.
void MenuBarPod::viewModeChanged(int newViewMode)
{
    if (m_pageNavigationMenu)
        m_pageNavigationMenu->setEnabled(newViewMode != 2);
}

// Runs when an environment is activated. Layout and zoom need just a current environment; page
// navigation also needs the continuous layout to be off. If the continuous layout action is not
// found, navigation keeps its state.
void MenuBarPod::updateActions()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    const bool environment = windows && windows->currentEnvironment();
    QAction* continuous = groupAction(QStringLiteral("pageLayout"), QStringLiteral("continuousLayout"));
    if (continuous && m_pageNavigationMenu)
        m_pageNavigationMenu->setEnabled(environment && !continuous->isChecked());
    if (m_pageLayoutMenu)
        m_pageLayoutMenu->setEnabled(environment);
    if (m_zoomMenu)
        m_zoomMenu->setEnabled(environment);
}

void MenuBarPod::updatePagingMenu(bool bEnvironmentIsClosing)
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    int open = windows ? int(windows->environments().size()) : 0;
    // The closing environment is taken to be still in the list, so it is subtracted: with one open
    // and closing, the count is 0 and the menus are greyed out; with two, it is 1 and they stay
    // enabled.
    if (bEnvironmentIsClosing)
        --open;
    if (m_zoomMenu)
        m_zoomMenu->setEnabled(open > 0);
    if (m_pageLayoutMenu)
        m_pageLayoutMenu->setEnabled(open > 0);
    // Navigation is just switched off here. Whether it may be switched on depends on the page
    // layout too, which updateActions checks. The test uses <= because the count can drop to -1
    // when there is no window manager.
    if (m_pageNavigationMenu && open <= 0)
        m_pageNavigationMenu->setEnabled(false);
}

// Mode 1 enables both menus and mode 0 disables them; another value leaves them as they are.
// Before the first build the pointers are null and the call does nothing.
void MenuBarPod::updateSymbolisationMenuActions(int iMode)
{
    if (!m_smartSymbolSetMenu || !m_languagesMenu || (iMode != 0 && iMode != 1))
        return;
    m_smartSymbolSetMenu->setEnabled(iMode == 1);
    m_languagesMenu->setEnabled(iMode == 1);
}

#include "moc_MenuBarPod.cpp"

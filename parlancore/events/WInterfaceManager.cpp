/*
 * Manages what surrounds the documents in the main window: side panels and their docks, the
 * toolbar and window menus, the speller, saved toolbar layouts and the tool that links a grid cell
 * to another grid. Panels are made by WAbstractInterfacePanels::current(), put into tabbed docks
 * recorded by area in m_docks, and wired to this object's signals by signature. Guarded pointers
 * make a panel or dock deleted elsewhere read as null, hence the null tests before use. Most
 * methods quietly do nothing when a service they need is absent. Layouts go through XML documents
 * that the toolbar manager fills and reads.
 */
#include "WInterfaceManager.h"
#include "WRecentFiles.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WAbstractInterfacePanels.h"
#include "WAbstractStackable.h"
#include "WCommandBox.h"
#include "WDrawableWidget.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WSettingsAndDefaults.h"
#include "WDirectoryProvider.h"
#include "WLinkCreatorWidget.h"
#include "WMainWindowManager.h"
#include "WSelectionManager.h"
#include "WToolBarManager.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QActionGroup>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalMapper>
#include <QToolBar>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextStream>

const QString WInterfaceManager::m_userRecentFilesSettingsKey = QStringLiteral("RecentFile");
const QString WInterfaceManager::m_designerRecentFilesSettingsKey = QStringLiteral("RecentDesignerFile");
// Both serializeWidgetState() and deserializeWidgetState() look for this element name, so changing
// it makes state saved earlier unreadable.
const QString WInterfaceManager::m_interfaceDataNodeName = QStringLiteral("InterfaceData");
const QString WInterfaceManager::m_interfaceFileExtension = QStringLiteral("wi");

WInterfaceManager* WInterfaceManager::mgr()
{
    return WServiceRegistry::get<WInterfaceManager>();
}

// The directories are read once, here. If no directory provider is set by then they stay empty,
// and an empty user directory makes localUserInterfaceFile() return an empty name, so saving and
// loading the user's interface return false.
WInterfaceManager::WInterfaceManager(QObject* parent)
    : QObject(parent)
    , m_recentDocuments(new WRecentFiles(m_userRecentFilesSettingsKey, nullptr, this))
    , m_recentEnvironments(new WRecentFiles(m_designerRecentFilesSettingsKey, nullptr, this))
{
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        const WDirectoryProvider* folders = parlancore::pcl->directoryProvider();
        m_fallbackInterfaceDir = folders->path(WDir::ProgramInterface);
        m_templateInterfaceDir = folders->path(WDir::SharedInterfaceTemplates);
        m_userInterfaceDir = folders->path(WDir::UserInterfaces);
    }
}

WInterfaceManager::~WInterfaceManager() = default;

namespace {
// False for an empty path, a file that does not open and content the parser refuses, so callers
// need a single test before they use the document.
bool readInterfaceFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return WXmlDepthGuard::setContent(document, &file);
}
} // namespace

QStringList WInterfaceManager::recentDocuments() const
{
    return m_recentDocuments->files();
}

QStringList WInterfaceManager::recentEnvironments() const
{
    return m_recentEnvironments->files();
}

namespace {
// A recovery file is the program's own copy of unsaved work, never a file
// the user opened or saved: it is not offered again.
bool isRecoveryCopy(const QString& filename)
{
    const WUserEventManager* events = WUserEventManager::mgr();
    return events && events->isRecoveryFile(filename);
}
} // namespace

// A recovery copy is removed and not merely skipped, so an entry that got into the list earlier
// goes too. Without a user event manager no file counts as a recovery copy and the name is added.
void WInterfaceManager::addToRecentDocumentsMenu(const QString& filename)
{
    if (isRecoveryCopy(filename))
        m_recentDocuments->remove(filename);
    else
        m_recentDocuments->add(filename);
}

void WInterfaceManager::addToRecentEnvironmentsMenu(const QString& filename)
{
    if (isRecoveryCopy(filename))
        m_recentEnvironments->remove(filename);
    else
        m_recentEnvironments->add(filename);
}

void WInterfaceManager::removeBadFile(const QString& filename)
{
    // Only a file that has gone: one that failed to load (damaged, of
    // another kind) may still be opened once mended.
    if (QFileInfo::exists(filename))
        return;
    m_recentDocuments->remove(filename);
    m_recentEnvironments->remove(filename);
}

// ---------------------------------------------------------------- panels

void WInterfaceManager::registerPanel(QPointer<QWidget>& slot, QWidget* panel, const char* request,
                                      const char* status)
{
    // Registering the same panel again must stop here: going on would drop its connections and
    // make them anew for nothing. With both null there is nothing to do either.
    if (slot == panel)
        return;
    if (slot) {
        // Both directions are cut, so the replaced panel neither answers later display requests
        // nor has its status passed on as that of the new one.
        disconnect(this, nullptr, slot, nullptr);
        disconnect(slot, nullptr, this, nullptr);
    }
    slot = panel;
    if (!panel)
        return;
    // The panels live in a layer above: they are tied by their signatures.
    const QMetaObject* meta = panel->metaObject();
    // SIGNAL() puts the digit 2 before a signature, which is done by hand here because the name
    // arrives as a plain string: "gridViewerDisplayRequest(bool)" becomes
    // "2gridViewerDisplayRequest(bool)". Callers therefore pass bare signatures in normalized
    // form. A panel without the slot is still registered, just not connected.
    if (meta->indexOfSlot("setDisplayed(bool)") >= 0)
        connect(this, (QByteArray("2") + request).constData(), panel, SLOT(setDisplayed(bool)));
    // Signal to signal: the panel's own status change is sent on as the matching signal of this
    // object, so listeners need not know the panel.
    if (meta->indexOfSignal("displayStatusChanged(bool)") >= 0)
        connect(panel, SIGNAL(displayStatusChanged(bool)), this, (QByteArray("2") + status).constData());
}

void WInterfaceManager::setGraphicBrowser(QWidget* browser)
{
    registerPanel(m_graphicBrowser, browser, "graphicBrowserDisplayRequest(bool)",
                  "graphicBrowserDisplayStatusChanged(bool)");
}

void WInterfaceManager::setSymbolChooser(QWidget* chooser)
{
    registerPanel(m_symbolChooser, chooser, "symbolChooserDisplayRequest(bool)",
                  "symbolChooserDisplayStatusChanged(bool)");
}

void WInterfaceManager::setGridViewer(QWidget* viewer)
{
    registerPanel(m_gridViewer, viewer, "gridViewerDisplayRequest(bool)", "gridViewerDisplayStatusChanged(bool)");
}

// Displayed is not the same as visible: a panel behind another tab can be displayed while
// isVisible() is false. The "displayed" property therefore decides when the panel has one, and
// visibility only stands in for it. A null panel is not displayed.
bool WInterfaceManager::panelDisplayed(const QWidget* panel)
{
    if (!panel)
        return false;
    const QVariant displayed = panel->property("displayed");
    return displayed.isValid() ? displayed.toBool() : panel->isVisible();
}

namespace {
// Prefers the panel's own setDisplayed() slot, called by name because the class is not known here,
// and falls back on plain visibility. It mirrors the choice panelDisplayed() makes when reading
// the state.
void setPanelDisplayed(QWidget* panel, bool displayed)
{
    if (!panel)
        return;
    if (panel->metaObject()->indexOfSlot("setDisplayed(bool)") >= 0)
        QMetaObject::invokeMethod(panel, "setDisplayed", Q_ARG(bool, displayed));
    else
        panel->setVisible(displayed);
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// Any value but "no" counts as yes; a missing one takes the default.
bool readYesNo(const QDomElement& element, const QString& name, bool byDefault)
{
    if (element.isNull() || !element.hasAttribute(name))
        return byDefault;
    return element.attribute(name) != QLatin1String("no");
}

// The class name of the live panel serves as its XML element name; the fallback is used when there
// is no panel. State is found again only if the panel then has the same class name as when it was
// saved.
QString panelClassName(const QWidget* panel, const char* fallback)
{
    return panel ? QString::fromLatin1(panel->metaObject()->className()) : QString::fromLatin1(fallback);
}
} // namespace

void WInterfaceManager::serializeWidgetState(QDomDocument& document, QDomElement parent) const
{
    QDomElement data = document.createElement(m_interfaceDataNodeName);
    parent.appendChild(data);
    const bool chooserDisplayed = panelDisplayed(m_symbolChooser);
    const bool browserDisplayed = panelDisplayed(m_graphicBrowser);
    // The displayed flag is tested first and is false for a null panel, so isVisible() is never
    // called through a null pointer.
    bool chooserVisible = chooserDisplayed && m_symbolChooser->isVisible();
    bool browserVisible = browserDisplayed && m_graphicBrowser->isVisible();
    // Tabbed together, only one shows at a time: a displayed panel counts
    // as the visible one when the other is not shown.
    if (chooserDisplayed && !browserVisible)
        chooserVisible = true;
    else if (browserDisplayed && !chooserVisible)
        browserVisible = true;
    // With both panels displayed but neither on screen, as while the main window is hidden, the
    // first branch above wins: the chooser is written as visible "yes" and the browser as "no".
    // With the chooser behind the browser's tab, it is the other way round.
    QDomElement chooser = document.createElement(panelClassName(m_symbolChooser, "WExtendedSymbolChooser"));
    chooser.setAttribute(QStringLiteral("displayed"), yesNo(chooserDisplayed));
    chooser.setAttribute(QStringLiteral("visible"), yesNo(chooserVisible));
    data.appendChild(chooser);
    QDomElement browser = document.createElement(panelClassName(m_graphicBrowser, "WGraphicBrowser"));
    browser.setAttribute(QStringLiteral("displayed"), yesNo(browserDisplayed));
    browser.setAttribute(QStringLiteral("visible"), yesNo(browserVisible));
    data.appendChild(browser);
}

bool WInterfaceManager::deserializeWidgetState(const QDomDocument&, const QDomElement& parent)
{
    const QDomElement data = parent.firstChildElement(m_interfaceDataNodeName);
    // Without the element the panels are left exactly as they are, and the caller learns it from
    // the false. Missing attributes inside the element are no failure; they take the defaults
    // below.
    if (data.isNull())
        return false;
    // The defaults describe two displayed panels with the chooser visible. They apply when a
    // panel's element or attribute is missing.
    bool chooserDisplayed = true;
    bool chooserVisible = true;
    bool browserDisplayed = true;
    bool browserVisible = false;
    if (m_symbolChooser) {
        const QDomElement e = data.firstChildElement(panelClassName(m_symbolChooser, "WExtendedSymbolChooser"));
        chooserDisplayed = readYesNo(e, QStringLiteral("displayed"), true);
        chooserVisible = readYesNo(e, QStringLiteral("visible"), true);
    }
    if (m_graphicBrowser) {
        const QDomElement e = data.firstChildElement(panelClassName(m_graphicBrowser, "WGraphicBrowser"));
        browserDisplayed = readYesNo(e, QStringLiteral("displayed"), true);
        browserVisible = readYesNo(e, QStringLiteral("visible"), false);
    }
    // Display comes first and show() second, since visibility counts only for a displayed panel.
    // The chooser is handled last, so if both are marked visible its show() is the later one.
    setPanelDisplayed(m_graphicBrowser, browserDisplayed);
    setPanelDisplayed(m_symbolChooser, chooserDisplayed);
    if (m_graphicBrowser && browserDisplayed && browserVisible)
        m_graphicBrowser->show();
    if (m_symbolChooser && chooserDisplayed && chooserVisible)
        m_symbolChooser->show();
    return true;
}

void WInterfaceManager::environmentActivated(WEnvironment* environment)
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (!environment || !files)
        return;
    // The environment is activated before the signal goes out, so listeners that ask for the
    // active environment find the new one. Design tools are enabled unless it holds a document
    // only.
    files->activate(environment);
    emit enableDesignInterface(!files->isDocumentOnly(environment));
}

// ---------------------------------------------------------------- menus

QMenu* WInterfaceManager::createToolBarMenu(const QString& menuTitle, QMenu* parentMenu, bool populateImmediately)
{
    // Deleting the old mapper cuts the entries of an earlier menu off from the toolbar manager.
    // The earlier menu itself stays with its parent. The new mapper is a child of the new menu and
    // dies with it.
    delete m_toolBarMapper.data();
    m_toolBarMenu = new QMenu(menuTitle, parentMenu);
    m_toolBarMapper = new QSignalMapper(m_toolBarMenu);
    if (WToolBarManager* toolBars = WToolBarManager::mgr()) {
        // The mapper hands over the toolbar that updateToolBarMenu() mapped to the entry. The
        // toolbar manager is the context object, so the lambda is not called once the manager has
        // gone.
        connect(m_toolBarMapper, &QSignalMapper::mappedObject, toolBars,
                [toolBars](QObject* object) { toolBars->toggleToolBarVisible(qobject_cast<QWidget*>(object)); });
        // This connection does not end with the menu, so a second call would add another; the
        // unique flag keeps it at one refresh per change.
        connect(toolBars, &WToolBarManager::toolBarsChanged, this, &WInterfaceManager::updateToolBarMenu,
                Qt::UniqueConnection);
    }
    if (populateImmediately)
        updateToolBarMenu();
    return m_toolBarMenu;
}

QMenu* WInterfaceManager::toolBarMenu() const
{
    return m_toolBarMenu;
}

QMenu* WInterfaceManager::windowMenu() const
{
    return m_windowMenu;
}

void WInterfaceManager::updateToolBarMenu()
{
    if (!m_toolBarMenu)
        return;
    // Clearing deletes the actions the menu owns, and their connections to toolbars and mapper go
    // with them. Each refresh can thus connect from scratch without doubling anything.
    m_toolBarMenu->clear();
    // Without a GUI application object the program counts as being in use mode, and toolbars
    // marked "designerOnly" are left out below.
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    const WToolBarManager* toolBars = WToolBarManager::mgr();
    const QList<QToolBar*> bars = toolBars ? toolBars->toolBars() : QList<QToolBar*>();
    bool any = false;
    for (QToolBar* bar : bars) {
        if (useMode && bar->property("designerOnly").toBool())
            continue;
        QAction* entry = m_toolBarMenu->addAction(bar->objectName());
        entry->setCheckable(true);
        entry->setChecked(bar->isVisible());
        // triggered() comes from the user's choice and not from setChecked(). The visibility
        // signals connected below can therefore update the check mark without sending a toggle
        // back to the toolbar.
        connect(entry, &QAction::triggered, m_toolBarMapper, qOverload<>(&QSignalMapper::map));
        m_toolBarMapper->setMapping(entry, bar);
        // A toolbar that has its own toolBarVisible(bool) signal is followed through that; others
        // through Qt's visibilityChanged.
        if (bar->metaObject()->indexOfSignal("toolBarVisible(bool)") >= 0)
            connect(bar, SIGNAL(toolBarVisible(bool)), entry, SLOT(setChecked(bool)));
        else
            connect(bar, &QToolBar::visibilityChanged, entry, &QAction::setChecked);
        any = true;
    }
    if (!any) {
        QAction* none = m_toolBarMenu->addAction(tr("No toolbars"));
        none->setEnabled(false);
    }
}

QMenu* WInterfaceManager::addWindowMenu(const QString& menuTitle, QMenuBar& menuBar)
{
    // Destroying the old menu also takes its entry out of the menu bar, so calling this again does
    // not leave two window menus.
    delete m_windowMenu.data();
    m_windowMenu = menuBar.addMenu(menuTitle);
    // Listed afresh each time it opens, so closed and renamed windows
    // never linger.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &WInterfaceManager::refreshWindowMenu);
    refreshWindowMenu();
    return m_windowMenu;
}

void WInterfaceManager::refreshWindowMenu()
{
    if (!m_windowMenu)
        return;
    m_windowMenu->clear();
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    QMdiArea* area = windows ? windows->mdiArea() : nullptr;
    if (!area)
        return;
    // An action group is exclusive by default, so checking one window's entry unchecks the others.
    auto* group = new QActionGroup(m_windowMenu);
    const QList<QMdiSubWindow*> subWindows = area->subWindowList();
    for (int i = 0; i < subWindows.size(); ++i) {
        QMdiSubWindow* window = subWindows.at(i);
        QString title = window->windowTitle();
        // Qt uses "[*]" in a window title as the place for the modified mark. Only title bars
        // replace it; in a menu it would be shown as it stands.
        title.remove(QStringLiteral("[*]"));
        // The position becomes the keyboard mnemonic: the first window, titled "Letter", is listed
        // as "&1 Letter". The number is filled in first and the title last, so a title that itself
        // contains "%1" is not altered.
        QAction* entry = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == area->activeSubWindow());
        group->addAction(entry);
        // A subwindow may be closed between the listing and the click, so the lambda holds guarded
        // pointers and does nothing if either has gone.
        QPointer<QMdiSubWindow> target(window);
        QPointer<QMdiArea> workspace(area);
        connect(entry, &QAction::triggered, this, [target, workspace] {
            if (target && workspace)
                workspace->setActiveSubWindow(target);
        });
    }
}

// ---------------------------------------------------------------- docks

bool WInterfaceManager::addDockWidget(QDockWidget* dock, Qt::DockWidgetArea area)
{
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    if (!dock || !window)
        return false;
    window->addDockWidget(area, dock);
    // The multi-map lets several docks share an area. The key is the area's integer value, the
    // same conversion dockWidgets() uses to look them up.
    m_docks.insert(int(area), dock);
    connect(dock, &QDockWidget::dockLocationChanged, this, &WInterfaceManager::dockWidgetChangedArea,
            Qt::UniqueConnection);
    return true;
}

QList<QDockWidget*> WInterfaceManager::dockWidgets(Qt::DockWidgetArea area) const
{
    // Newest first, as the multi-map keeps them.
    QList<QDockWidget*> out;
    // Entries whose dock was deleted read as null and are left out here. They stay in the map
    // until dockWidgetChangedArea() sweeps them.
    for (const QPointer<QDockWidget>& dock : m_docks.values(int(area)))
        if (dock)
            out.append(dock.data());
    return out;
}

QDockWidget* WInterfaceManager::dockWidget(Qt::DockWidgetArea area) const
{
    const QList<QDockWidget*> docks = dockWidgets(area);
    return docks.isEmpty() ? nullptr : docks.first();
}

namespace {
bool isTabbedDock(const QDockWidget* dock)
{
    return dock && dock->property("tabbedDock").toBool();
}
} // namespace

void WInterfaceManager::dockWidgetChangedArea(Qt::DockWidgetArea area)
{
    // The dock is known only as the sender, so this works as a slot of a dock's signal; called
    // directly it returns at once.
    auto* dock = qobject_cast<QDockWidget*>(sender());
    if (!dock)
        return;
    // Moved within its own area: nothing changes.
    for (const QPointer<QDockWidget>& recorded : m_docks.values(int(area)))
        if (recorded == dock)
            return;
    // Forgotten where it was; the other docks of that area stay.
    for (auto it = m_docks.begin(); it != m_docks.end();) {
        // Entries of deleted docks are dropped in the same pass. The iterator continues from what
        // erase() returns, because the erased one is no longer valid.
        if (it.value() == dock || !it.value())
            it = m_docks.erase(it);
        else
            ++it;
    }
    // A tabbed dock that lands where another is already docked becomes
    // tabs of that one. Floating is no area: nothing merges there.
    if (isTabbedDock(dock) && area != Qt::NoDockWidgetArea) {
        // The moved dock was taken out of m_docks just above, so this search cannot find it as its
        // own partner.
        QDockWidget* into = nullptr;
        for (QDockWidget* other : dockWidgets(area))
            if (isTabbedDock(other)) {
                into = other;
                break;
            }
        WAbstractInterfacePanels* panels = WAbstractInterfacePanels::current();
        if (into && panels) {
            // Cut off first, so that signals the dock sends while being emptied do not come back
            // into this slot. It is not recorded again either: from here on its tabs belong to the
            // other dock.
            disconnect(dock, nullptr, this, nullptr);
            panels->mergeTabbedDocks(dock, into);
            return;
        }
    }
    // Reached by ordinary docks, by the first tabbed dock in an area and by a dock with no area.
    // It is also where a tabbed dock ends up when no maker of panels is there to merge it; it then
    // stays a dock of its own.
    m_docks.insert(int(area), dock);
}

// Climbs from the parent upward and returns the nearest dock marked as tabbed, or null. A dock
// passed in as the panel is not its own answer.
QDockWidget* WInterfaceManager::tabbedDockOf(const QWidget* panel) const
{
    for (const QWidget* w = panel ? panel->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(const_cast<QWidget*>(w)); isTabbedDock(dock))
            return dock;
    return nullptr;
}

void WInterfaceManager::undockTab(QWidget* panel)
{
    QDockWidget* from = tabbedDockOf(panel);
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    WAbstractInterfacePanels* panels = WAbstractInterfacePanels::current();
    if (!from || !window || !panels)
        return;
    const QVariant orientation = from->property("orientation");
    Qt::DockWidgetArea area = window->dockWidgetArea(from);
    // A dock the window does not hold reports no area, so the new one then goes to the right.
    // Without an "orientation" property it is vertical.
    if (area == Qt::NoDockWidgetArea)
        area = Qt::RightDockWidgetArea;
    // The new dock is made before the panel is taken out of the old one, so if that fails the
    // panel is still where it was.
    QDockWidget* to = createTabbedDockWidget(
        area, orientation.isValid() ? orientation.value<Qt::Orientation>() : Qt::Vertical);
    if (!to)
        return;
    panels->removeFromTabbedDock(from, panel);
    panels->addToTabbedDock(to, panel);
    to->setVisible(true);
}

void WInterfaceManager::bringToFront(QWidget* panel)
{
    WAbstractInterfacePanels* panels = WAbstractInterfacePanels::current();
    if (QDockWidget* dock = tabbedDockOf(panel); dock && panels)
        panels->bringToFront(dock, panel);
}

void WInterfaceManager::hideWidgetsForSpeller(Qt::DockWidgetArea area)
{
    for (QDockWidget* dock : dockWidgets(area)) {
        if (!isTabbedDock(dock))
            continue;
        // Only a dock that was on screen is remembered, so hideSpeller() does not bring up one the
        // user had closed. A repeated showSpeller() finds the dock already hidden and leaves the
        // remembered one in place.
        if (dock->isVisible()) {
            m_dockHiddenForSpeller = dock;
            dock->hide();
        }
        // Stops at the first tabbed dock whether or not it was visible, so no more than one is
        // hidden, which is all that m_dockHiddenForSpeller can hold.
        return;
    }
}

void WInterfaceManager::showSpeller()
{
    if (!m_speller)
        return;
    WMainWindowManager* windows = WMainWindowManager::mgr();
    // The window in use is noted before anything is hidden or shown, since either may move the
    // focus.
    if (windows && windows->mdiArea())
        m_subWindowBeforeSpeller = windows->mdiArea()->activeSubWindow();
    auto* dock = qobject_cast<QDockWidget*>(m_speller.data());
    auto* window = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    // The speller takes the place of the tabbed dock in its own area. If it is no dock or has no
    // main window as parent, the right area is assumed.
    hideWidgetsForSpeller(window ? window->dockWidgetArea(dock) : Qt::RightDockWidgetArea);
    if (windows)
        connect(windows, &WMainWindowManager::environmentActivated, this,
                &WInterfaceManager::hideSpellerForOtherWindow, Qt::UniqueConnection);
    m_speller->show();
}

void WInterfaceManager::hideSpeller()
{
    if (!m_speller)
        return;
    // Unhooked first: the focus leaving the speller may activate another
    // window on its way, which must not count as the user's choice.
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (windows)
        disconnect(windows, &WMainWindowManager::environmentActivated, this,
                   &WInterfaceManager::hideSpellerForOtherWindow);
    // Moved to a local and cleared before the speller is hidden, so the remembered window is used
    // once and is already forgotten for any code the hiding sets off.
    const QPointer<QMdiSubWindow> before = m_subWindowBeforeSpeller;
    m_subWindowBeforeSpeller = nullptr;
    m_speller->hide();
    if (m_dockHiddenForSpeller)
        m_dockHiddenForSpeller->show();
    m_dockHiddenForSpeller = nullptr;
    // This comes last, with the hook above already removed. After hideSpellerForOtherWindow() the
    // pointer is null, and the window the user chose stays active.
    if (before && windows && windows->mdiArea())
        windows->mdiArea()->setActiveSubWindow(before);
}

void WInterfaceManager::hideSpellerForOtherWindow()
{
    // Going back to the speller's window would undo the user's own choice.
    m_subWindowBeforeSpeller = nullptr;
    hideSpeller();
}

void WInterfaceManager::ensureGridViewerDisplayed()
{
    if (m_gridViewer && !panelDisplayed(m_gridViewer))
        setPanelDisplayed(m_gridViewer, true);
}

// Closes the speller, restoring what it had hidden, and puts the grid viewer away. The symbol
// chooser and the picture browser keep their state.
void WInterfaceManager::reset()
{
    hideSpeller();
    if (m_gridViewer)
        setPanelDisplayed(m_gridViewer, false);
}

// ---------------------------------------------------------------- interfaces

QString WInterfaceManager::localUserExpertEnvInterfaceFilename()
{
    return QStringLiteral("envicfg.") + m_interfaceFileExtension;
}

QString WInterfaceManager::localUserExpertDocInterfaceFilename()
{
    return QStringLiteral("docicfg.") + m_interfaceFileExtension;
}

// The file name is appended with no separator, so m_userInterfaceDir has to end with one. Any type
// other than the two user interfaces gives an empty name, which the save, load and delete methods
// treat as nothing to do.
QString WInterfaceManager::localUserInterfaceFile(int type) const
{
    if (m_userInterfaceDir.isEmpty())
        return QString();
    if (type == UserDocumentInterface)
        return m_userInterfaceDir + localUserExpertDocInterfaceFilename();
    if (type == UserEnvironmentInterface)
        return m_userInterfaceDir + localUserExpertEnvInterfaceFilename();
    return QString();
}

// Takes a plain integer and ignores any value outside the three listed, so the cast below cannot
// produce an unknown mode.
void WInterfaceManager::setModeType(int type)
{
    if (type == NoInterface || type == UserDocumentInterface || type == UserEnvironmentInterface)
        m_modeType = ModeType(type);
}

bool WInterfaceManager::setInterface(int applicationMode, const QString& path)
{
    QDomDocument document;
    // The file is read into a local document first, so a failed read keeps the interface already
    // stored for this mode.
    if (!readInterfaceFile(path, document))
        return false;
    m_interfaces.insert(applicationMode, document);
    return true;
}

void WInterfaceManager::setInterface(int applicationMode, const QDomDocument& document)
{
    // QDomDocument copies share one tree. Changes the caller makes to its document afterwards show
    // up in the stored interface as well.
    m_interfaces.insert(applicationMode, document);
}

void WInterfaceManager::matchInterfaceToApplicationMode()
{
    if (!PellixGuiApp::exists())
        return;
    // These are the keys to use with setInterface(): 1 for design mode, 0 otherwise. A mode with
    // nothing stored leaves the toolbars as they are.
    const int mode = PellixGuiApp::app().designMode() ? 1 : 0;
    if (m_interfaces.contains(mode))
        deserializeInterface(m_interfaces.value(mode));
}

void WInterfaceManager::handleApplicationModeChange()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (windows && files && windows->currentEnvironment())
        emit enableDesignInterface(!files->isDocumentOnly(windows->currentEnvironment()));
    matchInterfaceToApplicationMode();
}

// Adds a root element of its own, so it is meant for an empty document such as
// saveInterfaceTemplate() passes. Only toolbar state goes in; panel state is written separately by
// serializeWidgetState().
void WInterfaceManager::serializeInterface(QDomDocument& document) const
{
    QDomElement root = document.createElement(QStringLiteral("interface"));
    document.appendChild(root);
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->serializeToolBarState(document, root);
}

bool WInterfaceManager::deserializeInterface(const QDomDocument& document)
{
    WToolBarManager* toolBars = WToolBarManager::mgr();
    return toolBars && toolBars->deserializeToolBarState(document, document.documentElement());
}

bool WInterfaceManager::saveInterfaceTemplate(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDomDocument document;
    serializeInterface(document);
    QTextStream out(&file);
    document.save(out, 1);
    // The stream buffers its output, so a write error such as a full disk may surface only here.
    // Testing the status before the flush could report success too early.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool WInterfaceManager::loadInterfaceTemplate(const QString& path)
{
    QDomDocument document;
    return readInterfaceFile(path, document) && deserializeInterface(document);
}

bool WInterfaceManager::saveLocalUserInterface(int type) const
{
    if (type == NoInterface)
        return false;
    // A type without a file name yields an empty path, which saveInterfaceTemplate() refuses, so
    // the result is false and nothing is written.
    return saveInterfaceTemplate(localUserInterfaceFile(type));
}

bool WInterfaceManager::loadLocalUserInterface(int type)
{
    if (type == NoInterface)
        return false;
    return loadInterfaceTemplate(localUserInterfaceFile(type));
}

void WInterfaceManager::deleteUserInterface(int type)
{
    const QString file = localUserInterfaceFile(type);
    if (!file.isEmpty())
        QFile::remove(file);
}

// ---------------------------------------------------------------- link tool

bool WInterfaceManager::linkToolActive() const
{
    return m_linkCreator;
}

WLinkCreatorWidget* WInterfaceManager::linkCreator() const
{
    return m_linkCreator;
}

void WInterfaceManager::beginLinkTool()
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->deselect(nullptr);
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    // Works as a toggle: calling it while the tool is active ends it. With no main window it takes
    // the same way out, so listeners hear linkToolInUse(false) and can reset their state.
    if (m_linkCreator || !window) {
        endLinkTool();
        return;
    }
    emit linkToolInUse(true);
    // The widget is a child of the main window, sized to cover it and raised above its other
    // children, so clicks reach the tool and not the documents beneath. Positions are therefore
    // passed on as global ones.
    auto* creator = new WLinkCreatorWidget(window);
    creator->setGeometry(window->rect());
    creator->setCursor(Qt::PointingHandCursor);
    connect(creator, &WLinkCreatorWidget::clickStart, this, &WInterfaceManager::createLinkStart);
    connect(creator, &WLinkCreatorWidget::clickEnd, this, &WInterfaceManager::createLinkEnd);
    connect(creator, &WLinkCreatorWidget::linkCreationAbort, this, &WInterfaceManager::endLinkTool);
    m_linkCreator = creator;
    creator->show();
    creator->raise();
    creator->setFocus();
}

void WInterfaceManager::endLinkTool()
{
    emit linkToolInUse(false);
    // This is reached from the widget's own signals, so the widget is still running its code;
    // deleteLater() waits until control is back in the event loop. The pointer is cleared at once,
    // so linkToolActive() is false from here on.
    if (m_linkCreator)
        m_linkCreator->deleteLater();
    m_linkCreator = nullptr;
}

void WInterfaceManager::createLinkStart(const QPoint& globalPos)
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* environment = windows ? windows->currentEnvironment() : nullptr;
    if (!m_linkCreator || !files || !environment)
        return;
    WDrawableWidget* stage = files->stageWidgetAt(environment, globalPos);
    if (!stage) {
        // A click beside the environment's window gives the tool up; one
        // on its document just misses.
        const QWidget* area = files->environmentWidget(environment);
        if (!area || !area->rect().contains(area->mapFromGlobal(globalPos)))
            endLinkTool();
        return;
    }
    // The list is walked from its end, and the first cell that has a command box without a goto
    // command becomes the source. If none qualifies no source is set and the tool stays on for
    // another click.
    const QList<QPointer<WDrawable>> under = stage->childrenFromPoint(stage->mapFromGlobal(globalPos));
    for (auto it = under.crbegin(); it != under.crend(); ++it) {
        auto* cell = qobject_cast<WGridCell*>(it->data());
        const WCommandBox* box = cell ? cell->commandBox() : nullptr;
        // A cell leads to one place only: one that links already is passed.
        if (!box || box->gotoCommand())
            continue;
        m_linkCreator->setStartPoint(stage->mapToGlobal(cell->widgetBounds().center()));
        m_linkCreator->setSourceDrawable(cell);
        return;
    }
}

namespace {
// The stackable that holds the drawable, or null.
const WAbstractStackable* holdingStackable(const WDrawable* drawable)
{
    // Begins at the parent, so a drawable that is itself stackable is not reported as its own
    // holder.
    for (const WDrawable* d = drawable ? drawable->parentDrawable() : nullptr; d; d = d->parentDrawable())
        if (auto* stackable = qobject_cast<const WAbstractStackable*>(d))
            return stackable;
    return nullptr;
}
} // namespace

void WInterfaceManager::createLinkEnd(const QPoint& globalPos)
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* environment = windows ? windows->currentEnvironment() : nullptr;
    // An end click means nothing until createLinkStart() has set a cell as the source; before that
    // this is null and the method returns.
    auto* source = m_linkCreator ? qobject_cast<WGridCell*>(m_linkCreator->sourceDrawable()) : nullptr;
    if (!files || !environment || !source)
        return;
    // A cell never links to the grid it lies in, wherever that grid is
    // shown.
    const WAbstractStackable* own = holdingStackable(source);
    WAbstractStackable* target = nullptr;
    if (WDrawableWidget* stage = files->stageWidgetAt(environment, globalPos)) {
        const QList<QPointer<WDrawable>> under = stage->childrenFromPoint(stage->mapFromGlobal(globalPos));
        for (auto it = under.crbegin(); it != under.crend() && !target; ++it) {
            auto* stackable = qobject_cast<WAbstractStackable*>(it->data());
            if (stackable && stackable->allowStacking() && stackable != own)
                target = stackable;
        }
    } else if (m_gridViewer) {
        // The grid viewer is consulted only when no stage lies under the point. The same rule
        // applies there: a grid that holds the source cell is turned down.
        WAbstractInterfacePanels* panels = WAbstractInterfacePanels::current();
        if (panels && m_gridViewer->rect().contains(m_gridViewer->mapFromGlobal(globalPos)))
            target = panels->gridViewerStackableAt(m_gridViewer, globalPos);
        if (target == own)
            target = nullptr;
    }
    WCommandBox* box = source->commandBox();
    // Without a target the tool is left running with its source kept, so the user can click again
    // on another grid.
    if (!target || !box)
        return;
    m_linkCreator->setMouseTracking(false);
    // The link is one step of the undo history.
    if (QUndoCommand* link = files->createLink(box, target)) {
        // The undo manager is given the command when there is one. Otherwise nothing takes it
        // over, and it is deleted here so it does not leak.
        if (WUndoManager* undo = WUndoManager::mgr())
            undo->action(link);
        else
            delete link;
    }
    if (WSelectionManager* selection = WSelectionManager::mgr()) {
        // Selects the source cell and each of its holders up to the top that can be selected;
        // those that cannot are passed over without ending the climb.
        for (WDrawable* d = source; d; d = d->parentDrawable())
            if (d->selectable())
                selection->setSelected(d, false, false);
    }
    endLinkTool();
}

// ---------------------------------------------------------------- panels made above

namespace {
const char* panelName(int panel)
{
    switch (panel) {
    case WAbstractInterfacePanels::Speller: return "speller";
    case WAbstractInterfacePanels::SymbolChooser: return "symbol chooser";
    case WAbstractInterfacePanels::GraphicBrowser: return "picture browser";
    case WAbstractInterfacePanels::GridViewer: return "grid viewer";
    }
    return "panel";
}

// Warns in the log when no maker is provided, naming what was wanted, so callers can simply return
// on null.
WAbstractInterfacePanels* panelMaker(const char* what)
{
    WAbstractInterfacePanels* panels = WAbstractInterfacePanels::current();
    if (!panels)
        qWarning("The interface manager cannot make the %s: no maker of panels is provided.", what);
    return panels;
}
} // namespace

// Reuses the newest tabbed dock of the area, so panels made for one area gather in one dock. The
// orientation matters only when a new dock has to be made.
QDockWidget* WInterfaceManager::getTabbedDockWidget(Qt::DockWidgetArea area, Qt::Orientation orientation)
{
    for (QDockWidget* dock : dockWidgets(area))
        if (isTabbedDock(dock))
            return dock;
    return createTabbedDockWidget(area, orientation);
}

QDockWidget* WInterfaceManager::createTabbedDockWidget(Qt::DockWidgetArea area, Qt::Orientation orientation)
{
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    WAbstractInterfacePanels* panels = panelMaker("tabbed dock");
    QDockWidget* dock = window && panels ? panels->createTabbedDock(window, orientation) : nullptr;
    if (!dock)
        return nullptr;
    // isTabbedDock() goes by this property alone. Without it the dock would be passed over when
    // looking for a place for panels, when merging and when making room for the speller.
    dock->setProperty("tabbedDock", true);
    // Added to the window before its location signal is connected. A signal sent during the adding
    // would otherwise reach dockWidgetChangedArea(), which could merge the new dock straight into
    // a tabbed dock already in that area and undo what undockTab() is doing.
    window->addDockWidget(area, dock, orientation);
    m_docks.insert(int(area), dock);
    connect(dock, &QDockWidget::dockLocationChanged, this, &WInterfaceManager::dockWidgetChangedArea,
            Qt::UniqueConnection);
    QPointer<WInterfaceManager> self(this);
    // The callback is kept by the maker of panels, so it holds a guarded pointer and does nothing
    // once this manager has gone.
    panels->onUndockRequest(dock, this, [self](QWidget* panel) {
        if (self)
            self->undockTab(panel);
    });
    return dock;
}

QWidget* WInterfaceManager::createTabbedPanel(int panel, Qt::DockWidgetArea area, Qt::Orientation orientation,
                                              bool show)
{
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    WAbstractInterfacePanels* panels = panelMaker(panelName(panel));
    if (!window || !panels)
        return nullptr;
    QDockWidget* dock = getTabbedDockWidget(area, orientation);
    QWidget* made = dock ? panels->createPanel(WAbstractInterfacePanels::Panel(panel), window) : nullptr;
    if (!made) {
        qWarning("The interface manager could not make the %s.", panelName(panel));
        return nullptr;
    }
    panels->addToTabbedDock(dock, made);
    // Registration stores the panel and ties its signals. The create methods test the stored
    // pointer, so a panel registered here is not made twice. The speller has no case because
    // createSpeller() makes and stores it.
    switch (panel) {
    case WAbstractInterfacePanels::SymbolChooser: setSymbolChooser(made); break;
    case WAbstractInterfacePanels::GraphicBrowser: setGraphicBrowser(made); break;
    case WAbstractInterfacePanels::GridViewer: setGridViewer(made); break;
    default: break;
    }
    // Follows the registration, so a status change the panel reports here is already passed on to
    // listeners.
    setPanelDisplayed(made, show);
    // A panel made to be displayed is seen: its dock shows.
    if (show)
        dock->show();
    return made;
}

void WInterfaceManager::createSpeller(Qt::DockWidgetArea dockArea, Qt::Orientation orientation)
{
    if (m_speller)
        return;
    QMainWindow* window = WMainWindowManager::currentMainWindow();
    WAbstractInterfacePanels* panels = panelMaker(panelName(WAbstractInterfacePanels::Speller));
    if (!window || !panels)
        return;
    // Unlike the other panels, the speller has to be a dock widget itself; anything else is
    // reported as a failure.
    auto* dock = qobject_cast<QDockWidget*>(panels->createPanel(WAbstractInterfacePanels::Speller, window));
    if (!dock) {
        qWarning("The interface manager could not make the speller.");
        return;
    }
    // A dock of its own, not a tab: a spell check shows it beside the text.
    window->addDockWidget(dockArea, dock, orientation);
    // Starts hidden and waits for showSpeller(). It is not entered in m_docks, so
    // hideWidgetsForSpeller() cannot pick it as the dock to hide.
    dock->hide();
    m_speller = dock;
}

void WInterfaceManager::createGraphicsBrowser(Qt::DockWidgetArea dockArea, Qt::Orientation orientation, bool show)
{
    if (m_graphicBrowser)
        return;
    QWidget* browser = createTabbedPanel(WAbstractInterfacePanels::GraphicBrowser, dockArea, orientation, show);
    // current() needs no test here: a browser was made, and that takes a maker of panels.
    if (browser)
        WAbstractInterfacePanels::current()->setBrowserStartFolder(browser, graphicBrowserStartPath());
}

void WInterfaceManager::createSymbolChooser(Qt::DockWidgetArea dockArea, Qt::Orientation orientation, bool show)
{
    if (!m_symbolChooser)
        createTabbedPanel(WAbstractInterfacePanels::SymbolChooser, dockArea, orientation, show);
}

void WInterfaceManager::createGridViewer(Qt::DockWidgetArea dockArea, Qt::Orientation orientation, bool show)
{
    if (!m_gridViewer)
        createTabbedPanel(WAbstractInterfacePanels::GridViewer, dockArea, orientation, show);
}

// The user's choice of picture area comes first, then the program's own pictures folder. With
// neither available the path is empty.
QString WInterfaceManager::graphicBrowserStartPath() const
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (events) {
        const WSettingsAndDefaults& settings = events->settings();
        if (settings.graphicBrowserStartLocation() == WSettingsAndDefaults::BrowsePicsA)
            return settings.picsAArea();
        if (settings.graphicBrowserStartLocation() == WSettingsAndDefaults::BrowsePicsB)
            return settings.picsBArea();
    }
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(WDir::PellixPictures);
    return QString();
}

QDialog* WInterfaceManager::commandBoxEditorDialog()
{
    // One editor serves every request: it is made on first use, with the main window of that
    // moment as parent, and returned again afterwards.
    if (m_commandBoxEditor)
        return m_commandBoxEditor;
    WAbstractInterfacePanels* panels = panelMaker("editor of cell actions");
    if (!panels)
        return nullptr;
    // The editor hands its changes to the undo manager itself: a second
    // connection here did every change twice.
    m_commandBoxEditor = panels->createCommandBoxEditor(WMainWindowManager::currentMainWindow());
    return m_commandBoxEditor;
}

QDialog* WInterfaceManager::showCommandBoxEditorDialog(WAbstractStackable& stackable)
{
    QList<WCommandBox*> boxes;
    // Drawables that are not grid cells, or have no command box, are skipped, and a box is listed
    // once. Three selected cells of which two share a box give two targets.
    auto add = [&boxes](const WDrawable* cell) {
        auto* frame = qobject_cast<const WGridCell*>(cell);
        WCommandBox* box = frame ? frame->commandBox() : nullptr;
        if (box && !boxes.contains(box))
            boxes.append(box);
    };
    // For a grid the targets are its selected cells; any other stackable has to be a grid cell
    // itself to contribute.
    if (auto* grid = qobject_cast<WGrid*>(&stackable)) {
        for (WDrawable* cell : grid->selectedCells())
            add(cell);
    } else {
        add(&stackable);
    }
    // Tested before the editor is asked for, so a request with nothing to edit neither creates the
    // dialog nor changes the targets of one already open.
    if (boxes.isEmpty())
        return nullptr;
    QDialog* editor = commandBoxEditorDialog();
    if (!editor)
        return nullptr;
    WAbstractInterfacePanels::current()->setCommandBoxTargets(editor, boxes);
    editor->show();
    return editor;
}

// The meta-object code of this class, compiled with it.
#include "moc_WInterfaceManager.cpp"

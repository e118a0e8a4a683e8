/*
 * Sets up the side panels and tool bars of the main window. createWidgets has the interface
 * manager make the panels; setupInterface then shows them and loads the tool bar file for the
 * current mode, or falls back to setDefaultInterface, which builds fixed bars and lets the user's
 * saved default replace them. The bars carry live actions from the registered groups and the undo
 * manager, so those must exist before a bar is built. m_toolBars records the bars that the next
 * set-up deletes.
 */
#include "CustomInterfacePod.h"

#include "FunctionPod.h"
#include "QtToolBarManager.h"
#include "PellixGuiApp.h"
#include "WAction.h"
#include "WConfigureInterfaceDialog.h"
#include "WInterfaceManager.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WDrawableServices.h"
#include "WExtendedSymbolChooser.h"
#include "WFunctionContainerWidget.h"
#include "WFunctionalGroup.h"
#include "WGraphicBrowser.h"
#include "WGridViewerWidget.h"
#include "WSpellerWidget.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WTabbedDockWidget.h"
#include "WToolBar.h"
#include "WToolBarManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WUiXmlSerializer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

CustomInterfacePod::CustomInterfacePod() = default;

CustomInterfacePod::~CustomInterfacePod() = default;

// These return what createWidgets found; a panel is null when the interface manager gave no widget
// of the expected class.
WExtendedSymbolChooser* CustomInterfacePod::symbolChooser() const { return m_chooser; }
WGraphicBrowser* CustomInterfacePod::graphicBrowser() const { return m_browser; }
WGridViewerWidget* CustomInterfacePod::gridViewer() const { return m_gridViewer; }
WSpellerWidget* CustomInterfacePod::spellerPanel() const { return m_speller; }

void CustomInterfacePod::displayGridViewer(bool displayed)
{
    if (!m_gridViewer)
        return;
    // Grids are built while designing; in use the panel stays away.
    const bool shown = displayed && PellixGuiApp::exists() && PellixGuiApp::app().designMode();
    m_gridViewer->setDisplayed(shown);
    // Hiding the panel leaves the dock alone, since the other panels are tabs of the same dock.
    if (shown && m_dock) {
        m_dock->show();
        m_dock->bringToFront(m_gridViewer);
    }
}
WTabbedDockWidget* CustomInterfacePod::panelDock() const { return m_dock; }

QList<QToolBar*> CustomInterfacePod::toolBars() const
{
    QList<QToolBar*> out;
    // The window or the tool bar manager may have deleted a bar since; its QPointer is then null
    // and is left out.
    for (const QPointer<QToolBar>& bar : m_toolBars) {
        if (bar)
            out << bar;
    }
    return out;
}

void CustomInterfacePod::createWidgets()
{
    W_CALLSTACK("CustomInterfacePod::createWidgets");
    WMainWindowManager* windows = WMainWindowManager::mgr();
    QMainWindow* window = windows ? windows->mainWindow() : nullptr;
    WInterfaceManager* interface = WInterfaceManager::mgr();
    // A dock already found means the panels exist. Running on would connect the signals below a
    // second time and show the spelling message twice.
    if (!window || !interface || m_dock)
        return;
    // The interface manager makes the panels, each a tab of the right
    // dock, none displayed yet; it shows and hides them on the interface's
    // requests and tells the menus when they change.
    interface->createSymbolChooser(Qt::RightDockWidgetArea, Qt::Vertical, false);
    interface->createGraphicsBrowser(Qt::RightDockWidgetArea, Qt::Vertical, false);
    interface->createGridViewer(Qt::RightDockWidgetArea, Qt::Vertical, false);
    interface->createSpeller(Qt::RightDockWidgetArea, Qt::Vertical);
    m_chooser = qobject_cast<WExtendedSymbolChooser*>(interface->symbolChooser());
    m_browser = qobject_cast<WGraphicBrowser*>(interface->graphicBrowser());
    m_gridViewer = qobject_cast<WGridViewerWidget*>(interface->gridViewer());
    m_speller = qobject_cast<WSpellerWidget*>(interface->speller());
    m_dock = qobject_cast<WTabbedDockWidget*>(interface->dockWidget(Qt::RightDockWidgetArea));
    if (m_gridViewer)
        if (WFunctionalGroup* widgets = FunctionPod::registeredGroup(QStringLiteral("widgets")))
            if (QAction* show = widgets->findAction(QStringLiteral("showGridViewer"))) {
                // Needs the "widgets" group to be registered by now; otherwise the action is never
                // tied to the panel.
                show->setCheckable(true);
                connect(show, &QAction::toggled, this, &CustomInterfacePod::displayGridViewer);
                // Leaving design mode unchecks the action, and its toggled signal then hides the
                // panel through displayGridViewer. Entering design mode does not check it. The
                // action is the connection's context, so the lambda is not called after the action
                // is gone.
                if (PellixGuiApp::exists())
                    connect(&PellixGuiApp::app(), qOverload<>(&PellixGuiApp::applicationModeChanged), show,
                            [show] { show->setChecked(show->isChecked() && PellixGuiApp::app().designMode()); });
            }
    if (m_dock)
        m_dock->hide();
    // A spell check shows the speller; with nothing to check it tells the
    // user and stays hidden.
    if (m_speller)
        connect(m_speller, &WSpellerWidget::nothingToCheck, this, [this] {
            QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                            tr("No spelling errors were found in your document."));
            box.addButton(tr("&Ok"), QMessageBox::AcceptRole);
            // exec runs its own event loop until the user closes the box, so the manager is looked
            // up afterwards rather than captured.
            box.exec();
            if (WInterfaceManager* interface = WInterfaceManager::mgr())
                interface->hideSpeller();
        });
}

void CustomInterfacePod::showPanels()
{
    if (m_chooser)
        m_chooser->setDisplayed(true);
    if (m_browser) {
        m_browser->setDisplayed(true);
        // Sets a start folder only while the browser has none, so a later call does not take the
        // user away from the folder being viewed. setupInterface can lead here twice.
        if (m_browser->currentBrowserDir().isEmpty() && parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
            m_browser->refreshStartDirectory(parlancore::pcl->directoryProvider()->path(WDir::PellixPictures));
    }
    if (m_dock) {
        m_dock->show();
        if (m_chooser)
            m_dock->bringToFront(m_chooser);
        // A fifth of the window, but at least 300 pixels: a width of 1200 gives 300, a width of
        // 2000 gives 400.
        if (m_mainWindow)
            m_mainWindow->resizeDocks({m_dock}, {qMax(300, m_mainWindow->width() / 5)}, Qt::Horizontal);
    }
}

// The limits are inclusive: 1280 still gives 24 pixels and 1281 gives 32; 1600 gives 32 and 1601
// gives 40.
QSize CustomInterfacePod::calculateIconSize(int desktopWidth)
{
    if (desktopWidth <= 1280)
        return QSize(24, 24);
    if (desktopWidth <= 1600)
        return QSize(32, 32);
    return QSize(40, 40);
}

QSize CustomInterfacePod::calculateIconSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans all screens of the desktop, so two screens of 1920 side by side
    // count as 3840 and give 40 pixel icons. Without a screen, 1024 leads to the smallest size.
    return calculateIconSize(screen ? screen->virtualGeometry().width() : 1024);
}

void CustomInterfacePod::removeToolBars()
{
    // A bar does not own the shared actions added to it, so they outlive it and can go on the next
    // bar. Deleting a null pointer does nothing.
    for (const QPointer<QToolBar>& bar : m_toolBars)
        delete bar.data();
    m_toolBars.clear();
}

// Returns a new bar, not yet added to any window area, or null when the file cannot be loaded or
// none of its actions is known. The caller must place the bar or delete it.
QToolBar* CustomInterfacePod::loadInterfaceFile(const QString& file, QWidget* parent)
{
    W_CALLSTACK("CustomInterfacePod::loadInterfaceFile");
    if (file.isEmpty() || !parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return nullptr;
    // The launcher hands over whole paths; a bare name is one of the
    // program's own interface files.
    QString path = file;
    if (QFileInfo(file).isRelative()) {
        QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramInterface);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        path = folder + file;
    }
    WUiXmlSerializer serializer;
    QString name;
    if (!serializer.loadFile(path, name))
        return nullptr;
    // Read for names and order only: the bar gets the live action of the same name, so this
    // container may go at the end of the function.
    WFunctionContainerWidget definition;
    serializer.loadActions(&definition);

    auto* bar = new WToolBar(name, parent);
    bar->setObjectName(QStringLiteral("interface_") + file);
    const QStringList groups = FunctionPod::registeredNames();
    bool any = false;
    bool pendingSeparator = false;
    const QList<QAction*> wanted = definition.actions();
    for (QAction* entry : wanted) {
        if (entry->isSeparator()) {
            // A separator is held back until another known action follows, so leading, trailing
            // and doubled ones vanish. With "x" unknown, the list separator, bold, separator, x,
            // separator, italic becomes bold, separator, italic.
            pendingSeparator = any;
            continue;
        }
        auto* named = qobject_cast<WAction*>(entry);
        if (!named)
            continue;
        QAction* found = nullptr;
        // The undo manager's own actions come first for these two names; without a manager the
        // groups are searched as for other names.
        if (named->actionName() == QLatin1String("undo") && WUndoManager::mgr())
            found = WUndoManager::mgr()->undoAction();
        else if (named->actionName() == QLatin1String("redo") && WUndoManager::mgr())
            found = WUndoManager::mgr()->redoAction();
        // The first registered group that holds the name wins. The inner break leaves only that
        // group's actions, and the test on found ends the outer loop.
        for (const QString& group : groups) {
            if (found)
                break;
            WFunctionalGroup* g = FunctionPod::registeredGroup(group);
            WFunctionContainerWidget* container = g ? g->functionContainer() : nullptr;
            if (!container)
                continue;
            for (QAction* a : container->actions()) {
                auto* candidate = qobject_cast<WAction*>(a);
                if (candidate && candidate->actionName() == named->actionName()) {
                    found = candidate;
                    break;
                }
            }
        }
        if (!found)
            continue;
        if (pendingSeparator)
            bar->addSeparator();
        pendingSeparator = false;
        bar->addAction(found);
        any = true;
    }
    // An empty bar counts as a failure, so that setupInterface turns to the default interface
    // instead of showing a blank strip.
    if (!any) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void CustomInterfacePod::setupInterface(QMainWindow* window, const QString& playerInterfaceFile,
                                        const QString& designerInterfaceFile)
{
    W_CALLSTACK("CustomInterfacePod::setupInterface");
    // Must come before showPanels and the fallback bars: the first needs the window to size the
    // dock, the second does nothing without it.
    m_mainWindow = window;
    showPanels();
    if (window)
        window->setIconSize(calculateIconSize());
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::TextMode);

    // Deletes the bars of the previous set-up first, so that calling this again, as after a change
    // of mode, does not pile up tool bars.
    removeToolBars();
    // Both files are tried; the one of the current mode decides.
    QToolBar* design = loadInterfaceFile(designerInterfaceFile, window);
    QToolBar* use = loadInterfaceFile(playerInterfaceFile, window);
    // Without an application object the program counts as being in use mode.
    const bool useMode = !PellixGuiApp::exists() || PellixGuiApp::app().useMode();
    QToolBar* chosen = useMode ? use : design;
    // Both bars have the window as parent, so the one not chosen would otherwise stay behind as a
    // stray child. Either may be null.
    delete (useMode ? design : use);
    if (chosen && window) {
        window->addToolBar(Qt::TopToolBarArea, chosen);
        chosen->show();
        m_toolBars << chosen;
        if (WToolBarManager* toolBars = WToolBarManager::mgr())
            toolBars->addToolbar(chosen);
    } else {
        // chosen is not null here only when there is no window to put it in.
        delete chosen;
        setDefaultInterface();
    }
    // Runs after either branch, so bars from a file, built-in bars and the user's own are all
    // fixed in place.
    for (const QPointer<QToolBar>& bar : m_toolBars) {
        if (bar)
            bar->setMovable(false);
    }
}

void CustomInterfacePod::setDefaultInterface()
{
    W_CALLSTACK("CustomInterfacePod::setDefaultInterface");
    // The built-in tool bars register the program's actions and stand in
    // when the user has saved no interface of their own; the user's
    // default interface (the document or the environment one, by the
    // interface mode type) then takes their place.
    showPanels();
    createFallbackInterface();
    WInterfaceManager* interfaces = WInterfaceManager::mgr();
    WToolBarManager* toolBars = WToolBarManager::mgr();
    // When a manager is missing or nothing could be loaded, the built-in bars made above stay in
    // place and in m_toolBars.
    if (interfaces && toolBars
        && WConfigureInterfaceDialog::loadUserDefault(*toolBars, int(interfaces->modeType()),
                                                      interfaces->userInterfaceDir(), m_mainWindow)) {
        // Reading replaces every tool bar: the pod removes the new ones
        // at the next set-up.
        m_toolBars.clear();
        const QList<QToolBar*> loaded = WConfigureInterfaceDialog::toolBarModelOf(*toolBars)->toolBars();
        for (QToolBar* bar : loaded)
            m_toolBars << bar;
    }
}

void CustomInterfacePod::createFallbackInterface()
{
    W_CALLSTACK("CustomInterfacePod::createFallbackInterface");
    if (!m_mainWindow)
        return;
    struct Bar
    {
        const char* title;
        bool designerOnly;
        QStringList groups; // "|" is a separator, "undo" the undo pair
    };
    const QList<Bar> bars = {
        {QT_TR_NOOP("Main"), false, {"file", "|", "print", "|", "undo", "|", "clipboard"}},
        {QT_TR_NOOP("Formatting"), false, {"font", "|", "bullets", "|", "textAlign", "|", "graphicalign"}},
        {QT_TR_NOOP("Interact Mode"), true, {"interactMode"}},
        {QT_TR_NOOP("Stages"), true, {"stage"}},
        {QT_TR_NOOP("Grids"), true, {"grid", "|", "cells", "|", "gridViewer"}},
        {QT_TR_NOOP("Trays"), true, {"frame"}},
        {QT_TR_NOOP("Designer"), true, {"design"}},
    };
    const bool design = PellixGuiApp::exists() && PellixGuiApp::app().designMode();
    for (const Bar& spec : bars) {
        auto* bar = new WToolBar(tr(spec.title), m_mainWindow);
        // The untranslated title serves as object name, so the name is the same in every interface
        // language while the visible title is translated.
        bar->setObjectName(QString::fromLatin1(spec.title));
        for (const QString& part : spec.groups) {
            if (part == QLatin1String("|")) {
                bar->addSeparator();
            } else if (part == QLatin1String("gridViewer")) {
                if (WFunctionalGroup* widgets = FunctionPod::registeredGroup(QStringLiteral("widgets")))
                    if (QAction* show = widgets->findAction(QStringLiteral("showGridViewer")))
                        bar->addAction(show);
            } else if (part == QLatin1String("undo")) {
                if (WUndoManager* undo = WUndoManager::mgr()) {
                    bar->addAction(undo->undoAction());
                    bar->addAction(undo->redoAction());
                }
            } else if (FunctionPod::registeredGroup(part)) {
                // Missing groups add nothing; they are reported once each
                // by the menus, not again for every tool bar.
                FunctionPod::registeredGroup(part)->addToToolBar(bar);
            }
        }
        bar->setDesignerOnly(spec.designerOnly);
        // Starts a new row, so Stages and the bars after it lie below the first three. The break
        // is made in use mode too.
        if (QString::fromLatin1(spec.title) == QLatin1String("Stages"))
            m_mainWindow->addToolBarBreak(Qt::TopToolBarArea);
        m_mainWindow->addToolBar(Qt::TopToolBarArea, bar);
        // Designer bars are added in both modes but start hidden in use mode: Main is visible in
        // both, Grids only while designing.
        bar->setVisible(!spec.designerOnly || design);
        m_toolBars << bar;
    }
    // The bars are handed over once they are filled and placed. Coming from setupInterface, the
    // list was emptied beforehand and holds just these bars.
    if (WToolBarManager* toolBars = WToolBarManager::mgr()) {
        for (const QPointer<QToolBar>& bar : m_toolBars)
            toolBars->addToolbar(bar);
    }
}

#include "moc_CustomInterfacePod.cpp"

#pragma once
#include <QDomDocument>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QUndoCommand>

class WRecentFiles;
class QDialog;
class QDockWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QMdiSubWindow;
class QPoint;
class QSignalMapper;
class WAbstractStackable;
class WEnvironment;
class WLinkCreatorWidget;

// Builds and switches the interface of each application mode: the docks
// and the panels in them, the recent-files menus, the interface
// definition (tool-bar layout) of each mode with the user's own interface
// files, and the link tool.
class WInterfaceManager : public QObject
{
    Q_OBJECT
    // The panels, as the shell's connectors find them by name.
    Q_PROPERTY(QWidget* graphicBrowser READ graphicBrowser)
    Q_PROPERTY(QWidget* symbolChooser READ symbolChooser)
    Q_PROPERTY(QWidget* gridViewer READ gridViewer)
    Q_PROPERTY(QWidget* speller READ speller)
public:
    // The user's own interface file: none, the document interface
    // ("docicfg.wi") or the environment interface ("envicfg.wi").
    enum ModeType { NoInterface = 1, UserDocumentInterface = 2, UserEnvironmentInterface = 4 };
    Q_ENUM(ModeType)

    static WInterfaceManager* mgr();

    ~WInterfaceManager() override;

    // The extension of interface definition files.
    static const QString& interfaceFileExtension() { return m_interfaceFileExtension; }
    // The node under which widgets keep their state in interface data.
    static const QString& interfaceDataNodeName() { return m_interfaceDataNodeName; }

    // The recent files of use mode (documents) and of design mode
    // (environments), newest first, kept in the user's settings.
    QStringList recentDocuments() const;
    QStringList recentEnvironments() const;
    WRecentFiles* recentDocumentFiles() const { return m_recentDocuments; }
    WRecentFiles* recentEnvironmentFiles() const { return m_recentEnvironments; }

    // The panels of the interface, or null. The picture browser's property
    // "insertGrMode" tells whether a dropped picture replaces a symbol (0).
    // A registered picture browser, symbol chooser or grid viewer follows
    // the display requests (its slot setDisplayed(bool)) and its
    // displayStatusChanged(bool) is announced as this manager's status
    // signal of that panel.
    QWidget* graphicBrowser() const { return m_graphicBrowser; }
    void setGraphicBrowser(QWidget* browser);
    QWidget* symbolChooser() const { return m_symbolChooser; }
    void setSymbolChooser(QWidget* chooser);
    QWidget* speller() const { return m_speller; }
    void setSpeller(QWidget* speller) { m_speller = speller; }
    QWidget* gridViewer() const { return m_gridViewer; }
    void setGridViewer(QWidget* viewer);
    // Whether the panel is displayed (its property "displayed", else its
    // visibility); false for no panel.
    static bool panelDisplayed(const QWidget* panel);

    // The state of the symbol chooser and picture browser under the parent,
    // in an element "InterfaceData" with one child per panel (named after
    // its class) carrying "displayed" and "visible" as "yes" or "no".
    void serializeWidgetState(QDomDocument& document, QDomElement parent) const;
    // Applies that state; false when the parent holds no "InterfaceData".
    bool deserializeWidgetState(const QDomDocument& document, const QDomElement& parent);

    // The menu listing the tool bars, each a checkable entry that shows or
    // hides it; a second call replaces the first menu.
    QMenu* createToolBarMenu(const QString& menuTitle, QMenu* parentMenu, bool populateImmediately = true);
    QMenu* toolBarMenu() const;
    // The Window menu: one entry per window of the workspace, the active
    // one checked; choosing an entry activates its window.
    QMenu* addWindowMenu(const QString& menuTitle, QMenuBar& menuBar);
    QMenu* windowMenu() const;

    // Docks: a dock put on the main window through here is recorded under
    // its area and follows when it is moved elsewhere; a tabbed dock moved
    // into an area that has one already gives its panels to that one and
    // goes. The most recently recorded dock of an area, or null.
    bool addDockWidget(QDockWidget* dock, Qt::DockWidgetArea area);
    QDockWidget* dockWidget(Qt::DockWidgetArea area) const;
    QList<QDockWidget*> dockWidgets(Qt::DockWidgetArea area) const;

    // The folders of the program's, the shared template and the user's
    // interface files (with a trailing separator, as the folders come).
    QString fallbackInterfaceDir() const { return m_fallbackInterfaceDir; }
    QString templateInterfaceDir() const { return m_templateInterfaceDir; }
    QString userInterfaceDir() const { return m_userInterfaceDir; }
    void setUserInterfaceDir(const QString& folder) { m_userInterfaceDir = folder; }
    static QString localUserExpertEnvInterfaceFilename();
    static QString localUserExpertDocInterfaceFilename();
    // The user's own file of that type; empty for any other type.
    QString localUserInterfaceFile(int type) const;

    QString defaultExpertEnvInterfaceFilepath() const { return m_defaultExpertEnvInterfaceFilepath; }
    QString defaultExpertDocInterfaceFilepath() const { return m_defaultExpertDocInterfaceFilepath; }
    ModeType modeType() const { return m_modeType; }

    // The interface of an application mode (0 use, 1 design): read from a
    // file (false when it cannot be read or parsed; nothing is applied yet)
    // or given whole.
    bool setInterface(int applicationMode, const QString& path);
    void setInterface(int applicationMode, const QDomDocument& document);
    QDomDocument interfaceOf(int applicationMode) const { return m_interfaces.value(applicationMode); }
    bool hasInterface(int applicationMode) const { return m_interfaces.contains(applicationMode); }
    // Applies the interface stored for the application's current mode.
    void matchInterfaceToApplicationMode();
    // An "interface" element holding the tool bars' state.
    void serializeInterface(QDomDocument& document) const;
    bool deserializeInterface(const QDomDocument& document);
    bool saveInterfaceTemplate(const QString& path) const;
    bool loadInterfaceTemplate(const QString& path);
    // Removes the user's own file of that type (nothing for type 1).
    void deleteUserInterface(int type);

    bool linkToolActive() const;
    WLinkCreatorWidget* linkCreator() const;

    // The editor of cell actions, made on first use on the main window
    // (null while nothing can make it), for the command box of a grid cell
    // or those of a grid's selected cells; shown, not modal. Null, and
    // nothing shown, when there is no command box to edit.
    QDialog* showCommandBoxEditorDialog(WAbstractStackable& stackable);
    QDialog* commandBoxEditorDialog();
    // The folder the picture browser starts in, by the user's setting.
    QString graphicBrowserStartPath() const;

signals:
    void linkToolInUse(bool);
    void doAction(QUndoCommand*);
    void symbolChooserDisplayStatusChanged(bool displayed);
    void graphicBrowserDisplayStatusChanged(bool displayed);
    void gridViewerDisplayStatusChanged(bool displayed);
    void symbolChooserDisplayRequest(bool display);
    void graphicBrowserDisplayRequest(bool display);
    void gridViewerDisplayRequest(bool display);
    // Whether the design parts of the interface apply to the current window.
    void enableDesignInterface(bool enable);

public slots:
    void addToRecentDocumentsMenu(const QString& filename);
    void addToRecentEnvironmentsMenu(const QString& filename);
    // A file that could not be found (it no longer exists) leaves both
    // lists.
    void removeBadFile(const QString& filename);
    // Rebuilds the tool-bar menu: in use mode without the designer-only
    // tool bars (property "designerOnly"); with none, one disabled entry.
    void updateToolBarMenu();
    void refreshWindowMenu();
    // The environment of the newly active window becomes the current one,
    // and the design parts of the interface follow whether it is more than
    // a document.
    void environmentActivated(WEnvironment* environment);
    // Applies the interface of the mode the application has just entered.
    void handleApplicationModeChange();
    void setModeType(int type);
    void setDefaultExpertEnvInterfaceFilepath(const QString& path) { m_defaultExpertEnvInterfaceFilepath = path; }
    void setDefaultExpertDocInterfaceFilepath(const QString& path) { m_defaultExpertDocInterfaceFilepath = path; }
    bool saveLocalUserInterface(int type) const;
    bool loadLocalUserInterface(int type);
    // The link tool toggles: a second begin ends it.
    void beginLinkTool();
    void endLinkTool();

    // The panels, each made once through the panels the layer above
    // provides: the speller in a dock of its own, the others as tabs of the
    // area's tabbed dock (made when the area has none), displayed or not.
    // Without a provider nothing is made and a warning says so.
    void createSpeller(Qt::DockWidgetArea dockArea = Qt::RightDockWidgetArea,
                       Qt::Orientation orientation = Qt::Vertical);
    void createGraphicsBrowser(Qt::DockWidgetArea dockArea = Qt::RightDockWidgetArea,
                               Qt::Orientation orientation = Qt::Vertical, bool show = false);
    void createSymbolChooser(Qt::DockWidgetArea dockArea = Qt::RightDockWidgetArea,
                             Qt::Orientation orientation = Qt::Vertical, bool show = false);
    void createGridViewer(Qt::DockWidgetArea dockArea = Qt::RightDockWidgetArea,
                          Qt::Orientation orientation = Qt::Vertical, bool show = false);

    // The speller shows in place of the visible tabbed dock of its area,
    // until it is closed or another window becomes active; closing it
    // brings that dock back and returns to the window it was opened on.
    void showSpeller();
    void hideSpeller();
    // An environment with stacks opened for design shows the grid viewer.
    void ensureGridViewerDisplayed();
    // The panel's tab comes to the front of its tabbed dock.
    void bringToFront(QWidget* panel);
    // Back to the launcher: no speller, no grid viewer.
    void reset();

protected slots:
    // A dock moved into a new area (sent by the dock).
    void dockWidgetChangedArea(Qt::DockWidgetArea area);
    // The panel leaves its tabbed dock for a new one of its own, shown in
    // the same area.
    void undockTab(QWidget* panel);
    // The link tool's clicks: the grid cell under the start becomes the
    // link's source; the grid or tray under the end its target.
    void createLinkStart(const QPoint& globalPos);
    void createLinkEnd(const QPoint& globalPos);

protected:
    // The visible tabbed dock of the area gives way to the speller.
    virtual void hideWidgetsForSpeller(Qt::DockWidgetArea area);
    // The area's most recently recorded tabbed dock, made when it has none;
    // null when none can be.
    virtual QDockWidget* getTabbedDockWidget(Qt::DockWidgetArea area, Qt::Orientation orientation);
    // A new tabbed dock on the main window in the area, recorded under it.
    virtual QDockWidget* createTabbedDockWidget(Qt::DockWidgetArea area, Qt::Orientation orientation);

private slots:
    // Another window became active while the speller showed: it goes, and
    // the user stays in the window they chose.
    void hideSpellerForOtherWindow();

private:
    // The recorded tabbed dock that holds the panel, or null.
    QDockWidget* tabbedDockOf(const QWidget* panel) const;
    // A panel of a tabbed dock, made once; null when it cannot be made.
    QWidget* createTabbedPanel(int panel, Qt::DockWidgetArea area, Qt::Orientation orientation, bool show);
    // Ties a panel to its request and status signals (and unties the one
    // it replaces).
    void registerPanel(QPointer<QWidget>& slot, QWidget* panel, const char* request, const char* status);

    friend class WStartupAssembly; // makes the one instance
    explicit WInterfaceManager(QObject* parent);

    // Settings lists of the recent files of use mode and of design mode.
    static const QString m_userRecentFilesSettingsKey;
    static const QString m_designerRecentFilesSettingsKey;
    static const QString m_interfaceDataNodeName;
    static const QString m_interfaceFileExtension;

    WRecentFiles* m_recentDocuments = nullptr;
    WRecentFiles* m_recentEnvironments = nullptr;
    QPointer<QWidget> m_graphicBrowser;
    QPointer<QWidget> m_symbolChooser;
    QPointer<QWidget> m_speller;
    QPointer<QWidget> m_gridViewer;
    QPointer<QMenu> m_toolBarMenu;
    QPointer<QSignalMapper> m_toolBarMapper;
    QPointer<QMenu> m_windowMenu;
    QMultiMap<int, QPointer<QDockWidget>> m_docks;
    QPointer<WLinkCreatorWidget> m_linkCreator;
    QPointer<QDialog> m_commandBoxEditor;
    QPointer<QDockWidget> m_dockHiddenForSpeller;
    QPointer<QMdiSubWindow> m_subWindowBeforeSpeller;
    QString m_fallbackInterfaceDir;
    QString m_templateInterfaceDir;
    QString m_userInterfaceDir;
    QMap<int, QDomDocument> m_interfaces;
    QString m_defaultExpertEnvInterfaceFilepath;
    QString m_defaultExpertDocInterfaceFilepath;
    ModeType m_modeType = NoInterface;
};

#pragma once
#include "AbstractInterfacePod.h"
#include "PellixGuiApp.h"

#include <QList>
#include <QPointer>

class QMenu;
class QMenuBar;
class QWidget;
class WEnvironment;

// Builds the main window's menu bar from the functional groups; the
// arrangement differs between writing (use mode) and designing. Rebuilt
// whenever the application mode changes.
class MenuBarPod : public AbstractInterfacePod
{
    Q_OBJECT
public:
    MenuBarPod();
    ~MenuBarPod() override;

    PellixGuiApp::ApplicationMode mode() const { return m_mode; }
    // The top-level menus of the last build, in the bar's order.
    QList<QMenu*> menus() const;
    QMenu* pageNavigationMenu() const { return m_pageNavigationMenu; }
    QMenu* pageLayoutMenu() const { return m_pageLayoutMenu; }
    QMenu* zoomMenu() const { return m_zoomMenu; }
    QMenu* smartSymbolSetMenu() const { return m_smartSymbolSetMenu; }
    QMenu* languagesMenu() const { return m_languagesMenu; }

    virtual QMenuBar* createMenuBars(PellixGuiApp::ApplicationMode mode, QWidget* parent);
    virtual void populateMenuBar(QMenuBar* bar, PellixGuiApp::ApplicationMode mode);
    virtual QMenu* createFileMenu(QWidget* parent);
    virtual QMenu* createEditMenu(QWidget* parent);
    virtual QMenu* createViewMenu(QWidget* parent);
    virtual QMenu* createTextMenu(QWidget* parent);
    virtual QMenu* createSpeechMenu(QWidget* parent);
    virtual QMenu* createSymbolisationMenu(QWidget* parent);
    virtual QMenu* createEnvironmentMenu(QWidget* parent);
    virtual QMenu* createToolsMenu(QWidget* parent);
    virtual QMenu* createHelpMenu(QWidget* parent);
    virtual QMenu* createGridsMenu(QWidget* parent);
    virtual QMenu* createFramesMenu(QWidget* parent);

public slots:
    void viewModeChanged(int newViewMode);
    void updatePagingMenu(bool bEnvironmentIsClosing);
    void updateActions();
    void updateSymbolisationMenuActions(int iMode);

protected:
    bool designMode() const { return m_mode == PellixGuiApp::DesignMode; }
    void addGroup(QMenu* menu, const QString& group);
    // The single action of a group, or null.
    QAction* groupAction(const QString& group, const QString& action);
    void addGroupAction(QMenu* menu, const QString& group, const QString& action);
    QMenu* recentFilesMenu(const QString& title, bool documents, QWidget* parent);
    QMenu* windowMenu(QWidget* parent);
    // The "&Preferences..." entry that opens the setup options.
    void addPreferences(QMenu* menu);
    void addProxySettings(QMenu* menu);

private:
    QPointer<QMenu> m_pageNavigationMenu;
    QPointer<QMenu> m_pageLayoutMenu;
    QPointer<QMenu> m_zoomMenu;
    QPointer<QMenu> m_smartSymbolSetMenu;
    QPointer<QMenu> m_languagesMenu;
    QList<QPointer<QMenu>> m_menus;
    PellixGuiApp::ApplicationMode m_mode = PellixGuiApp::DesignMode;
};

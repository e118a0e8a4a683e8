#pragma once
#include "WDialogBase.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QMainWindow;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QtFullToolBarManager;
class QtToolBarManager;
class WToolBarManager;

// The dialog in which the user edits the main window's tool bars: makes,
// renames and deletes custom tool bars, puts buttons and separators on
// them, orders and removes them, sets the button size of one or of every
// tool bar, opens and saves interface templates and saves the present tool
// bars as the user's default interface. Every step takes effect on the real
// tool bars at once; OK keeps the result, and every rejection (Cancel,
// "Re-load my default", Escape, closing) brings back the arrangement the
// tool bars had when the dialog was shown.
//
// The second tab is the launcher's configuration page. That page belongs to
// the program (it lives above this library), so the program hands it in
// through setLauncherPage(); it is shown only in the user's own document
// and environment interfaces (mode types 2 and 4).
class WConfigureInterfaceDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WConfigureInterfaceDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WConfigureInterfaceDialog() override;

    // Opens the one dialog of the tool-bar service, made on the first call
    // with the given parent: the service's categories and default tool bars
    // are handed to the tool-bar model it keeps, the tool bars become
    // movable until the dialog finishes, and every applied change is
    // announced as the service's toolBarsChanged(). The start-up installs
    // this as the service's way to show its configurator.
    static void showFor(WToolBarManager& service, QWidget* parent);
    // The dialog showFor() made for the service, or null.
    static WConfigureInterfaceDialog* dialogOf(const WToolBarManager& service);
    // The tool-bar model the service's dialog works on (made on demand).
    static QtToolBarManager* toolBarModelOf(WToolBarManager& service);

    void setToolBarManager(QtToolBarManager* manager);
    QtFullToolBarManager* toolBarManager() const { return m_manager; }

    void setLauncherPage(QWidget* page);
    QWidget* launcherPage() const { return m_launcherPage; }

    // The interface mode type: 1 a standard interface started from the
    // launcher, 2 the user's document interface, 4 the user's environment
    // interface. It decides which file buttons and tabs are offered.
    int modeType() const { return m_modeType; }
    void setModeType(int modeType);

    // Where templates are opened from and saved to, and where the user's
    // default interfaces go. Both default to the program's folders.
    QString templateFolder() const { return m_templateFolder; }
    void setTemplateFolder(const QString& folder) { m_templateFolder = folder; }
    QString userInterfaceFolder() const { return m_userInterfaceFolder; }
    void setUserInterfaceFolder(const QString& folder) { m_userInterfaceFolder = folder; }
    // "docicfg.wi" for mode type 2, "envicfg.wi" for 4, empty otherwise.
    static QString defaultInterfaceFileName(int modeType);

    // Writes the tool-bar arrangement as an interface file (root element
    // "interface"), and reads one back into the tool bars. False, with
    // nothing changed, when the file cannot be written, read or parsed, or
    // holds no tool bars.
    static bool saveToolBars(const QtFullToolBarManager& manager, const QString& path);
    static bool loadToolBars(QtFullToolBarManager& manager, const QString& path);
    // At start-up: the user's default interface of the mode type (2 or 4),
    // read from the folder into the tool-bar service's tool bars. False,
    // with nothing changed, for another mode type or a missing or
    // unreadable file. The tool bars read go into the window given.
    static bool loadUserDefault(WToolBarManager& service, int modeType, const QString& folder,
                                QMainWindow* window);

    // Shows or hides the file and default buttons for the mode type.
    void loadSaveGroupBoxVisibility();

    // For tests and screenshots.
    QTabWidget* tabWidget() const { return m_tabs; }
    QListWidget* toolBarList() const { return m_toolBarList; }
    QTreeWidget* actionTree() const { return m_actionTree; }
    QListWidget* currentToolBarList() const { return m_buttonList; }
    QSlider* iconSizeSlider() const { return m_slider; }
    QRadioButton* allBarsButton() const { return m_allBars; }
    // The tool bar of the selected list entry, or null (also for one made
    // in the dialog and not yet applied).
    QToolBar* currentToolBar() const;

signals:
    void changesApplied();
    void saveLocalUserInterface(int modeType);

public slots:
    void newClicked();
    void removeClicked();
    void okClicked();
    QToolBar* applyChanges();
    void cancelClicked();
    void saveAsDefaultClicked();
    void restoreDefaultClicked();
    void upClicked();
    void downClicked();
    void leftClicked();
    void rightClicked();
    void renameClicked();
    void toolBarRenamed(QListWidgetItem* entry);
    void currentActionChanged(QTreeWidgetItem* entry);
    void currentToolBarChanged(QListWidgetItem* entry);
    void currentToolBarActionChanged(QListWidgetItem* entry);
    void changeIconSize(int size);
    void resizeAllToCurrent();
    void loadTemplateClicked();
    void saveTemplateClicked();
    void startDesignClicked();
    void currentTabChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Runs the load/save-interface dialog over the template folder (type 0
    // opens, 1 saves) and returns the chosen file, or empty. Replaced in
    // tests, as is the message box that reports failures.
    virtual QString chooseTemplateFile(int type);
    virtual void showCritical(const QString& text);
    // Load and save a template; by default the tool bars only.
    virtual bool loadInterfaceTemplate(const QString& path);
    virtual bool saveInterfaceTemplate(const QString& path);

private slots:
    // Closing the window of the environment that is current when the
    // dialog is shown closes the dialog.
    void followEnvironmentWindow();
    void launcherVisibility();
    void abortChanges();
    void writeLocalUserInterface(int modeType);

private:
    // One tool bar of the list: the real one, or none for a tool bar made
    // in the dialog and not yet applied, and the name shown for it.
    struct ToolBarItem
    {
        QPointer<QToolBar> toolBar;
        QString name;
    };

    void buildForm();
    void fillLists();
    void clearLists();
    void setButtonStates();
    QString storeArrangement() const;
    QListWidgetItem* makeButtonEntry(QAction* action) const;
    void setHighlight(QToolBar* toolBar, bool on) const;
    void unhighlightAll() const;
    bool isDefault(const ToolBarItem* item) const;

    QPointer<QWidget> m_launcherPage;
    QtFullToolBarManager* m_manager = nullptr;
    QPointer<QObject> m_managerGuard;
    QHash<ToolBarItem*, QList<QAction*>> m_state;
    QHash<QToolBar*, ToolBarItem*> m_itemOfBar;
    QSet<ToolBarItem*> m_created;
    QSet<ToolBarItem*> m_removed;
    QSet<ToolBarItem*> m_allItems;
    QTreeWidgetItem* m_currentAction = nullptr;
    QHash<QTreeWidgetItem*, QAction*> m_actionOfEntry;
    QTreeWidgetItem* m_separatorEntry = nullptr;
    ToolBarItem* m_currentItem = nullptr;
    QHash<QListWidgetItem*, ToolBarItem*> m_itemOfEntry;
    QHash<ToolBarItem*, QListWidgetItem*> m_entryOfItem;
    QHash<QAction*, ToolBarItem*> m_widgetActionHolder;
    QString m_separatorText;
    QString m_storedState;
    int m_modeType = 1;
    QString m_templateFolder;
    QString m_userInterfaceFolder;
    QMetaObject::Connection m_environmentWindowClosing;
    // Set when hiding has told the user event manager that the dialog was
    // quit, so that the close that caused it does not tell it again.
    bool m_quitReported = false;

    QTabWidget* m_tabs = nullptr;
    QWidget* m_configuratorTab = nullptr;
    QToolButton* m_newButton = nullptr;
    QToolButton* m_removeButton = nullptr;
    QToolButton* m_renameButton = nullptr;
    QListWidget* m_toolBarList = nullptr;
    QFrame* m_toolBarLine = nullptr;
    QGroupBox* m_loadSaveGroup = nullptr;
    QPushButton* m_openTemplateButton = nullptr;
    QPushButton* m_saveTemplateButton = nullptr;
    QTreeWidget* m_actionTree = nullptr;
    QPushButton* m_rightButton = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QListWidget* m_buttonList = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_sizeIndicator = nullptr;
    QRadioButton* m_allBars = nullptr;
    QRadioButton* m_selectedBars = nullptr;
    QPushButton* m_saveAsDefaultButton = nullptr;
    QPushButton* m_reloadDefaultButton = nullptr;
    QPushButton* m_okButton = nullptr;
};

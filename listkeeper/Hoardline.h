#pragma once

#include "WWordlistEntry.h"

#include <QMainWindow>
#include <QPointer>
#include <QUuid>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class WConsoleWindow;
class WControlBrowser;
class WCopierBrowser;
class WDesignerBrowser;
class WResourcePreviewer;
class WStateViewer;
class WUpdateChecker;
class QDialog;
class QFileSystemModel;
class QModelIndex;
class QTreeView;
class WExcludeFilterProxyModel;

// The wordlist program's main window: the editing page (the wordlist being
// edited on the left, the previewer in the middle, the copier and the
// designer on the right) and the Removal Manager page. Its menus go to the
// wordlist on the left or to the controller.
class Hoardline : public QMainWindow
{
    Q_OBJECT
public:
    explicit Hoardline(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Hoardline() override;

    WControlBrowser* wordlistControl() const { return m_control; }
    WCopierBrowser* copier() const { return m_copier; }
    WDesignerBrowser* designer() const { return m_designer; }
    WResourcePreviewer* previewer() const { return m_previewer; }
    QObject* currentResourceBrowser() const { return m_currentBrowser; }
    QTabWidget* outerTabs() const { return m_outerTabs; }
    QTabWidget* resourceTabs() const { return m_resourceTabs; }
    QAction* action(const QString& objectName) const;
    WConsoleWindow* console();
    WStateViewer* stateViewer();
    void connectConsoleClearing();
    void disconnectConsoleClearing();
    void navigateToWordlistFolder(int kind);
    QListView* removalList() const { return m_removalList; }
    QTreeView* removalTree() const { return m_removalTree; }
    WExcludeFilterProxyModel* removalFolderFilter() const { return m_folderFilter; }
    QLineEdit* removalFolder() const { return m_removalFolder; }
    // The update check and the dialog made for the update it found (null
    // until one was found).
    WUpdateChecker* updateChecker() const { return m_updateChecker; }
    QDialog* newVersionDialog() const;
    // Shown in the status bar while a wordlist is being saved.
    QProgressBar* saveProgress() const { return m_saveProgress; }

public slots:
    void newWordlist();
    void openWordlist();
    void saveWordlist();
    void saveAsWordlist();
    void importTYK();
    void importMOX();
    void exportTYK();
    void exportMOX();
    void exportTXT();
    void emptyWordlist();
    void resetWordlist();
    void aboutDialog();
    void checkUpdates();
    // An update was found: the dialog that fits it is made, and opens by
    // itself unless the user asked it not to.
    void updateAvailable();
    // Shows the last new-version dialog; nothing when there is none.
    void showNewVersionDlg(bool modal);
    void checkManual();
    void showMessageConsole();
    void showStateViewer();
    void closeAllBrowsers();
    void handleTabWidget(int index);
    void handleTabWidgetResources(int index);
    void showWordlistEntry(const WWordlistEntry& entry, const QUuid& wordlist, const QUuid& backup);
    void showGraphicEntry(const QString& name, const QString& filePath, int mode);
    void clearInformation(int mode);
    void handleDesignerGraphicalResourcesModel();
    void handleWordlistRadioEvent();
    // Lists the wordlist files of the folder at this index of the
    // Removal Manager's folder tree.
    void handleDirView(const QModelIndex& shown);
    void handleFilesDeletion();
    void listWordlistFolder(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildRemovalManager();
    void setFileActionsEnabled(bool enabled);
    void showSaving(bool saving);
    void showSaveProgress(int done, int total);

    QPointer<QObject> m_currentBrowser;
    QPointer<WConsoleWindow> m_console;
    QPointer<WStateViewer> m_stateViewer;
    WUpdateChecker* m_updateChecker = nullptr;
    QPointer<QDialog> m_newVersionDialog;
    QTabWidget* m_outerTabs = nullptr;
    QTabWidget* m_resourceTabs = nullptr;
    WControlBrowser* m_control = nullptr;
    WResourcePreviewer* m_previewer = nullptr;
    WCopierBrowser* m_copier = nullptr;
    WDesignerBrowser* m_designer = nullptr;
    QPointer<WCopierBrowser> m_sdb;
    QMenu* m_refreshMenu = nullptr;
    QRadioButton* m_topicChoice = nullptr;
    QRadioButton* m_symbolChoice = nullptr;
    QRadioButton* m_userChoice = nullptr;
    QListView* m_removalList = nullptr;
    QTreeView* m_removalTree = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    WExcludeFilterProxyModel* m_folderFilter = nullptr;
    QLineEdit* m_removalFolder = nullptr;
    QProgressBar* m_saveProgress = nullptr;
    QLabel* m_saveLabel = nullptr;
    bool m_centred = false;
    bool m_closeAfterSave = false;
};

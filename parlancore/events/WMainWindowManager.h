#pragma once
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
class WEnvironment;
// Environments travel through signals as opaque pointers; this manager
// never looks inside one.
Q_DECLARE_OPAQUE_POINTER(WEnvironment*)

// Owns the program's main window and its multiple-document area, in which
// every open document and environment is one sub-window, and remembers the
// folders the user last worked in.
class WMainWindowManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EditMode editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
public:
    enum EditMode { NoEdit = 0, AddStage = 1, RemoveStage = 2, ResizeStage = 3 };
    Q_ENUM(EditMode)
    enum FileMode { DocumentFiles = 1, EnvironmentFiles = 2, EnvironmentTemplateFiles = 4 };
    Q_ENUM(FileMode)

    static WMainWindowManager* mgr();
    // The program's main window, the parent of its dialogs and pop-ups;
    // null while there is no main window manager.
    static QMainWindow* currentMainWindow();

    WMainWindowManager(QMainWindow* mainWindow, QObject* parent);
    ~WMainWindowManager() override;

    QMainWindow* mainWindow() const { return m_mainWindow; }
    QMdiArea* mdiArea() const { return m_mdiArea; }
    EditMode editMode() const { return m_editMode; }
    bool isLoading() const { return m_loading; }
    // The number for the title of the next untitled window.
    int getNextWindowNumber() { return m_nextWindowNumber++; }

    // The environment of the current sub-window; none while no environment
    // window is open.
    WEnvironment* currentEnvironment() const;
    // The environments of every environment window, in the area's order.
    QList<WEnvironment*> environments() const;
    // Whether any sub-window is marked modified.
    bool unsavedWindows() const;
    // A new environment in a new window, or the one untouched untitled
    // window reused (unless forced); shown maximised. A design environment
    // gets a stage at each border position given, in order.
    WEnvironment* createNew(bool documentOnly, bool forceNew, const QList<int>& stages = QList<int>());

    // Where the file dialogs of documents, environments and templates open.
    QString filesDirectory(FileMode mode) const;

signals:
    void environmentActivated(WEnvironment* pEnvironment);
    void editModeChanged(WMainWindowManager::EditMode newMode);
    void environmentStateChanged(bool bIsClosing);
    void documentLoaded(QString filename);
    void environmentLoaded(QString filename);
    void documentSaved(QString filename);
    void environmentSaved(QString filename);
    void environmentFinallyLoaded(QString filename);

public slots:
    // Empties the environment's document, or makes a new document window
    // when none is given.
    virtual void newDocument(WEnvironment* environment);
    // Writes the environment (the current one when none is given) as an
    // environment or a document archive; false when nothing was written.
    virtual bool saveEnvironment(const QString& file, WEnvironment* environment = nullptr);
    virtual bool saveDocument(const QString& file, WEnvironment* environment = nullptr);
    // Opens a file in a window of its own (a document may reuse the one
    // untouched window); null when it cannot be read, after telling the user.
    virtual WEnvironment* loadEnvironment(const QString& file);
    virtual WEnvironment* loadDocument(const QString& file);
    // Replaces the document of an open environment by a document file.
    virtual bool mergeDocument(WEnvironment& environment, const QString& file);
    // The first window at start-up: the application's start-up file when it
    // names a document or environment, else a new empty window.
    virtual WEnvironment* createInitialEnvironment(bool documentOnly, bool createMaximised, bool& loadedFromFile);
    void setMdiArea(QMdiArea* area);
    // Leaving design with the current environment changed: asks to save it
    // (or, once saved before, a copy of it); it counts as unchanged after.
    void promptSaveEnvironments();
    // Remembers the folder of a document or environment file the user chose,
    // kept inside the matching well-known folder; false when nothing was
    // remembered.
    bool setFilesDirectory(const QString& file, WMainWindowManager::FileMode mode);
    // Stage editing needs an environment: without a current one the mode
    // stays as it is.
    virtual void setEditMode(WMainWindowManager::EditMode mode);
    // The main window's place on the screen, kept under
    // "/user/programGeometry" from one run to the next.
    void saveGeometryInformation();
    void loadGeometryInformation();
    void setAddStageMode() { setEditMode(AddStage); }
    void setRemoveStageMode() { setEditMode(RemoveStage); }
    void clearEditMode() { setEditMode(NoEdit); }

protected slots:
    virtual void checkActiveWindow(QMdiSubWindow* window);
    // The current zoom becomes that of the environment's document.
    void zoomSync(WEnvironment* environment);

private slots:
    // Switch access is taken up again by the window in front (scanning
    // begins in its grids): on while it is on, and, in use mode once a
    // customised interface has started it, also for an environment that
    // has just finished loading.
    void switchAccessActivated(bool documentLoaded);
    void switchFromLoading() { switchAccessActivated(true); }

protected:
    // Brings a stored window rectangle onto the primary screen; a rectangle
    // that fills the screen exactly makes the window maximised.
    static void validateGeometry(QRect& geometry, bool& maximised);

private:
    QString wellKnownPath(int directory) const;
    // The warning for a file that cannot be opened.
    void cannotOpen() const;
    // A file that is there but is no document or environment this program
    // can read (damaged, cut short, another kind of file): says so, with
    // what was wrong, rather than that it cannot be found.
    void cannotRead(const QString& file, const QString& reason) const;
    // What a file opened in spite of (a wordlist this computer lacks),
    // shown without holding up the program.
    void showLoadWarnings(const QString& warnings) const;
    void showNew(WEnvironment* environment, bool maximised) const;

    QPointer<QMainWindow> m_mainWindow;
    EditMode m_editMode = NoEdit;
    QPointer<QMdiArea> m_mdiArea;
    QString m_documentsFolder;
    QString m_templatesFolder;
    QString m_environmentsFolder;
    int m_nextWindowNumber = 1;
    bool m_loading = false;
};

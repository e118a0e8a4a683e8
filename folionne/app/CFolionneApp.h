#pragma once
#include "CSymCoreDoc.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class CChildFrame;
class CIniSettingsStore;
class CMainFrame;
class CSplashWnd;
class CSymCoreView;
class QTranslator;

// The page-layout program: its start-up and shut-down, the commands of its
// menus and shortcuts with their update rules, and the questions it asks
// the person (file names, saving changes), which tests answer instead.
class CFolionneApp : public QObject, public CDocumentUi
{
    Q_OBJECT
public:
    // What a command's update rule says: enabled, a check mark (-1 none,
    // 0 unchecked, 1 checked) and a text replacing the item's (empty: the
    // table's).
    struct SCommandState {
        bool enabled = true;
        int check = -1;
        QString text;
    };

    explicit CFolionneApp(const QStringList& arguments);
    ~CFolionneApp() override;
    static CFolionneApp* Get();

    // Start-up: settings, splash, main window and the first document (the
    // one named on the command line, or a new one). False when the
    // program cannot start.
    bool InitInstance();
    int ExitInstance();

    // Where the settings are kept, set before InitInstance (tests); empty
    // for the user's own file.
    void SetSettingsFile(const QString& path) { m_strSettingsFile = path; }
    // Where the program finds the files it ships with (its directory
    // manifest, splash picture), set before InitInstance (tests); by
    // default the program's own folder.
    void SetProgramFolder(const QString& folder) { m_strProgramFolder = folder; }
    // Off in tests: the splash is not shown.
    void SetShowSplash(bool show) { m_bShowSplash = show; }
    // Where autosaved documents are kept (tests); by default a folder of
    // the user's data that outlives a restart of the computer.
    void SetAutosaveFolder(const QString& folder) { m_strAutosaveFolder = folder; }
    QString AutosaveFolder() const;
    // The autosave file of a document in this running copy: one per copy
    // and document, so that copies never take each other's.
    QString AutosavePath(const CSymCoreDoc* doc) const;
    // Autosaves the current document when the interval set in "Recover
    // Save Time" has passed since the last autosave; true when it wrote.
    bool AutosaveIfDue();
    // Writes the current document's autosave now.
    bool Autosave();
    // Opens, as "restored.fnk" documents, the autosaves that copies of the
    // program which are no longer running left behind; the count opened.
    int RecoverAutosaves();
    // A document window is closing for good: its autosave goes.
    void OnChildClosing(CChildFrame* child);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CSymCoreDoc* CurrentDocument() const { return m_pCurrentDoc; }
    CSymCoreView* CurrentView() const { return m_pCurrentView; }
    CChildFrame* CurrentChild() const;
    void OnChildActivated(CChildFrame* child);

    // Commands.
    bool HasHandler(int id) const { return m_commands.contains(id); }
    QList<int> BoundCommands() const { return m_commands.keys(); }
    SCommandState UpdateState(int id) const;
    // Carries out the command when it has a handler and its update rule
    // enables it; true when it was carried out.
    bool Execute(int id);

    CChildFrame* OnFileNew();
    void OnFileOpen();
    // Opens a document, or brings its window forward when it is open
    // already; none when it cannot be read (the person is told why).
    CChildFrame* OpenDocumentFile(const QString& path);
    void OnAppAbout();

    // The questions asked of the person.
    virtual QString AskOpenFileName(const QString& startFolder);
    QString AskSaveFileName(const QString& startFolder) override;
    int AskSaveChanges(const QString& text) override;
    void ShowMessage(const QString& text) override;
    virtual void ShowAbout();

    // Qt's own texts (standard buttons, file dialogs) in Spanish, from
    // Qt's translations where they are installed; false when they are not.
    bool LoadQtTranslation();

    // Teacher (1) or student (2): a teacher is whoever can open the shared
    // "Abbrev.txt" of the tools folder for writing (an existing file,
    // opened for real, neither created nor emptied); that open is the one
    // test of teacher rights. A student gets the starting documents copied
    // into the student folder.
    int DecideTeacherMode();
    // The student folder ("Student Path"; "use default": the documents
    // folder, with "Mis Documentos de Folionne" below the user's own).
    QString StudentPath() const;

    // The folders the program started with.
    QString DocumentsFolder() const { return m_strDocumentsFolder; }
    QString AppPath() const;

private:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<SCommandState()>;
    void bind(int id, Handler handler, UpdateRule rule = {});
    void bindCommands();
    void log(const QString& text) const;
    QString documentDialogFolder() const;

    struct SCommand {
        Handler handler;
        UpdateRule rule;
    };
    QHash<int, SCommand> m_commands;
    QStringList m_arguments;
    QString m_strSettingsFile;
    QString m_strProgramFolder;
    bool m_bShowSplash = true;
    std::unique_ptr<CIniSettingsStore> m_pSettings;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    CSymCoreDoc* m_pCurrentDoc = nullptr;
    CSymCoreView* m_pCurrentView = nullptr;
    QString m_strDocumentsFolder;
    QString m_strAutosaveFolder;
    int m_nUntitled = 0;
    QElapsedTimer m_lastAutosave;
    class QTimer* m_pIdleTimer = nullptr;
};

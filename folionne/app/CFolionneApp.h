#pragma once
#include "CPrinterSetup.h"
#include "CSymCoreDoc.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class CChildFrame;
class CIniSettingsStore;
class CMainFrame;
class CPictureGlosses;
class CResourceIndex;
class CSplashWnd;
class CSymCoreView;
class QFont;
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
    // The machine's shared settings under it (tests); none unless set
    // together with the settings file.
    void SetMachineSettingsFile(const QString& path) { m_strMachineSettingsFile = path; }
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
    // Writes the current document's autosave now, when it has changes
    // (an unchanged one is its file: its earlier autosave goes); true when
    // it wrote.
    bool Autosave();
    // Opens the autosaves that copies of the program which are no longer
    // running left behind, each under its document's own name and marked
    // changed, and tells the person; the count opened.
    int RecoverAutosaves();
    static QString RecoveredText(const QStringList& titles);
    // What is said of autosaves that could not be read back: each
    // document's title with the reason.
    static QString NotRecoveredText(const QStringList& lost);
    // Whether two paths name one document file (through links, "." and
    // "..").
    static bool SameFile(const QString& a, const QString& b);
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

    // The recent-file list: at most four documents, the latest first
    // (settings "Recent File List", "File1" to "File4").
    QStringList RecentFiles() const;
    void AddToRecentFileList(const QString& path);
    // A recent document as its menu item shows it after its number: the
    // path, shortened to 30 characters by leaving out folders after its
    // root ("/.../Fichas/animales.fnk"), or the file name alone when even
    // that is too long; "&" is shown as itself.
    static QString RecentFileText(const QString& path);
    // Opens the n-th recent document (from 0); one that has gone leaves
    // the list.
    void OpenRecentFile(int index);

    CChildFrame* OnFileNew();
    void OnFileOpen();
    // "Abrir en compartidos...": a document of the shared documents folder
    // (the dialog starts in the last shared folder opened from).
    void OnFileOpenShared();
    // "Transferir a compartidos": a copy of one of the person's documents,
    // wordlists or pictures into the shared folders, where every user of
    // the machine finds it. Teachers only.
    void OnTransferDocument();
    void OnTransferWordlist();
    void OnTransferPicture();

    // Wordlists. A view's document takes back the wordlists, edit mode,
    // page spread, spelling switch, picture folder and zoom saved with it.
    void LoadDocumentWordlists(CSymCoreDoc* doc, CSymCoreView* view);
    // Reads the document's wordlists again from their files.
    void OnReloadWordlists();
    // A wordlist of the shared wordlist folder added to the document's (at
    // most two), or in place of them.
    void OnMergeWordlist();
    void OnReplaceWordlists();
    // A new, empty wordlist in the shared wordlist folder, added to the
    // document's.
    void OnCreateEmptyWordlist();
    // Measures and lays out again every text of the document (after a
    // switch that changes what a word shows).
    static void RelayoutDocument(CSymCoreDoc* doc);
    // The manual: "Manual Electrónico/FNK2 Manual.pdf" of the shared data.
    static QString ManualPath();
    static QString TwoWordlistsText();
    static QString NoNewWordlistText();
    // Opens a document, or brings its window forward when it is open
    // already; none when it cannot be read (the person is told why).
    CChildFrame* OpenDocumentFile(const QString& path);
    // The same for a file dropped on the window: a document (".fnk") is
    // opened; a picture is put on the page shown, at the point given
    // (screen coordinates); any other file is left alone.
    CChildFrame* OpenFileAt(const QString& path, QPoint globalPoint);
    static bool IsPictureFile(const QString& path);
    void OnAppAbout();
    // Ctrl+M: writing mode and design mode in turn (design mode shows the
    // picture browser on the right).
    void OnToggleMode();
    // Writing mode (1: typing into frames) or design mode (2: moving,
    // sizing and arranging frames, the picture browser on the right).
    void SetEditMode(int mode);
    // "Mostrar reglas": the rulers of the document windows shown or not
    // (from "Rulers On" at start-up; the command changes it for the run).
    bool RulersShown() const { return m_bRulers; }
    void SetRulersShown(bool show);
    // The graphic colours palette can open: a metafile picture chosen on
    // the page, the palette not open yet.
    bool CanShowColoursPalette() const;
    // The folder the picture browser shows first: the document's, else
    // the one last imported from, else the shared pictures.
    QString GraphicBrowserFolder() const;
    // "Preferencias de Inicio": the start-up defaults, stored and applied
    // when the sheet ends with "Aceptar".
    void OnPreferences();
    // "Formato...": the format of the selected frames (a table's cells).
    void OnFrameFormat();
    // "Configurar Documento...": the page's orientation and, when asked,
    // its paper size.
    void OnFileDocumentSetup();

    // The questions asked of the person.
    enum class FileKind { Documents, Wordlists, Pictures };
    // The files chosen to open (several only where asked); empty when
    // cancelled.
    virtual QStringList AskOpenFiles(FileKind kind, const QString& startFolder, bool several);
    // The path chosen to save to, the name field preset; empty when
    // cancelled. Overwriting a file is confirmed first.
    virtual QString AskSaveFile(FileKind kind, const QString& startFolder, const QString& preset);
    // Runs a dialog of the program modally; its result.
    virtual int RunModal(class QDialog& dialog);
    // Opens a file in the desktop's program for it (the manual's PDF).
    virtual void OpenWithDesktop(const QString& path);
    // The name of a new file; empty when cancelled.
    virtual QString AskNewFileName();
    // A folder; empty when cancelled.
    virtual QString AskFolder(const QString& title, const QString& startFolder);
    virtual QString AskOpenFileName(const QString& startFolder);
    QString AskSaveFileName(const QString& startFolder) override;
    int AskSaveChanges(const QString& text) override;
    // Printer set-up: the printer the program lays pages out for (its name,
    // paper code and orientation), and the page record taken from it. Mode
    // 1 uses the default printer as it is, 2 gives it the program's paper
    // and orientation, 3 (new documents) takes its paper and orientation
    // into the program, with the warning about a paper that is not A4 when
    // warn is set. Mode 0 asks for the printer, paper and orientation
    // ("Configurar impresión") and takes them into the program. Returns 1
    // when the record was filled, 0 when the question was cancelled.
    int ShowPrintSetup(int mode, CPageSetupInfo* record, bool warn);
    // The printers of the computer (tests give names of their own).
    virtual QStringList PrinterNames() const;
    void NewDocumentPageSetup(CPageSetupInfo* record) override;
    // The computer's default printer (tests give one of their own).
    virtual CPrinterSetup::SPrinter DefaultPrinter() const;
    QString PrinterName() const { return m_strPrinterName; }
    int PaperSize() const { return m_nPaperSize; }
    int Orientation() const { return m_nOrientation; }
    // A colour chosen (0x00BBGGRR); false when cancelled.
    virtual bool AskColour(int* colour);
    // A font chosen (face, size, bold, italic, underline); false when
    // cancelled.
    virtual bool AskFont(QFont* font);
    // "Fuente...": the font chosen for the text being written (its
    // selection) or the whole text of the selected frames.
    void OnFont();
    // A question answered yes (true) or no.
    virtual bool AskYesNo(const QString& text);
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
    // The shared folders below "Document Path Fixed".
    static QString SharedDocumentsFolder();
    static QString SharedWordlistFolder();
    static QString SharedPicturesFolder();

    // The folders the program started with.
    QString DocumentsFolder() const { return m_strDocumentsFolder; }
    QString AppPath() const;
    // The button set (0 "Avanzada", 1 "Intermedia", 2 "Básica", 3
    // "Elemental") and small buttons in force.
    int ButtonSet() const { return m_nButtonSet; }
    bool SmallButtons() const { return m_bSmallButtons; }
    // Whiteboard mode: the bars of the top row at the bottom edge.
    bool Whiteboard() const { return m_bWhiteboard; }
    // "Botones de Barra de herramientas": another button set, and every
    // bar made again for it, in writing mode with the right panel on.
    void OnButtonSet(int set);
    // "Utilizar botones pequeños": small buttons on or off (a desktop
    // narrower than 1100 pixels has small ones only), the bars made again.
    void OnSmallButtons();
    // "Modo Pizarra": whiteboard mode on or off, back in writing mode.
    void OnWhiteboard();
    static bool NarrowDesktop();

    // Spelling lists of the shared tools folder. Teachers alone change
    // them: the test is a real open for writing of the folder's
    // "Abbrev.txt" (an existing file, neither created nor emptied), the
    // same as decides teacher rights at start-up.
    static bool SpellingListsWritable();
    static QString TeacherOnlySpellingText();
    static QString ExtraSpellPath();
    // The extra spellings of "ExtraSpell.txt" handed to the spelling
    // session; the person is told when the file cannot be read.
    void LoadExtraSpellings();
    // The abbreviations (one a line, each ended by a line break), whose
    // full stop does not end a sentence; the list read.
    static QStringList LoadAbbreviations(const QString& path);
    // "Editar diccionario personalizado": the words added to the user
    // lexicon, taken out one by one; "Nuevas sugerencias": a misspelling
    // and its suggestions added to the extra spellings.
    void OnEditCustomDictionary();
    void OnNewSuggestions();

    // The picture gloss list ("resourcesEs.txt" beside the program), read
    // at start-up; empty when the file is missing.
    const CPictureGlosses* Glosses() const { return m_pGlosses.get(); }

private:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<SCommandState()>;
    void bind(int id, Handler handler, UpdateRule rule = {});
    // The page view's commands on a frame as a whole, and the voice speed.
    void bindFrameCommands();
    // The Marcos menu's table commands, carried out by the page view.
    void bindTableCommands();
    void bindCommands();
    void log(const QString& text) const;
    QString documentDialogFolder() const;
    void transferFile(FileKind kind, const QString& from, const QString& sharedFolder);
    void settlePictureFolders();
    // What start-up reads of the settings beyond the bars: the print
    // choices, the printable area, "Remember F9"; and the suite's shared
    // fonts, which win over the user's for the run.
    void loadSettings();
    void takeSharedFonts();
    // "Configurar impresión" for ShowPrintSetup's mode 0.
    int AskPrintSetup(CPageSetupInfo* record, bool warn);
    void readPicturePackages();
    void bindWordlistCommands();
    void bindViewCommands();
    void bindTextCommands();
    void bindHelpCommands();
    void bindSpellingCommands();
    void bindBarCommands();
    void rebuildBars();
    void toggleDocumentSwitch(int CSymCoreDoc::*which, bool relayoutWords);
    // One zoom step in (+1) or out (-1) of the current view.
    void zoomBy(int step);
    // What the current document keeps of its view, told before it is
    // saved.
    void noteViewState() const;
    // Autosaves one window's document when it has changes.
    bool autosaveDocument(CChildFrame* child);
    bool chooseWordlist(bool merge);
    // The right panel as a document's view record keeps it: closed, or
    // open with the picture browser or the text format bar.
    void restoreRightPanel(bool closed, bool browser, CSymCoreView* view);

    struct SCommand {
        Handler handler;
        UpdateRule rule;
    };
    QHash<int, SCommand> m_commands;
    QStringList m_arguments;
    QString m_strSettingsFile;
    QString m_strMachineSettingsFile;
    QString m_strProgramFolder;
    bool m_bShowSplash = true;
    std::unique_ptr<CIniSettingsStore> m_pSettings;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    std::unique_ptr<CPictureGlosses> m_pGlosses;
    // The pictures of the packages in resource folders 2 and 1, read once
    // at start.
    std::unique_ptr<CResourceIndex> m_pResourceIndex;
    CSymCoreDoc* m_pCurrentDoc = nullptr;
    CSymCoreView* m_pCurrentView = nullptr;
    QString m_strDocumentsFolder;
    QString m_strAutosaveFolder;
    int m_nUntitled = 0;
    bool m_bRulers = false;
    int m_nButtonSet = 0;
    bool m_bSmallButtons = false;
    bool m_bWhiteboard = false;
    QElapsedTimer m_lastAutosave;
    QString m_strPrinterName;
    int m_nPaperSize = 9;
    int m_nOrientation = 1;
    class QTimer* m_pIdleTimer = nullptr;
};

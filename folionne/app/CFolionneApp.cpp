/*
 * Runs the application from start to end: it reads the settings, fills the shared context, builds
 * the main window, opens or recovers documents, and keeps a table that ties command ids to
 * handlers and to rules for enabling them. InitInstance sets all this up, and ExitInstance takes
 * it down in an order that keeps borrowed pointers valid. Documents live in child windows;
 * OnChildActivated keeps the current document and view in step with them, and the commands work on
 * those. A timer checks each second whether an autosave is due, and autosaves left by a crash are
 * opened at the next start.
 */
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CAutosaveFiles.h"
#include "CFrame.h"
#include "CSpeechSpell.h"
#include "CChildFrame.h"
#include "CGeneralFunctions.h"
#include "CCommandTable.h"
#include "CIniSettingsStore.h"
#include "CKnownFolders.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CNewFileDlg.h"
#include "CPictureGlosses.h"
#include "CPrintSetupDlg.h"
#include "CResourceIndex.h"
#include "CRunLog.h"
#include "CSpeller.h"
#include "CSaveChangesDlg.h"
#include "CSplashWnd.h"
#include "CSymCoreView.h"
#include "CWordlists.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace {

// Hands out a reference to the one static pointer, so the constructor and destructor can assign
// through the call. Being local to the function, it is set up before its first use, whatever the
// order of other statics.
CFolionneApp*& theApp()
{
    static CFolionneApp* app = nullptr;
    return app;
}

const char* const documentFilter = "Archivos de Folionne (*.fnk)";

// How long the splash stays at least, from its display.
constexpr int splashMilliseconds = 3000;

} // namespace

// Only registers the object and shows the run log the arguments, before InitInstance writes its
// first line there. Settings, windows and documents wait for InitInstance.
CFolionneApp::CFolionneApp(const QStringList& arguments)
    : m_arguments(arguments), m_pGlosses(std::make_unique<CPictureGlosses>())
{
    theApp() = this;
    CRunLog::Get().CheckSwitch(arguments.join(QLatin1Char(' ')));
}

CFolionneApp::~CFolionneApp()
{
    // Another object may have registered itself since; its entry is then left alone.
    if (theApp() == this)
        theApp() = nullptr;
}

CFolionneApp* CFolionneApp::Get()
{
    return theApp();
}

void CFolionneApp::log(const QString& text) const
{
    CRunLog::Get().Write(text);
}

QString CFolionneApp::AppPath() const
{
    // m_strProgramFolder, when set, takes the place of the executable's folder; the directory
    // manifest, the gloss texts and the splash picture are looked for from here.
    return m_strProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_strProgramFolder;
}

bool CFolionneApp::LoadQtTranslation()
{
    // A second call finds the translator installed and changes nothing. After a failed load the
    // member stays empty, so a later call tries again.
    if (m_pQtTranslator)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt keeps only the pointer. Moving the unique_ptr into the member leaves the object where it
    // is, so the pointer stays good until ExitInstance removes the translator.
    QCoreApplication::installTranslator(translator.get());
    m_pQtTranslator = std::move(translator);
    return true;
}

// Brings the program up in steps that build on each other: folders, settings, picture index,
// context, command table, main window, first document, recovery of autosaves. Returns false only
// when neither the document asked for nor a new one could be opened.
bool CFolionneApp::InitInstance()
{
    log(QStringLiteral("Start of application initialisation."));
    // Every text the person reads is Spanish, Qt's own buttons too.
    LoadQtTranslation();
    // A first value for the documents folder; a Users Home Path in the settings replaces it below,
    // once they can be read.
    m_strDocumentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_strDocumentsFolder.isEmpty())
        m_strDocumentsFolder = QDir::homePath();

    // The suite's folders (the shared documents with their wordlists, the
    // picture folders), as the directory manifest beside the program names
    // them.
    CKnownFolders::Install(AppPath());

    // The settings: the user's INI file over the machine's.
    m_pSettings = std::make_unique<CIniSettingsStore>(
        m_strSettingsFile.isEmpty() ? CIniSettingsStore::DefaultUserFile() : m_strSettingsFile,
        m_strSettingsFile.isEmpty() ? CIniSettingsStore::DefaultMachineFile() : m_strMachineSettingsFile);
    // The store is lent, not given: m_pSettings owns it, and ExitInstance withdraws the pointer
    // before freeing it. It has to be in place before the settings are read below.
    CAppEnvironment::SetSettingsStore(m_pSettings.get());
    const QString usersHome = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Users Home Path"), QString());
    // One trailing separator is cut, as later paths are joined with a slash of their own:
    // /srv/casa/ becomes /srv/casa.
    if (!usersHome.isEmpty()) {
        m_strDocumentsFolder = usersHome;
        if (m_strDocumentsFolder.endsWith(QLatin1Char('/')) || m_strDocumentsFolder.endsWith(QLatin1Char('\\')))
            m_strDocumentsFolder.chop(1);
    }
    // The lock file is made only when the temporary folders could be. A failure is told and the
    // start goes on; the main window does not exist yet, so the message has no parent.
    if (!CAppEnvironment::CreateTempFolders())
        ShowMessage(QStringLiteral("Unable to create temporary directories.\nFolionne may not run properly."));
    else
        CAppEnvironment::CreateLockFile();
    log(QStringLiteral("Created RegFunctions and Wordlist modules."));
    readPicturePackages();
    // The words that label the shared pictures and their folders in the
    // picture browser.
    m_pGlosses->Clear();
    log(QStringLiteral("Start processing gloss texts."));
    m_pGlosses->Load(AppPath() + QStringLiteral("/resourcesEs.txt"));
    log(QStringLiteral("Finished processing gloss texts."));

    log(QStringLiteral("Executing splash screen."));
    CAppContext& context = CAppContext::app();
    // The pictures' colour chosen in the preferences, which new documents
    // take.
    context.colourPictures =
        CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("ColorBw"), 1) != 0;
    context.skinTone = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Skin Tone"), 1);
    context.thicknessKnee = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Thickness knee"), 2000);
    context.scaleKnee = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Scale knee"), 100);
    // One page (2, or 4) or two side by side (3, or 5; the first page is
    // shown alone all the same).
    const int spread = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Page Spread"), 3);
    // Folds the stored values into two layouts: 2 and 4 give 2, and anything else, even a value
    // out of range, gives 3. A stored 5 thus becomes 3.
    context.pageLayout = spread == 2 || spread == 4 ? 2 : 3;
    m_bRulers = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Rulers On"), 0) != 0;
    m_nButtonSet = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Icons Full/Reduced"), 0);
    // The sets run from 0 to 3; a stored 7 or -1 falls back to 0.
    if (m_nButtonSet < 0 || m_nButtonSet > 3)
        m_nButtonSet = 0;
    // A desktop too narrow for the large buttons has the small ones (the
    // setting keeps the person's choice).
    m_bSmallButtons = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Small Icons"), 0) != 0
                      || NarrowDesktop();
    m_bWhiteboard = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Whiteboard"), 0) != 0;
    if (m_bShowSplash) {
        m_pSplash = std::make_unique<CSplashWnd>();
        // The splash is also the timer's context object: if a message or a failed start destroys
        // it earlier, the pending call is dropped with it. When Show reports failure the object
        // goes at once.
        if (m_pSplash->Show(AppPath() + QStringLiteral("/splash.jpg"))) {
            // The splash stays its time over the main window, which can be
            // used at once: the start is not held up for it.
            QTimer::singleShot(splashMilliseconds, m_pSplash.get(), [this] { m_pSplash.reset(); });
        } else {
            m_pSplash.reset();
        }
    }
    log(QStringLiteral("Initialise sub-system 0."));
    m_pCurrentDoc = nullptr;
    m_pCurrentView = nullptr;
    log(QStringLiteral("Initialise sub-system 1."));
    context.editMode = 1;
    context.pendingPicture = false;
    context.pendingPicturePath.clear();
    context.useWordlistColours = false;
    context.DetectInstalledVovSets();
    log(QStringLiteral("Initialise sub-system 2."));
    settlePictureFolders();
    log(QStringLiteral("Initialise sub-system 3."));
    context.maxUndoLevel = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Max undo level"), 25);
    // The shared fonts go in before the main window and the first document are made, and after the
    // settings store is in place.
    takeSharedFonts();
    loadSettings();
    // Speech while typing and the spelling marks.
    CSpeechSpell::LoadSettings();
    log(QStringLiteral("Initialise sub-system 4."));
    context.teacherMode = DecideTeacherMode();
    log(QStringLiteral("Initialise sub-system 5."));
    // The document class keeps this raw pointer, and the message handler below captures it too;
    // ExitInstance clears both.
    CSymCoreDoc::SetUi(this);
    CWordlists::SetMessageHandler([this](const QString& text) { ShowMessage(text); });
    // The table is filled before the main window exists. That works because the handlers look up
    // m_pMainFrame and the current view when they run, not now.
    bindCommands();
    log(QStringLiteral("Initialise sub-system 6."));
    log(QStringLiteral("Executing splash screen complete."));
    log(QStringLiteral("Initialise sub-system 7, module 0."));
    log(QStringLiteral("Initialise sub-system 7, module 1."));
    log(QStringLiteral("Initialise sub-system 7, module 2."));
    log(QStringLiteral("Initialise sub-system 7, module 3."));
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    log(QStringLiteral("Initialise sub-system 7, module 4."));
    m_pMainFrame->RebuildMenus();
    log(QStringLiteral("Initialise sub-system 7, module 5."));
    log(QStringLiteral("Initialise sub-system 7, module 6."));
    QString document;
    // Index 0 is the program itself. The first argument without a leading hyphen is the document
    // and the rest are passed over: of program, -x, a.fnk, b.fnk it is a.fnk.
    for (int i = 1; i < m_arguments.size(); ++i) {
        const QString& a = m_arguments.at(i);
        if (!a.startsWith(QLatin1Char('-')) && document.isEmpty())
            document = a;
    }
    log(QStringLiteral("Initialise sub-system 7, module 7."));
    log(QStringLiteral("Initialise sub-system 7, module 8."));
    m_pMainFrame->resize(1200, 860);
    m_pMainFrame->showMaximized();
    // A document that cannot be opened has been told about; the person
    // goes on with a new one, as after a failed open from the menu.
    bool opened = !document.isEmpty() && OpenDocumentFile(document) != nullptr;
    if (!opened)
        opened = OnFileNew() != nullptr;
    // Without a document window the start ends here, before the spelling tools, the recovery and
    // the autosave timer.
    if (!opened) {
        m_pSplash.reset();
        return false;
    }
    log(QStringLiteral("Initialise sub-system 7, module 9."));
    log(QStringLiteral("Initialise sub-system 7, module 10."));
    // The windows opened meanwhile may lie over the splash. A message may already have destroyed
    // it, hence the test.
    if (m_pSplash)
        m_pSplash->raise();
    log(QStringLiteral("Initialise sub-system 7, module 11."));
    context.wordGapPercent = 20;
    context.lineGapPercent = 15;
    log(QStringLiteral("Initialise sub-system 7, module 12."));
    context.frameDrawing = false;
    context.symbolOrText = 0;
    // The spelling session opens with the first word checked.
    log(QStringLiteral("Initialise speller."));
    log(QStringLiteral("Initialise extra spell."));
    LoadExtraSpellings();
    log(QStringLiteral("Initialise abbreviations."));
    // An empty tools folder gives an empty path instead of a search for /abbrev.txt at the root.
    LoadAbbreviations(CSpeller::ToolsFolder().isEmpty() ? QString()
                                                         : CLocalPath::find(CSpeller::ToolsFolder() + QStringLiteral("/abbrev.txt")));
    log(QStringLiteral("Speller initialisation OK."));
    log(QStringLiteral("Attempt temp.fnk or restored.fnk file recovery if applicable."));
    // Comes after the command line's document is open, since recovery compares its files with the
    // open windows, and before the timer starts, so that no timed autosave runs while a recovery
    // message is up.
    RecoverAutosaves();
    // The clock starts here, so the first autosave waits a full interval from the end of the
    // start-up.
    m_lastAutosave.start();
    m_pIdleTimer = new QTimer(this);
    // A check each second, not a save each second: AutosaveIfDue reads the chosen interval every
    // time, so a changed setting takes effect without restarting the timer.
    m_pIdleTimer->setInterval(1000);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] { AutosaveIfDue(); });
    m_pIdleTimer->start();
    log(QStringLiteral("File recovery attempt complete."));
    log(QStringLiteral("Application initialisation complete."));
    return true;
}

// Takes down what InitInstance set up, users before the things they use: the timer and the windows
// first, then the resource index and the handlers, then the settings, and the log near the end.
// Nothing after Close should write to the log.
int CFolionneApp::ExitInstance()
{
    // First of all, so that no autosave can start while the windows are being destroyed. After a
    // failed start the pointer may be null, which delete allows.
    delete m_pIdleTimer;
    m_pIdleTimer = nullptr;
    m_pSplash.reset();
    // reset() empties the member before it destroys the window, so code that runs during the
    // destruction finds m_pMainFrame null. CurrentChild, OnChildActivated and OnChildClosing test
    // for that.
    m_pMainFrame.reset();
    // The document windows went with the frame.
    OnChildActivated(nullptr);
    // This copy's autosaves: its documents were closed as the person chose.
    QDir autosaves(AutosaveFolder());
    // The process id limits this to files of this run: for id 47 the pattern is temp-47-*.fnk,
    // which does not match temp-4711-x.fnk of another running copy.
    const QString own = QStringLiteral("temp-%1-*.fnk").arg(QCoreApplication::applicationPid());
    for (const QString& name : autosaves.entryList({own}, QDir::Files))
        CAutosaveFiles::Remove(autosaves.filePath(name));
    CAppEnvironment::Shutdown();
    // The context only borrows the index. Its pointer is cleared before the index is freed, and
    // only if it still points to this one.
    if (CAppContext::app().resourceIndex == m_pResourceIndex.get())
        CAppContext::app().resourceIndex = nullptr;
    m_pResourceIndex.reset();
    CSymCoreDoc::SetUi(nullptr);
    CWordlists::SetMessageHandler(nullptr);
    CAppEnvironment::SetSettingsStore(nullptr);
    // Values not yet written go to the file before the store is freed.
    if (m_pSettings)
        m_pSettings->sync();
    m_pSettings.reset();
    CRunLog::Get().Close();
    if (m_pQtTranslator) {
        QCoreApplication::removeTranslator(m_pQtTranslator.get());
        m_pQtTranslator.reset();
    }
    return 0;
}

CChildFrame* CFolionneApp::CurrentChild() const
{
    return m_pMainFrame ? m_pMainFrame->ActiveChild() : nullptr;
}

// Takes the current document and view from the window or, given null, falls back to the last
// window in the list. That second call passes a window, so the recursion goes one level deep. With
// no window left both pointers become null, which the rules and handlers test.
void CFolionneApp::OnChildActivated(CChildFrame* child)
{
    if (child) {
        m_pCurrentDoc = child->Document();
        m_pCurrentView = child->View();
        m_pCurrentView->Activate();
        CAppContext::app().activeDocument = m_pCurrentDoc;
        return;
    }
    // The last document window closed, or none is active: the pointers
    // never outlive what they point to.
    const QList<CChildFrame*> children = m_pMainFrame ? m_pMainFrame->Children() : QList<CChildFrame*>();
    if (children.isEmpty()) {
        m_pCurrentDoc = nullptr;
        m_pCurrentView = nullptr;
    } else {
        OnChildActivated(children.last());
    }
}

void CFolionneApp::readPicturePackages()
{
    log(QStringLiteral("Start processing symbol resources."));
    // The member owns the index and the context borrows it. It is there even when no picture
    // folder is found, and is then simply empty.
    m_pResourceIndex = std::make_unique<CResourceIndex>();
    CAppContext::app().resourceIndex = m_pResourceIndex.get();
    // The program's own pictures (folder 2) first, then the other sets (1).
    const struct {
        int folder;
        const char* name;
    } sets[] = {{2, "PelResources"}, {1, "ThirdParty"}};
    // The number picks the folder and goes into the index with it. A set without a folder is
    // passed over, with only its first line in the log.
    for (const auto& set : sets) {
        const QString name = QString::fromLatin1(set.name);
        log(QStringLiteral("Start processing ") + name + QLatin1Char('.'));
        const QString root = CAppEnvironment::ResourceRoot(set.folder);
        if (root.isEmpty())
            continue;
        log(QStringLiteral("Processing ") + name + QStringLiteral(", path: ") + root);
        m_pResourceIndex->AddFolder(root, set.folder);
        log(name + QStringLiteral(" processed OK."));
    }
    log(QStringLiteral("Finished processing symbol resources."));
}

// ---- settings

void CFolionneApp::takeSharedFonts()
{
    // The suite's fonts, where the school has set them, replace the user's
    // for the run (the user's own values stay stored as they are).
    const QString font = QStringLiteral("Font");
    // The marker tells a name that is not set from one set to an empty text: an empty shared name
    // does replace the user's.
    for (const char* name : {"Font Name", "Font Name Frame", "Font Name Frame(T)"}) {
        const QString shared = CAppEnvironment::GetSharedSetting(font, QLatin1String(name), QStringLiteral("zxzxzx"));
        if (shared != QLatin1String("zxzxzx"))
            CAppEnvironment::SetCurrentValue(font, QLatin1String(name), shared);
    }
    // A missing size reads as an empty text, which fails the conversion, and -1 is passed over
    // too. A shared 14 replaces the user's size for this run.
    for (const char* name : {"Font Size", "Font Size Frame", "Font Size Frame(T)"}) {
        bool ok = false;
        const int shared = CAppEnvironment::GetSharedSetting(font, QLatin1String(name), QString()).trimmed().toInt(&ok);
        if (ok && shared != -1)
            CAppEnvironment::SetCurrentValue(font, QLatin1String(name), QString::number(shared));
    }
}

void CFolionneApp::loadSettings()
{
    CAppContext& context = CAppContext::app();
    const QString print = QStringLiteral("Print");
    // Anything but a stored 0 counts as 1, so a value such as 7 still gives one of the two states.
    context.printBookOrPage = CAppEnvironment::GetProfileInt(print, QStringLiteral("Book or Page"), 1) == 0 ? 0 : 1;
    context.printDoubleOrSingle = CAppEnvironment::GetProfileInt(print, QStringLiteral("Double or Single"), 1) == 0 ? 0 : 1;
    context.printSingleSided = context.printDoubleOrSingle == 1;
    context.printReverseSecondHalf = CAppEnvironment::GetProfileInt(print, QStringLiteral("Reverse Second Half"), 0) != 0;
    // The setting keeps the opposite of what the page shows: 0 shows the
    // printable area.
    context.showPrintArea = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Print Area On"), 0) == 0;
    context.pageClipping = context.showPrintArea;
    context.rememberChoices = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Remember F9"), 1) != 0;
}

// ---- teacher and student

QString CFolionneApp::StudentPath() const
{
    // The text "use default" stands for a setting that is missing or was stored that way; any
    // other value is the folder itself.
    QString path = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Student Path"), QStringLiteral("use default"));
    if (path != QLatin1String("use default"))
        return CLocalPath::toSlashes(path);
    path = m_strDocumentsFolder;
    // A Users Home Path is used directly. Without one the documents folder is the person's general
    // one and gets a subfolder: /home/aula/Documentos gives /home/aula/Documentos/Mis Documentos
    // de Folionne.
    if (CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Users Home Path"), QString()).isEmpty())
        path += QStringLiteral("/Mis Documentos de Folionne");
    return path;
}

// Returns 1 for a teacher and 2 for a student. Teacher mode needs both a shared path and a yes
// from SpellingListsWritable. In every other case, also without a shared path, the student folder
// is made, and the starter documents are copied only if there is a shared path to copy from.
int CFolionneApp::DecideTeacherMode()
{
    const QString shared = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
    if (!shared.isEmpty() && SpellingListsWritable()) {
        log(QStringLiteral("Teacher mode, path: ") + CLocalPath::toSlashes(shared + QStringLiteral("/Documentos de Folionne")));
        return 1;
    }
    const QString student = StudentPath();
    QDir().mkpath(student);
    const QString target = student + QStringLiteral("/Documentos para empezar");
    if (!shared.isEmpty())
        CGeneralFunctions::CopyFolderFiles(shared + QStringLiteral("\\Documentos de Folionne\\Documentos para empezar"), target, false);
    log(QStringLiteral("Student mode, path: ") + target);
    return 2;
}

// Built from the setting at each call and not kept, so a path changed during the run is followed.
// The two methods below do the same for wordlists and pictures.
QString CFolionneApp::SharedDocumentsFolder()
{
    return CLocalPath::toSlashes(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
                                 + QStringLiteral("/Documentos de Folionne"));
}

QString CFolionneApp::SharedWordlistFolder()
{
    return CLocalPath::toSlashes(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
                                 + QStringLiteral("/Lista de palabras"));
}

QString CFolionneApp::SharedPicturesFolder()
{
    return CLocalPath::toSlashes(CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
                                 + QStringLiteral("/Imágenes compartidas"));
}

// Gives the picture folders a value where none was ever stored. The marker lets a stored empty
// text count as a choice and stay.
void CFolionneApp::settlePictureFolders()
{
    const QString unset = QStringLiteral("zxzxzx");
    const QString app = QStringLiteral("Application");
    QString browser = CAppEnvironment::GetProfileString(app, QStringLiteral("Import Graphic Path Default"), unset);
    if (browser == unset) {
        browser = CAppEnvironment::ResourceRoot(7);
        CAppEnvironment::WriteProfileString(app, QStringLiteral("Import Graphic Path Default"), browser);
    }
    // Put back to the default at each start, so a folder used in one run does not carry over to
    // the next.
    CAppEnvironment::WriteProfileString(app, QStringLiteral("Import Graphic Path"), browser);
    if (CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), QStringLiteral("APath"), unset) == unset) {
        QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (pictures.isEmpty())
            pictures = m_strDocumentsFolder + QStringLiteral("/My Pictures");
        CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), QStringLiteral("APath"), pictures);
    }
    // Runs only until BPath has been stored once. OnTransferPicture later compares BPath with the
    // shared folder, and the value written here passes that test.
    if (CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), unset) == unset) {
        const QString shared = SharedPicturesFolder();
        QDir().mkpath(shared);
        CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), shared);
    }
}

// ---- sharing

void CFolionneApp::OnFileOpenShared()
{
    const QString shared = SharedDocumentsFolder();
    // Not there yet on a fresh install: a teacher's program makes it (a
    // student's cannot, and starts beside it).
    QDir().mkpath(shared);
    const QString remembered = CLocalPath::toSlashes(
        CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("Document Path"), QString()));
    // The remembered folder counts only if it lies inside the shared one; otherwise this dialog
    // would start somewhere else.
    const QString start = !remembered.isEmpty() && CLocalPath::startsWithFolder(remembered, shared) ? remembered : shared;
    const QString chosen = AskOpenFileName(start);
    if (chosen.isEmpty())
        return;
    // The dialog lets the person leave the shared folder. Such a file is opened too, but its
    // folder is not remembered.
    if (CLocalPath::startsWithFolder(chosen, shared))
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path"),
                                            QFileInfo(chosen).absolutePath());
    OpenDocumentFile(chosen);
}

// Copies one file into a shared folder under a name the person confirms, the file's own name being
// proposed. The folder is made first so that the dialog can start in it; cancelling copies
// nothing.
void CFolionneApp::transferFile(FileKind kind, const QString& from, const QString& sharedFolder)
{
    QDir().mkpath(sharedFolder);
    const QString to = AskSaveFile(kind, sharedFolder, sharedFolder + QLatin1Char('/') + QFileInfo(from).fileName());
    // With one path for both, the remove below would delete the source before it could be copied.
    if (to.isEmpty() || QFileInfo(to).absoluteFilePath() == QFileInfo(from).absoluteFilePath())
        return;
    // The save question has asked before an existing file is replaced.
    QFile::remove(to);
    // QFile::copy does not overwrite, which is why the target had to go first.
    QFile::copy(from, to);
}

void CFolionneApp::OnTransferDocument()
{
    const QStringList chosen = AskOpenFiles(FileKind::Documents, StudentPath(), false);
    if (!chosen.isEmpty())
        transferFile(FileKind::Documents, chosen.first(), SharedDocumentsFolder());
}

void CFolionneApp::OnTransferWordlist()
{
    const QStringList chosen = AskOpenFiles(FileKind::Wordlists, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), false);
    if (!chosen.isEmpty())
        transferFile(FileKind::Wordlists, chosen.first(), SharedWordlistFolder());
}

// One picture goes through the save dialog and can be renamed; several go under their own names
// into a folder asked for once. Nothing is copied unless BPath names the shared folder.
void CFolionneApp::OnTransferPicture()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = m_strDocumentsFolder;
    const QStringList chosen = AskOpenFiles(FileKind::Pictures, pictures, true);
    if (chosen.isEmpty())
        return;
    const QString shared = SharedPicturesFolder();
    const QString b = CLocalPath::toSlashes(CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), QString()));
    // Trailing slashes and letter case do not count: /datos/Imágenes compartidas/ equals
    // /Datos/imágenes compartidas. An unset BPath is empty, differs, and leads to the message.
    const auto bare = [](QString p) {
        while (p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return p;
    };
    if (bare(b).compare(bare(shared), Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("La ruta de Imágenes B no está actualmente establecida como la ruta compartida de Pellix. "
                                   "Use la opción del menú Opciones->Preferencias de Inicio para restaurar el valor deseado"));
        return;
    }
    if (chosen.size() == 1) {
        transferFile(FileKind::Pictures, chosen.first(), shared);
        return;
    }
    QDir().mkpath(shared);
    const QString folder = AskFolder(QStringLiteral("Browse for Transfer Folder"), shared + QLatin1Char('/'));
    if (folder.isEmpty())
        return;
    for (const QString& file : chosen) {
        // A picture that already lies in the chosen folder is skipped, since removing the target
        // would remove the picture itself; the others go on.
        const QString to = QDir(folder).filePath(QFileInfo(file).fileName());
        if (QFileInfo(to).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
            continue;
        QFile::remove(to);
        QFile::copy(file, to);
    }
}

// ---- autosave

QString CFolionneApp::AutosaveFolder() const
{
    // Writing, recovery and the clean-up at exit all ask here, so a folder set in the member
    // replaces the default for all three.
    return m_strAutosaveFolder.isEmpty() ? CAutosaveFiles::DefaultFolder() : m_strAutosaveFolder;
}

// The process id tells running copies apart and the document's id tells windows apart. The name is
// worked out anew each time, so m_strDocId must stay the same for the file to be found again and
// removed.
QString CFolionneApp::AutosavePath(const CSymCoreDoc* doc) const
{
    return AutosaveFolder() + QLatin1Char('/') + CAutosaveFiles::FileName(QCoreApplication::applicationPid(), doc->m_strDocId);
}

// The stored code picks the interval: 1 gives 30 seconds, and the default 4 gives 300. At code 1
// the save comes at the first check after more than 30000 ms.
bool CFolionneApp::AutosaveIfDue()
{
    static const int seconds[] = {10, 30, 60, 120, 300, 600};
    const int code = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Recover Save Time"), 4);
    // Also guards the array index: a damaged value such as -3 turns autosave off just as 6 does.
    if (code < 0 || code >= 6)
        return false; // 6: never
    // Without a current document nothing is saved and the clock runs on, so the first check after
    // one appears may save at once.
    if (!m_lastAutosave.isValid() || m_lastAutosave.elapsed() <= qint64(seconds[code]) * 1000 || !m_pCurrentDoc)
        return false;
    return Autosave();
}

bool CFolionneApp::Autosave()
{
    // The clock restarts before the work, so a failed write waits a full interval and is not tried
    // again each second.
    m_lastAutosave.start();
    if (!m_pCurrentDoc || !m_pMainFrame)
        return false;
    // Every window's document, not only the one in front: work left in a
    // window behind is not lost in a crash either.
    bool written = false;
    // The call stands to the left of the ||. The other way round, the first success would keep the
    // remaining windows from being saved.
    for (CChildFrame* child : m_pMainFrame->Children())
        written = autosaveDocument(child) || written;
    return written;
}

// Returns whether a copy was written. The copy goes to the path from AutosavePath and never to the
// document's own file, so the modified flag has to survive it.
bool CFolionneApp::autosaveDocument(CChildFrame* child)
{
    CSymCoreDoc* doc = child->Document();
    if (!doc)
        return false;
    // An unchanged document is what its file holds: there is nothing to
    // keep for a crash (an earlier autosave of it goes), and keeping it
    // must not make it a changed one that asks to be saved.
    if (!doc->IsModified()) {
        CAutosaveFiles::Remove(AutosavePath(doc));
        return false;
    }
    QDir().mkpath(AutosaveFolder());
    // On Unix this leaves the folder to its owner alone; the execute right is what lets the owner
    // enter it.
    QFile::setPermissions(AutosaveFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CAppContext& context = CAppContext::app();
    // Off while the copy is made and on again below; a return added in between would leave it off.
    context.inputEnabled = false;
    child->NoteViewState();
    const QString path = AutosavePath(doc);
    const bool written = doc->AutoSave(path);
    // The document's own name goes with the work, for a start after a
    // crash to give it back.
    if (written)
        CAutosaveFiles::WriteNote(path, doc->m_strPathName, doc->m_strTitle);
    context.inputEnabled = true;
    // Writing the copy leaves the document as changed as it was.
    doc->SetModifiedFlag(true);
    // The file this window was recovered from goes only once the new copy has been written, so a
    // crash in between still leaves one of them on the disk.
    if (written && !child->m_strRecoveredFrom.isEmpty()) {
        CAutosaveFiles::Remove(child->m_strRecoveredFrom);
        child->m_strRecoveredFrom.clear();
    }
    return written;
}

QString CFolionneApp::NotRecoveredText(const QStringList& lost)
{
    return QStringLiteral("Folionne no se cerró correctamente la última vez y no se ha podido recuperar el trabajo sin "
                          "guardar de: %1.\n\nEl programa \"Eliminar archivo de auto-guardado dañado\" (tempsweep) "
                          "puede retirarlo y enviarlo al servicio técnico.")
        .arg(lost.join(QStringLiteral(", ")));
}

// Two existing files are compared by canonical path, so a link and its target count as one. If
// either is missing only the cleaned text is compared: /a/b/../c.fnk matches /a/c.fnk. An empty
// path matches nothing, so two documents never saved are not taken for one.
bool CFolionneApp::SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString CFolionneApp::RecoveredText(const QStringList& titles)
{
    return QStringLiteral("Folionne no se cerró correctamente la última vez. Se ha recuperado el trabajo sin guardar de: %1.\n\n"
                          "Guárdelo si desea conservarlo.")
        .arg(titles.join(QStringLiteral(", ")));
}

// Opens each file that Orphans reports in a window of its own and returns how many came back.
// Files that cannot be read are collected with their reason. Both messages wait until the loop is
// done, so the person sees two at most.
int CFolionneApp::RecoverAutosaves()
{
    static const QRegularExpression untitled(QStringLiteral("^Folionne(\\d+)$"));
    QStringList titles;
    QStringList lost;
    for (const QFileInfo& info : CAutosaveFiles::Orphans(AutosaveFolder())) {
        auto doc = std::make_unique<CSymCoreDoc>();
        QString error;
        if (!doc->ReadFromFile(info.absoluteFilePath(), &error)) {
            log(QStringLiteral("Autosave not readable: ") + info.fileName() + QStringLiteral(": ") + error);
            // The person hears of it; the file stays for the clearer.
            QString path;
            QString title;
            if (!CAutosaveFiles::ReadNote(info.absoluteFilePath(), &path, &title) || title.isEmpty())
                title = info.fileName();
            // The reason goes into brackets in the middle of a sentence, so its full stops are
            // cut: Cuento.fnk with "Archivo dañado." becomes "Cuento.fnk (Archivo dañado)".
            while (error.endsWith(QLatin1Char('.')))
                error.chop(1);
            lost << QStringLiteral("%1 (%2)").arg(title, error);
            continue;
        }
        QString path;
        QString title;
        if (CAutosaveFiles::ReadNote(info.absoluteFilePath(), &path, &title)) {
            // The document's own name. One never saved keeps its number
            // unless a window of this run has it already.
            const QRegularExpressionMatch m = untitled.match(title);
            // Only a document without a path and with a title such as Folionne3 is numbered. With
            // the counter at 1 and Folionne1 open, a recovered Folionne1 becomes Folionne2. A free
            // Folionne5 keeps its title and lifts the counter to 5, so the next new document is
            // Folionne6.
            if (path.isEmpty() && m.hasMatch()) {
                bool taken = false;
                for (CChildFrame* child : m_pMainFrame->Children())
                    taken = taken || child->Document()->m_strTitle == title;
                if (taken)
                    title = QStringLiteral("Folionne") + QString::number(++m_nUntitled);
                else
                    m_nUntitled = qMax(m_nUntitled, m.captured(1).toInt());
            }
            // The original path, not that of the autosave: SameFile and the recent-file list must
            // see the document the work belongs to.
            doc->m_strPathName = path;
            doc->m_strTitle = title;
            // The same document opened at this start (from the command
            // line) gives way to its recovered work: two windows of one
            // file would let the older words be saved over the newer.
            if (!path.isEmpty())
                for (CChildFrame* open : m_pMainFrame->Children())
                    if (!open->Document()->IsModified() && SameFile(open->Document()->m_strPathName, path))
                        open->close();
        } else {
            // An autosave without its note (from an earlier version of the
            // program): the restored document of the shared folder.
            const QString shared =
                CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), m_strDocumentsFolder);
            doc->m_strPathName = shared + QStringLiteral("/restored.fnk");
            doc->m_strTitle = QStringLiteral("restored.fnk");
        }
        // Recovered work is not in the document's own file yet. Without the flag autosaveDocument
        // would take it for unchanged and write no copy of it.
        doc->SetModifiedFlag(true);
        auto* child = new CChildFrame(std::move(doc));
        // Kept so that the old file can be removed later: when a new autosave of this window has
        // been written, or when the window closes.
        child->m_strRecoveredFrom = info.absoluteFilePath();
        m_pMainFrame->AddChild(child);
        LoadDocumentWordlists(child->Document(), child->View());
        AddToRecentFileList(child->Document()->m_strPathName);
        titles << child->Document()->m_strTitle;
    }
    // The person is told what came back, and that it is not saved yet,
    // and what could not come back.
    if (!titles.isEmpty())
        ShowMessage(RecoveredText(titles));
    if (!lost.isEmpty())
        ShowMessage(NotRecoveredText(lost));
    return titles.size();
}

// Has to run while the child's document still exists, since its id gives the autosave's name. Both
// the window's autosave and the file it was recovered from go, or the next start would bring
// closed work back.
void CFolionneApp::OnChildClosing(CChildFrame* child)
{
    if (m_pMainFrame)
        m_pMainFrame->ChildClosing(child);
    CAutosaveFiles::Remove(AutosavePath(child->Document()));
    if (!child->m_strRecoveredFrom.isEmpty())
        CAutosaveFiles::Remove(child->m_strRecoveredFrom);
}

// ---- documents

QStringList CFolionneApp::RecentFiles() const
{
    QStringList files;
    // Empty entries are left out, so the list is packed: with File2 empty, index 1 is File3.
    // OpenRecentFile counts in this list, not in the setting's numbers.
    for (int i = 1; i <= 4; ++i) {
        const QString f = CAppEnvironment::GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i), QString());
        if (!f.isEmpty())
            files << f;
    }
    return files;
}

// Shortens a path for the menu to 30 characters where it can.
// /home/aula/Documentos/Cuentos/lobo.fnk has 38 and becomes /.../Cuentos/lobo.fnk with 21, as
// adding Documentos would make 32. A name too long to fit beside the gap is shown alone and whole.
QString CFolionneApp::RecentFileText(const QString& path)
{
    constexpr int most = 30;
    const QString slashed = CLocalPath::toSlashes(path);
    QString text = slashed;
    if (slashed.size() > most) {
        // The root, then as many of the last folders as fit, then the name.
        const bool rooted = slashed.startsWith(QLatin1Char('/'));
        const QString root = rooted ? QStringLiteral("/") : QString();
        QStringList parts = slashed.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString name = parts.isEmpty() ? slashed : parts.takeLast();
        text = name;
        const QString gap = root + QStringLiteral(".../");
        if (gap.size() + name.size() <= most) {
            QString tail = name;
            while (!parts.isEmpty() && gap.size() + parts.last().size() + 1 + tail.size() <= most)
                tail = parts.takeLast() + QLatin1Char('/') + tail;
            text = gap + tail;
        }
    }
    // A single & would mark a shortcut letter in the menu. The doubling comes after the measuring,
    // so it does not count towards the 30.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Puts the path in front, once: with A, B, C, D stored, opening C gives C, A, B, D, and a new E
// gives E, A, B, C. The path is made absolute first, so that a relative spelling of it finds the
// stored entry.
void CFolionneApp::AddToRecentFileList(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(full);
    files.prepend(full);
    // value() gives an empty text past the end of the list, which clears the entries not in use.
    for (int i = 1; i <= 4; ++i)
        CAppEnvironment::WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i), files.value(i - 1));
}

// The entry is dropped only when the open failed and the file is gone; one that exists but cannot
// be read stays. An index past the end finds an empty path and does nothing.
void CFolionneApp::OpenRecentFile(int index)
{
    QStringList files = RecentFiles();
    const QString path = files.value(index);
    if (path.isEmpty())
        return;
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path)) {
        files.removeAt(index);
        for (int i = 1; i <= 4; ++i)
            CAppEnvironment::WriteProfileString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i), files.value(i - 1));
    }
}

// The number is taken only after OnNewDocument succeeds, so a failure uses none up. Null means
// that no window was made.
CChildFrame* CFolionneApp::OnFileNew()
{
    auto doc = std::make_unique<CSymCoreDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    doc->m_strTitle = QStringLiteral("Folionne") + QString::number(++m_nUntitled);
    // The window takes the document over and doc is null from here on; go through
    // child->Document() after this.
    auto* child = new CChildFrame(std::move(doc));
    m_pMainFrame->AddChild(child);
    return child;
}

// A remembered folder that has since been removed, or whose drive is not attached, fails the test,
// and the documents folder is offered.
QString CFolionneApp::documentDialogFolder() const
{
    const QString remembered = CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("MyDocument Path"), QString());
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return m_strDocumentsFolder;
}

void CFolionneApp::OnFileOpen()
{
    const QString chosen = AskOpenFileName(documentDialogFolder());
    if (chosen.isEmpty())
        return;
    // Remembered only after a document window came up, so a failed choice does not move the place
    // where the dialog starts.
    if (OpenDocumentFile(chosen))
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("MyDocument Path"),
                                            QFileInfo(chosen).absolutePath());
}

// The pointer's position matters only for a picture, which OpenFileAt places there.
CChildFrame* CFolionneApp::OpenDocumentFile(const QString& path)
{
    return OpenFileAt(path, QCursor::pos());
}

// Goes by the last suffix alone, in any letter case: Foto.JPG counts, foto.jpg.txt does not. The
// contents are not looked at.
bool CFolionneApp::IsPictureFile(const QString& path)
{
    static const QStringList kinds = {QStringLiteral("wmf"), QStringLiteral("jpg"), QStringLiteral("emf"), QStringLiteral("bmp"),
                                      QStringLiteral("tif"), QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("jpeg")};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

// Returns the window of a document just opened or already open. Null stands for a missing file, an
// unreadable one and one of another kind, but also for a picture that was placed, so null alone
// does not mean failure.
CChildFrame* CFolionneApp::OpenFileAt(const QString& path, QPoint globalPoint)
{
    if (!QFileInfo::exists(path)) {
        ShowMessage(QStringLiteral("No se ha encontrado el fichero ") + path + QLatin1Char('.'));
        return nullptr;
    }
    // A picture goes onto the page shown, where the pointer is; a file of
    // another kind (a wordlist) is not the program's to open.
    if (IsPictureFile(path)) {
        if (m_pCurrentView) {
            // The pointer may be outside the page view, over a menu for instance; the picture then
            // goes to the middle of the visible part.
            QPoint point = m_pCurrentView->viewport()->mapFromGlobal(globalPoint);
            if (!m_pCurrentView->viewport()->rect().contains(point))
                point = m_pCurrentView->viewport()->rect().center();
            m_pCurrentView->InsertPictureFile(path, point, false);
        }
        return nullptr;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("fnk"), Qt::CaseInsensitive) != 0)
        return nullptr;
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A file that is already open is not read again: its window comes to the front, so unsaved
    // changes in it stay the only version being worked on.
    for (CChildFrame* child : m_pMainFrame->Children()) {
        if (SameFile(child->Document()->m_strPathName, full)) {
            m_pMainFrame->MdiArea()->setActiveSubWindow(child);
            return child;
        }
    }
    auto doc = std::make_unique<CSymCoreDoc>();
    QString error;
    // The document still belongs to this function here, so a failed read frees it and leaves no
    // empty window behind.
    if (!doc->ReadFromFile(full, &error)) {
        ShowMessage(QStringLiteral("No se puede abrir ") + full + QStringLiteral(": ") + error);
        return nullptr;
    }
    doc->m_strPathName = full;
    doc->m_strTitle = QFileInfo(full).fileName();
    auto* child = new CChildFrame(std::move(doc));
    m_pMainFrame->AddChild(child);
    LoadDocumentWordlists(child->Document(), child->View());
    AddToRecentFileList(full);
    return child;
}

void CFolionneApp::OnAppAbout()
{
    ShowAbout();
}

// ---- questions

namespace {

QString filterOf(CFolionneApp::FileKind kind)
{
    switch (kind) {
    case CFolionneApp::FileKind::Wordlists:
        return QStringLiteral("Archivos de listas de palabras (*.tyk;*.mox) (*.tyk *.mox *.TYK *.MOX)");
    case CFolionneApp::FileKind::Pictures:
        return QStringLiteral("Imágenes (*.jpg,*.jpeg,*.bmp,*.png,*.tif,*.gif,*.emf,*.wmf) "
                              "(*.emf *.wmf *.bmp *.tif *.jpg *.jpeg *.png *.gif *.EMF *.WMF *.BMP *.TIF *.JPG *.JPEG *.PNG *.GIF)");
    case CFolionneApp::FileKind::Documents:
        break;
    }
    return QString::fromUtf8(documentFilter);
}

QString suffixOf(CFolionneApp::FileKind kind)
{
    switch (kind) {
    case CFolionneApp::FileKind::Wordlists:
        return QStringLiteral("tyk");
    case CFolionneApp::FileKind::Pictures:
        return QStringLiteral("jpg");
    case CFolionneApp::FileKind::Documents:
        break;
    }
    return QStringLiteral("fnk");
}

} // namespace

// An empty list means cancelled. With several false the dialog gives a single file, so callers
// test for empty and take first().
QStringList CFolionneApp::AskOpenFiles(FileKind kind, const QString& startFolder, bool several)
{
    QFileDialog dialog(m_pMainFrame.get(), QStringLiteral("Abrir"), startFolder, filterOf(kind));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Returns an empty text when cancelled. A name typed without a suffix gets the one of its kind:
// lista becomes lista.tyk for a wordlist. The dialog itself asks before an existing file is taken.
QString CFolionneApp::AskSaveFile(FileKind kind, const QString& startFolder, const QString& preset)
{
    QFileDialog dialog(m_pMainFrame.get(), QStringLiteral("Guardar como"), startFolder, filterOf(kind));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffixOf(kind));
    if (!preset.isEmpty())
        dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString CFolionneApp::AskNewFileName()
{
    CNewFileDlg dialog(m_pMainFrame.get());
    return dialog.exec() == QDialog::Accepted ? dialog.Name() : QString();
}

QString CFolionneApp::AskFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(m_pMainFrame.get(), title, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

QString CFolionneApp::AskOpenFileName(const QString& startFolder)
{
    return QFileDialog::getOpenFileName(m_pMainFrame.get(), QStringLiteral("Abrir"), startFolder,
                                        QString::fromUtf8(documentFilter), nullptr, QFileDialog::DontUseNativeDialog);
}

QString CFolionneApp::AskSaveFileName(const QString& startFolder)
{
    QFileDialog dialog(m_pMainFrame.get(), QStringLiteral("Guardar como"), startFolder.isEmpty() ? m_strDocumentsFolder : startFolder,
                       QString::fromUtf8(documentFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("fnk"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

int CFolionneApp::AskSaveChanges(const QString& text)
{
    CSaveChangesDlg dialog(text, m_pMainFrame.get());
    RunModal(dialog);
    // Cancelled: the document stays, with no frame selected.
    if (dialog.Result() == 2 && m_pCurrentView) {
        m_pCurrentView->ClearFrameSelection();
        m_pCurrentView->viewport()->update();
    }
    return dialog.Result();
}

CPrinterSetup::SPrinter CFolionneApp::DefaultPrinter() const
{
    return CPrinterSetup::DefaultPrinter();
}

// Mode 0 asks the person; the others use the default printer without a dialog. Mode 3 takes that
// printer's paper and orientation over as the program's, mode 1 leaves them in the record only,
// and any other mode puts the program's own into the record. The result is 0 only when the person
// cancels.
int CFolionneApp::ShowPrintSetup(int mode, CPageSetupInfo* record, bool warn)
{
    if (mode == 0)
        return AskPrintSetup(record, warn);
    const CPrinterSetup::SPrinter printer = DefaultPrinter();
    CPageSetupInfo r = CPrinterSetup::Record(printer, *record);
    if (!printer.valid) {
        // Printing to a PDF file is always there: the program does not ask
        // for a printer to be installed, the default page serves.
        *record = r;
        return 1;
    }
    m_strPrinterName = printer.name;
    if (mode == 3 || mode == 0) {
        m_nPaperSize = r.paperCode;
        m_nOrientation = r.orientation;
        if (warn && !CPrinterSetup::IsA4(r.paperCode))
            ShowMessage(CPrinterSetup::NotA4Text());
    }
    // The record carries the program's paper and orientation.
    if (mode != 1) {
        r.orientation = m_nOrientation;
        r.paperCode = m_nPaperSize;
    }
    *record = r;
    return 1;
}

QStringList CFolionneApp::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

// Cancelling returns 0 and leaves the record and the program's printer, paper and orientation as
// they were. Accepting stores the choice in the members, from which ShowPrintSetup later fills
// other records.
int CFolionneApp::AskPrintSetup(CPageSetupInfo* record, bool warn)
{
    CPrintSetupDlg dialog(m_pMainFrame.get());
    const QStringList printers = PrinterNames();
    // Offers the printer used last in this run, or the system's default when there has been none.
    dialog.SetPrinters(printers, m_strPrinterName.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_strPrinterName);
    dialog.SetPaper(CPrinterSetup::PaperId(m_nPaperSize));
    dialog.SetOrientation(m_nOrientation);
    if (RunModal(dialog) != QDialog::Accepted)
        return 0;
    // The printer, paper and orientation chosen are the program's now.
    const QMarginsF unprintable(record->unprintableLeft, record->unprintableTop, record->unprintableRight,
                                record->unprintableBottom);
    const CPrinterSetup::SPrinter printer =
        CPrinterSetup::Printer(dialog.PrinterName(), dialog.Paper(), dialog.Orientation(), unprintable);
    CPageSetupInfo r = CPrinterSetup::Record(printer, *record);
    if (printer.name.isEmpty()) {
        // A PDF file: no printer pixels to keep.
        r.physWidth = r.physHeight = -1;
        r.resolutionX = r.resolutionY = 0;
    } else {
        // Set only for a real printer, so a PDF in between does not make the program forget it.
        m_strPrinterName = printer.name;
    }
    // The dialog works with paper ids and the record with codes; PaperId above and PaperCode here
    // convert in the two directions.
    m_nPaperSize = CPrinterSetup::PaperCode(dialog.Paper());
    m_nOrientation = dialog.Orientation();
    if (warn && !CPrinterSetup::IsA4(m_nPaperSize))
        ShowMessage(CPrinterSetup::NotA4Text());
    r.orientation = m_nOrientation;
    r.paperCode = m_nPaperSize;
    *record = r;
    return 1;
}

// Mode 3, so a new document makes the default printer's paper the program's, with a notice when it
// is not A4.
void CFolionneApp::NewDocumentPageSetup(CPageSetupInfo* record)
{
    ShowPrintSetup(3, record, true);
}

// Only a clear yes gives true; closing the box counts as no.
bool CFolionneApp::AskYesNo(const QString& text)
{
    return QMessageBox::question(m_pMainFrame.get(), QStringLiteral("Folionne"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void CFolionneApp::ShowMessage(const QString& text)
{
    // A message at start-up is not hidden under the splash.
    m_pSplash.reset();
    QMessageBox::warning(m_pMainFrame.get(), QStringLiteral("Folionne"), text);
}

void CFolionneApp::ShowAbout()
{
    QMessageBox::about(m_pMainFrame.get(), QStringLiteral("Acerca de Folionne"),
                       QStringLiteral("Folionne\nDocumentos de páginas con símbolos."));
}

// ---- commands

void CFolionneApp::bind(int id, Handler handler, UpdateRule rule)
{
    // An id bound twice keeps the later handler and rule, so the order of the calls in
    // bindCommands decides.
    m_commands.insert(id, SCommand{std::move(handler), std::move(rule)});
}

// An id not in the table is disabled. One without a rule gets the default state, so its handler
// must cope by itself with there being no open document, as withView and the FileSave handler do.
CFolionneApp::SCommandState CFolionneApp::UpdateState(int id) const
{
    const auto it = m_commands.constFind(id);
    if (it == m_commands.constEnd())
        return SCommandState{false, -1, QString()};
    return it->rule ? it->rule() : SCommandState{};
}

// Asks the rule again at the moment of use, so a state shown earlier cannot run a command that no
// longer applies. True means that the handler was called, not that it achieved anything.
bool CFolionneApp::Execute(int id)
{
    const auto it = m_commands.constFind(id);
    if (it == m_commands.constEnd() || !UpdateState(id).enabled)
        return false;
    // A copy: the handler may rebuild the menus, and the table with them.
    const Handler handler = it->handler;
    handler();
    return true;
}

void CFolionneApp::bindCommands()
{
    // Emptied first, so that the method can run again without leaving old entries behind.
    m_commands.clear();
    // Looks the view up when the command runs. The current view changes with the windows, and one
    // captured here could be gone by then. Without a view the command does nothing.
    const auto withView = [this](const std::function<void(CSymCoreView&)>& f) {
        return [this, f] {
            if (m_pCurrentView)
                f(*m_pCurrentView);
        };
    };
    const auto viewOnly = [this] { return SCommandState{m_pCurrentView != nullptr, -1, QString()}; };

    bind(Cmd::FileNew, [this] { OnFileNew(); });
    bind(Cmd::FileOpen, [this] { OnFileOpen(); });
    bind(Cmd::FileClose, [this] {
        if (CChildFrame* child = CurrentChild())
            child->close();
    }, viewOnly);
    const auto teacherOnly = [] { return SCommandState{CAppContext::app().teacherMode != 2, -1, QString()}; };
    bind(Cmd::FileOpenShared, [this] { OnFileOpenShared(); });
    bind(Cmd::FileSaveShared, [this] {
        noteViewState();
        // A failed or cancelled save stops the chain of tests, so the recent files and the titles
        // stay as they were. The path is read after the save, which may have set it; FileSave and
        // FileSaveAs follow the same pattern.
        if (m_pCurrentDoc && m_pCurrentDoc->OnFileSaveShared() && CurrentChild()) {
            AddToRecentFileList(m_pCurrentDoc->m_strPathName);
            CurrentChild()->UpdateTitle();
            m_pMainFrame->UpdateTitle();
        }
    }, [this] { return SCommandState{m_pCurrentDoc && CAppContext::app().teacherMode != 2, -1, QString()}; });
    bind(Cmd::TransferDocument, [this] { OnTransferDocument(); }, teacherOnly);
    bind(Cmd::TransferWordlist, [this] { OnTransferWordlist(); }, teacherOnly);
    bind(Cmd::TransferPicture, [this] { OnTransferPicture(); }, teacherOnly);
    bindWordlistCommands();
    bindTableCommands();
    // The first entry of the recent-file list; the menu adds the others.
    bind(Cmd::FileRecent, [this] { OpenRecentFile(0); }, [this] {
        const QStringList files = RecentFiles();
        return SCommandState{!files.isEmpty(), -1,
                             files.isEmpty() ? QStringLiteral("Archivo Reciente") : QStringLiteral("&1 ") + RecentFileText(files.first())};
    });
    bindViewCommands();
    bindTextCommands();
    bindHelpCommands();
    bindSpellingCommands();
    bindBarCommands();
    bind(Cmd::FileSave, [this] {
        noteViewState();
        if (m_pCurrentDoc && m_pCurrentDoc->OnFileSave() && CurrentChild()) {
            AddToRecentFileList(m_pCurrentDoc->m_strPathName);
            CurrentChild()->UpdateTitle();
            m_pMainFrame->UpdateTitle();
        }
    });
    bind(Cmd::FileSaveAs, [this] {
        noteViewState();
        if (m_pCurrentDoc && m_pCurrentDoc->OnFileSaveAs() && CurrentChild()) {
            AddToRecentFileList(m_pCurrentDoc->m_strPathName);
            CurrentChild()->UpdateTitle();
            m_pMainFrame->UpdateTitle();
        }
    });
    // Goes through the window's own close, so leaving by the menu and closing the window take the
    // same path.
    bind(Cmd::AppExit, [this] { m_pMainFrame->close(); });
    // Position 1 has nothing before it to go back to. With three entries in the list, position 3
    // allows undo only, 2 allows both, and 1 allows redo only.
    bind(Cmd::EditUndo, withView([](CSymCoreView& v) { v.OnEditUndo(); }), [this] {
        return SCommandState{m_pCurrentDoc && m_pCurrentDoc->m_nUndoPos > 1, -1, QString()};
    });
    bind(Cmd::EditRedo, withView([](CSymCoreView& v) { v.OnEditRedo(); }), [this] {
        return SCommandState{m_pCurrentDoc && m_pCurrentDoc->m_nUndoPos < m_pCurrentDoc->m_undoList.size(), -1, QString()};
    });
    // The clipboard and duplicate: frames as a whole, or the text of the
    // frame being written.
    bind(Cmd::EditCut, withView([](CSymCoreView& v) { v.OnEditCut(); }), viewOnly);
    bind(Cmd::EditCopy, withView([](CSymCoreView& v) { v.OnEditCopy(); }), viewOnly);
    bind(Cmd::EditPaste, withView([](CSymCoreView& v) { v.OnEditPaste(); }), viewOnly);
    bind(Cmd::Duplicate, withView([](CSymCoreView& v) { v.OnDuplicate(); }), viewOnly);
    // Uses the same values 2 and 3 as InitInstance. The scroll sizes are worked out before the
    // repaint, and the stored Page Spread is not touched, so the choice lasts for this run.
    const auto setLayout = [this](int layout) {
        CAppContext::app().pageLayout = layout;
        if (m_pCurrentView) {
            m_pCurrentView->UpdateScrollSizes();
            m_pCurrentView->viewport()->update();
        }
    };
    bind(Cmd::OnePage, [setLayout] { setLayout(2); });
    bind(Cmd::TwoPages, [setLayout] { setLayout(3); });
    bind(Cmd::WindowCascade, [this] { m_pMainFrame->MdiArea()->cascadeSubWindows(); });
    bind(Cmd::WindowTile, [this] { m_pMainFrame->MdiArea()->tileSubWindows(); });
    bind(Cmd::AppAbout, [this] { OnAppAbout(); });
    // Only raises the flag; nothing is drawn yet. The rule allows it in edit mode 1, the mode
    // InitInstance starts in.
    bind(Cmd::FrameTool, [] { CAppContext::app().frameDrawing = true; },
         [] { return SCommandState{CAppContext::app().editMode == 1, -1, QString()}; });
    // Printing: the print dialog of the page view (the inkjet item prints
    // the same way: Qt draws every picture directly).
    bind(Cmd::FilePrint, withView([](CSymCoreView& v) { v.PrintDocument(); }), viewOnly);
    bind(Cmd::PrintInkjet, withView([](CSymCoreView& v) { v.PrintDocument(); }), viewOnly);
    bind(Cmd::TextPictureMode, withView([](CSymCoreView& v) { v.OnToggleTextPictureMode(); }));
    // F9: the next picture of the word at the caret, or of the selected
    // words.
    bind(Cmd::NextPictureChoice, withView([](CSymCoreView& v) {
        // The rule tests only for a view, and a view can be open with no text being written, so
        // the handler has to test for that itself.
        if (!v.CurrentText())
            return;
        v.CurrentText()->NextPictureChoice(true, CAppContext::app().singleWordLookup);
        v.Refresh();
    }), viewOnly);
    // Spelling and speech of the page view.
    bind(Cmd::SpellCheck, withView([](CSymCoreView& v) { v.OnSpellCheck(); }), viewOnly);
    bind(Cmd::MarkSpellingErrors, [] {
        // The choice is stored and then each open view is checked again, not only the one in
        // front, because the flag lives in the context they share.
        CAppContext& context = CAppContext::app();
        context.markErrors = context.markErrors ? 0 : 1;
        CAppEnvironment::WriteProfileInt(QStringLiteral("Spelling"), QStringLiteral("Mark Errors"), context.markErrors);
        for (CSymCoreView* view : CSymCoreView::OpenViews())
            view->CheckAllSpelling();
    }, [] { return SCommandState{true, CAppContext::app().markErrors ? 1 : 0, QString()}; });
    bind(Cmd::SpeakWord, withView([](CSymCoreView& v) { v.OnSpeakWord(); }), viewOnly);
    bind(Cmd::SpeakSentence, withView([](CSymCoreView& v) { v.OnSpeakSentence(); }), viewOnly);
    // Pages and master elements.
    bind(Cmd::CopyCurrentPage, withView([](CSymCoreView& v) { v.OnCopyCurrentPage(); }), viewOnly);
    bind(Cmd::PastePage, withView([](CSymCoreView& v) { v.OnPastePage(); }), [this] {
        return SCommandState{m_pCurrentView && m_pCurrentView->CanPastePage(), -1, QString()};
    });
    bind(Cmd::StartPageNumbers, withView([](CSymCoreView& v) { v.OnStartPageNumbers(); }), viewOnly);
    bind(Cmd::CopyFrameToPages, withView([](CSymCoreView& v) { v.OnCopyFrameToPages(); }), [this] {
        return SCommandState{m_pCurrentView && m_pCurrentView->TrackedFrame(), -1, QString()};
    });
    bind(Cmd::CreateMasterElement, withView([](CSymCoreView& v) { v.OnCreateMasterElement(); }), [this] {
        return SCommandState{m_pCurrentView && m_pCurrentView->TrackedFrame(), -1, QString()};
    });
    bind(Cmd::Rotate, withView([](CSymCoreView& v) { v.OnRotate(); }), [this] {
        // RotateRefusal gives its reason as a text, and an empty one means that the frame may be
        // turned. Without a view or a tracked frame f is null, and the rule ends before that call.
        const CFrame* f = m_pCurrentView ? m_pCurrentView->TrackedFrame() : nullptr;
        return SCommandState{f && CSymCoreView::RotateRefusal(f).isEmpty(), -1, QString()};
    });
}

#include "moc_CFolionneApp.cpp"

#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CGeneralFunctions.h"
#include "CCommandTable.h"
#include "CIniSettingsStore.h"
#include "CKnownFolders.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CRunLog.h"
#include "CSplashWnd.h"
#include "CSymCoreView.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace {

CFolionneApp*& theApp()
{
    static CFolionneApp* app = nullptr;
    return app;
}

const char* const documentFilter = "Archivos de Folionne (*.fnk)";

// How long the splash stays at least, from its display.
constexpr int splashMilliseconds = 3000;

} // namespace

CFolionneApp::CFolionneApp(const QStringList& arguments)
    : m_arguments(arguments)
{
    theApp() = this;
    CRunLog::Get().CheckSwitch(arguments.join(QLatin1Char(' ')));
}

CFolionneApp::~CFolionneApp()
{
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
    return m_strProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_strProgramFolder;
}

bool CFolionneApp::LoadQtTranslation()
{
    if (m_pQtTranslator)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_pQtTranslator = std::move(translator);
    return true;
}

bool CFolionneApp::InitInstance()
{
    log(QStringLiteral("Start of application initialisation."));
    // Every text the person reads is Spanish, Qt's own buttons too.
    LoadQtTranslation();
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
        m_strSettingsFile.isEmpty() ? CIniSettingsStore::DefaultMachineFile() : QString());
    CAppEnvironment::SetSettingsStore(m_pSettings.get());
    const QString usersHome = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Users Home Path"), QString());
    if (!usersHome.isEmpty()) {
        m_strDocumentsFolder = usersHome;
        if (m_strDocumentsFolder.endsWith(QLatin1Char('/')) || m_strDocumentsFolder.endsWith(QLatin1Char('\\')))
            m_strDocumentsFolder.chop(1);
    }
    if (!CAppEnvironment::CreateTempFolders())
        ShowMessage(QStringLiteral("Unable to create temporary directories.\nFolionne may not run properly."));
    else
        CAppEnvironment::CreateLockFile();
    log(QStringLiteral("Created RegFunctions and Wordlist modules."));

    log(QStringLiteral("Executing splash screen."));
    CAppContext& context = CAppContext::app();
    context.skinTone = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Skin Tone"), 1);
    context.thicknessKnee = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Thickness knee"), 2000);
    context.scaleKnee = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Scale knee"), 100);
    if (m_bShowSplash) {
        m_pSplash = std::make_unique<CSplashWnd>();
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
    log(QStringLiteral("Initialise sub-system 3."));
    context.maxUndoLevel = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Max undo level"), 25);
    log(QStringLiteral("Initialise sub-system 4."));
    context.teacherMode = DecideTeacherMode();
    log(QStringLiteral("Initialise sub-system 5."));
    CSymCoreDoc::SetUi(this);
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
    for (int i = 1; i < m_arguments.size(); ++i) {
        const QString& a = m_arguments.at(i);
        if (!a.startsWith(QLatin1Char('-')) && document.isEmpty())
            document = a;
    }
    log(QStringLiteral("Initialise sub-system 7, module 7."));
    log(QStringLiteral("Initialise sub-system 7, module 8."));
    m_pMainFrame->resize(1200, 860);
    m_pMainFrame->showMaximized();
    const bool opened = document.isEmpty() ? OnFileNew() != nullptr : OpenDocumentFile(document) != nullptr;
    if (!opened) {
        m_pSplash.reset();
        return false;
    }
    log(QStringLiteral("Initialise sub-system 7, module 9."));
    log(QStringLiteral("Initialise sub-system 7, module 10."));
    if (m_pSplash)
        m_pSplash->raise();
    log(QStringLiteral("Initialise sub-system 7, module 11."));
    context.wordGapPercent = 20;
    context.lineGapPercent = 15;
    log(QStringLiteral("Initialise sub-system 7, module 12."));
    context.frameDrawing = false;
    context.symbolOrText = 0;
    log(QStringLiteral("Attempt temp.fnk or restored.fnk file recovery if applicable."));
    RecoverAutosaves();
    m_lastAutosave.start();
    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setInterval(1000);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] { AutosaveIfDue(); });
    m_pIdleTimer->start();
    log(QStringLiteral("File recovery attempt complete."));
    log(QStringLiteral("Application initialisation complete."));
    return true;
}

int CFolionneApp::ExitInstance()
{
    delete m_pIdleTimer;
    m_pIdleTimer = nullptr;
    m_pSplash.reset();
    m_pMainFrame.reset();
    // The document windows went with the frame.
    OnChildActivated(nullptr);
    // This copy's autosaves: its documents were closed as the person chose.
    QDir autosaves(AutosaveFolder());
    const QString own = QStringLiteral("temp-%1-*.fnk").arg(QCoreApplication::applicationPid());
    for (const QString& name : autosaves.entryList({own}, QDir::Files))
        autosaves.remove(name);
    CAppEnvironment::Shutdown();
    CSymCoreDoc::SetUi(nullptr);
    CAppEnvironment::SetSettingsStore(nullptr);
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

// ---- teacher and student

QString CFolionneApp::StudentPath() const
{
    QString path = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Student Path"), QStringLiteral("use default"));
    if (path != QLatin1String("use default"))
        return CLocalPath::toSlashes(path);
    path = m_strDocumentsFolder;
    if (CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Users Home Path"), QString()).isEmpty())
        path += QStringLiteral("/Mis Documentos de Folionne");
    return path;
}

int CFolionneApp::DecideTeacherMode()
{
    const QString shared = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
    const QString abbreviations = CLocalPath::find(shared + QStringLiteral("\\Archivos de herramientas\\Abbrev.txt"));
    QFile file(abbreviations);
    if (!shared.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) {
        file.close();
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

// ---- autosave

QString CFolionneApp::AutosaveFolder() const
{
    if (!m_strAutosaveFolder.isEmpty())
        return m_strAutosaveFolder;
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Pellix/Folionne/autosave");
}

QString CFolionneApp::AutosavePath(const CSymCoreDoc* doc) const
{
    return AutosaveFolder() + QStringLiteral("/temp-%1-%2.fnk").arg(QCoreApplication::applicationPid()).arg(doc->m_strDocId);
}

bool CFolionneApp::AutosaveIfDue()
{
    static const int seconds[] = {10, 30, 60, 120, 300, 600};
    const int code = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Recover Save Time"), 4);
    if (code < 0 || code >= 6)
        return false; // 6: never
    if (!m_lastAutosave.isValid() || m_lastAutosave.elapsed() <= qint64(seconds[code]) * 1000 || !m_pCurrentDoc)
        return false;
    return Autosave();
}

bool CFolionneApp::Autosave()
{
    m_lastAutosave.start();
    if (!m_pCurrentDoc)
        return false;
    QDir().mkpath(AutosaveFolder());
    QFile::setPermissions(AutosaveFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CAppContext& context = CAppContext::app();
    context.inputEnabled = false;
    const bool written = m_pCurrentDoc->AutoSave(AutosavePath(m_pCurrentDoc));
    context.inputEnabled = true;
    m_pCurrentDoc->SetModifiedFlag(true);
    CChildFrame* child = CurrentChild();
    if (written && child && !child->m_strRecoveredFrom.isEmpty()) {
        QFile::remove(child->m_strRecoveredFrom);
        child->m_strRecoveredFrom.clear();
    }
    return written;
}

int CFolionneApp::RecoverAutosaves()
{
    QDir folder(AutosaveFolder());
    static const QRegularExpression name(QStringLiteral("^temp-(\\d+)-.+\\.fnk$"));
    const qint64 own = QCoreApplication::applicationPid();
    int opened = 0;
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("temp-*.fnk")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const QRegularExpressionMatch m = name.match(info.fileName());
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        // Another running copy's work is its own; an earlier run that had
        // this copy's process id is gone.
        if (pid != own && CAppEnvironment::InstanceRunning(pid))
            continue;
        auto doc = std::make_unique<CSymCoreDoc>();
        QString error;
        if (!doc->ReadFromFile(info.absoluteFilePath(), &error)) {
            log(QStringLiteral("Autosave not readable: ") + info.fileName() + QStringLiteral(": ") + error);
            continue;
        }
        const QString shared = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), m_strDocumentsFolder);
        doc->m_strPathName = shared + QStringLiteral("/restored.fnk");
        doc->m_strTitle = QStringLiteral("restored.fnk");
        doc->SetModifiedFlag(true);
        auto* child = new CChildFrame(std::move(doc));
        child->m_strRecoveredFrom = info.absoluteFilePath();
        m_pMainFrame->AddChild(child);
        ++opened;
    }
    return opened;
}

void CFolionneApp::OnChildClosing(CChildFrame* child)
{
    QFile::remove(AutosavePath(child->Document()));
    if (!child->m_strRecoveredFrom.isEmpty())
        QFile::remove(child->m_strRecoveredFrom);
}

// ---- documents

CChildFrame* CFolionneApp::OnFileNew()
{
    auto doc = std::make_unique<CSymCoreDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    doc->m_strTitle = QStringLiteral("Folionne") + QString::number(++m_nUntitled);
    auto* child = new CChildFrame(std::move(doc));
    m_pMainFrame->AddChild(child);
    return child;
}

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
    if (OpenDocumentFile(chosen))
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("MyDocument Path"),
                                            QFileInfo(chosen).absolutePath());
}

CChildFrame* CFolionneApp::OpenDocumentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        ShowMessage(QStringLiteral("No se ha encontrado el fichero ") + path + QLatin1Char('.'));
        return nullptr;
    }
    const QString full = QFileInfo(path).absoluteFilePath();
    for (CChildFrame* child : m_pMainFrame->Children()) {
        if (QFileInfo(child->Document()->m_strPathName).absoluteFilePath() == full) {
            m_pMainFrame->MdiArea()->setActiveSubWindow(child);
            return child;
        }
    }
    auto doc = std::make_unique<CSymCoreDoc>();
    QString error;
    if (!doc->ReadFromFile(full, &error)) {
        ShowMessage(QStringLiteral("No se puede abrir ") + full + QStringLiteral(": ") + error);
        return nullptr;
    }
    doc->m_strPathName = full;
    doc->m_strTitle = QFileInfo(full).fileName();
    auto* child = new CChildFrame(std::move(doc));
    m_pMainFrame->AddChild(child);
    return child;
}

void CFolionneApp::OnAppAbout()
{
    ShowAbout();
}

// ---- questions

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
    const auto answer = QMessageBox::question(m_pMainFrame.get(), QStringLiteral("Folionne"), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return 2;
    return answer == QMessageBox::No ? 7 : 6;
}

void CFolionneApp::ShowMessage(const QString& text)
{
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
    m_commands.insert(id, SCommand{std::move(handler), std::move(rule)});
}

CFolionneApp::SCommandState CFolionneApp::UpdateState(int id) const
{
    const auto it = m_commands.constFind(id);
    if (it == m_commands.constEnd())
        return SCommandState{false, -1, QString()};
    return it->rule ? it->rule() : SCommandState{};
}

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
    m_commands.clear();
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
    bind(Cmd::FileSave, [this] {
        if (m_pCurrentDoc && m_pCurrentDoc->OnFileSave() && CurrentChild()) {
            CurrentChild()->UpdateTitle();
            m_pMainFrame->UpdateTitle();
        }
    });
    bind(Cmd::FileSaveAs, [this] {
        if (m_pCurrentDoc && m_pCurrentDoc->OnFileSaveAs() && CurrentChild()) {
            CurrentChild()->UpdateTitle();
            m_pMainFrame->UpdateTitle();
        }
    });
    bind(Cmd::AppExit, [this] { m_pMainFrame->close(); });
    bind(Cmd::EditUndo, withView([](CSymCoreView& v) { v.OnEditUndo(); }), [this] {
        return SCommandState{m_pCurrentDoc && m_pCurrentDoc->m_nUndoPos > 1, -1, QString()};
    });
    bind(Cmd::EditRedo, withView([](CSymCoreView& v) { v.OnEditRedo(); }), [this] {
        return SCommandState{m_pCurrentDoc && m_pCurrentDoc->m_nUndoPos < m_pCurrentDoc->m_undoList.size(), -1, QString()};
    });
    const auto setLayout = [this](int layout) {
        CAppContext::app().pageLayout = layout;
        if (m_pCurrentView) {
            m_pCurrentView->UpdateScrollSizes();
            m_pCurrentView->viewport()->update();
        }
    };
    bind(Cmd::OnePage, [setLayout] { setLayout(2); });
    bind(Cmd::TwoPages, [setLayout] { setLayout(3); });
    bind(Cmd::ZoomFit, withView([](CSymCoreView& v) { v.ZoomFit(); }));
    bind(Cmd::ZoomOut, withView([](CSymCoreView& v) { v.ZoomOut(); }));
    bind(Cmd::ZoomIn, withView([](CSymCoreView& v) { v.ZoomIn(); }));
    bind(Cmd::WindowCascade, [this] { m_pMainFrame->MdiArea()->cascadeSubWindows(); });
    bind(Cmd::WindowTile, [this] { m_pMainFrame->MdiArea()->tileSubWindows(); });
    bind(Cmd::AppAbout, [this] { OnAppAbout(); });
    bind(Cmd::FrameTool, [] { CAppContext::app().frameDrawing = true; },
         [] { return SCommandState{CAppContext::app().editMode == 1, -1, QString()}; });
    bind(Cmd::TextPictureMode, withView([](CSymCoreView& v) { v.OnToggleTextPictureMode(); }));
    bind(Cmd::ToggleMode, [this] {
        CAppContext::app().editMode = CAppContext::app().editMode == 2 ? 1 : 2;
        if (m_pCurrentView)
            m_pCurrentView->viewport()->update();
    });
}

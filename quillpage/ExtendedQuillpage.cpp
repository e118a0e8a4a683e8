/*
 * Adds picture export of paragraphs to the word processor's window. The constructor makes the
 * options dialog and the exporter, then registers the "snippets" group, which rebuildMenuBar later
 * finds by name to fill the Tools menu. Exports pass the dialog's options to the exporter. The
 * window manager's load and save signals lead through exportInformationFile to the dialog, which
 * reads or writes the file beside the document.
 */
#include "ExtendedQuillpage.h"

#include "ExportOptions.h"
#include "FunctionPod.h"
#include "WCallStackGuard.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WFunctionalGroup.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WSnippetExporter.h"
#include "WSnippetsConnector.h"
#include "WSplashScreen.h"
#include "parlancore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

ExtendedQuillpage::ExtendedQuillpage(WSplashScreen* splash, bool noLauncher, Qt::WindowFlags flags)
    : Quillpage(splash, noLauncher, flags)
{
    W_CALLSTACK("ExtendedQuillpage::ExtendedQuillpage");
    // Both objects must exist before any slot runs, since the export and document slots use them
    // without a null check.
    m_exportOptions = new ExportOptions(this);
    m_exporter = new WSnippetExporter(this);
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        const QString icon =
            parlancore::pcl->directoryProvider()->path(WDir::ProgramIcons) + QStringLiteral("quillpage-snippets.svg");
        if (QFileInfo::exists(icon))
            setWindowIcon(QIcon(icon));
    }
    FunctionPod::loadFunctionalGroup(QStringLiteral("snippets"), new nsConnectors::WSnippetsConnector, this);
    connectDocumentHooks();
}

ExtendedQuillpage::~ExtendedQuillpage() = default;

// Called from the constructor and again from showLauncher, because the window manager may not
// exist the first time. Qt::UniqueConnection keeps the second call from running the slots twice
// for each document.
void ExtendedQuillpage::connectDocumentHooks()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    if (!windows)
        return;
    connect(windows, &WMainWindowManager::documentLoaded, this, &ExtendedQuillpage::onDocumentLoad,
            Qt::UniqueConnection);
    connect(windows, &WMainWindowManager::documentSaved, this, &ExtendedQuillpage::onDocumentSave,
            Qt::UniqueConnection);
}

QString ExtendedQuillpage::exportInformationFile(const QString& documentFile)
{
    // suffix() is the part after the last dot, so "/docs/story.one.abc" loses just "abc" and
    // becomes "/docs/story.one.exportinfo".
    const QFileInfo info(documentFile);
    const QString suffix = info.suffix();
    QString base = info.absoluteFilePath();
    if (!suffix.isEmpty())
        base.chop(suffix.size());
    return base + QStringLiteral("exportinfo");
}

void ExtendedQuillpage::doExport()
{
    W_CALLSTACK("ExtendedQuillpage::doExport");
    m_exporter->doExport(this, *m_exportOptions);
}

void ExtendedQuillpage::showExportOptions()
{
    W_CALLSTACK("ExtendedQuillpage::showExportOptions");
    m_exportOptions->exec();
}

bool ExtendedQuillpage::exportPara(WParagraph& para, int pageWidthMM, QString fileName, QString format)
{
    W_CALLSTACK("ExtendedQuillpage::exportPara");
    return WSnippetExporter::exportPara(para, pageWidthMM, fileName, format, m_exportOptions->values());
}

bool ExtendedQuillpage::exportPara(WParagraph& para, int pageWidthMM, QString fileName)
{
    // This overload fixes the format argument to JPG without looking at imageFormat in the
    // options.
    return exportPara(para, pageWidthMM, fileName, QStringLiteral("JPG"));
}

void ExtendedQuillpage::showExportDir(QString folder)
{
    WSnippetExporter::showFolder(folder);
}

void ExtendedQuillpage::showLauncher()
{
    W_CALLSTACK("ExtendedQuillpage::showLauncher");
    hide();
    initialiseDefaultSettings();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<WSplashScreen*>(w))
            splash->hide();
    // Writing documents with the user's own document interface.
    m_interfaceModeType = 2;
    // Set before the title below, which reads the name back from QApplication.
    QApplication::setApplicationName(snippetsApplicationName());
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        if (QMainWindow* window = windows->mainWindow())
            window->setWindowTitle(QApplication::applicationName());
    connectDocumentHooks();
    // The interface pod finds a bare file name in the program's folder.
    runQuillpage(PellixGuiApp::UseMode, userInterfaceFile(), QString(), nullptr);
}

void ExtendedQuillpage::rebuildMenuBar(PellixGuiApp::ApplicationMode oldMode,
                                       PellixGuiApp::ApplicationMode applicationMode)
{
    Quillpage::rebuildMenuBar(oldMode, applicationMode);
    WFunctionalGroup* snippets = FunctionPod::registeredGroup(QStringLiteral("snippets"));
    if (!snippets || !menuBar())
        return;
    // The Tools menu starts with the snippets commands.
    QMenu* tools = nullptr;
    // Dropping the ampersand lets "&Tools" match "Tools" in the current language. text() returns a
    // copy, so the menu keeps its shortcut letter.
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text().remove(QLatin1Char('&')) == tr("Tools"))
            tools = a->menu();
    if (!tools)
        tools = menuBar()->addMenu(tr("&Tools"));
    // value(0) gives null for an empty menu, and insertAction then appends. Otherwise both
    // commands go before the same first action and keep their order: A, B becomes export,
    // exportOptions, separator, A, B.
    QAction* first = tools->actions().value(0);
    for (const char* name : {"export", "exportOptions"})
        if (QAction* action = snippets->findAction(QLatin1String(name)))
            tools->insertAction(first, action);
    if (first)
        tools->insertSeparator(first);
}

void ExtendedQuillpage::onDocumentSave(QString fileName)
{
    m_exportOptions->syncOptionsTo(exportInformationFile(fileName));
}

void ExtendedQuillpage::onDocumentLoad(QString fileName)
{
    m_exportOptions->syncOptionsFrom(exportInformationFile(fileName));
}

#include "moc_ExtendedQuillpage.cpp"

// The word processor: starts the library as a GUI program, shows the splash
// screen while the library starts, and runs the one main window.
#include "ExtendedQuillpage.h"
#include "PellixGuiApp.h"
#include "WBridgeContext.h"
#include "Quillpage.h"
#include "QuillpageArguments.h"
#include "QuillpageWalkthrough.h"
#include "WDirectoryProvider.h"
#include "WHunSpeller.h"
#include "WSocketInitialiser.h"
#include "WSplashScreen.h"
#include "WSymLauncher.h"
#include "WSymLauncherDialog.h"
#include "WXmlSettings.h"
#include "WUserFolders.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {
// When the folder shared by every user that a setting names cannot be
// written, what the person keeps "for every user" goes to their own folder:
// they are told once (again only when the reason changes).
void tellAboutTheSharedFolder(PellixGuiApp& app, QWidget* over)
{
    const QString note = app.directoryProvider()->sharedFolderNote();
    const QString key = QStringLiteral("/system/sharedfoldernote");
    if (note.isEmpty() || !app.hasSettings() || app.settings().readValue(key) == note)
        return;
    app.settings().writeLocalValue(key, note);
    // Over the first window the person sees (the launcher, which takes
    // every click while it is up, or the main window).
    auto* box = new QMessageBox(QMessageBox::Information, QCoreApplication::translate("main", "Shared folder"), note,
                                QMessageBox::Ok, over);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Everything the program makes while the application object exists, so that
// all of it is gone before that object is deleted.
int runQuillpage(PellixGuiApp& app, const QElapsedTimer& started, const QStringList& allArguments)
{
    const QString localeFolder = app.directoryProvider()->path(WDir::ProgramLocale);
    QString interfaceLocale;
    if (app.hasSettings())
        interfaceLocale = app.settings().readValue(QStringLiteral("/system/interfacelocale"));
    app.initializeLocalization(&app, localeFolder + QStringLiteral("Quillpage"), interfaceLocale);

    QString splashFile = localeFolder + QStringLiteral("Quillpage_splash_") + app.currentLocaleDialect()
                         + QStringLiteral(".png");
    if (!QFileInfo::exists(splashFile))
        splashFile = localeFolder + QStringLiteral("Quillpage_splash_English_UK.png");
    auto* splash = new WSplashScreen(QPixmap(splashFile));
    splash->setStatusMessageColor(Qt::white);

    QPointer<WSocketInitialiser> sockets = new WSocketInitialiser(&app);
    sockets->start(QThread::InheritPriority);

    QuillpageWalkthrough walkthrough(started);
    walkthrough.watchSplash(splash);
    // The defaults a first run writes (dozens of them, one by one) reach the
    // settings file in one save once the first window is up.
    if (app.hasSettings()) {
        app.settings().holdWrites();
        QObject::connect(splash, &WSplashScreen::applicationReady, &app, [&app] {
            QTimer::singleShot(0, &app, [&app] { app.settings().releaseWrites(true); });
        });
    }
    // The spelling dictionary is read once the first window (or the
    // launcher) is up: until then the processor is the window's.
    WHunSpeller::holdReadAhead();
    splash->startApplication(app);

    const QuillpageArguments arguments(allArguments.mid(1));
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    // The snippets edition exports paragraphs as pictures; it never shows
    // the launcher.
    std::unique_ptr<Quillpage> window;
    if (arguments.snippets())
        window = std::make_unique<ExtendedQuillpage>(splash, arguments.noLauncher());
    else
        window = std::make_unique<Quillpage>(splash, arguments.noLauncher());
    walkthrough.watchWindow(window.get());
    QObject::connect(window.get(), &Quillpage::ready, &app, [] { WHunSpeller::releaseReadAhead(); });
    QObject::connect(window.get(), &Quillpage::launcherShown, &app, [] { WHunSpeller::releaseReadAhead(); });
    if (arguments.snippets() || arguments.noLauncher()) {
        QTimer::singleShot(0, window.get(), [&app, w = window.get()] { tellAboutTheSharedFolder(app, w); });
    } else {
        QObject::connect(window.get(), &Quillpage::launcherShown, window.get(), [&app, w = window.get()] {
            tellAboutTheSharedFolder(app, w->launcherDialog() ? static_cast<QWidget*>(w->launcherDialog()) : w);
        });
    }

    const int result = app.runApplication();
    window.reset();
    // A quick session can end before the secure-socket library has loaded;
    // the thread is the application object's child and must not be deleted
    // while it runs.
    if (sockets)
        sockets->wait();
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    WUserFolders::keepTemporaryFilesPrivate();

    QStringList allArguments;
    for (int i = 0; i < argc; ++i)
        allArguments << QString::fromLocal8Bit(argv[i]);
    // The option of the low-fragmentation heap of other systems is still
    // accepted; this system's allocator needs no switch.
    (void)QuillpageArguments::noHeapDefragmentation(allArguments);

    // Symbolisation and wordlists go through the bridge program, which the
    // library starts when none runs; while no bridge answers, the program
    // works on alone with its own symboliser over the same databases and
    // wordlist folders.
    PellixGuiApp& app = PellixGuiApp::initialise(
        argc, argv, QStringLiteral("Quillpage"), parlancore::BridgeSymboliser,
        parlancore::Service(parlancore::PictureCacheService | parlancore::SpellCheckerService
                            | parlancore::SpeechService),
        parlancore::ParlancoreFlags(parlancore::GuiProgram | parlancore::CreateDirectories
                                    | WBridgeContext::WorkAloneWithoutBridge));
    const int result = runQuillpage(app, started, allArguments);
    // The services are shut down when the loop ends; the application object
    // goes now, while Qt's own globals still exist.
    PellixGuiApp::destroy();
    return result;
}

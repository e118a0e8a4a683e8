// The word processor: starts the library as a GUI program, shows the splash
// screen while the library starts, and runs the one main window.
#include "ExtendedQuillpage.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "QuillpageArguments.h"
#include "QuillpageWalkthrough.h"
#include "WDirectoryProvider.h"
#include "WSocketInitialiser.h"
#include "WSplashScreen.h"
#include "WXmlSettings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();

    QStringList allArguments;
    for (int i = 0; i < argc; ++i)
        allArguments << QString::fromLocal8Bit(argv[i]);
    // The option of the low-fragmentation heap of other systems is still
    // accepted; this system's allocator needs no switch.
    (void)QuillpageArguments::noHeapDefragmentation(allArguments);

    // The symbol databases are read in this process: there is no bridge
    // program to share them with.
    PellixGuiApp& app = PellixGuiApp::initialise(
        argc, argv, QStringLiteral("Quillpage"), parlancore::LocalSymboliser,
        parlancore::Service(parlancore::PictureCacheService | parlancore::SpellCheckerService
                            | parlancore::SpeechService),
        parlancore::ParlancoreFlags(parlancore::GuiProgram | parlancore::CreateDirectories
                                    | parlancore::NoBridgeThread));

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

    (new WSocketInitialiser(&app))->start(QThread::InheritPriority);

    QuillpageWalkthrough walkthrough(started);
    walkthrough.watchSplash(splash);
    splash->startApplication(app);

    const QuillpageArguments arguments(allArguments.mid(1));
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    // "snippets" starts the edition that exports paragraphs as pictures.
    std::unique_ptr<Quillpage> window;
    if (arguments.snippets())
        window = std::make_unique<ExtendedQuillpage>(splash, arguments.noLauncher());
    else
        window = std::make_unique<Quillpage>(splash, arguments.noLauncher());
    // The icon goes on the window, which goes before the application
    // object: an icon of the application would outlive the icon engine.
    // The snippets edition shows its own.
    if (!arguments.snippets())
        window->setWindowIcon(QIcon(app.directoryProvider()->path(WDir::ProgramIcons) + QStringLiteral("quillpage.png")));
    walkthrough.watchWindow(window.get());

    const int result = app.runApplication();
    window.reset();
    // The services are shut down when the loop ends. The application object
    // itself is a static that would go after Qt's own GUI statics, whose
    // clean-up then fails at exit: the process ends here with the loop's
    // result, as the library does after a crash report.
    std::fflush(nullptr);
    std::_Exit(result);
}

// Test runner of the GUI application object: unlike the other test folders,
// these tests need the library's own application object, which can exist
// only once per process, so this folder brings its own main(). It makes the
// object (no bridge thread, start-up deferred) with every per-user place in
// a fresh temporary folder, then runs the registered test classes.
#include "PellixGuiApp.h"
#include "WDirectoryProvider.h"
#include "WTestRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = WTestRun::isolateUserFolders(QStringLiteral("parlance-guiapp"));
    if (!home)
        return 3;

    PellixGuiApp& app = PellixGuiApp::initialise(argc, argv, QStringLiteral("Quillpage"),
                                                 parlancore::LocalSymboliser, parlancore::NoServices,
                                                 parlancore::NoBridgeThread);
    // As on an installed system, the program's folder shared by all users
    // exists and may be written (design mode and shared wordlists need it).
    if (WDirectoryProvider* folders = app.directoryProvider())
        QDir().mkpath(folders->path(WDir::SharedDocuments));
    const int result = WTestRun::runRegistered(app.arguments());
    // The application object goes before the program's statics, as in the
    // programs themselves.
    PellixGuiApp::destroy();
    return result;
}

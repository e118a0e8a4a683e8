// The wordlist program: starts the library as a GUI program that reaches
// the wordlists through the bridge (or, while no bridge answers, through the
// same folders itself), runs the program's own start-up, and shows the one
// main window. "listkeeper dev" is the developer mode.
#include "Hoardline.h"
#include "HoardlineApp.h"
#include "WBridgeContext.h"
#include "WHoardlineManager.h"
#include "WUserFolders.h"

#include <QMessageBox>
#include <QSplashScreen>
#include <memory>

namespace {
int runListKeeper(HoardlineApp& app)
{
    if (!WHoardlineManager::mgr()->isInitialised()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("main", "Unable to start-up Hoardline"),
                              QCoreApplication::translate("main", "Some initialisations have failed."));
        return 1;
    }
    auto window = std::make_unique<Hoardline>();
    window->show();
    if (QSplashScreen* splash = app.splash())
        splash->finish(window.get());
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    const int result = app.runApplication();
    window.reset();
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    WUserFolders::keepTemporaryFilesPrivate();
    HoardlineApp& app = HoardlineApp::initialise(
        argc, argv, QStringLiteral("ListKeeper"), parlancore::BridgeSymboliser, parlancore::PictureCacheService,
        parlancore::GuiProgram | parlancore::CreateDirectories | WBridgeContext::WorkAloneWithoutBridge);
    const int result = runListKeeper(app);
    HoardlineApp::destroy();
    return result;
}

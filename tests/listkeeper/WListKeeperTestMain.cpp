// Test runner of the wordlist program: its windows and controller need the
// library's application object, which can exist only once per process, so
// this folder brings its own main(). It makes the object (no bridge thread,
// start-up deferred) with every per-user place in a fresh temporary folder,
// provides a wordlist store over that home's wordlist folders, runs the
// program's own start-up, then the registered test classes.
#include "WDiskBasedWordlistStore.h"
#include "WHoardlineManager.h"
#include "WServiceRegistry.h"
#include "WTestRun.h"
#include "parlancore.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> home = WTestRun::isolateUserFolders(QStringLiteral("parlance-listkeeper"));
    if (!home)
        return 3;

    auto* app = new parlancore(argc, argv, QStringLiteral("ListKeeper"), parlancore::LocalSymboliser,
                               parlancore::NoServices,
                               parlancore::GuiProgram | parlancore::NoBridgeThread | parlancore::CreateDirectories);
    auto* store = new WDiskBasedWordlistStore;
    WServiceRegistry::provide<WAbstractWordlistStore>(store);
    store->initialize();
    WHoardlineManager::mgr()->initialiseSubsystems();

    const int result = WTestRun::runRegistered(app->arguments());
    WHoardlineManager::destroy();
    WServiceRegistry::withdraw<WAbstractWordlistStore>(store);
    store->uninitialize();
    delete store;
    delete app;
    return result;
}

// Test runner of the wordlist program: its windows and controller need the
// library's application object, which can exist only once per process, so
// this folder brings its own main(). It makes the object (no bridge thread,
// start-up deferred) with every per-user place in a fresh temporary folder,
// provides a wordlist store over that home's wordlist folders, runs the
// program's own start-up, then the registered test classes.
#include "WDiskBasedWordlistStore.h"
#include "WHoardlineManager.h"
#include "WServiceRegistry.h"
#include "WTestRegistry.h"
#include "parlancore.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

std::map<std::string, WTestRegistry::Factory>& WTestRegistry::tests()
{
    static std::map<std::string, Factory> registry;
    return registry;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/parlance-listkeeper-XXXXXX"));
    if (!home.isValid())
        return 3;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("PARLANCE_USER_CONFIG_DIR", root + "/registry");
    // The folders shared by all users (the topic and symbol-set wordlists)
    // are this run's own too.
    qputenv("PARLANCE_SHARED_ROOT", root + "/shared");
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    qputenv("TMPDIR", root + "/tmp");
    QStandardPaths::setTestModeEnabled(true);

    auto* app = new parlancore(argc, argv, QStringLiteral("ListKeeper"), parlancore::LocalSymboliser,
                               parlancore::NoServices,
                               parlancore::GuiProgram | parlancore::NoBridgeThread | parlancore::CreateDirectories);
    auto* store = new WDiskBasedWordlistStore;
    WServiceRegistry::provide<WAbstractWordlistStore>(store);
    store->initialize();
    WHoardlineManager::mgr()->initialiseSubsystems();

    QStringList args = app->arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith('-'))
        only = args.takeAt(1);
    int failures = 0;
    bool ran = false;
    for (auto& [name, factory] : WTestRegistry::tests()) {
        if (!only.isEmpty() && only != QString::fromStdString(name))
            continue;
        ran = true;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), args);
    }
    WHoardlineManager::destroy();
    WServiceRegistry::withdraw<WAbstractWordlistStore>(store);
    store->uninitialize();
    delete store;
    delete app;
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}

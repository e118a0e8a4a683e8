// Test runner of the GUI application object: unlike the other test folders,
// these tests need the library's own application object, which can exist
// only once per process, so this folder brings its own main(). It makes the
// object (no bridge thread, start-up deferred) with every per-user place in
// a fresh temporary folder, then runs the registered test classes.
#include "PellixGuiApp.h"
#include "WDirectoryProvider.h"
#include "WTestRegistry.h"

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
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/parlance-guiapp-XXXXXX"));
    if (!home.isValid())
        return 3;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("PARLANCE_USER_CONFIG_DIR", root + "/registry");
    // The folders shared by all users too, never the machine's own.
    if (qEnvironmentVariableIsEmpty("PARLANCE_SHARED_ROOT"))
        qputenv("PARLANCE_SHARED_ROOT", root + "/shared");
    // Closing a main window empties the user's temporary folder: keep it
    // apart from other test programs running at the same time.
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    qputenv("TMPDIR", root + "/tmp");
    QStandardPaths::setTestModeEnabled(true);

    PellixGuiApp& app = PellixGuiApp::initialise(argc, argv, QStringLiteral("Quillpage"),
                                                 parlancore::LocalSymboliser, parlancore::NoServices,
                                                 parlancore::NoBridgeThread);
    // As on an installed system, the program's folder shared by all users
    // exists and may be written (design mode and shared wordlists need it).
    if (WDirectoryProvider* folders = app.directoryProvider())
        QDir().mkpath(folders->path(WDir::SharedDocuments));
    QStringList args = app.arguments();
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
    // The application object goes before the program's statics, as in the
    // programs themselves.
    PellixGuiApp::destroy();
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
